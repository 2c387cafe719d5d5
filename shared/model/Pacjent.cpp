/*
 * Describes a patient row as a table of column names and member pointers, built once and returned
 * by reference.
 */
#include "shared/model/Pacjent.h"

const std::array<db::Column<CPacjent>, CPacjent::kColumnCount>& CPacjent::Columns() {
  // All 18 members are CDBField, so exchanging the pointers of entry 5, `miejscowosc`, and entry
  // 10, `placowkaMiejscowosc`, would still compile, with each column then tied to the other's
  // member.
  static const std::array<db::Column<CPacjent>, kColumnCount> columns = {{
      {L"idPacjenta", &CPacjent::idPacjenta},
      {L"imie", &CPacjent::imie},
      {L"nazwisko", &CPacjent::nazwisko},
      {L"telefon", &CPacjent::telefon},
      {L"miejscowosc", &CPacjent::miejscowosc},
      {L"wies", &CPacjent::wies},
      {L"ulica", &CPacjent::ulica},
      {L"kodPocztowy", &CPacjent::kodPocztowy},
      {L"placowkaNazwa", &CPacjent::placowkaNazwa},
      {L"placowkaMiejscowosc", &CPacjent::placowkaMiejscowosc},
      {L"placowkaWies", &CPacjent::placowkaWies},
      {L"placowkaUlica", &CPacjent::placowkaUlica},
      {L"placowkaKodPocztowy", &CPacjent::placowkaKodPocztowy},
      {L"dataUrodzenia", &CPacjent::dataUrodzenia},
      {L"wiekLata", &CPacjent::wiekLata},
      {L"wiekMiesiace", &CPacjent::wiekMiesiace},
      {L"opis", &CPacjent::opis},
      {L"kobieta", &CPacjent::kobieta},
  }};
  return columns;
}

CPacjent::~CPacjent() = default;
