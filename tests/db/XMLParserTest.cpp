// Reading XML documents into the element tree: the declaration rule, the
// error codes with their positions, what is not well-formed refused rule by
// rule while well-formed documents read, the size limit and hostile input.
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
    "    <slowo id=\"3\" nazwa=\"kot\">tekst &#261;&#x142; &lt;&gt;\r\n"
    "      <multi typ=\"1\" uri=\"kot.+jpg\"/><![CDATA[<nie>]]>\r\n"
    "      <multi typ=\"8\" uri=\"kot.+wav\"/>\r\n"
    "    </slowo>\r\n"
    "  </grupa>\r\n"
    "</root>\r\n");

// One broken document with the exact error it must give. Lines and columns count from 1; the
// missing declaration, which has no place in the text, is reported at 0, 0.
struct ErrorCase {
  const char* text;
  int32_t code;
  int32_t line;
  int32_t column;
  const char* message;
};

}  // namespace

// Goes through a real file, so that reading the bytes, decoding Windows-1250 and building the tree
// are checked together. The later steps walk the same tree by lookup and by iterator.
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
  // The file writes "root" and the lookup asks for "ROOT": element names match whatever the case
  // of their Latin letters. The search starts at the declaration, since the root element is its
  // child and not the document's.
  TXMLElement* root = CXMLElement::GetChild(declaration, L"ROOT");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(CXMLElement::GetAttribute(root, L"wersja"), L"2");

  // The file spells this attribute "NAZWA", so attribute names are matched without regard to case
  // as well.
  EXPECT_EQ(CXMLElement::GetAttribute(CXMLElement::GetChild(root, L"tworca"), L"nazwa"), L"Jan Żółć");
  TXMLElement* grupa = CXMLElement::GetChild(root, L"grupa");
  EXPECT_EQ(CXMLElement::GetAttribute(grupa, L"nazwa"), L"Zwierzęta & ptaki");
  // A name with slashes is a path, followed one child at a time from the element given. A step
  // that finds nothing makes the whole lookup null, as "brak" shows below.
  TXMLElement* slowo = CXMLElement::GetChild(declaration, L"root/grupa/slowo");
  ASSERT_NE(slowo, nullptr);
  EXPECT_EQ(CXMLElement::GetChild(declaration, L"root/grupa/brak"), nullptr);
  // A null parent gives null, and GetAttribute gives an empty string for a null element, so
  // lookups can be chained as above without a check between them.
  EXPECT_EQ(CXMLElement::GetChild(nullptr, L"root"), nullptr);

  // Entries in file order: attributes, text (character references in the
  // code page, line ends normalised), elements and character data.
  ASSERT_EQ(slowo->entries.size(), 6u);
  // The six entries are the attributes id and nazwa (0 and 1), this text (2), the first multi (3),
  // the character data (4) and the second multi (5). The blanks around the second multi make no
  // entry of their own, while blanks at the end of real text stay part of it.
  EXPECT_EQ(slowo->entries[2].kind, TXMLEntryKind::Text);
  EXPECT_EQ(platform::AnsiToUtf8(slowo->entries[2].value), "tekst ął <>\n      ");
  // Character data keeps its own entry of kind Other and is not joined to the text, so code that
  // gathers Text entries does not see it.
  EXPECT_EQ(slowo->entries[4].kind, TXMLEntryKind::Other);
  EXPECT_EQ(slowo->entries[4].value, "<nie>");

  // The iterator stops at elements only, returns false once after the last
  // and then starts over.
  CXMLNodeIterator it(slowo);
  std::vector<UnicodeString> uris;
  while (it.Next(kXMLElements)) uris.push_back(CXMLElement::GetAttribute(it.CurrentElement(), L"uri"));
  EXPECT_EQ(uris, (std::vector<UnicodeString>{L"kot.+jpg", L"kot.+wav"}));
  // Once Next has returned false the iterator stands before the first entry again, at -1 with no
  // current element. That is why the searches below find the first multi with the same iterator.
  EXPECT_EQ(it.Position(), -1);
  EXPECT_EQ(it.CurrentElement(), nullptr);
  ASSERT_TRUE(CXMLElement::FindNextChild(it, L"MULTI"));
  EXPECT_EQ(CXMLElement::GetAttribute(it.CurrentElement(), L"typ"), L"1");
  ASSERT_TRUE(CXMLElement::FindNextChild(it, L"multi"));
  EXPECT_EQ(CXMLElement::GetAttribute(it.CurrentElement(), L"typ"), L"8");
  // The two searches before this one moved on from multi 1 to multi 8; with no third, the search
  // fails and the iterator is back at its start.
  EXPECT_FALSE(CXMLElement::FindNextChild(it, L"multi"));
  CXMLNodeIterator attrs(slowo);
  EXPECT_TRUE(attrs.FindNext(kXMLAttributes, L"NAZWA"));
  EXPECT_EQ(attrs.Current()->value, "kot");
  EXPECT_FALSE(attrs.FindNext(kXMLAttributes, L"multi"));  // elements are not attributes
  // The failed search for "multi" ran to the end, so counting begins from the first entry again:
  // two attributes and two elements make 4, while the text and the character data are passed over
  // by the mask.
  int count = 0;
  while (attrs.Next(kXMLAttributes | kXMLElements)) ++count;
  EXPECT_EQ(count, 4);

  try {
    // An iterator needs an element to walk; a null one is refused in the constructor, with this
    // exact message, and not at the first step.
    CXMLNodeIterator bad(nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"CXMLNodeIterator: ConteinerElement jest pusty!");
  }
}

