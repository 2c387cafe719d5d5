// The typed field value: reading each column kind, NULL and its defaults, setters
// and variants, assignment and copying from another field; the Polish date and
// number formats of the screens.
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "shared/db/DBField.h"
#include "shared/db/DatabaseErrors.h"
#include "tests/support/DatabaseFixture.h"

namespace {

// Checks how CDBField turns its kind, NULL flag and value slots into integers, texts, floats,
// booleans and variants. Make writes the slots directly, which allows combinations the setters do
// not give, such as an unknown kind with every slot filled. The tests go from reading to setting,
// assigning between fields, and loading from the columns of an opened query. The last test covers
// the shared format settings, which have to be filled before they are read.
CDBField Make(int8_t kind, int32_t i = 0, double f = 0.0, const UnicodeString& s = L"", double d = 0.0) {
  CDBField v;
  v.kind = kind;
  v.isNull = false;
  v.integerValue = i;
  v.floatValue = f;
  v.textValue = s;
  v.dateValue = d;
  return v;
}

// The time of day matters: as a TDateTime this is 43597.57, so integer reads show whether the
// fraction is cut or rounded.
TDateTime May12() { return platform::EncodeDateTime({2019, 5, 12, 13, 45, 0, 0}); }

struct Reading {
  const char* what;
  CDBField value;
  int32_t asInteger;
  UnicodeString asString;
  double asFloat;
  bool asBool;
};

TEST(CDBField, ReadsEveryKindAsTheTableSays) {
  // Slots that must not be read hold 7, 9.0 or "x", so a read from the wrong one shows up. " 1"
  // converts to the integer 1 but is not true, because the boolean compares the whole text. Floats
  // are cut toward zero, -2.75 to -2, and 1e20 stops at 2147483647. A text reads as a float when
  // it is a date, while "123" gives 0.0.
  const Reading cases[] = {
      {"new value", CDBField(), 0, L"", 0.0, false},
      {"unknown", Make(CDBField::kUnknown, 7, 7.0, L"x", 7.0), 0, L"", 0.0, false},
      {"kind outside the codes", Make(42, 7, 7.0, L"x", 7.0), 0, L"", 0.0, false},
      {"text integer", Make(CDBField::kText, 0, 0, L"123"), 123, L"123", 0.0, false},
      {"text -1", Make(CDBField::kText, 0, 0, L"-1"), -1, L"-1", 0.0, true},
      {"text 1", Make(CDBField::kText, 0, 0, L"1"), 1, L"1", 0.0, true},
      {"text true", Make(CDBField::kText, 0, 0, L"true"), 0, L"true", 0.0, true},
      {"text TRUE", Make(CDBField::kText, 0, 0, L"TRUE"), 0, L"TRUE", 0.0, true},
      {"text blank 1", Make(CDBField::kText, 0, 0, L" 1"), 1, L" 1", 0.0, false},
      {"text yes", Make(CDBField::kText, 0, 0, L"yes"), 0, L"yes", 0.0, false},
      {"text 0", Make(CDBField::kText, 0, 0, L"0"), 0, L"0", 0.0, false},
      {"text 12x", Make(CDBField::kText, 0, 0, L"12x"), 0, L"12x", 0.0, false},
      {"text date", Make(CDBField::kText, 0, 0, L"12-05-2019 13:45"), 0, L"12-05-2019 13:45", May12(), false},
      {"text iso date", Make(CDBField::kText, 0, 0, L"2019-05-12 13:45:00.000"), 0, L"2019-05-12 13:45:00.000",
       May12(), false},
      {"integer", Make(CDBField::kInteger, -42), -42, L"-42", -42.0, true},
      {"integer 0", Make(CDBField::kInteger, 0), 0, L"0", 0.0, false},
      {"boolean true", Make(CDBField::kBoolean, 1, 9.0), 1, L"-1", 0.0, true},
      {"boolean false", Make(CDBField::kBoolean, 0, 9.0), 0, L"0", 0.0, false},
      {"float", Make(CDBField::kFloat, 0, -2.75), -2, L"-2.75", -2.75, true},
      {"float 0", Make(CDBField::kFloat, 0, 0.0), 0, L"0", 0.0, false},
      {"float large", Make(CDBField::kFloat, 0, 1e20), 2147483647, L"1E20", 1e20, true},
      {"date", Make(CDBField::kDateTime, 0, 0, L"", May12()), 43597, L"12-05-2019", May12(), false},
  };
  for (const Reading& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value.AsInteger(), c.asInteger);
    EXPECT_EQ(c.value.AsString(), c.asString);
    EXPECT_EQ(c.value.ToText(), c.asString);
    // Dates are fractions of a day, so the parsed texts are compared with a small tolerance.
    EXPECT_NEAR(c.value.AsFloat(), c.asFloat, 1e-9);
    EXPECT_EQ(c.value.AsBool(), c.asBool);
  }
}

TEST(CDBField, NullReadsDefaultsAndRefusesToBind) {
  CDBField v = Make(CDBField::kText, 5, 5.0, L"stary", 5.0);
  v.SetNull();
  // SetNull leaves the kind in place; the defaults below come from the NULL flag, although Make
  // had filled the slots.
  EXPECT_EQ(v.kind, CDBField::kText);
  EXPECT_EQ(v.AsInteger(), 0);
  EXPECT_EQ(v.AsString(), L"");
  EXPECT_EQ(v.AsFloat(), 0.0);
  EXPECT_FALSE(v.AsBool());
  // The variant has no default for NULL: it raises, so a caller has to test IsNull before binding.
  try {
    (void)v.ToVariant();
    FAIL() << "ToVariant of NULL must raise";
  } catch (const EDatabase& e) {
    EXPECT_EQ(e.Message(), L"CDBField: Should not be here");
  }
}

