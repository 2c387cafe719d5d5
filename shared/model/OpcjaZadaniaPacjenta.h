// COpcjaZadaniaPacjenta: one row of `OpcjeZadaniaPacjenta`, one option value used in a patient task. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "shared/db/Statement.h"

class COpcjaZadaniaPacjenta {
 public:
  static constexpr int32_t kColumnCount = 4;
  static const std::array<db::Column<COpcjaZadaniaPacjenta>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  COpcjaZadaniaPacjenta() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit COpcjaZadaniaPacjenta(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  COpcjaZadaniaPacjenta(const COpcjaZadaniaPacjenta&) = delete;
  COpcjaZadaniaPacjenta& operator=(const COpcjaZadaniaPacjenta&) = delete;
  ~COpcjaZadaniaPacjenta();

  CDBField idOpcjiZadaniaPacjenta;
  CDBField idZadaniaPacjenta;
  CDBField idOpcjiZadania;
  CDBField wartosc;
};
