/*
 * Ties the column names of an author row to the fields that hold them, in a table built once and
 * shared by later calls. The author's media list is a relation and has no entry.
 */
#include "shared/model/Tworca.h"

const std::array<db::Column<CTworca>, CTworca::kColumnCount>& CTworca::Columns() {
  static const std::array<db::Column<CTworca>, kColumnCount> columns = {{
      {L"idTworcy", &CTworca::idTworcy},
      {L"imie", &CTworca::imie},
      {L"nazwisko", &CTworca::nazwisko},
      {L"instytucja", &CTworca::instytucja},
      {L"typ", &CTworca::typ},
      {L"uwagi", &CTworca::uwagi},
      {L"dataDodania", &CTworca::dataDodania},
      {L"dataEdycji", &CTworca::dataEdycji},
      {L"predefiniowany", &CTworca::predefiniowany},
      {L"uniqueId", &CTworca::uniqueId},
      {L"lokalny", &CTworca::lokalny},
      {L"edytowalne", &CTworca::edytowalne},
  }};
  return columns;
}

CTworca::~CTworca() = default;
