// The value of one column of one database row (CDBField), a result row of
// such values (TVCDBField), the empty base of the patient record (CDBObject)
// and the date and time formats of the screens that show database dates
// (DbFormatSettings).
//
// The records that hold these values are read in place by the plug-ins,
// which compile this same header: the member order, widths and kind numbers
// below are fixed for every deliverable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/ado/ADODataSet.h"

// The class library's text-to-integer conversion: optional blanks before an
// optional sign and decimal digits, the whole text; nothing else. False,
// and out unchanged, for any other text or one outside 32 bits.
bool TextToInteger(const UnicodeString& text, int32_t& out);
// The dates and times a text may spell for a date column: the ISO form the
// database keeps (with seconds and their fraction or without), the system's
// "dd-mm-yyyy" with an optional time, or a time alone. False for any other.
bool TextToDateTime(const UnicodeString& text, double& out);

class CDBField {
 public:
  // The class library's field-type codes of the kinds a value can have.
  enum Kind : int8_t { kUnknown = 0, kText = 1, kInteger = 3, kBoolean = 5, kFloat = 6, kDateTime = 11 };

  CDBField() = default;
  CDBField(const CDBField& other) { Assign(other); }
  CDBField& operator=(const CDBField& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  ~CDBField() = default;

  // A field of an open dataset, or null for an absent one.
  void SetFromField(const TField* field);
  void Assign(const CDBField& other);
  void SetInteger(int32_t value);
  // An empty text makes the value NULL of unknown kind, so writers bind
  // nothing for it.
  void SetString(const UnicodeString& text);
  void SetDateTime(TDateTime value);
  void SetNull() { isNull = true; }
  bool IsNull() const { return isNull; }

  // The integer reading inline: the linking passes read ids by the hundred
  // thousand; the other kinds are converted out of line.
  int32_t AsInteger() const {
    if (!isNull && (kind == kInteger || kind == kBoolean)) return integerValue;
    return ConvertedInteger();
  }
  UnicodeString AsString() const;
  double AsFloat() const;
  bool AsBool() const;
  // Raises EDatabase for a NULL value: writers never bind one.
  Variant ToVariant() const;
  UnicodeString ToText() const { return AsString(); }

  // AsInteger of a NULL, a text, a float or a date.
  int32_t ConvertedInteger() const;

  int8_t kind = kUnknown;
  int32_t integerValue = 0;
  double floatValue = 0.0;
  UnicodeString textValue;
  double dateValue = 0.0;
  bool isNull = true;
};

static_assert(offsetof(CDBField, kind) == 0 && offsetof(CDBField, integerValue) == 4 &&
                  offsetof(CDBField, floatValue) == 8 && offsetof(CDBField, textValue) == 16 &&
                  sizeof(CDBField) == 64,
              "CDBField's layout is shared by every deliverable");

using TVCDBField = std::vector<CDBField>;

class CDBObject {
 public:
  CDBObject() {}
  ~CDBObject() {}
};

// Each deliverable has its own; the main program fills its own once at
// start-up with FillDbFormatSettings, before the database object exists.
extern TFormatSettings DbFormatSettings;
// The Polish settings, then the short date "dd-MM-yyyy", the date separator
// "-" and the long time "hh:mm".
void FillDbFormatSettings();
