// CZadanie: one row of `Zadania`, a task kind; the exercise plug-ins register theirs. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CZadanie : public TObject {
 public:
  static constexpr int32_t kColumnCount = 6;
  static const std::array<db::Column<CZadanie>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CZadanie() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CZadanie(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CZadanie(const CZadanie&) = delete;
  CZadanie& operator=(const CZadanie&) = delete;
  ~CZadanie() override;

  CDBField idZadania;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField opis;
  CDBField uwagi;
  CDBField typ;
  // The stored patient tasks of this kind (filled by the linking operation).
  std::vector<CZadaniePacjenta*> zadaniaPacjenta;
};
