// CSzablon: one row of `Szablony`, a word template. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CSzablon : public TObject {
 public:
  static constexpr int32_t kColumnCount = 5;
  static const std::array<db::Column<CSzablon>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CSzablon() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CSzablon(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CSzablon(const CSzablon&) = delete;
  CSzablon& operator=(const CSzablon&) = delete;
  ~CSzablon() override;

  CDBField idSzablonu;
  CDBField nazwa;
  CDBField typ;
  CDBField opis;
  CDBField wpisano;
};
