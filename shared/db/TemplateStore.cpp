// A template's file and its mirror rows, and the store that writes a
// template's row, file and mirror rows together.
#include "shared/db/TemplateStore.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "shared/db/Statement.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/TemplateSql.h"
#include "shared/model/Szablon.h"

namespace db {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kTemplateFolder[] = L"Data\\sh\\";
constexpr wchar_t kMirrorFile[] = L"szablony.de";

// A template's new content, written beside its file and put in its place
// only by Replace; a file that was never put in place is removed.
class TReplacementFile {
 public:
  TReplacementFile(int32_t idSzablonu, const TTemplatePairs& pairs)
      : target_(platform::ResolvePath(fs::current_path(), TemplateFileName(idSzablonu), true)),
        temporary_(target_.string() + ".tmp") {
    TMemoryStream content;
    content.Bytes().reserve(pairs.size() * 8);
    for (const TTemplatePair& p : pairs) {
      StreamWriteInt32(content, p.idSlowa);
      StreamWriteInt32(content, p.idMultimedia);
    }
    written_ = true;
    try {
      content.SaveToNewFile(temporary_);
    } catch (...) {
      Discard();
      throw;
    }
  }
  ~TReplacementFile() { Discard(); }
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  // Replaces the old file at once: a reader sees the old content or the
  // new one, never a part.
  void Replace() {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec)
      throw EWriteError(L"Nie można zapisać pliku szablonu \"" + platform::PathToWide(target_) + L"\": " +
                        platform::SystemErrorText(ec.value()) + L".");
    written_ = false;
  }

 private:
  void Discard() {
    if (!written_) return;
    written_ = false;
    // Only a file of ours: something else under that name stays.
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(temporary_, ec))) fs::remove(temporary_, ec);
  }

  fs::path target_;
  fs::path temporary_;
  bool written_ = false;
};

}  // namespace

UnicodeString DescriptionText(const CSzablon& record) {
  return record.opis.IsNull() ? UnicodeString() : record.opis.AsString();
}

UnicodeString TemplateFileName(int32_t idSzablonu) { return kTemplateFolder + std::to_wstring(idSzablonu); }

TTemplateFileReader::TTemplateFileReader(int32_t idSzablonu) {
  stream_.LoadFromFile(platform::ResolveFileName(TemplateFileName(idSzablonu)));
}

bool TTemplateFileReader::Next(TTemplatePair& pair) {
  if (stream_.Position() >= stream_.Size()) return false;
  pair.idSlowa = StreamReadInt32(stream_);
  pair.idMultimedia = StreamReadInt32(stream_);
  return true;
}

TMirrorTransaction::TMirrorTransaction(CDBFSQLite& mirror) : mirror_(mirror) { mirror_.BeginTransaction(); }

TMirrorTransaction::~TMirrorTransaction() {
  if (committed_ || !mirror_.InTransaction()) return;
  try {
    mirror_.RollbackTransaction();
  } catch (const Exception&) {
    // The error that brought us here is the one the caller must see;
    // closing the connection rolls back what is left.
  }
}

void TMirrorTransaction::Commit() {
  mirror_.CommitTransaction();
  committed_ = true;
}

namespace {

bool MirrorExists() {
  std::error_code ec;
  return fs::exists(platform::ResolveFileName(kTemplateFolder + UnicodeString(kMirrorFile)), ec);
}

}  // namespace

std::unique_ptr<CDBFSQLite> OpenTemplateMirror() {
  // SQLite makes a missing file but not its folder, which the template
  // files get as well.
  platform::ResolvePath(fs::current_path(), kTemplateFolder + UnicodeString(kMirrorFile), true);
  return std::make_unique<CDBFSQLite>(kMirrorFile, kTemplateFolder, kSQLiteOpenReadWriteCreate, L"", -1);
}

