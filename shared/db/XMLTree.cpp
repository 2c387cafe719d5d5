// The element tree of XML documents and its walking functions.
#include "shared/db/XMLTree.h"

#include "platform/Exception.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Text and Other entries match neither bit, so a walk passes over them whatever mask it is given;
// a mask of 3 accepts attributes and elements alike.
bool MatchesKinds(const TXMLEntry& entry, int kinds) {
  return (entry.kind == TXMLEntryKind::Attribute && (kinds & kXMLAttributes)) ||
         (entry.kind == TXMLEntryKind::Element && (kinds & kXMLElements));
}

}  // namespace

bool XMLNameEquals(const AnsiString& a, const AnsiString& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Descendants are moved into a heap list and freed one at a time. Each popped element gives up its
// children before it goes out of scope, so its own destructor finds nothing left to detach and the
// calls never nest deeper than one level. Freeing it before detachChildren would bring the
// recursion back.
TXMLElement::~TXMLElement() {
  std::vector<std::unique_ptr<TXMLElement>> pending;
  auto detachChildren = [&pending](TXMLElement& e) {
    for (TXMLEntry& entry : e.entries) {
      if (entry.element) pending.push_back(std::move(entry.element));
    }
  };
  detachChildren(*this);
  while (!pending.empty()) {
    std::unique_ptr<TXMLElement> e = std::move(pending.back());
    pending.pop_back();
    detachChildren(*e);
  }
}

// The returned pointer stays good while entries grows, because the vector moves the owning pointer
// and not the element. References to the TXMLEntry itself do not survive a reallocation.
TXMLElement* TXMLElement::AddElement(AnsiString elementName, bool isDeclaration) {
  TXMLEntry& entry = entries.emplace_back();
  entry.kind = TXMLEntryKind::Element;
  entry.element = std::make_unique<TXMLElement>(std::move(elementName), isDeclaration);
  return entry.element.get();
}

// Appends without looking for an attribute of the same name; with duplicates, GetAttribute and
// SetAttribute reach only the first.
void TXMLElement::AddAttribute(AnsiString attributeName, AnsiString attributeValue) {
  TXMLEntry& entry = entries.emplace_back();
  entry.kind = TXMLEntryKind::Attribute;
  entry.name = std::move(attributeName);
  entry.value = std::move(attributeValue);
}

void TXMLElement::AddContent(TXMLEntryKind kind, AnsiString content) {
  TXMLEntry& entry = entries.emplace_back();
  entry.kind = kind;
  entry.value = std::move(content);
}

CXMLNodeIterator::CXMLNodeIterator(TXMLElement* element) : element_(element) {
  if (!element_) throw Exception(L"CXMLNodeIterator: ConteinerElement jest pusty!");
}

// The search begins one past the current position, so -1 starts it at entry 0. The position moves
// only on a match or when the entries run out.
bool CXMLNodeIterator::Advance(int kinds, const AnsiString* name) {
  const auto count = static_cast<int32_t>(element_->entries.size());
  for (int32_t i = position_ + 1; i < count; ++i) {
    const TXMLEntry& entry = element_->entries[static_cast<size_t>(i)];
    if (!MatchesKinds(entry, kinds)) continue;
    if (name) {
      // AddElement leaves the entry's own name empty, so a child's name has to be read from its
      // element.
      const AnsiString& entryName = entry.kind == TXMLEntryKind::Element ? entry.element->name : entry.name;
      if (!XMLNameEquals(entryName, *name)) continue;
    }
    position_ = i;
    return true;
  }
  position_ = -1;
  return false;
}

bool CXMLNodeIterator::Next(int kinds) { return Advance(kinds, nullptr); }

bool CXMLNodeIterator::FindNext(int kinds, const UnicodeString& name) {
  AnsiString ansi = platform::WideToAnsi(name);
  return Advance(kinds, &ansi);
}

TXMLEntry* CXMLNodeIterator::Current() const {
  // The size is checked again here because the entries may have changed since the last step.
  if (position_ < 0 || position_ >= static_cast<int32_t>(element_->entries.size())) return nullptr;
  return &element_->entries[static_cast<size_t>(position_)];
}

TXMLElement* CXMLNodeIterator::CurrentElement() const {
  TXMLEntry* entry = Current();
  return entry ? entry->element.get() : nullptr;
}

bool CXMLElement::FindNextChild(CXMLNodeIterator& iterator, const UnicodeString& name) {
  return iterator.FindNext(kXMLElements, name);
}

// Takes the first match at each level and never backtracks: for "a/b", if the first "a" has no
// "b", the result is null even when a second "a" has one. The first pass cuts step "a" and sets
// from to 2; the second finds no slash, takes "b" and stops.
TXMLElement* CXMLElement::GetChild(TXMLElement* element, const UnicodeString& name) {
  AnsiString path = platform::WideToAnsi(name);
  size_t from = 0;
  while (element) {
    size_t slash = path.find('/', from);
    AnsiString step = path.substr(from, slash == AnsiString::npos ? AnsiString::npos : slash - from);
    TXMLElement* found = nullptr;
    for (TXMLEntry& entry : element->entries) {
      if (entry.kind == TXMLEntryKind::Element && XMLNameEquals(entry.element->name, step)) {
        found = entry.element.get();
        break;
      }
    }
    element = found;
    if (slash == AnsiString::npos) break;
    from = slash + 1;
  }
  return element;
}

UnicodeString CXMLElement::GetAttribute(const TXMLElement* element, const UnicodeString& name) {
  if (!element) return L"";
  AnsiString ansi = platform::WideToAnsi(name);
  for (const TXMLEntry& entry : element->entries) {
    if (entry.kind == TXMLEntryKind::Attribute && XMLNameEquals(entry.name, ansi)) {
      return platform::AnsiToWide(entry.value);
    }
  }
  return L"";
}

// An existing attribute keeps its place and the spelling of its name; only the value changes. A
// new one goes after all present entries, children included, which may invalidate TXMLEntry
// pointers held by a caller.
void CXMLElement::SetAttribute(TXMLElement* element, const UnicodeString& name, const UnicodeString& value) {
  if (!element) return;
  AnsiString ansiName = platform::WideToAnsi(name);
  for (TXMLEntry& entry : element->entries) {
    if (entry.kind == TXMLEntryKind::Attribute && XMLNameEquals(entry.name, ansiName)) {
      entry.value = platform::WideToAnsi(value);
      return;
    }
  }
  element->AddAttribute(std::move(ansiName), platform::WideToAnsi(value));
}
