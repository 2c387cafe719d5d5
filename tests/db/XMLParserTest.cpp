// Reading XML documents into the element tree: the declaration rule, the
// error codes with their positions, the size limit and hostile input.
#include <gtest/gtest.h>

#include <string>

#include "platform/Paths.h"
#include "shared/db/XMLParser.h"
#include "tests/support/TempDir.h"

namespace {

// A resource package in the shape the importer reads, in Windows-1250.
const std::string kPackage = platform::Utf8ToAnsi(
    "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
    "<!-- pakiet zasobów -->\r\n"
    "<root wersja=\"2\">\r\n"
    "  <tworca id=\"1\" NAZWA=\"Jan Żółć\"/>\r\n"
    "  <grupa id=\"7\" nazwa=\"Zwierzęta &amp; ptaki\">\r\n"
    "    <slowo id=\"3\" nazwa=\"kot\">tekst &#261;&#x142; &unknown;\r\n"
    "      <multi typ=\"1\" uri=\"kot.+jpg\"/><![CDATA[<nie>]]>\r\n"
    "      <multi typ=\"8\" uri=\"kot.+wav\"/>\r\n"
    "    </slowo>\r\n"
    "  </grupa>\r\n"
    "</root>\r\n");

struct ErrorCase {
  const char* text;
  int32_t code;
  int32_t line;
  int32_t column;
  const char* message;
};

}  // namespace

TEST(XMLParser, PackageTreeAndTheRootUnderTheDeclaration) {
  rivo::test::TempDir dir;
  CXMLParser parser;
  parser.LoadFromFile(platform::PathToWide(dir.Write("pakiet.xml", kPackage)));

  TXMLElement* declaration = parser.GetDeclaration();
  ASSERT_NE(declaration, nullptr);
  EXPECT_TRUE(declaration->declaration);
  EXPECT_EQ(CXMLElement::GetAttribute(declaration, L"encoding"), L"Windows-1250");
  // The document holds only the declaration; everything after it is inside.
  ASSERT_EQ(parser.Document()->entries.size(), 1u);
  EXPECT_EQ(CXMLElement::GetChild(parser.Document(), L"root"), nullptr);
  TXMLElement* root = CXMLElement::GetChild(declaration, L"ROOT");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(CXMLElement::GetAttribute(root, L"wersja"), L"2");

  EXPECT_EQ(CXMLElement::GetAttribute(CXMLElement::GetChild(root, L"tworca"), L"nazwa"), L"Jan Żółć");
  TXMLElement* grupa = CXMLElement::GetChild(root, L"grupa");
  EXPECT_EQ(CXMLElement::GetAttribute(grupa, L"nazwa"), L"Zwierzęta & ptaki");
  TXMLElement* slowo = CXMLElement::GetChild(declaration, L"root/grupa/slowo");
  ASSERT_NE(slowo, nullptr);
  EXPECT_EQ(CXMLElement::GetChild(declaration, L"root/grupa/brak"), nullptr);
  EXPECT_EQ(CXMLElement::GetChild(nullptr, L"root"), nullptr);

  // Entries in file order: attributes, text (character references in the
  // code page, unknown entities as written, line ends normalised), elements
  // and character data.
  ASSERT_EQ(slowo->entries.size(), 6u);
  EXPECT_EQ(slowo->entries[2].kind, TXMLEntryKind::Text);
  EXPECT_EQ(platform::AnsiToUtf8(slowo->entries[2].value), "tekst ął &unknown;\n      ");
  EXPECT_EQ(slowo->entries[4].kind, TXMLEntryKind::Other);
  EXPECT_EQ(slowo->entries[4].value, "<nie>");

  // The iterator stops at elements only, returns false once after the last
  // and then starts over.
  CXMLNodeIterator it(slowo);
  std::vector<UnicodeString> uris;
  while (it.Next(kXMLElements)) uris.push_back(CXMLElement::GetAttribute(it.CurrentElement(), L"uri"));
  EXPECT_EQ(uris, (std::vector<UnicodeString>{L"kot.+jpg", L"kot.+wav"}));
  EXPECT_EQ(it.Position(), -1);
  EXPECT_EQ(it.CurrentElement(), nullptr);
  ASSERT_TRUE(CXMLElement::FindNextChild(it, L"MULTI"));
  EXPECT_EQ(CXMLElement::GetAttribute(it.CurrentElement(), L"typ"), L"1");
  ASSERT_TRUE(CXMLElement::FindNextChild(it, L"multi"));
  EXPECT_EQ(CXMLElement::GetAttribute(it.CurrentElement(), L"typ"), L"8");
  EXPECT_FALSE(CXMLElement::FindNextChild(it, L"multi"));
  CXMLNodeIterator attrs(slowo);
  EXPECT_TRUE(attrs.FindNext(kXMLAttributes, L"NAZWA"));
  EXPECT_EQ(attrs.Current()->value, "kot");
  EXPECT_FALSE(attrs.FindNext(kXMLAttributes, L"multi"));  // elements are not attributes
  int count = 0;
  while (attrs.Next(kXMLAttributes | kXMLElements)) ++count;
  EXPECT_EQ(count, 4);

  try {
    CXMLNodeIterator bad(nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"CXMLNodeIterator: ConteinerElement jest pusty!");
  }
}

