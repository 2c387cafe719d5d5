// CZasobZadania: one row of `ZasobyZadania`, one word and media item shown
// in one step of a stored patient task (the question, or an answer
// candidate). A plain record, one value per column in column order; the
// plug-ins that store results write and read it, the program never does.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "shared/db/Statement.h"

class CZasobZadania {
 public:
  static constexpr int32_t kColumnCount = 7;
  static const std::array<db::Column<CZasobZadania>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  // All seven values NULL.
  CZasobZadania() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CZasobZadania(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CZasobZadania(const CZasobZadania&) = delete;
  CZasobZadania& operator=(const CZasobZadania&) = delete;
  ~CZasobZadania() = default;

  CDBField idZasobu;
  CDBField idZadaniaPacjenta;
  CDBField idSlowa;
  CDBField idMultimedia;
  CDBField krok;       // the step, from 1
  CDBField kolejnosc;  // 1 the question, 2… the candidates in display order
  CDBField stan;       // a candidate: 1 tried or chosen, else 0; the question: NULL
};