// Covers building a tree in memory with no document read, as code that writes XML would do.
TEST(XMLParser, AttributesAndTheMadeDeclaration) {
  CXMLParser parser;
  EXPECT_EQ(parser.Document(), nullptr);
  // GetDeclaration makes the document and its declaration when there are none, and later calls
  // hand back the same element. Merely asking for the declaration therefore changes an empty
  // parser.
  TXMLElement* declaration = parser.GetDeclaration();
  ASSERT_NE(parser.Document(), nullptr);
  EXPECT_EQ(parser.GetDeclaration(), declaration);
  EXPECT_TRUE(declaration->declaration);
  EXPECT_EQ(declaration->name, "xml");
  ASSERT_EQ(declaration->entries.size(), 2u);
  EXPECT_EQ(declaration->entries[0].name, "version");
  // The made declaration carries version first and then encoding, set to the code page in which
  // the tree keeps its strings.
  EXPECT_EQ(declaration->entries[1].value, "Windows-1250");

  TXMLElement* e = declaration->AddElement("slowo");
  CXMLElement::SetAttribute(e, L"Nazwa", L"żaba");
  // Setting an attribute under another case replaces its value and adds no second entry. The
  // spelling given first, "Nazwa", stays.
  CXMLElement::SetAttribute(e, L"NAZWA", L"żółw");
  ASSERT_EQ(e->entries.size(), 1u);
  EXPECT_EQ(e->entries[0].name, "Nazwa");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"nazwa"), L"żółw");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"brak"), L"");
  EXPECT_EQ(CXMLElement::GetAttribute(nullptr, L"nazwa"), L"");
  // Setting an attribute on a null element does nothing; the test passes here simply by carrying
  // on.
  CXMLElement::SetAttribute(nullptr, L"a", L"b");
  // Polish letters are not folded in names.
  CXMLElement::SetAttribute(e, L"Ż", L"1");
  EXPECT_EQ(CXMLElement::GetAttribute(e, L"ż"), L"");

  parser.Clear();
  EXPECT_EQ(parser.Document(), nullptr);
}

