/*
 * Links each column of a media-type row to its record field. The table is a function-local static,
 * so it is built on the first call and the returned reference stays valid afterwards.
 */
#include "shared/model/TypMultimedia.h"

const std::array<db::Column<CTypMultimedia>, CTypMultimedia::kColumnCount>& CTypMultimedia::Columns() {
  static const std::array<db::Column<CTypMultimedia>, kColumnCount> columns = {{
      {L"idTypu", &CTypMultimedia::idTypu},
      {L"nazwa", &CTypMultimedia::nazwa},
      {L"nazwaWyswietlana", &CTypMultimedia::nazwaWyswietlana},
      {L"nazwaSkrocona", &CTypMultimedia::nazwaSkrocona},
      {L"opis", &CTypMultimedia::opis},
      {L"dostepny", &CTypMultimedia::dostepny},
      {L"kolejnosc", &CTypMultimedia::kolejnosc},
  }};
  return columns;
}

CTypMultimedia::~CTypMultimedia() = default;
