// The edits' filters, caret placers and validators.
#include "app/shell/Eventfunctions.h"

#include <boost/regex.hpp>

#include "platform/DateConversion.h"
#include "platform/Exception.h"
#include "shared/ui/GraphicEdit.h"

namespace shell {

namespace {

// Every call compiles its pattern anew; a match is always of the whole text.
bool MatchesWhole(const UnicodeString& text, const wchar_t* pattern) {
  const boost::wregex expression(pattern);
  return boost::regex_match(text, expression);
}

// Start and caret stay as they came; with nothing removed and nothing inserted, the change has no
// effect.
void Refuse(int& count, UnicodeString& text) {
  count = 0;
  text.clear();
}

// The regular-expression filter: the text the change would produce must
// match as a whole.
void FilterByPattern(TObject* sender, int start, int& count, UnicodeString& text, const wchar_t* pattern) {
  // A sender that is not an edit leaves the change as it came, so it passes unfiltered.
  auto* edit = dynamic_cast<CGraphicEdit*>(sender);
  if (!edit) return;
  // Judging the result and not the inserted text also covers deletions: taking the "1" out of
  // "105" in a seconds edit would leave "05", which is refused. Each state on the way must match
  // too, so a pattern for a complete value only would block typing.
  if (!MatchesWhole(edit->GetReplacedText(start, count, text), pattern)) Refuse(count, text);
}

void Colour(CGraphicEdit* edit, bool valid) {
  edit->SetBackgroundColor(static_cast<TColor>(valid ? kValidEditColor : kInvalidEditColor));
  edit->Invalidate();
}

}  // namespace

void FilterLetters(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kLettersPattern);
}

void FilterStreet(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kStreetPattern);
}

void FilterPhone(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kPhonePattern);
}

void FilterDigits(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kDigitsPattern);
}

void FilterSeconds(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kSecondsPattern);
}

void FilterFreeText(TObject* sender, int& start, int& count, UnicodeString& text, int&) {
  FilterByPattern(sender, start, count, text, kFreeTextPattern);
}

void FilterDateMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret) {
  FillMask(sender, start, count, text, caret, kDateMask, kMaskSeparator, kMaskInputPattern);
}

void FilterPostalCodeMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret) {
  FillMask(sender, start, count, text, caret, kPostalCodeMask, kMaskSeparator, kMaskInputPattern);
}

void FillMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret, const UnicodeString& mask,
              wchar_t separator, const UnicodeString& pattern) {
  if (start == -1) return;
  // The mask holds letters that the input pattern refuses, so this test has to come before that
  // one.
  if (text == mask) return;
  // The range check also guards the mask[at] reads below; in the date mask the places are 0 to 9.
  if (start < 0 || static_cast<size_t>(start) >= mask.size()) return Refuse(count, text);
  // An empty text matches the pattern, so deletions get through to the branch below.
  if (!MatchesWhole(text, pattern.c_str())) return Refuse(count, text);
  const auto at = static_cast<size_t>(start);
  if (count == 0) {
    count = static_cast<int>(text.size());
  } else if (text.empty()) {
    // One character goes and one comes, so the text keeps the mask's length: a deletion at 1 in
    // "12-mm-yyyy" gives "1d-mm-yyyy" with the caret at 1.
    count = 1;
    text = UnicodeString(1, mask[at]);
    caret = start;
  }
  auto* edit = dynamic_cast<CGraphicEdit*>(sender);
  if (!edit) return;
  const UnicodeString result = edit->GetReplacedText(start, count, text);
  // A "2" typed at 1 gives "12-mm-yyyy"; place 2 holds the separator, so the caret goes to 3. The
  // first test leaves out a placeholder just put back, whose caret must stay on it.
  if (text != UnicodeString(1, mask[at]) && at + 1 < result.size() && result[at + 1] == separator) caret = start + 2;
}

void PlaceCaretInDateMask(TObject* sender) {
  if (auto* edit = dynamic_cast<CGraphicEdit*>(sender)) PlaceCaretInMask(edit, kDateMask, kMaskSeparator);
}

void PlaceCaretInPostalCodeMask(TObject* sender) {
  if (auto* edit = dynamic_cast<CGraphicEdit*>(sender)) PlaceCaretInMask(edit, kPostalCodeMask, kMaskSeparator);
}

void PlaceCaretInMask(CGraphicEdit* edit, const UnicodeString& mask, wchar_t separator) {
  const UnicodeString text = edit->GetText();
  size_t caret = static_cast<size_t>(edit->CaretIndex());
  for (size_t i = 0; i < mask.size() && i < text.size(); ++i) {
    // A separator equals its mask in a filled text as well, so it does not count as unfilled.
    // "12-mm-yyyy" stops at 3; a text with no placeholder left keeps the caret where it was.
    if (text[i] == mask[i] && mask[i] != separator) {
      caret = i;
      break;
    }
  }
  if (caret < text.size() && text[caret] == separator) ++caret;
  edit->SetCaretIndex(static_cast<int>(caret));
}

void ValidateDate(TObject* sender) {
  auto* edit = dynamic_cast<CGraphicEdit*>(sender);
  if (!edit) return;
  const UnicodeString text = edit->GetText();
  bool valid = true;
  // An untouched mask means no date was given, which is allowed.
  if (text != kDateMask) {
    try {
      StrToDate(text);
    } catch (const EConvertError&) {
      valid = false;
    }
  }
  Colour(edit, valid);
}

void ValidatePostalCode(TObject* sender) {
  auto* edit = dynamic_cast<CGraphicEdit*>(sender);
  if (!edit) return;
  const UnicodeString text = edit->GetText();
  // An empty text is neither the mask nor a code, so it turns light red.
  Colour(edit, text == kPostalCodeMask || MatchesWhole(text, kPostalCodePattern));
}

}  // namespace shell
