// The XML reader over pugixml: pugixml checks the syntax and gives the
// nodes; this file maps its errors to the system's codes and positions and
// builds the system's tree, with the declaration holding what follows it.
#include "platform/Paths.h"
#include "shared/db/XMLParser.h"

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "shared/db/SystemUtilities.h"

namespace {

// pugixml options: comments, character data and processing instructions are
// kept as content; entities are left to Unescape (pugixml would turn
// character references into UTF-8, and the tree holds ANSI texts); document
// type declarations are skipped and never interpreted.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                   pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameStart(char c) {
  return !IsSpace(c) && c != '>' && c != '/' && c != '<' && c != '=' && c != '"' && c != '\'' && c != '\0';
}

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

// Whether the end tag that pugixml stopped in has a name after "</".
bool EndTagHasName(std::string_view text, size_t offset) {
  size_t open = text.rfind("</", std::min(offset, text.size()));
  if (open == std::string_view::npos) return true;
  return open + 2 < text.size() && IsNameStart(text[open + 2]);
}

// Whether pugixml stopped right after the opening quote of a value that
// never closes.
bool InUnclosedValue(std::string_view text, size_t offset) {
  if (offset == 0 || offset > text.size()) return false;
  char quote = text[offset - 1];
  if (quote != '"' && quote != '\'') return false;
  size_t i = offset - 1;
  while (i > 0 && IsSpace(text[i - 1])) --i;
  return i > 0 && text[i - 1] == '=';
}

int32_t ErrorCode(const pugi::xml_parse_result& result, std::string_view text) {
  auto offset = static_cast<size_t>(result.offset);
  switch (result.status) {
    case pugi::status_ok:
      return 0;
    case pugi::status_no_document_element:
      return 9;
    case pugi::status_end_element_mismatch:
      return EndTagHasName(text, offset) ? 6 : 4;
    case pugi::status_bad_end_element:
      return EndTagHasName(text, offset) ? 7 : 4;
    case pugi::status_unrecognized_tag:
      return 3;
    case pugi::status_bad_start_element:
    case pugi::status_bad_pcdata:
      return 7;
    case pugi::status_bad_attribute:
      return InUnclosedValue(text, offset) ? 5 : 7;
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
      return 8;
    default:
      return 11;
  }
}

[[noreturn]] void RaiseAt(int32_t code, std::string_view text, size_t offset) {
  auto [line, column] = Position(text, offset);
  throw EXMLError(code, line, column);
}

