// CBadanie: one row of `Badania`, an examination of a patient. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CBadanie : public TObject {
 public:
  static constexpr int32_t kColumnCount = 15;
  static const std::array<db::Column<CBadanie>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  // Made only from rows: one field per column, in column order; a null one
  // leaves the value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CBadanie(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CBadanie(const CBadanie&) = delete;
  CBadanie& operator=(const CBadanie&) = delete;
  ~CBadanie() override;

  CDBField idBadania;
  CDBField idPacjenta;
  CDBField dataBadania;
  CDBField lat_reka;
  CDBField lat_ucho;
  CDBField lat_oko;
  CDBField mowa_prawidlowa;
  CDBField mowa_sygmatyzm;
  CDBField mowa_sygmatyzmDef;
  CDBField mowa_rotacyzm;
  CDBField mowa_rotacyzmDef;
  CDBField mowa_dyslalia;
  CDBField mowa_jakanie;
  CDBField mowa_orm;
  CDBField mowa_inne;

};
