// The plug-in side of the two exports: one line in a plug-in's source
// defines getDllVersion and getInterface for its identifier and class, so
// every module writes the identifier into the host's buffer the same way.
#pragma once

#include <cstddef>

#include "plugins/common/ExternTab.h"

namespace plugin {

// Copies identifier into buffer (capacity characters, terminator included),
// cutting it when it is longer. Nothing is written when capacity is 0.
inline wchar_t* CopyIdentifier(const wchar_t* identifier, wchar_t* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return buffer;
  std::size_t n = 0;
  while (identifier[n] != L'\0' && n + 1 < capacity) {
    buffer[n] = identifier[n];
    ++n;
  }
  buffer[n] = L'\0';
  return buffer;
}

}  // namespace plugin

// Defines the two exports of a plug-in module: identifier is a wide string
// literal such as L"MEMORY.1", Class a default-constructible IExternTab.
#define RIVO_PLUGIN_EXPORTS(identifier, Class)                                             \
  extern "C" __attribute__((visibility("default"))) wchar_t* getDllVersion(               \
      wchar_t* buffer, std::size_t capacity) {                                            \
    return plugin::CopyIdentifier(identifier, buffer, capacity);                          \
  }                                                                                       \
  extern "C" __attribute__((visibility("default"))) IExternTab* getInterface() { return new Class; }
