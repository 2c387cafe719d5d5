/*
 * Pairs each column name of a word row with the record field that holds its value. The table is
 * built on the first call and shared by later ones. The relation lists have no entry, as they are
 * not columns.
 */
#include "shared/model/Slowo.h"

const std::array<db::Column<CSlowo>, CSlowo::kColumnCount>& CSlowo::Columns() {
  static const std::array<db::Column<CSlowo>, kColumnCount> columns = {{
      {L"idSlowa", &CSlowo::idSlowa},
      {L"idTworcy", &CSlowo::idTworcy},
      {L"powiazanie", &CSlowo::powiazanie},
      {L"opcjeSlowa", &CSlowo::opcjeSlowa},
      {L"nazwa", &CSlowo::nazwa},
      {L"napis", &CSlowo::napis},
      {L"napisBezOgonkow", &CSlowo::napisBezOgonkow},
      {L"liczbaSylab", &CSlowo::liczbaSylab},
      {L"przesylabowane", &CSlowo::przesylabowane},
      {L"opis", &CSlowo::opis},
      {L"uwagi", &CSlowo::uwagi},
      {L"predefiniowane", &CSlowo::predefiniowane},
      {L"dataDodania", &CSlowo::dataDodania},
      {L"dataEdycji", &CSlowo::dataEdycji},
      {L"dostepny", &CSlowo::dostepny},
  }};
  return columns;
}

// Frees the two relation lists, not the records they point to.
CSlowo::~CSlowo() = default;
