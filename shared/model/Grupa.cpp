/*
 * Pairs the column names of a group row with their members in declaration order. parent, tworca
 * and slowa have no entry, since they are relations filled by linking, not columns.
 */
#include "shared/model/Grupa.h"

const std::array<db::Column<CGrupa>, CGrupa::kColumnCount>& CGrupa::Columns() {
  static const std::array<db::Column<CGrupa>, kColumnCount> columns = {{
      {L"idGrupy", &CGrupa::idGrupy},
      {L"nadGrupa", &CGrupa::nadGrupa},
      {L"idTworcy", &CGrupa::idTworcy},
      {L"nazwa", &CGrupa::nazwa},
      {L"nazwaWyswietlana", &CGrupa::nazwaWyswietlana},
      {L"opis", &CGrupa::opis},
      {L"predefiniowana", &CGrupa::predefiniowana},
      {L"dataDodania", &CGrupa::dataDodania},
      {L"dataEdycji", &CGrupa::dataEdycji},
      {L"dostepny", &CGrupa::dostepny},
  }};
  return columns;
}

CGrupa::~CGrupa() = default;
