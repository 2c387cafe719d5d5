// The edits' filters, masks, caret placers and validators, each driven
// through a real edit as the user's keys and SetText drive it.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/Eventfunctions.h"
#include "app/shell/PatientAge.h"
#include "shared/ui/GraphicEdit.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using namespace shell;

// The cases share one shown edit. Bind gives it a start text and a filter, the key helpers then
// act on it as a user would, and the case compares the text and often the caret.
class Filters : public rivo::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit = new CGraphicEdit(form.get());
    edit->SetBounds(10, 10, 150, kAutoCoordinate);
    Show();
  }
  void Bind(const CGraphicEdit::TFilterInputEvent& filter, const UnicodeString& start) {
    // The filter is taken off while the start text is set, so a case can begin from any text, even
    // one the filter would refuse or a mask would rewrite.
    edit->OnFilterInput = nullptr;
    edit->SetTextUnfiltered(start);
    edit->OnFilterInput = filter;
  }
  void Type(const UnicodeString& keys) {
    for (wchar_t c : keys) edit->KeyPress(c);
  }
  void Backspace() {
    // Backspace arrives as a character, so it goes through KeyPress; Delete has no character and
    // goes through KeyDown with its key code.
    wchar_t key = 8;
    edit->KeyPress(key);
  }
  void Delete() {
    uint16_t key = 0x2E;
    edit->KeyDown(key, {});
  }
  // As Ctrl+V inserts the clipboard at the caret.
  void Paste(const UnicodeString& text) { edit->ReplaceText(edit->CaretIndex(), 0, text, true); }

  CGraphicEdit* edit = nullptr;
};

TEST_F(Filters, PatternsJudgeTheWholeTextAChangeWouldProduce) {
  struct Case {
    const char* what;
    CGraphicEdit::TFilterInputEvent filter;
    const wchar_t* before;
    const wchar_t* typed;  // typed at the end of `before`
    const wchar_t* after;
  };
  // The refusal cases start from a text that the filter accepts, so an unchanged text shows that
  // just the new character was turned away.
  const Case cases[] = {
      {"Polish letters", FilterLetters, L"", L"Żaneta Łęcka-Ść", L"Żaneta Łęcka-Ść"},
      {"digit in a name", FilterLetters, L"Ola", L"1", L"Ola"},
      {"apostrophe in a name", FilterLetters, L"O", L"'", L"O"},
      {"street number and slash", FilterStreet, L"", L"Długa 12/3a.", L"Długa 12/3a."},
      {"comma in a street", FilterStreet, L"Długa", L",", L"Długa"},
      {"phone with parentheses", FilterPhone, L"", L"(22) 123-45", L"(22) 123-45"},
      {"letter in a phone", FilterPhone, L"22", L"a", L"22"},
      {"digits and blanks", FilterDigits, L"", L"1 2", L"1 2"},
      {"minus in digits", FilterDigits, L"1", L"-", L"1"},
      {"quotes and brackets in free text", FilterFreeText, L"", L"\"Ala\" (ma) [kota] {x} 'y'.",
       L"\"Ala\" (ma) [kota] {x} 'y'."},
      {"comma in free text", FilterFreeText, L"a", L",", L"a"},
      {"umlaut in free text", FilterFreeText, L"a", L"ü", L"a"},
  };
  for (const Case& c : cases) {
    Bind(c.filter, c.before);
    // The start text is set without typing, so the caret has to be moved behind it first.
    edit->SetCaretIndex(static_cast<int>(std::wstring(c.before).size()));
    Type(c.typed);
    EXPECT_EQ(edit->GetText(), c.after) << c.what;
  }
}