TEST(XMLParser, AttributesAndTheMadeDeclaration) {
  CXMLParser parser;
  EXPECT_EQ(parser.Document(), nullptr);
  TXMLElement* declaration = parser.GetDeclaration();
  ASSERT_NE(parser.Document(), nullptr);
  EXPECT_EQ(parser.GetDeclaration(), declaration);
  EXPECT_TRUE(declaration->declaration);
  EXPECT_EQ(declaration->name, "xml");
  ASSERT_EQ(declaration->entries.size(), 2u);
  EXPECT_EQ(declaration->entries[0].name, "version");
  EXPECT_EQ(declaration->entries[1].value, "Windows-1250");

  TXMLElement* e = declaration->AddElement("slowo");
  CXMLElement::SetAttribute(e, L"Nazwa", L"żaba");
  CXMLElement::SetAttribute(e, L"NAZWA", L"żółw");
  ASSERT_EQ(e->entries.size(), 1u);
  EXPECT_EQ(e->entries[0].name, "Nazwa");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"nazwa"), L"żółw");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"brak"), L"");
  EXPECT_EQ(CXMLElement::GetAttribute(nullptr, L"nazwa"), L"");
  CXMLElement::SetAttribute(nullptr, L"a", L"b");
  // Polish letters are not folded in names.
  CXMLElement::SetAttribute(e, L"Ż", L"1");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"ż"), L"");

  parser.Clear();
  EXPECT_EQ(parser.Document(), nullptr);
  parser.Parse("<?XML version=\"1.0\"?><root/>");  // the name in capitals is accepted
  EXPECT_NE(CXMLElement::GetChild(parser.GetDeclaration(), L"root"), nullptr);
  EXPECT_EQ(parser.GetDeclaration()->name, "XML");
}

