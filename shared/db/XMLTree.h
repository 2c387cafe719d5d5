// The element tree that XML documents are read into, and the system's ways
// of walking it: an iterator over the entries of one element and the element
// functions that find children and read or set attributes. Names and values
// are 8-bit texts in the ANSI code page; names compare without regard to the
// case of A to Z where the functions say so.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"

class TXMLElement;

enum class TXMLEntryKind { Attribute, Element, Text, Other };

// One entry of an element: an attribute (name and value), a child element,
// a text, or other content (comments, character data sections, processing
// instructions).
struct TXMLEntry {
  TXMLEntryKind kind = TXMLEntryKind::Text;
  AnsiString name;
  AnsiString value;
  std::unique_ptr<TXMLElement> element;
};

class TXMLElement {
 public:
  TXMLElement() = default;
  explicit TXMLElement(AnsiString elementName, bool isDeclaration = false)
      : name(std::move(elementName)), declaration(isDeclaration) {}
  // Frees the subtree without recursion, so a deeply nested document cannot
  // overflow the stack.
  ~TXMLElement();
  TXMLElement(const TXMLElement&) = delete;
  TXMLElement& operator=(const TXMLElement&) = delete;

  TXMLElement* AddElement(AnsiString elementName, bool isDeclaration = false);
  void AddAttribute(AnsiString attributeName, AnsiString attributeValue);
  void AddContent(TXMLEntryKind kind, AnsiString content);

  AnsiString name;
  // The processing-instruction form of the "xml" declaration.
  bool declaration = false;
  std::vector<TXMLEntry> entries;
};

// The kinds CXMLNodeIterator::Next and FindNext look for, as bits.
inline constexpr int kXMLAttributes = 1;
inline constexpr int kXMLElements = 2;

// A position among the entries of one element; -1 before the first and
// after the last, so a walk that ran out starts over.
class CXMLNodeIterator {
 public:
  // Raises Exception for a null element.
  explicit CXMLNodeIterator(TXMLElement* element);

  // Moves to the next entry of the given kinds.
  bool Next(int kinds);
  // Moves to the next entry of the given kinds (attributes or elements)
  // whose name equals `name` without regard to case.
  bool FindNext(int kinds, const UnicodeString& name);

  int32_t Position() const { return position_; }
  // The current entry; null at -1.
  TXMLEntry* Current() const;
  // The current entry's element; null at -1 or for another kind.
  TXMLElement* CurrentElement() const;

 private:
  bool Advance(int kinds, const AnsiString* name);

  TXMLElement* element_;
  int32_t position_ = -1;
};

// The element functions. Each takes an element that may be null.
class CXMLElement {
 public:
  static bool FindNextChild(CXMLNodeIterator& iterator, const UnicodeString& name);
  // The child element of that name; `name` may be a path "a/b/c".
  static TXMLElement* GetChild(TXMLElement* element, const UnicodeString& name);
  // The attribute's value from the ANSI code page; "" when there is none.
  static UnicodeString GetAttribute(const TXMLElement* element, const UnicodeString& name);
  static void SetAttribute(TXMLElement* element, const UnicodeString& name, const UnicodeString& value);
};

// Names of elements and attributes compare with A to Z folded; every other
// byte must match exactly.
bool XMLNameEquals(const AnsiString& a, const AnsiString& b);
