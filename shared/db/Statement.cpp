/*
 * Turns statement text and named bindings into engine calls: Rows opens datasets for reading,
 * Writer executes changes. Queries and writes both pass their values through Bind, so NULL columns
 * are treated alike. A Writer picks its command and transaction when constructed, and its own
 * transaction lasts only if Commit is reached before destruction.
 */
#include "shared/db/Statement.h"

namespace db {

void Bind(TParameters& parameters, const Bindings& bindings) {
  for (const Binding& b : bindings) {
    if (b.column) {
      if (!b.column->IsNull()) parameters.ParamByName(b.name).Value = b.column->ToVariant();
    } else {
      parameters.ParamByName(b.name).Value = b.value;
    }
  }
}

UnicodeString WithFilters(const UnicodeString& select, int32_t available, const UnicodeString& predefinedColumn,
                          int32_t predefined) {
  UnicodeString condition;
  if (available == 1) condition = L"dostepny = 1";
  if (available == 0) condition = L"dostepny = 0";
  UnicodeString second;
  if (predefined == 1) second = predefinedColumn + L" <> 0";
  if (predefined == 0) second = predefinedColumn + L" = 0";
  // With available 1, predefined 0 and column "p" the text ends in " WHERE dostepny = 1 and p =
  // 0", so the select must bring no WHERE itself.
  if (!second.empty()) condition += (condition.empty() ? L"" : L" and ") + second;
  return condition.empty() ? select : select + L" WHERE " + condition;
}

std::unique_ptr<TADODataSet> Rows::Open(CDatabase& database) const {
  if (table_) {
    std::unique_ptr<TADOTable> table = database.NewTable();
    table->TableName = text_;
    table->ReadOnly = true;
    table->Open();
    return table;
  }
  std::unique_ptr<TADOQuery> query = database.NewQuery();
  query->SetSQL(text_);
  // Column bindings hold pointers, so the record behind them must still be alive here.
  Bind(query->Parameters(), bindings_);
  query->Open();
  return query;
}

Writer::Writer(CDBF& dbf, bool ownTransaction, SharedBegin rule) : dbf_(dbf), own_(ownTransaction) {
  if (own_) {
    ownCommand_ = dbf_.Database()->NewCommand();
    ownCommand_->Connection()->BeginTrans();
    command_ = ownCommand_.get();
    return;
  }
  bool begin = rule == SharedBegin::kWhenNoSharedCommand ? dbf_.SharedCommand() == nullptr : !dbf_.InTransaction();
  if (begin) dbf_.BeginTransaction();
  // Read after the begin, because under the default rule a begin means there was no command before
  // it.
  command_ = dbf_.SharedCommand();
}

Writer::~Writer() {
  if (!own_ || ended_) return;
  // An exception leaving the destructor during unwinding would end the program.
  try {
    ownCommand_->Connection()->RollbackTrans();
  } catch (...) {
    // The error that brought us here is the one the caller must see.
  }
}

int Writer::Execute(const UnicodeString& sql, const Bindings& bindings) {
  command_->SetCommandText(sql);
  Bind(command_->Parameters(), bindings);
  command_->Prepared = true;
  command_->Execute();
  return command_->RowsAffected();
}

void Writer::ReadBackId(const UnicodeString& sql, CDBField& id) {
  std::unique_ptr<TADODataSet> data = Rows::Query(sql).Open(*dbf_.Database());
  id.SetInteger(data->FieldByName(L"id").AsInteger());
}

void Writer::Commit() {
  if (own_ && !ended_) {
    ownCommand_->Connection()->CommitTrans();
  }
  // Reached only when CommitTrans did not throw, so a failed commit still gets the destructor's
  // rollback.
  ended_ = true;
}

}  // namespace db
