// The XML reader over expat, a conforming parser: it checks every rule of
// well-formedness and hands over the document's parts in order; this file
// builds the system's tree from them (the declaration holding what follows
// it) and maps the reader's errors to the system's codes and positions.
#include "shared/db/XMLParser.h"

// The Debian library is built with DTD support, which the entity-expansion
// bound below belongs to; its header declares that part only when told.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cwctype>
#include <utility>
#include <vector>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "shared/db/SystemUtilities.h"

namespace {

// The entities a document declares may add this much text at no cost;
// beyond it, everything read may be at most this many times the file.
constexpr unsigned long long kFreeExpansionBytes = 1 << 20;
constexpr float kMaxExpansion = 4.0f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The line and column of a byte offset: lines count line feeds, columns bytes.
std::pair<int32_t, int32_t> Position(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  int32_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, static_cast<int32_t>(offset - lineStart + 1)};
}

bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

// Whether a quote opened inside the tag at `offset` is never closed.
bool HasUnclosedQuote(std::string_view text, size_t offset) {
  char open = 0;
  for (size_t i = offset; i < text.size(); ++i) {
    const char c = text[i];
    if (open) {
      if (c == open) open = 0;
    } else if (c == '"' || c == '\'') {
      open = c;
    } else if (c == '>') {
      return false;
    }
  }
  return open != 0;
}