TEST(CDBField, SettersAndVariants) {
  CDBField v;
  v.SetString(L"");
  // An empty text means NULL to the setter and leaves the kind of the new field untouched.
  EXPECT_TRUE(v.IsNull());
  EXPECT_EQ(v.kind, CDBField::kUnknown);
  v.SetString(L"żółw");
  EXPECT_FALSE(v.IsNull());
  EXPECT_EQ(v.ToVariant().type, Variant::Type::String);
  v.SetInteger(3);
  EXPECT_EQ(v.ToVariant().type, Variant::Type::Integer);
  EXPECT_EQ(v.ToVariant().integer, 3);
  v.SetDateTime(May12());
  EXPECT_EQ(v.ToVariant().type, Variant::Type::Date);
  // Any non-zero slot of a boolean is brought to 1 in the variant; here the slot holds 7.
  EXPECT_EQ(Make(CDBField::kBoolean, 7).ToVariant().integer, 1);
  EXPECT_EQ(Make(CDBField::kFloat, 0, 1.5).ToVariant().number, 1.5);
  // An unknown kind that is not NULL gives an empty variant and does not raise.
  EXPECT_TRUE(Make(CDBField::kUnknown).ToVariant().IsEmpty());
}

TEST(CDBField, AssignOfNullKeepsTheOldSlots) {
  CDBField target;
  target.SetString(L"tekst");
  CDBField source;
  source.SetInteger(4);
  source.SetNull();
  // The kind and the NULL flag are taken over but the value slots are not, so the target turns
  // from text to integer and still holds its old text.
  target.Assign(source);
  EXPECT_TRUE(target.IsNull());
  EXPECT_EQ(target.kind, CDBField::kInteger);
  EXPECT_EQ(target.textValue, L"tekst");
  source.SetInteger(9);
  target.Assign(source);
  EXPECT_EQ(target.AsInteger(), 9);
}

// Values read from the database take their kind from the column's type.
TEST(CDBField, SetFromFieldTakesTheColumnsKind) {
  rivo::test::DatabaseFixture fixture(rivo::test::DatabaseFixture::Contents::kEmptyFile);
  // The declared column types decide the kinds expected below; the yes/no column stores true as
  // -1.
  fixture.ExecFile(
      "create table T (t TEXT, i INTEGER, b YESNO, f REAL, d DATETIME, c CURRENCY, n INTEGER, e TEXT);"
      "insert into T values ('abc', 42, -1, 2.5, '2019-05-12 13:45:00.000', 12.5, NULL, '');");
  auto dbf = fixture.Open();
  std::unique_ptr<TADOQuery> q = dbf->Database()->NewQuery();
  q->SetSQL(L"select t, i, b, f, d, c, n, e, i + 1 as expr, nothing_here from T, (select 1 as nothing_here)");
  q->Open();
  struct Case {
    const wchar_t* column;
    int8_t kind;
    bool isNull;
    UnicodeString text;
  };
  // An empty text from the database stays a text that is not NULL, unlike SetString with an empty
  // text. The NULL in n leaves the kind unknown although its column is an integer. The computed
  // expr has no declared type and still reads as the integer 43.
  const Case cases[] = {
      {L"t", CDBField::kText, false, L"abc"},       {L"i", CDBField::kInteger, false, L"42"},
      {L"b", CDBField::kBoolean, false, L"-1"},     {L"f", CDBField::kFloat, false, L"2.5"},
      {L"d", CDBField::kDateTime, false, L"12-05-2019"},
      {L"c", CDBField::kUnknown, false, L""},  // a currency reads as unknown, not NULL
      {L"n", CDBField::kUnknown, true, L""},        {L"e", CDBField::kText, false, L""},
      {L"expr", CDBField::kInteger, false, L"43"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.column));
    // A new field for each column, because SetFromField can leave the earlier kind standing.
    CDBField v;
    v.SetFromField(q->FindField(c.column));
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.IsNull(), c.isNull);
    EXPECT_EQ(v.AsString(), c.text);
  }
  CDBField absent;
  absent.SetInteger(3);
  // A column that the query does not have makes the field NULL but keeps the integer kind it had.
  absent.SetFromField(q->FindField(L"missing"));
  EXPECT_TRUE(absent.IsNull());
  EXPECT_EQ(absent.kind, CDBField::kInteger);
  CDBField date;
  date.SetFromField(q->FindField(L"d"));
  // The stored time 13:45 is past noon, so rounding would give 43598; the expected value shows
  // that it is cut.
  EXPECT_EQ(date.AsInteger(), 43597);
}

TEST(DbFormatSettings, HoldsThePolishFormatsOfTheScreens) {
  // The settings are global, so the test fills them itself and does not depend on which test ran
  // before.
  FillDbFormatSettings();
  EXPECT_EQ(DbFormatSettings.ShortDateFormat, L"dd-MM-yyyy");
  EXPECT_EQ(DbFormatSettings.DateSeparator, L'-');
  EXPECT_EQ(DbFormatSettings.LongTimeFormat, L"hh:mm");
  EXPECT_EQ(DbFormatSettings.DecimalSeparator, L',');
  EXPECT_EQ(DbFormatSettings.LongMonthNames[0], L"styczeń");
}

}  // namespace
