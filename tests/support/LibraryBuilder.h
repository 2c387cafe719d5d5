// Builds a small library in a test database through the system's own
// writers: a few lines make words, media items, groups, their links,
// patients and stored tasks. Each call commits at once and returns the id.
#pragma once

#include <cstdint>

#include "shared/db/DBF.h"

namespace rivo::test {

class LibraryBuilder {
 public:
  explicit LibraryBuilder(CDBF& dbf) : dbf_(dbf) {}

  int32_t Word(const UnicodeString& napis, int32_t dostepny = 1, int32_t predefiniowane = 0);
  // A media item of a type with its file name; `virtual` 0.
  int32_t Media(int32_t idTypu, const UnicodeString& uri, int32_t dostepny = 1, int32_t predefiniowana = 0);
  // A group; a parent of 0 makes a top-level group (nadGrupa NULL).
  int32_t Group(const UnicodeString& nazwa, int32_t nadGrupa = 0, int32_t dostepny = 1, int32_t predefiniowana = 0);
  LibraryBuilder& Link(int32_t idSlowa, int32_t idMultimedia, int32_t priority = 1);
  LibraryBuilder& Member(int32_t idSlowa, int32_t idGrupy);
  int32_t Patient(const UnicodeString& imie, const UnicodeString& nazwisko);
  // A stored task of a kind for a patient, started now.
  int32_t PatientTask(int32_t idPacjenta, int32_t idZadania);

 private:
  CDBF& dbf_;
};

}  // namespace rivo::test