namespace {

// What a save that must write the mirror says when it cannot: the file by
// name, as the therapist would look for it, and that nothing was changed.
[[noreturn]] void RaiseMirrorError(const UnicodeString& reason) {
  throw Exception(L"Nie można zapisać szablonu słów w pliku szablonów " +
                  platform::ShownPath(kTemplateFolder + UnicodeString(kMirrorFile)) + L" (" + reason +
                  L"). Szablon nie został zapisany; baza danych i pliki szablonów pozostały bez zmian.");
}

// Rows a killed or failed save may have left in the mirror under a new id
// go before the id is used, so a new template never meets them. For a save
// that asked for no mirror this is only tidying: a mirror that cannot be
// read or written must not stop it, and nothing reads such a mirror.
void ClearLeftMirrorRows(int32_t id) {
  if (!MirrorExists()) return;
  try {
    std::unique_ptr<CDBFSQLite> mirror = OpenTemplateMirror();
    TMirrorTransaction transaction(*mirror);
    int32_t code = 0;
    TSQLiteResults results;
    mirror->ExecuteQueries({sql::MirrorDeleteTemplate(id)}, code, results);
    if (code == 0) transaction.Commit();
  } catch (const Exception&) {
  }
}

}  // namespace

void StoreTemplate(CDBF& dbf, CSzablon& record, const TTemplatePairs& pairs, const TTemplatePairs* mirrored) {
  CSzablon::CheckColumnCount(CSzablon::kColumnCount);
  const bool isNew = record.idSzablonu.IsNull();
  bool rowCommitted = false;
  try {
    Writer writer(dbf, true);
    std::unique_ptr<CDBFSQLite> mirror;
    if (mirrored) {
      try {
        mirror = OpenTemplateMirror();
      } catch (const Exception& e) {
        RaiseMirrorError(e.Message());
      }
    }
    Bindings values = ColumnBindings(record, {L"nazwa", L"typ"});
    values.push_back(Binding::Text(L"opis", DescriptionText(record)));
    if (isNew) {
      values.push_back(Binding::Column(L"wpisano", record.wpisano));
      writer.Execute(sql::kInsertTemplate, values);
      writer.ReadBackId(sql::kTemplateReadBack, record.idSzablonu);
    } else {
      values.push_back(Binding::Integer(L"idSzablonu", record.idSzablonu.AsInteger()));
      writer.Execute(sql::kUpdateTemplate, values);
    }
    const int32_t id = record.idSzablonu.AsInteger();
    TReplacementFile file(id, pairs);
    if (mirror) {
      // The old rows go in the same transaction as the new ones come, so a
      // failure keeps them.
      std::vector<UnicodeString> statements;
      statements.reserve(mirrored->size() + 1);
      statements.push_back(sql::MirrorDeleteTemplate(id));
      for (const TTemplatePair& p : *mirrored) statements.push_back(sql::MirrorInsertPair(p.idSlowa, id, p.idMultimedia));
      std::optional<TMirrorTransaction> transaction;
      int32_t code = 0;
      try {
        transaction.emplace(*mirror);
        TSQLiteResults results;
        mirror->ExecuteQueries(statements, code, results);
      } catch (const Exception& e) {
        RaiseMirrorError(e.Message());
      }
      if (code != 0) RaiseMirrorError(platform::SqliteErrorText(code, {}));
      // The file goes in place before the commits: a file that cannot be
      // replaced (a directory stands there) then rolls both back.
      file.Replace();
      try {
        transaction->Commit();
      } catch (const Exception& e) {
        RaiseMirrorError(e.Message());
      }
    } else {
      if (isNew) ClearLeftMirrorRows(id);
      file.Replace();
    }
    writer.Commit();
    rowCommitted = true;
  } catch (...) {
    // A row that was rolled back has no id; keeping it would let the next
    // save update a row that is not there and write a file under an id the
    // database gives to the next new template.
    if (isNew && !rowCommitted) record.idSzablonu.SetNull();
    throw;
  }
}

int RemoveUnlistedTemplateFiles(CDBF& dbf) {
  std::set<int32_t> listed;
  std::unique_ptr<TADODataSet> rows = Rows::Query(sql::kTemplateIds).Open(*dbf.Database());
  for (; !rows->Eof(); rows->Next()) listed.insert(rows->FieldByName(L"idSzablonu").AsInteger());
  rows.reset();
  int removed = 0;
  std::error_code ec;
  const fs::path folder = platform::ResolvePath(fs::current_path(), kTemplateFolder);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    const bool temporary = name.size() > 4 && name.ends_with(".tmp");
    if (temporary) name.resize(name.size() - 4);
    // A template's id in decimal, as the system names its files.
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!temporary && listed.contains(std::stoi(name))) continue;
    std::error_code own;
    if (fs::is_regular_file(fs::symlink_status(entry.path(), own)) && fs::remove(entry.path(), own)) ++removed;
  }
  return removed;
}

}  // namespace db
