// Reading XML documents (the resource packages) into the element tree. The
// reader is a conforming one (expat): what is not well-formed XML is refused
// with the position where it stops. Names and values stay in the ANSI code
// page, whatever code page a file declares; only a file that says it is
// UTF-8 and is well-formed UTF-8 is read as UTF-8. The document element is
// found as a child of the "xml" declaration element, which holds everything
// that follows the declaration. No external DTD or entity is ever read (a
// reference to one is refused), the entities a document declares expand
// within a bound, and nesting depth costs no stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/Exception.h"
#include "shared/db/XMLTree.h"

// Larger files are refused before they are read.
inline constexpr int64_t kXMLMaxFileSize = 10'485'760;

// The message of an XML error: "XML [L<line>,C<column>] <text>", without the
// position for code 11.
UnicodeString FormatXMLError(int32_t code, int32_t line, int32_t column);

class EXMLError : public Exception {
 public:
  // `reason`: what the reader found wrong, in Polish with its own text after
  // it (platform::XmlErrorText); empty when the code says it all.
  EXMLError(int32_t code, int32_t line, int32_t column, UnicodeString reason = {})
      : Exception(FormatXMLError(code, line, column)),
        code_(code),
        line_(line),
        column_(column),
        reason_(std::move(reason)) {}
  UnicodeString ClassName() const override { return L"EXMLError"; }
  int32_t Code() const { return code_; }
  int32_t Line() const { return line_; }
  int32_t Column() const { return column_; }
  const UnicodeString& Reason() const { return reason_; }
  // The error for a user, in Polish: where the reader stopped and why
  // ("Wiersz 3, kolumna 5: powtórzony atrybut (duplicate attribute)."), with
  // the message above after it for the maintainer.
  UnicodeString Explanation() const;

 private:
  int32_t code_;
  int32_t line_;
  int32_t column_;
  UnicodeString reason_;
};

class CXMLParser {
 public:
  CXMLParser();
  ~CXMLParser();
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  // Reads and parses a file: Exception for a file over kXMLMaxFileSize,
  // EFOpenError when it cannot be opened, EXMLError when it is malformed.
  void LoadFromFile(const UnicodeString& fileName);
  // Parses a text (up to its first zero byte). Raises EXMLError with the
  // position for malformed XML and code 10 when the document has no "xml"
  // declaration; the parser then holds no document.
  void Parse(std::string_view text);
  // The declaration element: found in the document, or made with
  // version "1.0" and encoding "Windows-1250" (and a document) when missing.
  TXMLElement* GetDeclaration();
  void NewDocument();
  void Clear();

  // The document: the unnamed top element; null when there is none.
  TXMLElement* Document() const { return document_.get(); }

 private:
  std::unique_ptr<TXMLElement> document_;
  TXMLElement* declaration_ = nullptr;
};