TEST(XMLParser, OnlyAFileThatSaysItIsUtf8AndIsWellFormedUtf8IsReadAsUtf8) {
  // Polish letters, one the code page lacks ("ñ"), a character reference.
  const std::string utf8 = "<root napis=\"żółw Łąka ñ &#261;\">źdźbło</root>";
  const std::string ansi = platform::Utf8ToAnsi(utf8);
  const std::string bom = "\xEF\xBB\xBF";
  const std::string read = "żółw Łąka ? ą";
  // What the code page makes of UTF-8 bytes.
  const std::string garbled = platform::AnsiToUtf8("żółw Łąka");
  struct Case {
    const char* name;
    std::string text;
    std::string napis;  // the attribute's start as read, in UTF-8
  };
  const Case cases[] = {
      {"Windows-1250 as declared", "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>" + ansi, read},
      {"UTF-8 as declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8, read},
      {"UTF-8 declared in small letters", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + utf8, read},
      {"UTF-8 after a comment", "<!-- pakiet --><?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8, read},
      {"UTF-8 with a byte order mark", bom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8, read},
      {"a byte order mark alone", bom + "<?xml version=\"1.0\"?>" + utf8, read},
      {"declared UTF-8, the code page's bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ansi, read},
      {"a byte order mark, the code page's bytes", bom + "<?xml version=\"1.0\"?>" + ansi, read},
      // The code page, as it always was, wherever the file does not say UTF-8.
      {"UTF-8 declared as Windows-1250", "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>" + utf8, garbled},
      {"UTF-8 with no encoding declared", "<?xml version=\"1.0\"?>" + utf8, garbled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXMLParser parser;
    parser.Parse(c.text);
    TXMLElement* root = CXMLElement::GetChild(parser.GetDeclaration(), L"root");
    ASSERT_NE(root, nullptr);
    const std::string napis = platform::WideToUtf8(CXMLElement::GetAttribute(root, L"napis"));
    EXPECT_EQ(napis.substr(0, c.napis.size()), c.napis);
    if (c.napis == read) {
      EXPECT_EQ(napis, read);
      EXPECT_EQ(platform::AnsiToUtf8(root->entries.back().value), "źdźbło");
    }
  }
}

TEST(XMLParser, ErrorsWithCodesAndPositions) {
  const ErrorCase cases[] = {
      {"<root><a/></root>", 10, 0, 0, "XML [L0,C0] Can't find <?xml ?> declaration"},
      {"", 1, 1, 1, "XML [L1,C1] No XML data"},
      {"  \r\n ", 1, 2, 2, "XML [L2,C2] No XML data"},
      {"\n tekst <a/>", 2, 2, 2, "XML [L2,C2] First token not start tag"},
      {"<?xml version=\"1.0\"?>", 9, 1, 22, "XML [L1,C22] No elements found"},
      {"<?xml version=\"1.0\"?>\n<root>\n  <a>\n  </b>\n</root>", 6, 4, 5, "XML [L4,C5] Unmatched end tag"},
      {"<?xml version=\"1.0\"?>\n<root></ >", 4, 2, 9, "XML [L2,C9] Missing end tag name"},
      {"<?xml version=\"1.0\"?>\n< root/>", 3, 2, 2, "XML [L2,C2] Missing start tag name"},
      {"<?xml version=\"1.0\"?>\n<root a=\"1/>\n", 5, 2, 10, "XML [L2,C10] Unmatched quote"},
      {"<?xml version=\"1.0\"?>\n<root a=1/>", 7, 2, 9, "XML [L2,C9] Unexpected token found"},
      {"<?xml version=\"1.0\"?>\n<root><!-- x </root>", 8, 2, 11, "XML [L2,C11] Invalid tag found"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    CXMLParser parser;
    parser.GetDeclaration();  // a previous document is dropped
    try {
      parser.Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const EXMLError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      EXPECT_EQ(platform::WideToUtf8(e.Message()), c.message);
      EXPECT_EQ(e.ClassName(), L"EXMLError");
      EXPECT_EQ(EXMLError(e).Message(), e.Message());
    }
    EXPECT_EQ(parser.Document(), nullptr);
  }
  EXPECT_EQ(FormatXMLError(12, 12, 5), L"XML [L12,C5] Unknown");
  EXPECT_EQ(FormatXMLError(11, 3, 4), L"XML Internal error");
  EXPECT_EQ(FormatXMLError(6, 12, 5), L"XML [L12,C5] Unmatched end tag");
}

TEST(XMLParser, SizeLimitIsCheckedBeforeReading) {
  rivo::test::TempDir dir;
  std::string head = "<?xml version=\"1.0\"?><root>";
  std::string tail = "</root>";
  std::string exact = head + std::string(size_t(kXMLMaxFileSize) - head.size() - tail.size(), ' ') + tail;
  ASSERT_EQ(exact.size(), 10'485'760u);
  CXMLParser parser;
  parser.LoadFromFile(platform::PathToWide(dir.Write("duzy.xml", exact)));
  EXPECT_NE(CXMLElement::GetChild(parser.GetDeclaration(), L"root"), nullptr);

  // One byte more: refused without being parsed (the content is not XML).
  UnicodeString big = platform::PathToWide(dir.Write("za_duzy.xml", std::string(10'485'761, 'x')));
  try {
    parser.LoadFromFile(big);
    ADD_FAILURE();
  } catch (const EXMLError&) {
    ADD_FAILURE() << "parsed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"File \"" + big + L"\" is too big!");
  }
  EXPECT_THROW(parser.LoadFromFile(platform::PathToWide(dir.Path() / "brak.xml")), EFOpenError);
  // The text ends at a zero byte, as the file's text always did.
  parser.Parse(std::string("<?xml version=\"1.0\"?><a/>\0<", 28));
  EXPECT_NE(CXMLElement::GetChild(parser.GetDeclaration(), L"a"), nullptr);
}

TEST(XMLParser, HostileInputIsReadSafely) {
  const int depth = 100000;
  std::string deep = "<?xml version=\"1.0\"?>";
  for (int i = 0; i < depth; ++i) deep += "<a>";
  for (int i = 0; i < depth; ++i) deep += "</a>";
  {
    CXMLParser parser;
    parser.Parse(deep);
    TXMLElement* e = parser.GetDeclaration();
    int levels = 0;
    while ((e = CXMLElement::GetChild(e, L"a"))) ++levels;
    EXPECT_EQ(levels, depth);
  }
  // Unclosed deep nesting is an error, not a crash.
  CXMLParser parser;
  EXPECT_THROW(parser.Parse(deep.substr(0, deep.size() / 2)), EXMLError);

  // Entities of a document type are never expanded.
  std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
      " <!ENTITY lol9 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      " <!ENTITY xxe SYSTEM \"file:///etc/passwd\">\n"
      "]>\n<root a=\"&lol9;\">&lol9;&xxe;</root>";
  parser.Parse(laughs);
  TXMLElement* root = CXMLElement::GetChild(parser.GetDeclaration(), L"root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(CXMLElement::GetAttribute(root, L"a"), L"&lol9;");
  EXPECT_EQ(root->entries.back().value, "&lol9;&xxe;");

  // Deeply nested document type groups.
  std::string groups = "<?xml version=\"1.0\"?><!DOCTYPE a [";
  for (int i = 0; i < depth; ++i) groups += "<![INCLUDE[";
  EXPECT_THROW(parser.Parse(groups), EXMLError);
}