// The predefined entities and character references; a character the ANSI
// code page lacks becomes "?", and anything else after "&" stays as written.
AnsiString Unescape(std::string_view raw) {
  AnsiString out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    size_t semi = raw.find(';', i + 1);
    if (semi == std::string_view::npos || semi - i > 12) {
      out += raw[i];
      continue;
    }
    std::string_view ref = raw.substr(i + 1, semi - i - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    bool done = false;
    for (auto [name, c] : kNamed) {
      if (ref == name) {
        out += c;
        done = true;
      }
    }
    if (!done && ref.size() >= 2 && ref[0] == '#') {
      bool hex = ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      uint32_t cp = 0;
      bool valid = !digits.empty();
      for (char d : digits) {
        int v = d >= '0' && d <= '9'                ? d - '0'
                : hex && d >= 'a' && d <= 'f'       ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F'       ? d - 'A' + 10
                                                    : -1;
        if (v < 0 || cp > 0x10FFFF) {
          valid = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
      }
      if (valid && cp != 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
        out += platform::WideToAnsi(std::wstring(1, static_cast<wchar_t>(cp)));
        done = true;
      }
    }
    if (done) {
      i = semi;
    } else {
      out += raw[i];
    }
  }
  return out;
}

// The file's bytes as the tree holds them: in the ANSI code page. A file
// read as UTF-8 has its texts converted; a character the code page lacks
// becomes "?", as from a character reference.
class TreeText {
 public:
  explicit TreeText(bool utf8) : utf8_(utf8) {}
  AnsiString operator()(const char* bytes) const { return utf8_ ? platform::Utf8ToAnsi(bytes) : AnsiString(bytes); }

 private:
  bool utf8_;
};

void CopyAttributes(const pugi::xml_node& from, TXMLElement& to, const TreeText& text) {
  for (const pugi::xml_attribute& a : from.attributes()) to.AddAttribute(text(a.name()), Unescape(text(a.value())));
}

// Builds the system's tree from pugixml's without recursion. At the top
// level everything after a declaration goes into the declaration element.
std::unique_ptr<TXMLElement> BuildTree(const pugi::xml_document& doc, const TreeText& text) {
  auto top = std::make_unique<TXMLElement>();
  std::vector<std::pair<pugi::xml_node, TXMLElement*>> pending;
  TXMLElement* topContainer = top.get();
  for (const pugi::xml_node& node : doc.children()) {
    if (node.type() == pugi::node_declaration) {
      topContainer = top->AddElement(text(node.name()), true);
      CopyAttributes(node, *topContainer, text);
      continue;
    }
    pending.clear();
    pending.emplace_back(node, topContainer);
    while (!pending.empty()) {
      auto [src, dst] = pending.back();
      pending.pop_back();
      switch (src.type()) {
        case pugi::node_element: {
          TXMLElement* e = dst->AddElement(text(src.name()));
          CopyAttributes(src, *e, text);
          // Children are pushed in reverse so they are taken in order.
          std::vector<pugi::xml_node> children(src.begin(), src.end());
          for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(*it, e);
          break;
        }
        case pugi::node_pcdata:
          dst->AddContent(TXMLEntryKind::Text, Unescape(text(src.value())));
          break;
        case pugi::node_cdata:
        case pugi::node_comment:
          dst->AddContent(TXMLEntryKind::Other, text(src.value()));
          break;
        case pugi::node_pi: {
          dst->AddContent(TXMLEntryKind::Other, text(src.value()));
          dst->entries.back().name = text(src.name());
          break;
        }
        default:
          break;
      }
    }
  }
  return top;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Packages are Windows-1250 whatever code page they declare. A file that
// says it is UTF-8 (its declaration's encoding, or a byte order mark) and
// whose every byte is well-formed UTF-8 is read as UTF-8: Polish text in the
// code page is, in practice, never well-formed UTF-8 (its small letters ą, ł,
// ś, ź and ż are lone continuation bytes there).
bool ReadsAsUtf8(const pugi::xml_document& doc, std::string_view text) {
  bool declared = text.starts_with(kUtf8Bom);
  const pugi::xml_node declaration =
      doc.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_declaration; });
  for (const pugi::xml_attribute& a : declaration.attributes())
    if (XMLNameEquals(a.name(), "encoding")) declared = declared || XMLNameEquals(a.value(), "UTF-8");
  return declared && platform::IsValidUtf8(text);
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

CXMLParser::CXMLParser() = default;
CXMLParser::~CXMLParser() = default;

void CXMLParser::LoadFromFile(const UnicodeString& fileName) {
  TFileStream in(platform::ResolveFileName(fileName), TFileStream::fmOpenRead);
  int64_t size = in.Size();
  if (size > kXMLMaxFileSize) throw Exception(L"File \"" + fileName + L"\" is too big!");
  std::string text(static_cast<size_t>(size), '\0');
  in.ReadBuffer(text.data(), size);
  Parse(text);
}

void CXMLParser::Parse(std::string_view text) {
  Clear();
  text = text.substr(0, text.find('\0'));

  size_t first = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  if (first == text.size()) RaiseAt(1, text, first);
  if (text[first] != '<') RaiseAt(2, text, first);

  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (int32_t code = ErrorCode(result, text); code != 0) {
    if (code == 11) throw EXMLError(11, 0, 0);
    RaiseAt(code, text, static_cast<size_t>(result.offset));
  }
  std::unique_ptr<TXMLElement> tree = BuildTree(doc, TreeText(ReadsAsUtf8(doc, text)));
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