// The system's code of the reader's error, by what stands where it stopped.
int32_t SystemCode(XML_Error error, std::string_view text, size_t offset) {
  const std::string_view at = text.substr(std::min(offset, text.size()));
  switch (error) {
    case XML_ERROR_NO_ELEMENTS:
      return 9;
    case XML_ERROR_TAG_MISMATCH:
      return 6;
    case XML_ERROR_INVALID_TOKEN:
      // The reader stops at the character that cannot follow.
      if (offset >= 2 && text.substr(offset - 2, 2) == "</") return 4;
      if (offset >= 1 && text[offset - 1] == '<' && !at.empty() && !IsNameStart(at[0])) return 3;
      return 7;
    case XML_ERROR_UNCLOSED_TOKEN:
      if (at.starts_with("<!") || at.starts_with("<?")) return 8;
      return at.starts_with("<") && HasUnclosedQuote(text, offset) ? 5 : 7;
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
    case XML_ERROR_MISPLACED_XML_PI:
    case XML_ERROR_XML_DECL:
    case XML_ERROR_TEXT_DECL:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
    case XML_ERROR_PUBLICID:
      return 8;
    case XML_ERROR_NO_MEMORY:
    case XML_ERROR_UNEXPECTED_STATE:
    case XML_ERROR_FEATURE_REQUIRES_XML_DTD:
    case XML_ERROR_CANT_CHANGE_FEATURE_ONCE_PARSING:
    case XML_ERROR_SUSPENDED:
    case XML_ERROR_NOT_SUSPENDED:
    case XML_ERROR_FINISHED:
    case XML_ERROR_INVALID_ARGUMENT:
    case XML_ERROR_NO_BUFFER:
      return 11;
    default:
      return 7;
  }
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding the XML declaration at the start of the text names; empty
// when there is none. Only looked at, never trusted: the reader checks the
// declaration itself.
std::string_view DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml") || text.size() < 6 || !IsSpace(text[5])) return {};
  const std::string_view declaration = text.substr(0, text.find("?>"));
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  while (at < declaration.size() && IsSpace(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return {};
  ++at;
  while (at < declaration.size() && IsSpace(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  return declaration.substr(at + 1, end - at - 1);
}

// Packages are Windows-1250 whatever code page they declare. A file that
// says it is UTF-8 (its declaration's encoding, or a byte order mark) and
// whose every byte is well-formed UTF-8 is read as UTF-8: Polish text in the
// code page is, in practice, never well-formed UTF-8 (its small letters ą, ł,
// ś, ź and ż are lone continuation bytes there).
bool ReadsAsUtf8(std::string_view text) {
  const bool bom = text.starts_with(kUtf8Bom);
  const std::string_view body = bom ? text.substr(kUtf8Bom.size()) : text;
  const bool declared = bom || XMLNameEquals(AnsiString(DeclaredEncoding(body)), "UTF-8");
  return declared && platform::IsValidUtf8(text);
}

// The code page for the reader, from the system's own conversion. The five
// bytes the code page leaves undefined stand for the control characters of
// their own values, as Windows reads them (and the tree gets "?" for them).
int XMLCALL Windows1250(void*, const XML_Char*, XML_Encoding* info) {
  static const std::array<int, 256> kMap = [] {
    std::array<int, 256> map{};
    for (int b = 0; b < 256; ++b) {
      map[static_cast<size_t>(b)] = b;
      if (b < 0x80) continue;
      const UnicodeString wide = platform::AnsiToWide(std::string(1, static_cast<char>(b)));
      if (wide.size() == 1 && wide[0] != L'\uFFFD') map[static_cast<size_t>(b)] = static_cast<int>(wide[0]);
    }
    return map;
  }();
  std::copy(kMap.begin(), kMap.end(), info->map);
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// Builds the system's tree as the reader hands over the parts of the
// document. Texts come from the reader in UTF-8 and go into the tree in the
// code page ("?" for a character it lacks).
class TreeBuilder {
 public:
  explicit TreeBuilder(XML_Parser parser) : parser_(parser), top_(std::make_unique<TXMLElement>()) {
    container_ = top_.get();
    XML_SetUserData(parser, this);
    XML_SetXmlDeclHandler(parser, OnDeclaration);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetCdataSectionHandler(parser, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(parser, OnComment);
    XML_SetProcessingInstructionHandler(parser, OnInstruction);
    XML_SetExternalEntityRefHandler(parser, OnExternalEntity);
    XML_SetSkippedEntityHandler(parser, OnSkippedEntity);
  }

  std::unique_ptr<TXMLElement> Take() { return std::move(top_); }
  // An entity the reader would leave out (declared, if at all, where the
  // program does not read): refused, as text must not vanish unseen.
  bool Skipped() const { return skipped_; }
  // The innermost element opened and not yet closed, or null.
  const TXMLElement* Unclosed() const { return open_.empty() ? nullptr : open_.back(); }
  XML_Index SkippedAt() const { return skippedAt_; }

 private:
  static TreeBuilder& Of(void* data) { return *static_cast<TreeBuilder*>(data); }
  TXMLElement* Parent() const { return open_.empty() ? container_ : open_.back(); }

  // Text between markup is one entry; whitespace alone is none.
  void Flush() {
    if (std::any_of(text_.begin(), text_.end(), [](char c) { return !IsSpace(c); }))
      Parent()->AddContent(TXMLEntryKind::Text, platform::Utf8ToAnsi(text_));
    text_.clear();
  }

  static void XMLCALL OnDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int standalone) {
    TreeBuilder& b = Of(data);
    TXMLElement* declaration = b.top_->AddElement("xml", true);
    if (version) declaration->AddAttribute("version", platform::Utf8ToAnsi(version));
    if (encoding) declaration->AddAttribute("encoding", platform::Utf8ToAnsi(encoding));
    if (standalone >= 0) declaration->AddAttribute("standalone", standalone ? "yes" : "no");
    b.container_ = declaration;
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    TreeBuilder& b = Of(data);
    b.Flush();
    TXMLElement* e = b.Parent()->AddElement(platform::Utf8ToAnsi(name));
    for (const XML_Char** a = attributes; a[0]; a += 2)
      e->AddAttribute(platform::Utf8ToAnsi(a[0]), platform::Utf8ToAnsi(a[1]));
    b.open_.push_back(e);
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    TreeBuilder& b = Of(data);
    b.Flush();
    b.open_.pop_back();
  }

  static void XMLCALL OnText(void* data, const XML_Char* s, int length) {
    TreeBuilder& b = Of(data);
    (b.inCdata_ ? b.cdata_ : b.text_).append(s, static_cast<size_t>(length));
  }

  static void XMLCALL OnCdataStart(void* data) {
    TreeBuilder& b = Of(data);
    b.Flush();
    b.inCdata_ = true;
  }

  static void XMLCALL OnCdataEnd(void* data) {
    TreeBuilder& b = Of(data);
    b.Parent()->AddContent(TXMLEntryKind::Other, platform::Utf8ToAnsi(b.cdata_));
    b.cdata_.clear();
    b.inCdata_ = false;
  }

  static void XMLCALL OnComment(void* data, const XML_Char* s) {
    TreeBuilder& b = Of(data);
    b.Flush();
    b.Parent()->AddContent(TXMLEntryKind::Other, platform::Utf8ToAnsi(s));
  }

  static void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* s) {
    TreeBuilder& b = Of(data);
    b.Flush();
    TXMLElement* parent = b.Parent();
    parent->AddContent(TXMLEntryKind::Other, platform::Utf8ToAnsi(s));
    parent->entries.back().name = platform::Utf8ToAnsi(target);
  }

  // The external document type and external parameter entities (no
  // context) are left unread: the declarations after them are not
  // processed, and an entity they might have declared is refused where it
  // is used. An external entity in the text is refused at once.
  static int XMLCALL OnExternalEntity(XML_Parser, const XML_Char* context, const XML_Char*, const XML_Char*,
                                      const XML_Char*) {
    return context ? XML_STATUS_ERROR : XML_STATUS_OK;
  }

  static void XMLCALL OnSkippedEntity(void* data, const XML_Char*, int) {
    TreeBuilder& b = Of(data);
    if (b.skipped_) return;
    b.skipped_ = true;
    b.skippedAt_ = XML_GetCurrentByteIndex(b.parser_);
    XML_StopParser(b.parser_, XML_FALSE);
  }

  XML_Parser parser_;
  std::unique_ptr<TXMLElement> top_;
  TXMLElement* container_ = nullptr;
  std::vector<TXMLElement*> open_;
  std::string text_;
  std::string cdata_;
  bool inCdata_ = false;
  bool skipped_ = false;
  XML_Index skippedAt_ = 0;
};

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

[[noreturn]] void RaiseAt(int32_t code, std::string_view text, size_t offset, UnicodeString reason = {}) {
  auto [line, column] = Position(text, offset);
  throw EXMLError(code, line, column, std::move(reason));
}

TXMLElement* FindDeclaration(TXMLElement* document) {
  for (TXMLEntry& entry : document->entries) {
    if (entry.kind == TXMLEntryKind::Element && XMLNameEquals(entry.element->name, "xml")) {
      return entry.element.get();
    }
  }
  return nullptr;
}

}  // namespace

UnicodeString FormatXMLError(int32_t code, int32_t line, int32_t column) {
  static const wchar_t* const kTexts[] = {L"No error",
                                          L"No XML data",
                                          L"First token not start tag",
                                          L"Missing start tag name",
                                          L"Missing end tag name",
                                          L"Unmatched quote",
                                          L"Unmatched end tag",
                                          L"Unexpected token found",
                                          L"Invalid tag found",
                                          L"No elements found",
                                          L"Can't find <?xml ?> declaration",
                                          L"Internal error"};
  UnicodeString message = L"XML ";
  if (code != 11) message += L"[L" + std::to_wstring(line) + L",C" + std::to_wstring(column) + L"] ";
  message += code >= 0 && code <= 11 ? kTexts[code] : L"Unknown";
  return message;
}

UnicodeString EXMLError::Explanation() const {
  UnicodeString why = reason_;
  if (why.empty()) {
    why = code_ == 1    ? L"brak danych XML"
          : code_ == 2  ? L"tekst przed pierwszym znacznikiem"
          : code_ == 10 ? L"brak deklaracji <?xml ?>"
          : code_ == 11 ? L"błąd wewnętrzny czytnika XML"
                        : L"niedozwolony znak albo błąd składni";
  }
  if (line_ <= 0) {
    why[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(why[0])));
    return why + L".";
  }
  return L"Wiersz " + std::to_wstring(line_) + L", kolumna " + std::to_wstring(column_) + L": " + why + L".";
}

CXMLParser::CXMLParser() = default;
CXMLParser::~CXMLParser() = default;

void CXMLParser::LoadFromFile(const UnicodeString& fileName) {
  TFileStream in(platform::ResolveFileName(fileName), TFileStream::fmOpenRead);
  int64_t size = in.Size();
  if (size > kXMLMaxFileSize)
    throw Exception(L"Plik \"" + fileName + L"\" jest za duży (" +
                    std::to_wstring((size + 1024 * 1024 - 1) / (1024 * 1024)) +
                    L" MB): plik XML może mieć najwyżej 10 MB.");
  std::string text(static_cast<size_t>(size), '\0');
  in.ReadBuffer(text.data(), size);
  Parse(text);
}

void CXMLParser::Parse(std::string_view text) {
  Clear();
  text = text.substr(0, text.find('\0'));

  const bool bom = text.starts_with(kUtf8Bom);
  // The declaration's name is compared without regard to case, so a package
  // that writes "<?XML" is read; the reader itself takes only "xml" there.
  std::string spelled;
  const size_t start = bom ? kUtf8Bom.size() : 0;
  if (text.size() > start + 5 && text.compare(start, 2, "<?") == 0 && IsSpace(text[start + 5]) &&
      XMLNameEquals(AnsiString(text.substr(start + 2, 3)), "xml") && text.compare(start + 2, 3, "xml") != 0) {
    spelled.assign(text);
    spelled.replace(start + 2, 3, "xml");
    text = spelled;
  }
  size_t first = start;
  while (first < text.size() && IsSpace(text[first])) ++first;
  if (first == text.size()) RaiseAt(1, text, first);
  if (text[first] != '<') RaiseAt(2, text, first);

  // The reader is told the code page, so what the file declares cannot
  // change how its bytes are read. A byte order mark the code page would
  // read as text is passed over.
  const bool utf8 = ReadsAsUtf8(text);
  const size_t skip = bom && !utf8 ? kUtf8Bom.size() : 0;
  const std::string_view input = text.substr(skip);
  if (input.size() > static_cast<size_t>(INT_MAX)) throw EXMLError(11, 0, 0);
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(utf8 ? "UTF-8" : "windows-1250"));
  if (!parser) throw EXMLError(11, 0, 0);
  if (!utf8) XML_SetUnknownEncodingHandler(parser.get(), Windows1250, nullptr);
  // Parameter entities are followed, so an internal one's declarations
  // count; an external one reaches OnExternalEntity, which reads nothing.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_ALWAYS);
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), kFreeExpansionBytes);
  XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), kMaxExpansion);
  TreeBuilder builder(parser.get());

  if (XML_Parse(parser.get(), input.data(), static_cast<int>(input.size()), XML_TRUE) != XML_STATUS_OK) {
    if (builder.Skipped()) {
      RaiseAt(7, text, skip + static_cast<size_t>(builder.SkippedAt()),
              platform::XmlErrorText(XML_ERROR_UNDEFINED_ENTITY));
    }
    const XML_Error error = XML_GetErrorCode(parser.get());
    const XML_Index index = XML_GetCurrentByteIndex(parser.get());
    const size_t offset = skip + static_cast<size_t>(std::max<XML_Index>(index, 0));
    const int32_t code = SystemCode(error, text, offset);
    UnicodeString reason = platform::XmlErrorText(error);
    // The end of the text inside an element is no missing root.
    if (const TXMLElement* open = builder.Unclosed(); open && error == XML_ERROR_NO_ELEMENTS)
      reason = L"element <" + platform::AnsiToWide(open->name) + L"> nie jest zamknięty, a plik już się kończy";
    if (code == 11) throw EXMLError(11, 0, 0, std::move(reason));
    RaiseAt(code, text, offset, std::move(reason));
  }
  std::unique_ptr<TXMLElement> tree = builder.Take();
  TXMLElement* declaration = FindDeclaration(tree.get());
  if (!declaration) throw EXMLError(10, 0, 0);
  document_ = std::move(tree);
  declaration_ = declaration;
}

TXMLElement* CXMLParser::GetDeclaration() {
  if (declaration_) return declaration_;
  if (document_) declaration_ = FindDeclaration(document_.get());
  if (declaration_) return declaration_;
  if (!document_) NewDocument();
  declaration_ = document_->AddElement("xml", true);
  declaration_->AddAttribute("version", "1.0");
  declaration_->AddAttribute("encoding", "Windows-1250");
  return declaration_;
}

void CXMLParser::NewDocument() {
  document_ = std::make_unique<TXMLElement>();
  declaration_ = nullptr;
}

void CXMLParser::Clear() {
  document_.reset();
  declaration_ = nullptr;
}
