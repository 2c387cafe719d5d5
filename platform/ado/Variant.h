// Stands in for the OLE variant that carries ADO parameter values, and for
// the class library's field data types.
// Supports: empty (unassigned), 32-bit integer, boolean, double, text and
// date-time values. Leaves out: arrays, currency, decimals, interfaces.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"
#include "platform/Text.h"

struct Variant {
  enum class Type : uint8_t { Empty, Integer, Boolean, Double, String, Date };

  static Variant Integer(int32_t v) { return Variant(Type::Integer, v, 0.0, {}); }
  static Variant Boolean(bool v) { return Variant(Type::Boolean, v ? 1 : 0, 0.0, {}); }
  static Variant Double(double v) { return Variant(Type::Double, 0, v, {}); }
  static Variant String(UnicodeString v) { return Variant(Type::String, 0, 0.0, std::move(v)); }
  static Variant Date(TDateTime v) { return Variant(Type::Date, 0, v, {}); }

  Variant() = default;
  bool IsEmpty() const { return type == Type::Empty; }

  Type type = Type::Empty;
  int32_t integer = 0;  // Integer, Boolean (1 or 0)
  double number = 0.0;  // Double, Date
  UnicodeString text;   // String

 private:
  Variant(Type t, int32_t i, double d, UnicodeString s) : type(t), integer(i), number(d), text(std::move(s)) {}
};

// The data types a dataset field reports, as the class library numbers them.
enum TFieldType : int {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftFixedChar = 22,
  ftWideString = 24,
  ftLargeint = 25,
  ftGuid = 38,
  ftTimeStamp = 39,
  ftFMTBcd = 40,
  ftWideMemo = 46,
  ftLongWord = 48,
  ftShortint = 49,
  ftByte = 50,
};
