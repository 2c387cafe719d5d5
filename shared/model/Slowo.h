// CSlowo: one row of `Slowa`, a word of the library. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CSlowo : public TObject {
 public:
  static constexpr int32_t kColumnCount = 15;
  static const std::array<db::Column<CSlowo>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CSlowo() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CSlowo(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CSlowo(const CSlowo&) = delete;
  CSlowo& operator=(const CSlowo&) = delete;
  ~CSlowo() override;

  CDBField idSlowa;
  CDBField idTworcy;
  CDBField powiazanie;
  CDBField opcjeSlowa;
  CDBField nazwa;
  CDBField napis;
  CDBField napisBezOgonkow;
  CDBField liczbaSylab;
  CDBField przesylabowane;
  CDBField opis;
  CDBField uwagi;
  CDBField predefiniowane;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField dostepny;
  // The word's media items and groups (filled by the linking operations).
  std::vector<CMultimedia*> multimedia;
  std::vector<CGrupa*> grupy;
};