TEST(XMLParser, OnlyAFileThatSaysItIsUtf8AndIsWellFormedUtf8IsReadAsUtf8) {
  // Polish letters, one the code page lacks ("ñ"), a character reference.
  const std::string utf8 = "<root napis=\"żółw Łąka ñ &#261;\">źdźbło</root>";
  // Converting to the code page turns "ñ" into "?", while the reference &#261; is plain ASCII and
  // comes through untouched, to be read as "ą" later. So the UTF-8 and the code page forms of the
  // document must read to the same value.
  const std::string ansi = platform::Utf8ToAnsi(utf8);
  const std::string bom = "\xEF\xBB\xBF";
  const std::string read = "żółw Łąka ? ą";
  // What the code page makes of UTF-8 bytes.
  const std::string garbled = platform::AnsiToUtf8("żółw");
  // Each row pairs the raw bytes of a document with the value expected from them. The rows cross
  // three things: the encoding declared, a byte order mark, and the bytes really used.
  struct Case {
    const char* name;
    std::string text;
    std::string napis;  // the attribute's start as read, in UTF-8
  };
  // Declared UTF-8 is not enough by itself: in the code page "ż" is the single byte BF, which
  // cannot start a UTF-8 character, so such a file falls back to the code page. The other way
  // round, UTF-8 bytes without a declaration or mark are read one by one, and the two bytes of "ż"
  // become two wrong characters.
  const Case cases[] = {
      {"Windows-1250 as declared", "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>" + ansi, read},
      {"UTF-8 as declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8, read},
      {"UTF-8 declared in small letters", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + utf8, read},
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
    // The garbled rows give just the first word, so only the start of the value is compared here.
    // Rows that expect a correct reading go on to compare the whole value and the element's text.
    EXPECT_EQ(napis.substr(0, c.napis.size()), c.napis);
    if (c.napis == read) {
      EXPECT_EQ(napis, read);
      EXPECT_EQ(platform::AnsiToUtf8(root->entries.back().value), "źdźbło");
    }
  }
}

TEST(XMLParser, ErrorsWithCodesAndPositions) {
  // Columns point at what stopped the reader. The declaration is 21 characters long, so a document
  // that ends there fails at column 22, and "</b>" after two blanks fails at its name, column 5.
  // An unclosed quote or comment is reported where its tag or comment began, not at the end of the
  // text where it was noticed.
  const ErrorCase cases[] = {
      {"<root><a/></root>", 10, 0, 0, "XML [L0,C0] Can't find <?xml ?> declaration"},
      {"", 1, 1, 1, "XML [L1,C1] No XML data"},
      {"  \r\n ", 1, 2, 2, "XML [L2,C2] No XML data"},
      {"\n tekst <a/>", 2, 2, 2, "XML [L2,C2] First token not start tag"},
      {"<?xml version=\"1.0\"?>", 9, 1, 22, "XML [L1,C22] No elements found"},
      {"<?xml version=\"1.0\"?>\n<root>\n  <a>\n  </b>\n</root>", 6, 4, 5, "XML [L4,C5] Unmatched end tag"},
      {"<?xml version=\"1.0\"?>\n<root></ >", 4, 2, 9, "XML [L2,C9] Missing end tag name"},
      {"<?xml version=\"1.0\"?>\n< root/>", 3, 2, 2, "XML [L2,C2] Missing start tag name"},
      {"<?xml version=\"1.0\"?>\n<root a=\"1/>\n", 5, 2, 1, "XML [L2,C1] Unmatched quote"},
      {"<?xml version=\"1.0\"?>\n<root a=1/>", 7, 2, 9, "XML [L2,C9] Unexpected token found"},
      {"<?xml version=\"1.0\"?>\n<root><!-- x </root>", 8, 2, 7, "XML [L2,C7] Invalid tag found"},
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
      // A copied exception must keep its formatted message, as exceptions may be copied while they
      // are thrown and caught.
      EXPECT_EQ(EXMLError(e).Message(), e.Message());
    }
    // A failed parse leaves no document at all: neither a part of the new tree nor the one made
    // before the call.
    EXPECT_EQ(parser.Document(), nullptr);
  }
  // The arguments are code, line and column. A code without a text of its own still shows its
  // position and "Unknown", while code 11 gives a fixed message with no position.
  EXPECT_EQ(FormatXMLError(12, 12, 5), L"XML [L12,C5] Unknown");
  EXPECT_EQ(FormatXMLError(11, 3, 4), L"XML Internal error");
  EXPECT_EQ(FormatXMLError(6, 12, 5), L"XML [L12,C5] Unmatched end tag");
}

