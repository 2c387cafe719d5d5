/*
 * Ties the columns of a `Multimedia` row to the members that hold them. Columns() pairs each
 * column name with a member pointer, and the row constructor passes its fields to
 * db::FillFromFields in that same order. The media type is no column and is set apart from them.
 */
#include "shared/model/Multimedia.h"

const std::array<db::Column<CMultimedia>, CMultimedia::kColumnCount>& CMultimedia::Columns() {
  // Entry 13 is `virtual` and entry 14 `dostepny`, the reverse of their declaration; the member
  // pointers keep each value in its own place.
  static const std::array<db::Column<CMultimedia>, kColumnCount> columns = {{
      {L"idMultimedia", &CMultimedia::idMultimedia},
      {L"idTypu", &CMultimedia::idTypu},
      {L"uwagi", &CMultimedia::uwagi},
      {L"uri", &CMultimedia::uri},
      {L"rozdzielczoscX", &CMultimedia::rozdzielczoscX},
      {L"rozdzielczoscY", &CMultimedia::rozdzielczoscY},
      {L"FPS", &CMultimedia::FPS},
      {L"schematKolorow", &CMultimedia::schematKolorow},
      {L"czestotliwosc", &CMultimedia::czestotliwosc},
      {L"predefiniowana", &CMultimedia::predefiniowana},
      {L"dataDodania", &CMultimedia::dataDodania},
      {L"dataEdycji", &CMultimedia::dataEdycji},
      {L"virtual", &CMultimedia::virtual_},
      {L"dostepny", &CMultimedia::dostepny},
  }};
  return columns;
}

CMultimedia::CMultimedia(const TField* idMultimedia_, const TField* idTypu_, const TField* uwagi_, const TField* uri_,
                         const TField* rozdzielczoscX_, const TField* rozdzielczoscY_, const TField* FPS_,
                         const TField* schematKolorow_, const TField* czestotliwosc_,
                         const TField* predefiniowana_, const TField* dataDodania_, const TField* dataEdycji_,
                         const TField* virtualField_, const TField* dostepny_, CTypMultimedia* type)
    : typMultimedia(type) {
  // The fields all share one type, so the compiler accepts two swapped ones: this order must
  // follow Columns().
  db::FillFromFields(*this, {idMultimedia_, idTypu_, uwagi_, uri_, rozdzielczoscX_, rozdzielczoscY_, FPS_,
                             schematKolorow_, czestotliwosc_, predefiniowana_, dataDodania_, dataEdycji_,
                             virtualField_, dostepny_});
}

// Frees the two vectors, but not the words, authors or media type they and `typMultimedia` point
// to.
CMultimedia::~CMultimedia() = default;
