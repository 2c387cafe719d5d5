// CLiczbaWystapien: one row of `LiczbaWystapien`, how often a word was shown
// to a patient. Its key is the (idSlowa, idPacjenta) pair as one 64-bit
// number, so no two pairs share a key whatever the ids.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CLiczbaWystapien : public TObject {
 public:
  static constexpr int32_t kColumnCount = 3;
  static const std::array<db::Column<CLiczbaWystapien>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  // A new count of a word for a patient: note the order, the patient first.
  CLiczbaWystapien(int32_t idPacjenta, int32_t idSlowa);
  // The plug-ins' form: the count given.
  CLiczbaWystapien(int32_t idPacjenta, int32_t idSlowa, int32_t liczba);
  // idSlowa, idPacjenta, liczba.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CLiczbaWystapien(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CLiczbaWystapien(const CLiczbaWystapien&) = delete;
  CLiczbaWystapien& operator=(const CLiczbaWystapien&) = delete;
  ~CLiczbaWystapien() override;

  int64_t GetKey() const { return MakeKey(idSlowa, idPacjenta); }
  // The word's id in the high 32 bits, the patient's in the low ones.
  static int64_t MakeKey(const CDBField& idSlowa, const CDBField& idPacjenta);

  CDBField idSlowa;
  CDBField idPacjenta;
  CDBField liczba;
};
