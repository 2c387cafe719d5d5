// The one statement pattern of the table layer, used by every loader and
// writer of the main database:
//  - loaders: the record's column check, null when not connected, one new
//    record per row built from the row's fields by column name, the map keyed
//    by the caller's key (the first record of a key is kept);
//  - writers: the own transaction (a new command and a transaction begun on
//    the connection, a savepoint when the shared one is open) or the shared
//    one (begun when none is open); parameters bound only for values that are
//    not NULL; the read-back of a new id inside the transaction; on any error
//    the own transaction is rolled back and the error passes on unchanged,
//    the shared one stays open for its caller.
//
// A record class used by the loaders provides its columns, in the order of
// its row constructor's field arguments, as a table of names and members:
//   static constexpr int32_t kColumnCount;
//   static const std::array<db::Column<Record>, kColumnCount>& Columns();
//   static void CheckColumnCount(int32_t count);
//   Record(const TField*... one per column);
// RIVO_RECORD_COLUMNS and RIVO_RECORD_ROW_CONSTRUCTOR below declare them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/db/DBField.h"
#include "shared/db/DatabaseErrors.h"

// In a record's public part: its column count and column table (defined
// with the record), its column check, and no copies (a loader's map owns
// each record). Declares no member, so the record's layout is its own.
#define RIVO_RECORD_COLUMNS(Record, columns)                                              \
  static constexpr int32_t kColumnCount = columns;                                        \
  static const std::array<db::Column<Record>, kColumnCount>& Columns();                   \
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }    \
  Record(const Record&) = delete;                                                         \
  Record& operator=(const Record&) = delete

// The row constructor of a record of RIVO_RECORD_COLUMNS: one field of the
// row per column, in column order; a null one leaves the value NULL. Being
// a definition, it takes no semicolon.
#define RIVO_RECORD_ROW_CONSTRUCTOR(Record)                                                   \
  template <class... F>                                                                       \
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...)) \
  explicit Record(F... fields) {                                                              \
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});                       \
  }

namespace db {

// One column of a record: its name and its value member.
template <class Record>
struct Column {
  const wchar_t* name;
  CDBField Record::*value;
};

// One parameter of a statement.
struct Binding {
  // The column's value, bound only when it is not NULL: the parameter of a
  // NULL value stays unset and the column is written as NULL.
  static Binding Column(const wchar_t* name, const CDBField& value) { return {name, &value, {}}; }
  // A plain argument, always bound.
  static Binding Integer(const wchar_t* name, int32_t value) { return {name, nullptr, Variant::Integer(value)}; }
  static Binding Text(const wchar_t* name, const UnicodeString& value) {
    return {name, nullptr, Variant::String(value)};
  }
  static Binding Value(const wchar_t* name, Variant value) { return {name, nullptr, std::move(value)}; }

  const wchar_t* name;
  const CDBField* column;
  Variant value;
};

using Bindings = std::vector<Binding>;

// The record's columns of these names (found without regard to case), each
// bound under the name given here when it is not NULL.
template <class Record>
Bindings ColumnBindings(const Record& record, std::initializer_list<const wchar_t*> names) {
  Bindings bindings;
  for (const wchar_t* name : names) {
    const CDBField* value = nullptr;
    for (const Column<Record>& c : Record::Columns()) {
      if (platform::EqualsNoCase(c.name, name)) value = &(record.*c.value);
    }
    if (!value) throw EDatabase(UnicodeString(L"Rekord nie ma kolumny ") + name);
    bindings.push_back(Binding::Column(name, *value));
  }
  return bindings;
}

// The row constructors: each value from the field given for it, in the
// order of the record's column table (an absent field leaves it NULL).
template <class Record>
void FillFromFields(Record& record, std::initializer_list<const TField*> fields) {
  const auto& columns = Record::Columns();
  size_t i = 0;
  for (const TField* f : fields) (record.*(columns[i++].value)).SetFromField(f);
}

// A record's column check: any count but its own raises.
inline void CheckCount(int32_t count, int32_t expected) {
  if (count != expected) throw EWrongNumbersOfColumns();
}

// Sets the parameters of a command or query from the bindings.
void Bind(TParameters& parameters, const Bindings& bindings);

// Where a loader reads its rows: a table opened read-only by name, or a query.
class Rows {
 public:
  static Rows Table(const UnicodeString& name) { return Rows(name, {}, true); }
  static Rows Query(const UnicodeString& sql, Bindings bindings = {}) { return Rows(sql, std::move(bindings), false); }
  // The open dataset, positioned on the first row; engine errors pass on.
  std::unique_ptr<TADODataSet> Open(CDatabase& database) const;

