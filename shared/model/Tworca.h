// CTworca: one row of `Tworcy`, an author of words, groups and media. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CTworca {
 public:
  static constexpr int32_t kColumnCount = 12;
  static const std::array<db::Column<CTworca>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CTworca() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CTworca(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CTworca(const CTworca&) = delete;
  CTworca& operator=(const CTworca&) = delete;
  ~CTworca();

  CDBField idTworcy;
  CDBField imie;
  CDBField nazwisko;
  CDBField instytucja;
  CDBField typ;
  CDBField uwagi;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField predefiniowany;
  CDBField uniqueId;
  CDBField lokalny;
  CDBField edytowalne;
  // The author's media items (filled by the linking operation).
  std::vector<CMultimedia*> multimedia;
};