TEST_F(Filters, FreeTextTakesALineFeedAndThePatternIsStoredAsItStands) {
  // The length guards the literal: a lost or doubled backslash in the pattern would change the
  // count.
  EXPECT_EQ(std::wstring(kFreeTextPattern).size(), 53u);
  edit->SetMultiLine(true);
  Bind(FilterFreeText, L"Ala");
  edit->SetCaretIndex(3);
  // Enter comes in as a carriage return but is kept as a line feed, so the text becomes "Ala\nma".
  Type(L"\r");
  Type(L"ma");
  EXPECT_EQ(edit->GetText(), L"Ala\nma");
  // The edit is still multi-line here, so it is the name filter that refuses the line break.
  Bind(FilterLetters, L"Ala");
  edit->SetCaretIndex(3);
  Type(L"\r");
  EXPECT_EQ(edit->GetText(), L"Ala");
}

TEST_F(Filters, APasteWithOneForbiddenCharacterIsRefusedWholeAndDeletionsPass) {
  Bind(FilterPhone, L"12");
  edit->SetCaretIndex(2);
  // The "x" spoils the whole paste: not even the "34" before it is inserted, and the caret stays
  // at 2.
  Paste(L"34x56");
  EXPECT_EQ(edit->GetText(), L"12");
  EXPECT_EQ(edit->CaretIndex(), 2);
  Paste(L" 34-56");
  EXPECT_EQ(edit->GetText(), L"12 34-56");
  // After the paste the caret stands at the end of "12 34-56". Backspace takes the 6, Delete has
  // nothing to its right to remove, and Delete at 0 takes the 1, leaving "2 34-5".
  Backspace();
  Delete();
  edit->SetCaretIndex(0);
  Delete();
  EXPECT_EQ(edit->GetText(), L"2 34-5");
}

TEST_F(Filters, TheDateMaskWorkedExampleStepByStep) {
  Bind(FilterDateMask, kDateMask);
  edit->SetCaretIndex(0);
  struct Step {
    const char* what;
    std::function<void()> act;
    const wchar_t* text;
    int caret;
  };
  // Each step starts from the text and caret the previous one left, so their order matters. Digits
  // overwrite places instead of being inserted: "052010" typed at 3 fills the month, skips the
  // separator at 5 and ends at 10. Backspace restores the place before the caret and moves onto
  // it; Delete restores the place at the caret and stays there.
  const Step steps[] = {
      {"1", [&] { Type(L"1"); }, L"1d-mm-yyyy", 1},
      {"2 jumps the separator", [&] { Type(L"2"); }, L"12-mm-yyyy", 3},
      {"the rest", [&] { Type(L"052010"); }, L"12-05-2010", 10},
      {"a digit past the end", [&] { Type(L"7"); }, L"12-05-2010", 10},
      {"backspace at 3 puts the separator back", [&] { edit->SetCaretIndex(3); Backspace(); }, L"12-05-2010", 2},
      {"backspace at 2 puts the placeholder back", [&] { Backspace(); }, L"1d-05-2010", 1},
      {"delete restores under the caret", [&] { edit->SetCaretIndex(3); Delete(); }, L"1d-m5-2010", 3},
      {"a letter is refused", [&] { Type(L"a"); }, L"1d-m5-2010", 3},
      {"a hyphen in a digit place passes", [&] { Type(L"-"); }, L"1d--5-2010", 4},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(edit->GetText(), s.text) << s.what;
    EXPECT_EQ(edit->CaretIndex(), s.caret) << s.what;
  }
}

TEST_F(Filters, SettingTheWholeTextOfAMask) {
  struct Case {
    const char* what;
    const wchar_t* before;
    const wchar_t* set;
    const wchar_t* after;
  };
  // An empty text acts as a deletion at the first place, so "12-345" becomes "x2-345" and is not
  // cleared. To clear the field a caller has to set the mask itself.
  const Case cases[] = {
      {"the mask itself", L"12-345", L"xx-xxx", L"xx-xxx"},
      {"empty on the mask", L"xx-xxx", L"", L"xx-xxx"},
      {"empty restores only the first place", L"12-345", L"", L"x2-345"},
      {"a stored code", L"xx-xxx", L"00-950", L"00-950"},
      {"a letter refuses the whole", L"12-345", L"00-95a", L"12-345"},
  };
  for (const Case& c : cases) {
    Bind(FilterPostalCodeMask, c.before);
    edit->SetText(c.set);
    EXPECT_EQ(edit->GetText(), c.after) << c.what;
  }
}

