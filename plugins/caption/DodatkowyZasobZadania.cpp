// The column table of the extra task rows and the caption exercise's view.
#include "plugins/caption/DodatkowyZasobZadania.h"

#include "platform/Exception.h"

// Maps column names to record members and gives numbered access to the first twelve value columns.
// The table's order carries meaning: Col turns a number into an index in it, and the getters and
// setters all go through Col, so they share its range check. The view works directly on the record
// it points to, whether or not it owns it.
const std::array<db::Column<CDodatkowyZasobZadania>, CDodatkowyZasobZadania::kColumnCount>&
CDodatkowyZasobZadania::Columns() {
  using R = CDodatkowyZasobZadania;
  static const std::array<db::Column<R>, kColumnCount> columns = {{
      {L"idZasobu", &R::idZasobu}, {L"idZadaniaPacjenta", &R::idZadaniaPacjenta},
      {L"col1", &R::col1},         {L"col2", &R::col2},
      {L"col3", &R::col3},         {L"col4", &R::col4},
      {L"col5", &R::col5},         {L"col6", &R::col6},
      {L"col7", &R::col7},         {L"col8", &R::col8},
      {L"col9", &R::col9},         {L"col10", &R::col10},
      {L"col11", &R::col11},       {L"col12", &R::col12},
      {L"col13", &R::col13},       {L"col14", &R::col14},
      {L"col15", &R::col15},       {L"col16", &R::col16},
      {L"col17", &R::col17},       {L"col18", &R::col18},
  }};
  return columns;
}

CDodZasZadPod::CDodZasZadPod(int32_t kind) : record_(new CDodatkowyZasobZadania), ownsRecord_(true) {
  record_->col1.SetInteger(kind);
}

CDodZasZadPod::CDodZasZadPod(CDodatkowyZasobZadania* record, bool ownsRecord)
    : record_(record), ownsRecord_(ownsRecord) {
  if (!record_) throw Exception(L"Param can't be null");
}

CDodZasZadPod::~CDodZasZadPod() {
  // A record that was passed in without ownership stays alive and keeps the values set through the
  // view.
  if (ownsRecord_) delete record_;
}

CDBField& CDodZasZadPod::Col(int32_t n) const {
  // col1 … col12 follow idZasobu and idZadaniaPacjenta in the column table.
  if (n < 1 || n > 12) throw Exception(L"Nie ma takiej kolumny.");
  // The two leading columns shift the index by one: n = 1 gives index 2, col1, and n = 12 gives
  // index 13, col12.
  return (*record_).*(CDodatkowyZasobZadania::Columns()[static_cast<size_t>(n + 1)].value);
}

CDBField CDodZasZadPod::GetCol(int32_t n) const { return Col(n); }

void CDodZasZadPod::SetCol(int32_t n, const CDBField& value) { Col(n).Assign(value); }

void CDodZasZadPod::SetColInteger(int32_t n, int32_t value) { Col(n).SetInteger(value); }
