// The writes of a package import and their undoing.
#include "app/manager/PackageImport.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "app/manager/MediaCopy.h"
#include "app/manager/MediaJournal.h"
#include "app/manager/ResourcePackage.h"
#include "platform/Paths.h"
#include "shared/db/DBF.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/XMLParser.h"
#include "shared/model/Grupa.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Tworca.h"

namespace fs = std::filesystem;

namespace manager {

namespace {

// Stores a resource package in the database and the media folders so that either all of it stays
// or none. ImportResourcePackage reads the package, checks the disk space and drives PackageWriter
// through authors, groups, words and files, in that order, since each step uses the ids mapped
// before it. One transaction covers the rows and a MediaJournal the files; the rows are committed
// first, then the journal. Any exception undoes both and comes back as an ImportFailure with a
// caption and a text for the user.
constexpr wchar_t kImportCaption[] = L"Błąd importowania";
constexpr wchar_t kGenericCaption[] = L"Błąd";
constexpr wchar_t kGenericText[] = L"Podczas importowania zasobów wystąpił błąd.";
constexpr wchar_t kGroupsText[] = L"Zapisywanie grup.";

// Package id -> database id; the first entry of an id wins and 0 is none.
class IdMap {
 public:
  void Add(int32_t packageId, int32_t databaseId) { ids_.emplace(packageId, databaseId); }
  // 0 for an unknown id lets callers skip the reference with a plain `if`.
  int32_t Find(int32_t packageId) const {
    auto it = ids_.find(packageId);
    return it == ids_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<int32_t, int32_t> ids_;
};

// The throttle goes off again on every way out of a phase.
class ThrottledPhase {
 public:
  ThrottledPhase(ImportProgress& progress, const UnicodeString& text) : progress_(progress) {
    progress_.SetText(text);
    progress_.SetThrottle(true);
  }
  ~ThrottledPhase() { progress_.SetThrottle(false); }
  ThrottledPhase(const ThrottledPhase&) = delete;
  ThrottledPhase& operator=(const ThrottledPhase&) = delete;

 private:
  ImportProgress& progress_;
};

class PackageWriter {
 public:
  // Holds references only, so all four objects must outlive the writer.
  PackageWriter(CDBF& database, const ResourcePackage& package, ImportProgress& progress, ImportedData& imported)
      : db_(database), package_(package), progress_(progress), imported_(imported) {}

  // To be called in this order: WriteAuthors opens the transaction and fills authorIds_,
  // WriteGroups needs those ids and fills groupIds_, and WriteWords needs both.
  void WriteAuthors();
  void WriteGroups();
  void WriteWords();
  void WriteFiles(const fs::path& programFolder, MediaJournal& journal);
  // Commits what the steps wrote; a writer that goes uncommitted rolls it
  // back, before the failure is told.
  void Commit() { transaction_->Commit(); }

 private:
  int32_t CreateGroup(const PackageGroup& element, const CDBField& parent);

