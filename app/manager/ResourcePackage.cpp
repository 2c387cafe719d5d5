// Reading and checking a resource package, and planning its media files.
#include "app/manager/ResourcePackage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cwctype>
#include <unordered_map>
#include <unordered_set>

#include "app/manager/MediaCopy.h"
#include "platform/DateTime.h"
#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/Bitmap.h"  // EInvalidGraphic
#include "shared/db/DataEncryption.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/XMLParser.h"
#include "shared/model/MultimediaExtended.h"

namespace fs = std::filesystem;

namespace manager {

namespace {

constexpr wchar_t kImportCaption[] = L"Błąd importowania";
constexpr size_t kMaxNameBytes = 255;

[[noreturn]] void BadValue(const UnicodeString& value, const UnicodeString& attribute) {
  throw EPackageError(kImportCaption, L"Nieprawidłowa wartość \"" + value + L"\" atrybutu \"" + attribute + L"\".");
}

UnicodeString Attribute(const TXMLElement* element, const wchar_t* name) {
  return CXMLElement::GetAttribute(element, name);
}

int32_t RequiredInteger(const TXMLElement* element, const wchar_t* name) {
  const UnicodeString text = Attribute(element, name);
  int32_t value = 0;
  if (!TextToInteger(text, value)) BadValue(text, name);
  return value;
}

std::optional<int32_t> OptionalInteger(const TXMLElement* element, const wchar_t* name) {
  if (Attribute(element, name).empty()) return std::nullopt;
  return RequiredInteger(element, name);
}

// An integer column: empty stores nothing.
CDBField IntegerField(const TXMLElement* element, const wchar_t* name) {
  CDBField field;
  if (std::optional<int32_t> value = OptionalInteger(element, name)) field.SetInteger(*value);
  return field;
}

CDBField TextField(const TXMLElement* element, const wchar_t* name) {
  CDBField field;
  field.SetString(Attribute(element, name));
  return field;
}

// A date column, in the forms the database layer converts (the ISO form it
// stores itself, milliseconds and all, or the system's "dd-mm-yyyy").
CDBField DateField(const TXMLElement* element, const wchar_t* name) {
  const UnicodeString text = Attribute(element, name);
  CDBField field;
  if (text.empty()) return field;
  double date = 0;
  if (!TextToDateTime(text, date)) BadValue(text, name);
  field.SetDateTime(date);
  return field;
}

// A yes/no column ("dostepny"): an integer as written, or "True" or "False"
// in any case, the words the database layer reads, as -1 and 0.
CDBField YesNoField(const TXMLElement* element, const wchar_t* name) {
  const UnicodeString text = Attribute(element, name);
  if (!platform::EqualsNoCase(text, L"true") && !platform::EqualsNoCase(text, L"false"))
    return IntegerField(element, name);
  CDBField field;
  field.SetInteger(platform::EqualsNoCase(text, L"true") ? -1 : 0);
  return field;
}

// Exactly "0" is no (0); anything else, missing included, is yes (-1).
CDBField FlagField(const TXMLElement* element, const wchar_t* name) {
  CDBField field;
  field.SetInteger(Attribute(element, name) == L"0" ? 0 : -1);
  return field;
}

// Empty, or a plain file name that fits a file system's name and holds no
// control character; anything else could reach another folder later.
bool IsSafeMediaName(const UnicodeString& name) {
  if (name.empty()) return true;
  if (!platform::IsPlainFileName(name)) return false;
  for (wchar_t c : name)
    if (std::iswcntrl(static_cast<wint_t>(c))) return false;
  return platform::WideToPath(name).native().size() <= kMaxNameBytes;
}

[[noreturn]] void ReadError(const fs::path& source, int error) {
  throw EPackageError(kImportCaption, L"Błąd odczytu pliku \"" + platform::PathToWide(source) + L"\". Nr błędu: " +
                                          std::to_wstring(static_cast<unsigned long>(error)) + L" (" +
                                          platform::SystemErrorText(error) + L").");
}

// Every element child of `parent` of that name, in document order.
template <class Visit>
void ForEachChild(TXMLElement* parent, const wchar_t* name, Visit&& visit) {
  CXMLNodeIterator it(parent);
  while (it.FindNext(kXMLElements, name)) visit(it.CurrentElement());
}

void ReadAuthors(TXMLElement* root, ResourcePackage& package) {
  ForEachChild(root, L"tworca", [&](TXMLElement* e) {
    PackageAuthor author;
    author.packageId = RequiredInteger(e, L"idTworcy");
    author.uniqueId = Attribute(e, L"uniqueId");
    author.predefiniowany = FlagField(e, L"predefiniowany");
    author.dataDodania = DateField(e, L"dataDodania");
    author.dataEdycji = DateField(e, L"dataEdycji");
    package.authors.push_back(std::move(author));
  });
}

PackageGroup ReadGroup(const TXMLElement* e, int32_t parent) {
  PackageGroup group;
  group.packageId = RequiredInteger(e, L"idGrupy");
  group.parent = parent;
  group.nazwaWyswietlana = TextField(e, L"nazwaWyswietlana");
  group.opis = TextField(e, L"opis");
  group.dostepnyText = Attribute(e, L"dostepny");
  group.dostepny = YesNoField(e, L"dostepny");
  group.dataDodania = DateField(e, L"dataDodania");
  group.dataEdycji = DateField(e, L"dataEdycji");
  group.author = OptionalInteger(e, L"idTworcy");
  return group;
}

// Depth first in document order, without recursion: every child element of
// a group, whatever its name, is a subgroup.
void ReadGroups(TXMLElement* root, ResourcePackage& package) {
  ForEachChild(root, L"grupa", [&](TXMLElement* top) {
    struct Level {
      TXMLElement* element;
      int32_t index;
      size_t next;
    };
    std::vector<Level> stack;
    package.groups.push_back(ReadGroup(top, -1));
    stack.push_back({top, static_cast<int32_t>(package.groups.size() - 1), 0});
    while (!stack.empty()) {
      Level& level = stack.back();
      auto& entries = level.element->entries;
      while (level.next < entries.size() && entries[level.next].kind != TXMLEntryKind::Element) ++level.next;
      if (level.next == entries.size()) {
        stack.pop_back();
        continue;
      }
      TXMLElement* child = entries[level.next++].element.get();
      if (stack.size() >= static_cast<size_t>(kMaxGroupDepth))
        throw EPackageError(kImportCaption, L"Zbyt głębokie zagnieżdżenie grup w pliku XML.");
      const int32_t parent = level.index;
      package.groups.push_back(ReadGroup(child, parent));
      stack.push_back({child, static_cast<int32_t>(package.groups.size() - 1), 0});
    }
  });
}

PackageItem ReadItem(TXMLElement* e, bool packageHasAuthors) {
  PackageItem item;
  const UnicodeString uri = Attribute(e, L"uri");
  // Only a file's name leads into the media folders; an item without a file
  // keeps its "uri" as written.
  const bool hasFile = Attribute(e, L"virtual") == L"0";
  if (hasFile && !IsSafeMediaName(uri))
    throw Exception(L"Nazwa pliku \"" + uri + L"\" w elemencie <multi> jest niedozwolona: musi to być sama nazwa " +
                    L"pliku, bez folderu i znaków sterujących.");
  item.idTypu = IntegerField(e, L"idTypu");
  item.uwagi = TextField(e, L"uwagi");
  item.uri.SetString(uri);
  item.dostepny = YesNoField(e, L"dostepny");
  item.dataDodania = DateField(e, L"dataDodania");
  item.dataEdycji = DateField(e, L"dataEdycji");
  item.virtual_.SetInteger(hasFile ? 0 : 1);
  item.predefiniowana = FlagField(e, L"predefiniowana");
  if (packageHasAuthors)
    ForEachChild(e, L"tworca", [&](TXMLElement* a) { item.authors.push_back(RequiredInteger(a, L"idT")); });
  return item;
}

void ReadWords(TXMLElement* root, ResourcePackage& package) {
  const bool hasGroups = !package.groups.empty();
  const bool hasAuthors = !package.authors.empty();
  std::unordered_set<int32_t> groupIds;
  for (const PackageGroup& group : package.groups) groupIds.insert(group.packageId);
  ForEachChild(root, L"slowo", [&](TXMLElement* e) {
    PackageWord word;
    word.napis = TextField(e, L"napis");
    word.nazwa = TextField(e, L"nazwa");
    word.napisBezOgonkow = TextField(e, L"napisBezOgonkow");
    word.opis = TextField(e, L"opis");
    word.dostepny = YesNoField(e, L"dostepny");
    word.dataDodania = DateField(e, L"dataDodania");
    word.dataEdycji = DateField(e, L"dataEdycji");
    word.predefiniowane = FlagField(e, L"predefiniowane");
    word.author = OptionalInteger(e, L"idTworcy");
    // Without groups in the package a word's group references name nothing
    // and are not converted.
    ForEachChild(e, L"grupa", [&](TXMLElement* g) {
      if (hasGroups) word.groups.push_back(RequiredInteger(g, L"idG"));
      if (!hasGroups || !groupIds.contains(word.groups.back())) word.missingGroups.push_back(Attribute(g, L"idG"));
    });
    ForEachChild(e, L"multi", [&](TXMLElement* m) { word.items.push_back(ReadItem(m, hasAuthors)); });
    package.words.push_back(std::move(word));
  });
}

void SplitExtension(const UnicodeString& name, UnicodeString& stem, UnicodeString& extension) {
  const size_t dot = name.rfind(L'.');
  stem = dot == UnicodeString::npos ? name : name.substr(0, dot);
  extension = dot == UnicodeString::npos ? UnicodeString() : name.substr(dot);
}

// The first bytes of a file as it lies in the package.
using FileHead = std::array<uint8_t, 2>;

// Finds the package's file, checks that it is a readable regular file
// inside the package folder, and takes its size and its first bytes (zero
// in a shorter file).
fs::path LocateSource(const fs::path& packageFolder, const UnicodeString& relative, int64_t& size, FileHead& head) {
  fs::path source;
  try {
    source = platform::ResolveInside(packageFolder, relative);
  } catch (const platform::EPathOutside&) {
    // Not a matter of rights: the name (a link, a linked folder) leads out
    // of the package. Shown as the file system writes it, "/" alone.
    UnicodeString shown = relative;
    std::replace(shown.begin(), shown.end(), L'\\', L'/');
    throw EPackageError(kImportCaption, L"Plik \"" + platform::PathToWide(packageFolder / platform::WideToPath(shown)) +
                                            L"\" prowadzi poza folder pakietu (przez dowiązanie symboliczne), więc "
                                            L"nie zostanie odczytany.");
  }
  std::error_code ec;
  const fs::file_status status = fs::status(source, ec);
  if (ec || !fs::exists(status)) ReadError(source, ec ? ec.value() : ENOENT);
  if (fs::is_directory(status)) ReadError(source, EISDIR);
  if (!fs::is_regular_file(status)) ReadError(source, EINVAL);
  try {
    TFileStream file(source, TFileStream::fmOpenRead);
    size = file.Size();
    if (size >= static_cast<int64_t>(head.size())) file.ReadBuffer(head.data(), static_cast<int64_t>(head.size()));
  } catch (const Exception&) {
    ReadError(source, errno ? errno : EACCES);
  }
  return source;
}

// A JPEG whose data ends before its last line (it would be grey below the
// cut), or whose header cannot be read, is refused before anything is
// stored, in the words a stored picture's failure has. Only a file coded as
// pictures are whose plain bytes begin as a JPEG does is read, so a video is
// never read whole here. A whole picture without its end marker, or with
// bytes after it, is taken.
void CheckPicture(const fs::path& source, const UnicodeString& uri, FileHead head) {
  const MediaCoding coding = CodingOfStoredName(uri);
  if (coding != MediaCoding::kPlain && coding != MediaCoding::kWhole) return;
  TransformMediaChunk(coding, MediaKeyText(uri), head.data(), static_cast<int64_t>(head.size()), 0);
  if (head[0] != 0xFF || head[1] != 0xD8) return;
  try {
    CheckJpegFile(platform::PathToWide(source));
  } catch (const EInvalidGraphic& error) {
    throw EPackageError(kImportCaption, error.Message());
  }
}

void PlanFiles(ResourcePackage& package, const fs::path& packageFolder, const fs::path& programFolder) {
  std::unordered_map<UnicodeString, size_t> bySource;  // lower-cased relative path -> file
  std::unordered_set<UnicodeString> taken;             // lower-cased targets of this package
  for (PackageWord& word : package.words) {
    for (PackageItem& item : word.items) {
      if (item.virtual_.AsInteger() != 0) continue;
      if (item.idTypu.IsNull()) BadValue(UnicodeString(), L"idTypu");
      const UnicodeString uri = item.uri.IsNull() ? UnicodeString() : item.uri.AsString();
      const wchar_t* folder = model::MediaFolderOfType(item.idTypu.AsInteger());
      if (!folder || uri.empty()) ReadError(packageFolder / platform::WideToPath(uri), ENOENT);
      const UnicodeString relative = UnicodeString(folder) + uri;
      const UnicodeString key = platform::LowerCase(relative);
      if (auto known = bySource.find(key); known != bySource.end()) {
        const UnicodeString& target = package.files[known->second].target;
        item.uri.SetString(target.substr(target.rfind(L'\\') + 1));
        continue;
      }
      PackageFile file;
      FileHead head{};
      file.source = LocateSource(packageFolder, relative, file.size, head);
      CheckPicture(file.source, uri, head);
      file.planned = relative;
      UnicodeString stem;
      UnicodeString extension;
      SplitExtension(uri, stem, extension);
      UnicodeString target = relative;
      std::error_code ec;
      for (int n = 1; taken.contains(platform::LowerCase(target)) ||
                      fs::exists(fs::symlink_status(platform::ResolvePath(programFolder, target), ec));
           ++n)
        target = UnicodeString(folder) + stem + L"_" + std::to_wstring(n) + extension;
      taken.insert(platform::LowerCase(target));
      file.target = target;
      item.uri.SetString(target.substr(target.rfind(L'\\') + 1));
      package.totalBytes += file.size;
      bySource.emplace(key, package.files.size());
      package.files.push_back(std::move(file));
    }
  }
}

ResourcePackage ReadParsed(CXMLParser& parser, const fs::path& packageFolder, const fs::path& programFolder) {
  TXMLElement* root = CXMLElement::GetChild(parser.GetDeclaration(), L"root");
  CXMLNodeIterator check(root);  // raises for a document without "root"
  ResourcePackage package;
  ReadAuthors(root, package);
  ReadGroups(root, package);
  ReadWords(root, package);
  PlanFiles(package, packageFolder, programFolder);
  return package;
}

}  // namespace

ResourcePackage ReadResourcePackage(const UnicodeString& xmlFile, const fs::path& programFolder) {
  CXMLParser parser;
  parser.LoadFromFile(xmlFile);
  const fs::path packageFolder = platform::ResolveFileName(xmlFile).parent_path();
  return ReadParsed(parser, packageFolder, programFolder);
}

ResourcePackage ReadResourcePackageText(std::string_view text, const fs::path& packageFolder,
                                        const fs::path& programFolder) {
  CXMLParser parser;
  parser.Parse(text);
  return ReadParsed(parser, packageFolder, programFolder);
}

}  // namespace manager