// One case per rule of well-formedness, each with the place the reader
// stops at: a package that breaks one is refused whole, never read in part.
TEST(XMLParser, WhatIsNotWellFormedIsRefusedWithItsPlace) {
  struct Case {
    const char* rule;
    std::string body;  // after a declaration line, unless `whole`
    int32_t line;
    int32_t column;
    bool whole = false;
  };
  // Places are exact, so a changed row needs its column counted again. In the repeated attribute,
  // the second "napis" starts at column 26. A raw ampersand is reported at the character after it,
  // 19 in the value and 12 in the text. An undefined entity in text is reported at its ampersand,
  // column 10, but the one in a value at the start of its tag, column 1.
  const Case cases[] = {
      // What a package meets: each of these once lost or changed words.
      {"a second root element", "<root><slowo/></root>\n<root><slowo/></root>", 3, 1},
      {"text after the root", "<root/>\nslowo", 3, 1},
      {"a control character in text", "<root><slowo napis=\"k\">a\x01</slowo></root>", 2, 25},
      {"a control character in a value", "<root><slowo napis=\"k\x0c\"/></root>", 2, 22},
      {"a repeated attribute", "<root><slowo napis=\"kot\" napis=\"pies\"/></root>", 2, 26},
      {"an undefined entity", "<root napis=\"&nbsp;kot\"/>", 2, 1},
      {"an undefined entity in text", "<root>kot&foo;</root>", 2, 10},
      {"a raw ampersand in a value", "<root napis=\"kot & pies\"/>", 2, 19},
      {"a raw ampersand in text", "<root>kot & pies</root>", 2, 12},
      {"a raw less-than in a value", "<root napis=\"a<b\"/>", 2, 15},
      // Tags.
      {"an unclosed element", "<root><slowo>\n</root>", 3, 3},
      {"an element never closed", "<root><slowo/>", 2, 15},
      {"mismatched tags", "<root><a></b></root>", 2, 12},
      {"an end tag without a name", "<root></ >", 2, 9},
      {"a start tag without a name", "< root/>", 2, 2},
      {"an attribute without quotes", "<root a=1/>", 2, 9},
      {"an attribute without a value", "<root a/>", 2, 8},
      {"an unclosed value", "<root a=\"1/>\n", 2, 1},
      {"attributes without a space", "<root a=\"1\"b=\"2\"/>", 2, 12},
      {"an end tag with an attribute", "<root></root a=\"1\">", 2, 14},
      {"a space inside an empty tag's end", "<root/ >", 2, 7},
      // Names.
      {"a name starting with a digit", "<1root/>", 2, 2},
      {"an attribute name starting with a hyphen", "<root -a=\"1\"/>", 2, 7},
      {"a name with a forbidden character", "<ro@ot/>", 2, 4},
      // Character references.
      {"a reference to character 0", "<root>&#0;</root>", 2, 7},
      {"a reference to a control character", "<root>&#x1;</root>", 2, 7},
      {"a reference to a surrogate", "<root>&#xD800;</root>", 2, 7},
      {"a reference beyond Unicode", "<root>&#x110000;</root>", 2, 7},
      {"a reference with a letter in decimal", "<root>&#12a;</root>", 2, 11},
      {"an empty reference", "<root>&#;</root>", 2, 9},
      // Comments, character data and processing instructions.
      {"two hyphens inside a comment", "<root><!-- a -- b --></root>", 2, 16},
      {"a comment ending in three hyphens", "<root><!-- a ---></root>", 2, 16},
      {"an unclosed comment", "<root><!-- x </root>", 2, 7},
      {"an unclosed character data section", "<root><![CDATA[x</root>", 2, 24},
      {"the end of character data in text", "<root>a]]>b</root>", 2, 10},
      {"a processing instruction named xml", "<root><?xml x?></root>", 2, 7},
      // The declaration.
      {"a declaration after a comment", "<!-- pakiet --><?xml version=\"1.0\"?><root/>", 1, 16, true},
      {"a declaration after a blank", " <?xml version=\"1.0\"?><root/>", 1, 2, true},
      {"a declaration without a version", "<?xml encoding=\"UTF-8\"?><root/>", 1, 7, true},
      {"a declaration with a bad standalone", "<?xml version=\"1.0\" standalone=\"maybe\"?><root/>", 1, 33, true},
      // The document type.
      {"a document type after the root", "<root/><!DOCTYPE root>", 2, 8},
      {"two document types", "<!DOCTYPE root><!DOCTYPE root><root/>", 2, 16},
      {"a broken element declaration", "<!DOCTYPE root [<!ELEMENT root (#PCDATA>]><root/>", 2, 40},
      {"a parameter entity inside a declaration", "<!DOCTYPE root [<!ENTITY % p \"x\"><!ENTITY e \"%p;\">]><root/>", 2,
       46},
      {"an entity that refers to itself", "<!DOCTYPE root [<!ENTITY e \"&e;\">]><root>&e;</root>", 2, 42},
      {"an entity that opens a tag it does not close", "<!DOCTYPE root [<!ENTITY e \"<a>\">]><root>&e;</root>", 2, 42},
      {"a less-than in a value through an entity", "<!DOCTYPE root [<!ENTITY e \"&#60;\">]><root a=\"&e;\"/>", 2, 38},
      {"an external entity in a value", "<!DOCTYPE root [<!ENTITY e SYSTEM \"e.xml\">]><root a=\"&e;\"/>", 2, 54},
      {"an entity a standalone document declares in a parameter entity",
       "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE root [<!ENTITY % p \"<!ENTITY e 'z'>\">%p;]>"
       "<root napis=\"&e;\"/>",
       2, 53, true},
      {"an unparsed entity in text",
       "<!DOCTYPE root [<!NOTATION n SYSTEM \"n\"><!ENTITY e SYSTEM \"e\" NDATA n>]><root>&e;</root>", 2, 79},
      // What the program never reads: entities outside the file.
      {"an external entity in text", "<!DOCTYPE root [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><root>&e;</root>", 2,
       64},
      {"an entity an unread document type may declare", "<!DOCTYPE root SYSTEM \"root.dtd\"><root>&e;</root>", 2, 40},
      // Bytes that are no characters.
      {"a non-character in UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\xEF\xBF\xBE</root>", 2, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Rows marked `whole` bring their own declaration or test its absence from the start, so
    // nothing may be put before them.
    const std::string text = c.whole ? c.body : "<?xml version=\"1.0\"?>\n" + c.body;
    CXMLParser parser;
    try {
      parser.Parse(text);
      ADD_FAILURE() << "read";
    } catch (const EXMLError& e) {
      // The range leaves out code 1 (no data) and code 10 (no declaration), so a row cannot pass
      // because its text was empty or lacked the declaration instead of breaking its rule.
      EXPECT_GE(e.Code(), 2);
      EXPECT_LE(e.Code(), 9);
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      // The explanation shown to the user opens with the place in Polish. Searching backwards from
      // position 0 can match only at the very start, so this tests the prefix.
      const std::string position = "Wiersz " + std::to_string(c.line) + ", kolumna " + std::to_string(c.column) + ": ";
      const std::string explanation = platform::WideToUtf8(e.Explanation());
      EXPECT_EQ(explanation.rfind(position, 0), 0u) << explanation;
      // The Polish reason alone, not the reader's English.
      EXPECT_EQ(explanation.find(" ("), std::string::npos) << explanation;
      EXPECT_FALSE(e.Reason().empty());
    }
    // Elements read before the fault must not stay behind, or a caller could take part of a
    // package for the whole.
    EXPECT_EQ(parser.Document(), nullptr);
  }
}

// What is well-formed reads, the document type's parts included; what the
// file declares itself (entities, default values) is applied.
TEST(XMLParser, WellFormedDocumentsRead) {
  // One document with the root's attribute and first text expected. The declaration comes last
  // with a default, so that most rows can omit it. An empty `napis` also fits a root without that
  // attribute, since GetAttribute gives an empty string for both.
  struct Case {
    const char* what;
    std::string body;      // after the declaration
    const wchar_t* napis;  // the root's attribute "napis" as read
    std::string text;      // the root's first text entry, in UTF-8
    std::string declaration = "<?xml version=\"1.0\"?>";
  };
  // Entities are expanded before the values are stored: with a as "x" and b as "&a;&a;", the value
  // "&b;" reads as "xx". A tab or line break typed in a value becomes a space, so "a", tab, "b",
  // line break, "c" reads as "a b c". A default from the document type appears as though the
  // element had written it, and root.dtd is not needed for reading.
  const Case cases[] = {
      {"an entity of the document type",
       "<!DOCTYPE root [<!ENTITY kot \"kot &#x142;&amp;\">]><root napis=\"&kot;!\">&kot;</root>", L"kot ł&!", "kot ł&"},
      {"an entity made of entities", "<!DOCTYPE root [<!ENTITY a \"x\"><!ENTITY b \"&a;&a;\">]><root napis=\"&b;\"/>",
       L"xx", ""},
      {"a default value", "<!DOCTYPE root [<!ATTLIST root napis CDATA \"domyślny\">]><root/>", L"domyślny", ""},
      {"a document type read from nowhere", "<!DOCTYPE root SYSTEM \"root.dtd\"><root napis=\"a\"/>", L"a", ""},
      {"a whole internal subset",
       "<!DOCTYPE root [<!ELEMENT root (#PCDATA)><!NOTATION n SYSTEM \"n\"><!-- c --><?pi x?>"
       "<!ENTITY % p \"<!ENTITY e 'z'>\">%p;]><root napis=\"&e;\"/>",
       L"z", ""},
      {"values normalised", "<root napis=\"a\tb\nc\"/>", L"a b c", ""},
      {"single quotes and a greater-than", "<root napis='a\">b'/>", L"a\">b", ""},
      {"character data with brackets", "<root><![CDATA[<a>]]>]]</root>", L"", "]]"},
      {"a space before a tag's end", "<root napis=\"1\" ></root >", L"1", ""},
      {"names with hyphens, points and Polish letters", "<root><żółw-1.a/></root>", L"", ""},
      {"comments and instructions around the root", "<!-- a --><?pi x?><root napis=\"1\"/><!-- b -->\n", L"1", ""},
      {"standalone", "<root napis=\"1\"/>", L"1", "", "<?xml version=\"1.0\" standalone=\"yes\"?>"},
      {"a declaration named in capitals", "<root napis=\"1\"/>", L"1", "", "<?XML version=\"1.0\"?>"},
      {"a declaration named in mixed case", "<root napis=\"1\"/>", L"1", "", "<?Xml version=\"1.0\" encoding=\"UTF-8\"?>"},
      {"all the character references", "<root napis=\"&#65;&#x42;&#x17c;&lt;&gt;&amp;&apos;&quot;\"/>", L"ABż<>&'\"",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CXMLParser parser;
    // The document is turned into code page bytes whatever its declaration says. This suits the
    // row that declares UTF-8, because its text is plain ASCII and the same bytes in both.
    parser.Parse(platform::Utf8ToAnsi(c.declaration + c.body));
    TXMLElement* root = CXMLElement::GetChild(parser.GetDeclaration(), L"root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CXMLElement::GetAttribute(root, L"napis"), c.napis);
    std::string text;
    // Takes the first text entry that is not empty. Character data is of another kind and is
    // skipped, so the row with brackets yields the "]]" after the section and not the "<a>" inside
    // it.
    for (const TXMLEntry& entry : root->entries)
      if (entry.kind == TXMLEntryKind::Text && text.empty()) text = platform::AnsiToUtf8(entry.value);
    EXPECT_EQ(text, c.text);
  }
}

// The limit is tested from both sides: a file of exactly the limit must read, and one byte more
// must be refused because of its size.
TEST(XMLParser, SizeLimitIsCheckedBeforeReading) {
  rivo::test::TempDir dir;
  std::string head = "<?xml version=\"1.0\"?><root>";
  std::string tail = "</root>";
  // Blanks inside the root fill the document up to the limit. The head and tail lengths are taken
  // off first, so the total is exact and the XML stays well-formed.
  std::string exact = head + std::string(size_t(kXMLMaxFileSize) - head.size() - tail.size(), ' ') + tail;
  // Fixes the limit itself at 10 * 1024 * 1024 bytes, so changing the constant alone fails here;
  // the file below and the message are written for this value.
  ASSERT_EQ(exact.size(), 10'485'760u);
  CXMLParser parser;
  parser.LoadFromFile(platform::PathToWide(dir.Write("duzy.xml", exact)));
  EXPECT_NE(CXMLElement::GetChild(parser.GetDeclaration(), L"root"), nullptr);

  // One byte more: refused without being parsed (the content is not XML).
  UnicodeString big = platform::PathToWide(dir.Write("za_duzy.xml", std::string(10'485'761, 'x')));
  // An EXMLError would show that the row of x's had reached the parser, so it has its own handler,
  // placed before the general one that checks the size message.
  try {
    parser.LoadFromFile(big);
    ADD_FAILURE();
  } catch (const EXMLError&) {
    ADD_FAILURE() << "parsed";
  } catch (const Exception& e) {
    // Polish, and one byte more than 10 MB never reads as 10 MB.
    EXPECT_EQ(e.Message(), L"Plik \"" + big + L"\" jest za duży (11 MB): plik XML może mieć najwyżej 10 MB.");
  }
  // A missing file is reported as a failure to open it and not as faulty XML.
  EXPECT_THROW(parser.LoadFromFile(platform::PathToWide(dir.Path() / "brak.xml")), EFOpenError);
  // The text ends at a zero byte, as the file's text always did.
  parser.Parse(std::string("<?xml version=\"1.0\"?><a/>\0<", 28));
  // The "<" after the zero byte would be an error if it were read. The length 28 is passed
  // explicitly because a string made from the literal alone would stop at that zero and the case
  // would test nothing.
  EXPECT_NE(CXMLElement::GetChild(parser.GetDeclaration(), L"a"), nullptr);
}

TEST(XMLParser, HostileInputIsReadSafely) {
  // Deep enough that reading or freeing the tree with one nested call per level would risk running
  // out of stack.
  const int depth = 100000;
  std::string deep = "<?xml version=\"1.0\"?>";
  for (int i = 0; i < depth; ++i) deep += "<a>";
  for (int i = 0; i < depth; ++i) deep += "</a>";
  {
    // The inner block destroys this parser before the next step, so freeing a tree 100000 levels
    // deep is part of the test.
    CXMLParser parser;
    parser.Parse(deep);
    TXMLElement* e = parser.GetDeclaration();
    // Goes down one child at a time until there is none, so the count proves that every level was
    // kept and not merely that the parse ended.
    int levels = 0;
    while ((e = CXMLElement::GetChild(e, L"a"))) ++levels;
    EXPECT_EQ(levels, depth);
  }
  // Unclosed deep nesting is an error, not a crash.
  CXMLParser parser;
  // Half of the 700021 characters holds the declaration, all 100000 start tags and 12497 complete
  // end tags, then a lone "<". So 87503 elements are still open when the text breaks off.
  EXPECT_THROW(parser.Parse(deep.substr(0, deep.size() / 2)), EXMLError);

  // A document's own entities expand, within a bound: a few thousand
  // characters read, a billion refused before they cost the memory.
  std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
      " <!ENTITY lol9 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      "]>\n<root a=\"&lol9;\">&lol9;</root>";
  parser.Parse(laughs);
  TXMLElement* root = CXMLElement::GetChild(parser.GetDeclaration(), L"root");
  ASSERT_NE(root, nullptr);
  // Each step repeats the one before ten times: 3 characters, then 30, 300 and 3000. Here lol9 is
  // built straight on lol2, so it is just the fourth step. The value and the text are each
  // expanded in full.
  EXPECT_EQ(CXMLElement::GetAttribute(root, L"a").size(), 3000u);
  EXPECT_EQ(root->entries.back().value.size(), 3000u);
  std::string billion = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol0 \"lol\">\n";
  // Now all nine steps are present, each naming the one before it ten times. Fully expanded, lol9
  // would be 3 * 10^9 characters from a document of well under a thousand.
  for (int i = 1; i <= 9; ++i) {
    billion += " <!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) billion += "&lol" + std::to_string(i - 1) + ";";
    billion += "\">\n";
  }
  billion += "]>\n<root>&lol9;</root>";
  try {
    parser.Parse(billion);
    ADD_FAILURE() << "expanded";
  } catch (const EXMLError& e) {
    EXPECT_EQ(e.Line(), 14);
    // The reason must name the expansion, so that a refusal for some other fault does not pass for
    // the bound at work.
    EXPECT_NE(platform::WideToUtf8(e.Reason()).find("encje rozwijają się w zbyt długi tekst"), std::string::npos);
  }
  EXPECT_EQ(parser.Document(), nullptr);

  // Deeply nested document type groups.
  std::string groups = "<?xml version=\"1.0\"?><!DOCTYPE a [";
  // Every round opens one more section and none is closed, so the text cannot be well-formed. An
  // EXMLError of any code will do; what matters is that the nesting ends in an error the caller
  // can catch.
  for (int i = 0; i < depth; ++i) groups += "<![INCLUDE[";
  EXPECT_THROW(parser.Parse(groups), EXMLError);
}