  CDBF& db_;
  const ResourcePackage& package_;
  ImportProgress& progress_;
  ImportedData& imported_;
  IdMap authorIds_;
  IdMap groupIds_;
  // Empty until WriteAuthors opens it, so Commit must not be called before.
  std::optional<db::TSharedTransaction> transaction_;
};

void PackageWriter::WriteAuthors() {
  progress_.SetText(L"Zapisywanie twórców.");
  // Opened before the first read and kept open over all the steps, so that their rows stand or
  // fall together.
  transaction_.emplace(db_);
  std::unique_ptr<THmTworcy> loaded = db_.LoadAuthors();
  // The first match is the one with the lowest id, whatever the map's order.
  std::unordered_map<UnicodeString, int32_t> byUniqueId;
  if (loaded)
    for (const auto& [id, author] : *loaded) {
      // A null unique id counts as the empty text.
      const UnicodeString key = author->uniqueId.IsNull() ? UnicodeString() : author->uniqueId.AsString();
      auto [it, added] = byUniqueId.emplace(key, id);
      // Rows 7 and 3 with the same unique id end as 3, in whichever order they come.
      if (!added) it->second = std::min(it->second, id);
    }
  for (const PackageAuthor& element : package_.authors) {
    int32_t id = 0;
    if (auto found = byUniqueId.find(element.uniqueId); found != byUniqueId.end()) {
      // An author already in the database is used as it is; the package's data does not change it.
      id = found->second;
    } else {
      auto author = std::make_unique<CTworca>();
      author->uniqueId.SetString(element.uniqueId);
      author->predefiniowany = element.predefiniowany;
      author->dataDodania = element.dataDodania;
      author->dataEdycji = element.dataEdycji;
      author->lokalny.SetInteger(0);
      db_.InsertAuthor(author.get(), true, false);
      // The id must be read after the insert, which sets it, and before the move below, which
      // empties `author`.
      id = author->idTworcy.AsInteger();
      imported_.newAuthors.push_back(std::move(author));
    }
    // Found or inserted, the author is mapped, so later steps need not know which it was.
    authorIds_.Add(element.packageId, id);
  }
}

int32_t PackageWriter::CreateGroup(const PackageGroup& element, const CDBField& parent) {
  const UnicodeString shown = progress_.Text();
  // Shows progress by a growing row of dots: the title has 17 characters, each new group adds a
  // dot up to 25, and the next one starts again from the title.
  progress_.SetText(shown.size() < 25 ? shown + L"." : UnicodeString(kGroupsText));
  CGrupa group;
  // A null parent makes a top group, just as WriteGroups reads it.
  group.nadGrupa = parent;
  // An author the package names but does not contain leaves the field unset.
  if (element.author)
    if (const int32_t id = authorIds_.Find(*element.author)) group.idTworcy.SetInteger(id);
  group.nazwaWyswietlana = element.nazwaWyswietlana;
  group.opis = element.opis;
  group.predefiniowana.SetInteger(0);
  group.dataDodania = element.dataDodania;
  group.dataEdycji = element.dataEdycji;
  group.dostepny = element.dostepny;
  db_.InsertGroup(&group, true, false);
  return group.idGrupy.AsInteger();
}

// Lays the package's group tree over the database's from the top down, reusing groups that match
// by parent and display name and creating the rest. A parent must stand before its subgroups in
// package_.groups, because its entry in `ids` is read when they are reached.
void PackageWriter::WriteGroups() {
  ThrottledPhase phase(progress_, kGroupsText);
  // Owns the groups that `top`, `children` and `match` point to, so it must live until the end of
  // the method.
  std::unique_ptr<THmGrupy> loaded = db_.LoadGroupRecords(-1, 0);
  // The loaded groups by parent and display name, the lowest id first; a
  // top group matches the first top group whatever its name.
  CGrupa* top = nullptr;
  std::map<std::pair<int32_t, UnicodeString>, CGrupa*> children;
  if (loaded)
    for (auto& [id, group] : *loaded) {
      if (group->nadGrupa.IsNull()) {
        // The map's order is not relied on: the lowest id wins here, as it does among subgroups
        // below.
        if (!top || id < top->idGrupy.AsInteger()) top = group.get();
        continue;
      }
      const UnicodeString name =
          group->nazwaWyswietlana.IsNull() ? UnicodeString() : group->nazwaWyswietlana.AsString();
      auto [it, added] = children.emplace(std::make_pair(group->nadGrupa.AsInteger(), name), group.get());
      if (!added && id < it->second->idGrupy.AsInteger()) it->second = group.get();
    }

  // Per package group: its database id and whether it was created here
  // (then every subgroup is created too).
  std::vector<int32_t> ids(package_.groups.size(), 0);
  std::vector<bool> created(package_.groups.size(), false);
  for (size_t i = 0; i < package_.groups.size(); ++i) {
    const PackageGroup& element = package_.groups[i];
    // Stays null for a top group, and CreateGroup passes it on as such.
    CDBField parentId;
    CGrupa* match = nullptr;
    if (element.parent < 0) {
      match = top;
    } else {
      // `parent` is an index into package_.groups, not a package id; a negative one marks a top
      // group.
      const auto p = static_cast<size_t>(element.parent);
      parentId.SetInteger(ids[p]);
      // A parent created just now had no subgroups in the loaded data, so there is nothing to look
      // up.
      if (!created[p]) {
        const UnicodeString name =
            element.nazwaWyswietlana.IsNull() ? UnicodeString() : element.nazwaWyswietlana.AsString();
        // Looked up by the parent's database id: below a parent matched to group 12, the key is 12
        // and the name.
        auto it = children.find(std::make_pair(ids[p], name));
        if (it != children.end()) match = it->second;
      }
    }
    if (!match) {
      ids[i] = CreateGroup(element, parentId);
      created[i] = true;
    } else {
      // A matched group keeps its own name, description and dates; at most its availability
      // changes.
      ids[i] = match->idGrupy.AsInteger();
      // Made available again as the loaders read availability: 1.
      const bool saysUnavailable = element.dostepnyText == L"0" || platform::EqualsNoCase(element.dostepnyText, L"false");
      if (!match->dostepny.IsNull() && match->dostepny.AsInteger() == 0 && !saysUnavailable) {
        match->dostepny.SetInteger(1);
        db_.UpdateGroup(match, false);
      }
    }
    // Several package groups may map to one database group, which WriteWords allows for.
    groupIds_.Add(element.packageId, ids[i]);
  }
}

// Writes each word with its group memberships, its media items and their authors. A row goes in
// before the rows that link to it, since the links need the id the insert sets.
void PackageWriter::WriteWords() {
  ThrottledPhase phase(progress_, L"Zapisywanie słów.");
  const size_t count = package_.words.size();
  for (size_t i = 0; i < count; ++i) {
    const PackageWord& element = package_.words[i];
    progress_.SetText(L"Zapisywanie słów: " + std::to_wstring(i + 1) + L"/" + std::to_wstring(count));
    auto word = std::make_unique<CSlowoExtended>();
    if (element.author)
      if (const int32_t id = authorIds_.Find(*element.author)) word->idTworcy.SetInteger(id);
    word->nazwa = element.nazwa;
    word->napis = element.napis;
    word->napisBezOgonkow = element.napisBezOgonkow;
    word->opis = element.opis;
    word->predefiniowane = element.predefiniowane;
    word->dataDodania = element.dataDodania;
    word->dataEdycji = element.dataEdycji;
    word->dostepny = element.dostepny;
    db_.InsertWord(word.get(), true, false);
    // Kept in a variable because `word` is moved away below while its id is still needed for the
    // links.
    const int32_t wordId = word->idSlowa.AsInteger();
    // 0 means none yet, so this stays the id of the first word written.
    if (imported_.firstWord == 0) imported_.firstWord = wordId;
    imported_.words->emplace(wordId, std::move(word));

    // Two package groups merged into one give one membership.
    std::unordered_set<int32_t> joined;
    // A group the package lacks maps to 0 and is skipped. If package groups 4 and 9 both map to
    // 12, the second insert into `joined` fails and the word joins group 12 once.
    for (int32_t packageGroup : element.groups)
      if (const int32_t id = groupIds_.Find(packageGroup); id != 0 && joined.insert(id).second)
        db_.AddWordToGroup(wordId, id, false);

    for (const PackageItem& source : element.items) {
      auto item = std::make_unique<CMultimediaExtended>();
      item->idTypu = source.idTypu;
      item->uwagi = source.uwagi;
      item->uri = source.uri;
      item->predefiniowana = source.predefiniowana;
      item->dataDodania = source.dataDodania;
      item->dataEdycji = source.dataEdycji;
      item->dostepny = source.dostepny;
      item->virtual_ = source.virtual_;
      db_.InsertMultimedia(item.get(), true, false);
      // As with the word, the id has to outlast the move of `item` into `imported_`.
      const int32_t itemId = item->idMultimedia.AsInteger();
      db_.InsertWordMultimedia(wordId, itemId, -1, false);
      if (imported_.firstMedia == 0) imported_.firstMedia = itemId;
      imported_.media->emplace(itemId, std::move(item));
      // Authors that are not in the package map to 0 and get no link.
      for (int32_t packageAuthor : source.authors)
        if (const int32_t id = authorIds_.Find(packageAuthor)) db_.InsertAuthorMultimedia(itemId, id, false);
    }
  }
}

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back;
// "Media\a.+jpg" gives "a.+jpg".
UnicodeString FileNameOf(const UnicodeString& relative) { return relative.substr(relative.rfind(L'\\') + 1); }

// Copies the package's files to their targets, each listed in the journal first. Failures leave as
// EPackageError with a text for the user, and the caller's journal then removes the files already
// written.
void PackageWriter::WriteFiles(const fs::path& programFolder, MediaJournal& journal) {
  ThrottledPhase phase(progress_, L"Zapisywanie plików.");
  const size_t count = package_.files.size();
  for (size_t pos = 0; pos < count; ++pos) {
    const PackageFile& file = package_.files[pos];
    // Counts the files already done, so three files show 0/3, 1/3 and 2/3.
    progress_.SetText(L"Zapisywanie plików: " + std::to_wstring(pos) + L"/" + std::to_wstring(count));
    const fs::path target = platform::ResolvePath(programFolder, file.target);
    std::error_code ec;
    if (!fs::exists(target.parent_path(), ec)) {
      // Missing media folders are made, and removed again on failure.
      std::vector<fs::path> missing;
      // Climbs from the deepest folder towards the program folder and stops at the first one that
      // exists.
      for (fs::path p = target.parent_path(); !p.empty() && !fs::exists(p, ec) && p != programFolder;
           p = p.parent_path())
        missing.push_back(p);
      // Outermost first, as a folder needs its parent: for a missing A\B the list holds B, A, and
      // A is made before B. The journal hears just of folders made here, so it never removes one
      // that stood before.
      for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (fs::create_directory(*it, ec)) journal.AddFolder(*it);
    }
    const UnicodeString sourceName = platform::PathToWide(file.source);
    const UnicodeString targetName = platform::PathToWide(target);
    // The key comes from the file's name. Under its planned name the file can be copied byte for
    // byte; under another it must be decoded with the old name's key and encoded with the new
    // one's.
    const bool renamed = file.target != file.planned;
    // Taken from the planned name, since the source bytes are coded for that one.
    MediaCoding coding = CodingOfStoredName(FileNameOf(file.planned));
    journal.AddFile(target);
    // EMediaCopyError is itself an Exception, so its handler has to stand before the general one.
    try {
      if (!renamed)
        CopyMediaFile(file.source, target, MediaCoding::kPlain, UnicodeString(), UnicodeString());
      else
        CopyMediaFile(file.source, target, coding, MediaKeyText(FileNameOf(file.planned)),
                      MediaKeyText(FileNameOf(file.target)));
    } catch (const EMediaCopyError& error) {
      // With a renamed file under the whole or striped cipher the copy is also a recoding, and the
      // message says so; for videos and plain files it speaks of copying and gives the error
      // number.
      if (renamed && coding != MediaCoding::kVideo && coding != MediaCoding::kPlain)
        throw EPackageError(kImportCaption, L"Błąd przy kodowaniu pliku \"" + targetName + L"\".");
      throw EPackageError(kImportCaption, L"Błąd przy próbie skopiowania pliku \"" + sourceName +
                                              L"\". Nr błędu: " +
                                              std::to_wstring(static_cast<unsigned long>(error.SystemError())));
    } catch (const Exception&) {
      // The video cipher's refusal of a marker byte.
      throw EPackageError(kImportCaption, L"Błąd przy kodowaniu pliku \"" + targetName + L"\". Nr błędu: " +
                                              std::to_wstring(static_cast<unsigned long>(EINVAL)));
    }
    // Reached only by a copy that succeeded. Had it failed because the target already existed,
    // noting it would make the journal delete a file that is not its own.
    journal.Written(target);
  }
}

// Runs before anything is written, so a full disk is told without any undoing. A query given in
// the settings is used in place of FreeSpace.
void CheckFreeSpace(const ResourcePackage& package, const ImportSettings& settings) {
  const auto& query = settings.freeSpace ? settings.freeSpace : FreeSpace;
  const UnicodeString drive = platform::PathToWide(platform::DriveOf(settings.programFolder));
  const std::optional<uint64_t> free = query(settings.programFolder);
  // A query that failed says nothing of the disk: it is not a full one.
  if (!free) throw EPackageError(kImportCaption, L"Błąd odczytu wolnego miejsca na dysku \"" + drive + L"\".");
  const uint64_t available = *free;
  const auto total = static_cast<uint64_t>(package.totalBytes);
  // Space that is just enough passes.
  if (available >= total) return;
  throw EPackageError(kImportCaption, NotEnoughSpaceText(drive, available, total));
}

// A package's text cut to what a message line can show.
UnicodeString Shortened(const UnicodeString& text) {
  constexpr size_t kLongest = 40;
  // A text of 40 characters stays whole; one of 41 becomes 39 and the ellipsis, so the result
  // never exceeds 40.
  return text.size() <= kLongest ? text : text.substr(0, kLongest - 1) + L"…";
}

}  // namespace

// Builds the warning for words stored without some or all of their groups, from the list
// ImportResourcePackage collects. An empty list gives an empty text.
UnicodeString WordsWithoutGroupsText(const std::vector<WordWithoutGroups>& words) {
  // A package may name thousands: the message lists what fits on a screen.
  constexpr size_t kWordsShown = 10;
  constexpr size_t kIdsShown = 5;
  if (words.empty()) return {};
  UnicodeString text =
      L"Pakiet nie przypisuje niektórych słów do żadnej grupy albo przypisuje je do grup, których w nim nie ma. Te "
      L"słowa zapisano bez tych grup, a słowo bez żadnej grupy nie będzie widoczne w programie:";
  for (size_t i = 0; i < words.size() && i < kWordsShown; ++i) {
    const WordWithoutGroups& word = words[i];
    if (word.groupIds.empty()) {
      text += L"\n\"" + Shortened(word.napis) + L"\" (bez grupy)";
      continue;
    }
    // Singular or plural by the full number of ids, not by how many are shown.
    text += L"\n\"" + Shortened(word.napis) + (word.groupIds.size() == 1 ? L"\" (grupa " : L"\" (grupy ");
    for (size_t k = 0; k < word.groupIds.size() && k < kIdsShown; ++k)
      text += (k == 0 ? L"" : L", ") + Shortened(word.groupIds[k]);
    // With seven ids the first five are listed and an ellipsis stands for the other two.
    text += word.groupIds.size() > kIdsShown ? L", …)" : L")";
  }
  // For twelve words ten are listed and this line tells of the remaining 2.
  if (words.size() > kWordsShown)
    text += L"\nPozostałych takich słów: " + std::to_wstring(words.size() - kWordsShown) + L".";
  return text;
}

// These are defaulted here, where the model headers are included, because destroying the records
// held needs their complete types.
ImportedData::ImportedData() = default;
ImportedData::~ImportedData() = default;
ImportedData::ImportedData(ImportedData&&) noexcept = default;
ImportedData& ImportedData::operator=(ImportedData&&) noexcept = default;

// Returns nothing on success and the message to show on failure. `imported` is cleared at the
// start, and again after a failure, so it never mixes two imports or names rows that were rolled
// back.
std::optional<ImportFailure> ImportResourcePackage(CDBF& database, const UnicodeString& xmlFile,
                                                   const ImportSettings& settings, ImportProgress& progress,
                                                   ImportedData& imported) {
  imported = ImportedData();
  // Both maps must exist before WriteWords, which adds to them without a check.
  imported.words = std::make_unique<THmSlowaExt>();
  imported.media = std::make_unique<THmMultimediaExt>();
  std::optional<ImportFailure> failure;
  {
    // Stands outside the `try` on purpose: the writer inside it is destroyed first, rolling back
    // the rows, and the journal removes the files when this block ends, before the failure is
    // returned.
    MediaJournal journal(settings.programFolder);
    try {
      // Reading and the space check come before the writer, so a bad package or a full disk
      // changes nothing.
      const ResourcePackage package = ReadResourcePackage(xmlFile, settings.programFolder);
      CheckFreeSpace(package, settings);
      PackageWriter writer(database, package, progress, imported);
      writer.WriteAuthors();
      writer.WriteGroups();
      writer.WriteWords();
      // Files come last but before the commit, so no committed row waits for a file still to be
      // copied.
      writer.WriteFiles(settings.programFolder, journal);
      // If this throws, the journal is still uncommitted and removes the files. If the run is
      // killed right after it, the list stays on disk, but the next start keeps the files because
      // media items now name them.
      writer.Commit();
      journal.Commit();
      // A word with no group reference at all is stored in no group, as one
      // whose groups are all missing: invisible, and nothing can delete it.
      for (const PackageWord& word : package.words)
        if (word.groups.empty() || !word.missingGroups.empty())
          imported.withoutGroups.push_back({word.napis.AsString(), word.missingGroups});
      return std::nullopt;
    } catch (const EXMLError& error) {
      // Where the reader stopped and why, for whoever made the package; the
      // file's name and its folder each on a line of its own.
      const fs::path file = platform::WideToPath(xmlFile);
      failure =
          ImportFailure{kImportCaption, L"Błąd odczytu pliku XML.\nPlik: \"" + platform::PathToWide(file.filename()) +
                                            L"\"\nFolder: \"" + platform::PathToWide(file.parent_path()) + L"\"\n" +
                                            error.Explanation()};
    } catch (const EPackageError& error) {
      failure = ImportFailure{error.Caption(), error.Message()};
    } catch (const Exception& error) {
      // An error without a text gets the general caption and message, so the user never sees an
      // empty box.
      failure = error.Message().empty() ? ImportFailure{kGenericCaption, kGenericText}
                                        : ImportFailure{kImportCaption, error.Message()};
    } catch (const std::exception&) {
      // Standard library errors, such as lack of memory, carry no text meant for users, so theirs
      // is not shown.
      failure = ImportFailure{kGenericCaption, kGenericText};
    }
  }
  // The rows are gone and SQLite hands their ids out again: the records go too.
  imported = ImportedData();
  return failure;
}

}  // namespace manager
