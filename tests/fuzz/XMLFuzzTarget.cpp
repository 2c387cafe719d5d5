// The libFuzzer entry for the XML reader: any input must end either in a
// tree that can be walked the way the importer walks it, or in EXMLError.
// Anything else (another exception, a crash, a sanitizer report) is a fault.
// The test program replays the corpus through the same entry.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "shared/db/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXMLParser parser;
  try {
    parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EXMLError& e) {
    if (e.Message().rfind(L"XML ", 0) != 0) std::abort();
    if (parser.Document() != nullptr) std::abort();
    return 0;
  }
  std::vector<TXMLElement*> pending{parser.GetDeclaration()};
  while (!pending.empty()) {
    TXMLElement* e = pending.back();
    pending.pop_back();
    CXMLElement::GetAttribute(e, L"id");
    CXMLElement::GetChild(e, L"grupa/slowo");
    CXMLNodeIterator it(e);
    while (it.Next(kXMLAttributes | kXMLElements)) {
      if (TXMLElement* child = it.CurrentElement()) pending.push_back(child);
    }
  }
  CXMLElement::SetAttribute(parser.GetDeclaration(), L"encoding", L"Windows-1250");
  return 0;
}