TEST_F(Filters, EnteringAMaskPlacesTheCaret) {
  struct Case {
    const char* what;
    const wchar_t* text;
    int caretBefore;
    int caretAfter;
  };
  // The caret goes to the first placeholder wherever it stood: 3 in "12-xxx", 0 in "xx-xxx". With
  // none left it stays, unless it stands on the separator at 2, where it moves on to 3.
  const Case cases[] = {
      {"first unfilled place after the separator", L"12-xxx", 0, 3},
      {"unfilled", L"xx-xxx", 5, 0},
      {"filled, caret left alone", L"12-345", 4, 4},
      {"filled, caret on the separator", L"12-345", 2, 3},
  };
  for (const Case& c : cases) {
    Bind(nullptr, c.text);
    edit->SetCaretIndex(c.caretBefore);
    PlaceCaretInPostalCodeMask(edit);
    EXPECT_EQ(edit->CaretIndex(), c.caretAfter) << c.what;
  }
  // The day is complete and the month half filled, so the first placeholder is the "m" at 4.
  Bind(nullptr, L"01-0m-yyyy");
  PlaceCaretInDateMask(edit);
  EXPECT_EQ(edit->CaretIndex(), 4);
}

TEST_F(Filters, ValidatorsColourTheEdit) {
  struct Case {
    void (*validate)(TObject*);
    const wchar_t* text;
    int colour;
  };
  // An untouched mask counts as valid, so an optional field can be left alone, but a half-filled
  // one does not. Dates must exist in the calendar: 31-02-2010 is refused, while 29-02-2012 falls
  // in a leap year.
  const Case cases[] = {
      {ValidatePostalCode, L"1-2345", kInvalidEditColor}, {ValidatePostalCode, L"12345", kInvalidEditColor},
      {ValidatePostalCode, L"12-345", kValidEditColor},   {ValidatePostalCode, L"xx-xxx", kValidEditColor},
      {ValidatePostalCode, L"12-34x", kInvalidEditColor}, {ValidateDate, L"dd-mm-yyyy", kValidEditColor},
      {ValidateDate, L"28-02-2010", kValidEditColor},     {ValidateDate, L"31-02-2010", kInvalidEditColor},
      {ValidateDate, L"12-0m-yyyy", kInvalidEditColor},   {ValidateDate, L"29-02-2012", kValidEditColor},
  };
  for (const Case& c : cases) {
    Bind(nullptr, c.text);
    // Starts from a colour that neither result uses, so a validator that sets nothing fails in
    // both kinds of case.
    edit->SetBackgroundColor(clGreen);
    c.validate(edit);
    EXPECT_EQ(edit->BackgroundColor(), static_cast<TColor>(c.colour)) << platform::WideToUtf8(c.text);
  }
}

}  // namespace

namespace {

TEST(PatientAge, YearsAndMonthsOnAControlledNow) {
  const TDateTime now = platform::EncodeDateTime({2020, 6, 15});
  struct Case {
    platform::DateTimeParts birth;
    const wchar_t* text;
  };
  // Years are written after a blank and months after a comma: March 2013 to June 2020 is 7 years
  // and 3 months, " 7,3". Zero months are dropped, giving " 5"; under a year the months stand
  // alone, so October to June is "8". A birth date in the future gives the size of the distance,
  // so September 2027 is " 7,3" too.
  const Case cases[] = {
      {{2013, 3, 10}, L" 7,3"}, {{2015, 6, 1}, L" 5"}, {{2019, 10, 10}, L"8"},
      {{2020, 6, 1}, L""},      {{2020, 12, 20}, L"6"}, {{2027, 9, 20}, L" 7,3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::FormatAge(platform::EncodeDateTime(c.birth), now), c.text) << c.birth.year;
}

}  // namespace
