// CTypMultimedia: one row of `TypyMultimediow`, a media type. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CTypMultimedia : public TObject {
 public:
  static constexpr int32_t kColumnCount = 7;
  static const std::array<db::Column<CTypMultimedia>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  // Made only from rows: one field per column, in column order; a null one
  // leaves the value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CTypMultimedia(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CTypMultimedia(const CTypMultimedia&) = delete;
  CTypMultimedia& operator=(const CTypMultimedia&) = delete;
  ~CTypMultimedia() override;

  CDBField idTypu;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField nazwaSkrocona;
  CDBField opis;
  CDBField dostepny;
  CDBField kolejnosc;

};
