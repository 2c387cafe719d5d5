#include "tests/support/LibraryBuilder.h"

#include "platform/DateTime.h"
#include "shared/db/Statement.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"

namespace rivo::test {

int32_t LibraryBuilder::Word(const UnicodeString& napis, int32_t dostepny, int32_t predefiniowane) {
  CSlowo word;
  word.nazwa.SetString(napis);
  word.napis.SetString(napis);
  word.liczbaSylab.SetInteger(1);
  word.predefiniowane.SetInteger(predefiniowane);
  word.dostepny.SetInteger(dostepny);
  word.dataDodania.SetDateTime(platform::Now());
  dbf_.InsertWord(&word, true, true);
  return word.idSlowa.AsInteger();
}

int32_t LibraryBuilder::Media(int32_t idTypu, const UnicodeString& uri, int32_t dostepny, int32_t predefiniowana) {
  CMultimedia item;
  item.idTypu.SetInteger(idTypu);
  item.uri.SetString(uri);
  item.predefiniowana.SetInteger(predefiniowana);
  item.dostepny.SetInteger(dostepny);
  item.virtual_.SetInteger(0);
  dbf_.InsertMultimedia(&item, true, true);
  return item.idMultimedia.AsInteger();
}

int32_t LibraryBuilder::Group(const UnicodeString& nazwa, int32_t nadGrupa, int32_t dostepny, int32_t predefiniowana) {
  CGrupa group;
  if (nadGrupa > 0) group.nadGrupa.SetInteger(nadGrupa);
  group.nazwa.SetString(nazwa);
  group.nazwaWyswietlana.SetString(nazwa);
  group.predefiniowana.SetInteger(predefiniowana);
  group.dostepny.SetInteger(dostepny);
  dbf_.InsertGroup(&group, true, true);
  return group.idGrupy.AsInteger();
}

LibraryBuilder& LibraryBuilder::Link(int32_t idSlowa, int32_t idMultimedia, int32_t priority) {
  dbf_.InsertWordMultimedia(idSlowa, idMultimedia, priority, true);
  return *this;
}

LibraryBuilder& LibraryBuilder::Member(int32_t idSlowa, int32_t idGrupy) {
  dbf_.AddWordToGroup(idSlowa, idGrupy, true);
  return *this;
}

int32_t LibraryBuilder::Patient(const UnicodeString& imie, const UnicodeString& nazwisko) {
  CPacjent patient;
  patient.imie.SetString(imie);
  patient.nazwisko.SetString(nazwisko);
  dbf_.InsertPatient(&patient, true, true);
  return patient.idPacjenta.AsInteger();
}

int32_t LibraryBuilder::PatientTask(int32_t idPacjenta, int32_t idZadania) {
  db::Writer writer(dbf_, true);
  CDBField id;
  writer.Execute(L"insert into ZadaniePacjenta (idZadania, idPacjenta, dataRozpoczecia) values (:z, :p, :d)",
                 {db::Binding::Integer(L"z", idZadania), db::Binding::Integer(L"p", idPacjenta),
                  db::Binding::Value(L"d", Variant::Date(platform::Now()))});
  writer.ReadBackId(L"select max(idZadaniaPacjenta) as id from ZadaniePacjenta", id);
  writer.Commit();
  return id.AsInteger();
}

}  // namespace rivo::test
