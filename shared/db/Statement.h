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
// A record class used by the loaders provides:
//   static constexpr std::array<const wchar_t*, N> kRowColumns;  // the column
//       names in the order of its row constructor's field arguments
//   static void CheckColumnCount(int32_t count);
//   Record(const TField*... one per column);
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/db/DBField.h"

namespace db {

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

  const wchar_t* name;
  const CDBField* column;
  Variant value;
};

using Bindings = std::vector<Binding>;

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

template <class Record, size_t... I>
std::unique_ptr<Record> NewRecordFromRowImpl(TADODataSet& row, std::index_sequence<I...>) {
  return std::make_unique<Record>(row.FindField(Record::kRowColumns[I])...);
}

// A new record from the dataset's current row, its fields found by name (an
// absent field leaves its value NULL).
template <class Record>
std::unique_ptr<Record> NewRecordFromRow(TADODataSet& row) {
  return NewRecordFromRowImpl<Record>(row, std::make_index_sequence<Record::kRowColumns.size()>());
}

template <class Record>
void CheckColumns() {
  Record::CheckColumnCount(static_cast<int32_t>(Record::kRowColumns.size()));
}

// A loader of a map: null when not connected, else one record per row.
template <class Record, class Map = RecordMap<Record>, class KeyOf>
std::unique_ptr<Map> LoadRecords(CDBF& dbf, const Rows& rows, KeyOf keyOf) {
  CheckColumns<Record>();
  if (!dbf.IsConnected()) return nullptr;
  auto map = std::make_unique<Map>();
  std::unique_ptr<TADODataSet> data = rows.Open(*dbf.Database());
  for (; !data->Eof(); data->Next()) {
    std::unique_ptr<Record> record = NewRecordFromRow<Record>(*data);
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

  // Sets the text, binds, marks the command prepared and executes it.
  void Execute(const UnicodeString& sql, const Bindings& bindings = {});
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

}  // namespace db
