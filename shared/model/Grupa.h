// CGrupa: one row of `Grupy`, a group of words; groups form a tree. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CGrupa : public TObject {
 public:
  static constexpr int32_t kColumnCount = 10;
  static const std::array<db::Column<CGrupa>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CGrupa() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CGrupa(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CGrupa(const CGrupa&) = delete;
  CGrupa& operator=(const CGrupa&) = delete;
  ~CGrupa() override;

  CDBField idGrupy;
  CDBField nadGrupa;
  CDBField idTworcy;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField opis;
  CDBField predefiniowana;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField dostepny;
  // The parent group, the group's author and its words (filled by the
  // linking operations).
  CGrupa* parent = nullptr;
  CTworca* tworca = nullptr;
  std::vector<CSlowo*> slowa;
};
