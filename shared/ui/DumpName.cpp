// The components' dump names, one table per deliverable's toolkit.
#include "shared/ui/DumpName.h"

#include <unordered_map>

namespace {

std::unordered_map<const CGraphicComponent*, UnicodeString>& Names() {
  // Left to the end of the process: components may go in static destructors.
  static auto* names = new std::unordered_map<const CGraphicComponent*, UnicodeString>;
  return *names;
}

}  // namespace

void SetDumpName(const CGraphicComponent* component, const UnicodeString& name) {
  if (!component) return;
  if (name.empty()) {
    Names().erase(component);
  } else {
    Names()[component] = name;
  }
}

UnicodeString DumpName(const CGraphicComponent* component) {
  const auto& names = Names();
  auto it = names.find(component);
  return it == names.end() ? UnicodeString() : it->second;
}

void ForgetDumpName(const CGraphicComponent* component) { Names().erase(component); }
