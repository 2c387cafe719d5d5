/*
 * Maps the five template columns to their record fields through one table, built on first use and
 * returned by reference afterwards.
 */
#include "shared/model/Szablon.h"

const std::array<db::Column<CSzablon>, CSzablon::kColumnCount>& CSzablon::Columns() {
  static const std::array<db::Column<CSzablon>, kColumnCount> columns = {{
      {L"idSzablonu", &CSzablon::idSzablonu},
      {L"nazwa", &CSzablon::nazwa},
      {L"typ", &CSzablon::typ},
      {L"opis", &CSzablon::opis},
      {L"wpisano", &CSzablon::wpisano},
  }};
  return columns;
}

CSzablon::~CSzablon() = default;
