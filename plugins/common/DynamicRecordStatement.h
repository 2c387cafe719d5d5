// The writers whose statement depends on which values of the record are
// set: the insert names only the columns that are not NULL (the database
// gives the others their NULL and the key its value), the update writes
// every column, a NULL one as the literal NULL. Patient tasks and the
// caption exercise's extra per-word rows are stored this way.
#pragma once

#include <span>

#include "shared/db/Statement.h"

namespace db {

struct DynamicStatement {
  UnicodeString sql;
  Bindings bindings;
};

// "insert into <table> (" + " a " "," " b " + ")values (" + " :a " "," " :b "
// + ")" over the columns that are not NULL, each bound. Raises EDatabase
// when every column is NULL (there would be no column to name).
template <class Record>
DynamicStatement DynamicInsert(const Record& record, const wchar_t* table, std::span<const Column<Record>> columns) {
  DynamicStatement s;
  UnicodeString names;
  UnicodeString values;
  for (const Column<Record>& c : columns) {
    const CDBField& value = record.*c.value;
    if (value.IsNull()) continue;
    if (!names.empty()) {
      names += L",";
      values += L",";
    }
    names += UnicodeString(L" ") + c.name + L" ";
    values += UnicodeString(L" :") + c.name + L" ";
    s.bindings.push_back(Binding::Column(c.name, value));
  }
  if (s.bindings.empty()) throw EDatabase(UnicodeString(L"Nie ma czego zapisać w tabeli ") + table + L".");
  s.sql = UnicodeString(L"insert into ") + table + L" (" + names + L")values (" + values + L")";
  return s;
}

// "update <table> set " + " a = :a, " or " a = NULL, " for each column but
// the last, then lastBound (the last column's bound piece as the table's
// statement spells it) or " z = NULL ", then " where <key> = :<key>".
template <class Record>
DynamicStatement FullUpdate(const Record& record, const wchar_t* table, std::span<const Column<Record>> columns,
                            const UnicodeString& lastBound, const wchar_t* key, const CDBField& keyValue) {
  DynamicStatement s;
  s.sql = UnicodeString(L"update ") + table + L" set ";
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column<Record>& c = columns[i];
    const CDBField& value = record.*c.value;
    const bool last = i + 1 == columns.size();
    if (value.IsNull()) {
      s.sql += UnicodeString(L" ") + c.name + (last ? L" = NULL " : L" = NULL, ");
    } else {
      s.sql += last ? lastBound : UnicodeString(L" ") + c.name + L" = :" + c.name + L", ";
      s.bindings.push_back(Binding::Column(c.name, value));
    }
  }
  s.sql += UnicodeString(L" where ") + key + L" = :" + key;
  s.bindings.push_back(Binding::Integer(key, keyValue.AsInteger()));
  return s;
}

}  // namespace db