 private:
  Rows(UnicodeString text, Bindings bindings, bool table)
      : text_(std::move(text)), bindings_(std::move(bindings)), table_(table) {}
  UnicodeString text_;
  Bindings bindings_;
  bool table_;
};

// The owning map of a loader, keyed by id.
template <class Record, class Key = int32_t>
using RecordMap = std::unordered_map<Key, std::unique_ptr<Record>>;

// The dataset's fields of the record's columns, found by name (null for an
// absent one). A field reads whichever row is current, so a loader finds
// them once for all its rows.
template <class Record>
using RecordFields = std::array<const TField*, Record::kColumnCount>;

template <class Record>
RecordFields<Record> FindRecordFields(TADODataSet& data) {
  RecordFields<Record> fields{};
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = data.FindField(Record::Columns()[i].name);
  return fields;
}

template <class Record, size_t... I>
std::unique_ptr<Record> NewRecordFromFieldsImpl(const RecordFields<Record>& fields, std::index_sequence<I...>) {
  return std::make_unique<Record>(fields[I]...);
}

// A new record from the current row of the dataset the fields belong to (an
// absent field leaves its value NULL).
template <class Record>
std::unique_ptr<Record> NewRecordFromFields(const RecordFields<Record>& fields) {
  return NewRecordFromFieldsImpl<Record>(fields, std::make_index_sequence<Record::kColumnCount>());
}

// A new record from the dataset's current row, its fields found by name.
template <class Record>
std::unique_ptr<Record> NewRecordFromRow(TADODataSet& row) {
  return NewRecordFromFields<Record>(FindRecordFields<Record>(row));
}

template <class Record>
void CheckColumns() {
  Record::CheckColumnCount(Record::kColumnCount);
}

// The loaders' tri-state filters: 1 selects the rows where the condition
// holds, 0 those where it does not, any other value every row. The text is
// the statement, then " WHERE " and the availability condition, then the
// predefined one, joined by " and ".
UnicodeString WithFilters(const UnicodeString& select, int32_t available, const UnicodeString& predefinedColumn,
                          int32_t predefined);

// A loader of a map: null when not connected, else one record per row. A
// caller that knows how many records it will get passes the count, so the
// map is sized once.
template <class Record, class Map = RecordMap<Record>, class KeyOf>
std::unique_ptr<Map> LoadRecords(CDBF& dbf, const Rows& rows, KeyOf keyOf, size_t expected = 0) {
  CheckColumns<Record>();
  if (!dbf.IsConnected()) return nullptr;
  auto map = std::make_unique<Map>();
  if (expected > 0) map->reserve(expected);
  std::unique_ptr<TADODataSet> data = rows.Open(*dbf.Database());
  const RecordFields<Record> fields = FindRecordFields<Record>(*data);
  for (; !data->Eof(); data->Next()) {
    std::unique_ptr<Record> record = NewRecordFromFields<Record>(fields);
    auto key = keyOf(*record);
    map->try_emplace(key, std::move(record));
  }
  return map;
}

// A finder of one record: null when not connected or when no row matches;
// the first row wins.
template <class Record>
std::unique_ptr<Record> FindRecord(CDBF& dbf, const Rows& rows) {
  CheckColumns<Record>();
  if (!dbf.IsConnected()) return nullptr;
  std::unique_ptr<TADODataSet> data = rows.Open(*dbf.Database());
  if (data->Eof()) return nullptr;
  return NewRecordFromRow<Record>(*data);
}

// How a writer in the shared transaction decides to begin it.
enum class SharedBegin {
  kWhenNoSharedCommand,  // most writers
  kWhenNotInTransaction  // the deletes of a word, a media item and a group, and detaching a template
};

// One writer call: its command, its transaction and its ending.
class Writer {
 public:
  Writer(CDBF& dbf, bool ownTransaction, SharedBegin rule = SharedBegin::kWhenNoSharedCommand);
  // Without Commit (an error left the call): the own transaction is rolled
  // back; the shared one stays open for its caller.
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Sets the text, binds, marks the command prepared and executes it;
  // returns the number of rows it changed.
  int Execute(const UnicodeString& sql, const Bindings& bindings = {});
  // Runs the read-back query ("select max(...) as id from ...") inside the
  // transaction and stores its integer column "id" into the id value.
  void ReadBackId(const UnicodeString& sql, CDBField& id);
  // Ends the own transaction with a commit; nothing for the shared one.
  void Commit();

 private:
  CDBF& dbf_;
  bool own_;
  bool ended_ = false;
  std::unique_ptr<TADOCommand> ownCommand_;
  TADOCommand* command_ = nullptr;
};

// The insert of a record: its column check, the named columns bound when
// not NULL, and with the read-back the new id stored into `id`.
template <class Record>
void InsertRecord(CDBF& dbf, Record& record, const wchar_t* sql, std::initializer_list<const wchar_t*> columns,
                  const wchar_t* readBackSql, CDBField& id, bool readBackId, bool ownTransaction) {
  Record::CheckColumnCount(Record::kColumnCount);
  Writer writer(dbf, ownTransaction);
  writer.Execute(sql, ColumnBindings(record, columns));
  if (readBackId) writer.ReadBackId(readBackSql, id);
  writer.Commit();
}

// The update of a record: its column check, nothing at all for a NULL id,
// else the id always bound and the named columns when not NULL.
template <class Record>
void UpdateRecord(CDBF& dbf, const Record& record, const wchar_t* sql, const wchar_t* idName, const CDBField& id,
                  std::initializer_list<const wchar_t*> columns, bool ownTransaction) {
  Record::CheckColumnCount(Record::kColumnCount);
  if (id.IsNull()) return;
  Writer writer(dbf, ownTransaction);
  Bindings bindings = {Binding::Integer(idName, id.AsInteger())};
  for (Binding& b : ColumnBindings(record, columns)) bindings.push_back(b);
  writer.Execute(sql, bindings);
  writer.Commit();
}

}  // namespace db
