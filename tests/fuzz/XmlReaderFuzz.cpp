// XML reader: any bytes either read into a tree that can be walked the way
// the package import walks it, or raise EXMLError with its message and
// leave no document.
#include <string_view>
#include <vector>

#include "shared/db/XMLParser.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzXmlReader(const uint8_t* data, size_t size) {
  CXMLParser parser;
  try {
    parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EXMLError& e) {
    if (e.Message().rfind(L"XML ", 0) != 0 || parser.Document() != nullptr) __builtin_trap();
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
