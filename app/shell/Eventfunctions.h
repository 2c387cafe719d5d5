// The input filters, caret placers and validators of the program's edits:
// the patient dialog's fields and the setup panels' numeric edits.
//
// A filter is bound as CGraphicEdit::OnFilterInput and sees every change
// (start, count, inserted text, caret after) before the edit makes it: it
// lets it pass by leaving the values alone and refuses it with count 0 and
// an empty text. The regular-expression filters accept a change only when
// the whole text it would produce matches; the mask filters turn an edit
// showing "dd-mm-yyyy" or "xx-xxx" into an overwrite field whose
// placeholders digits replace, deletions put back, and whose caret jumps
// over the "-". The validators colour an edit white or light red when it is
// left. Nothing here keeps state between calls.
#pragma once

#include "platform/Object.h"
#include "platform/Text.h"

class CGraphicEdit;

namespace shell {

// The masks of the birth date and the postal codes, and their separator.
inline constexpr wchar_t kDateMask[] = L"dd-mm-yyyy";
inline constexpr wchar_t kPostalCodeMask[] = L"xx-xxx";
inline constexpr wchar_t kMaskSeparator = L'-';
// What a mask filter lets in: digits and hyphens, matched on the inserted
// text only.
inline constexpr wchar_t kMaskInputPattern[] = L"^([0-9-])*$";

// The validators' colours (0x00BBGGRR): well formed, and light red.
inline constexpr int kValidEditColor = 0xFFFFFF;
inline constexpr int kInvalidEditColor = 0x8080FF;

// The regular-expression filters, with their patterns as stored.
inline constexpr wchar_t kLettersPattern[] = L"([ A-Za-ząĄęĘóÓśŚżŻźŹćĆłŁńŃ-])*";
inline constexpr wchar_t kStreetPattern[] = L"([ /0-9A-Za-ząĄęĘóÓśŚżŻźŹćĆłŁńŃ.-])*";
inline constexpr wchar_t kPhonePattern[] = L"([ 0-9()-])*";
inline constexpr wchar_t kDigitsPattern[] = L"([ 0-9])*";
inline constexpr wchar_t kFreeTextPattern[] = L"([ 0-9A-Za-ząĄęĘóÓśŚżŻźŹćĆłŁńŃ'\"\\.\\(\\)\\[\\]\\{\\}\\-\\n])*";
inline constexpr wchar_t kPostalCodePattern[] = L"([0-9]{2}[\\-][0-9]{3})";
// A number of seconds: empty, or digits without a leading zero.
inline constexpr wchar_t kSecondsPattern[] = L"([1-9][0-9]*)|(^$)";

// The filters, each with the signature of CGraphicEdit::TFilterInputEvent;
// the sender is the edit.
void FilterLetters(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterStreet(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterPhone(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterDigits(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterSeconds(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterFreeText(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterDateMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);
void FilterPostalCodeMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret);

// The mask filter: start -1 and the whole mask pass; a change at or past
// the mask's end and an inserted text that does not match `pattern` are
// refused; an insertion overwrites as many characters as it brings, a
// deletion puts the mask's character back and leaves the caret on it, and
// a digit typed in front of the separator sends the caret past it.
void FillMask(TObject* sender, int& start, int& count, UnicodeString& text, int& caret, const UnicodeString& mask,
              wchar_t separator, const UnicodeString& pattern);

// Bound as OnEnter of a masked edit: the caret goes to the first unfilled
// place, and past the separator when it stands on one.
void PlaceCaretInDateMask(TObject* sender);
void PlaceCaretInPostalCodeMask(TObject* sender);
void PlaceCaretInMask(CGraphicEdit* edit, const UnicodeString& mask, wchar_t separator);

// The unfilled mask or a real "dd-mm-yyyy" date is white, anything else
// light red; the edit is repainted.
void ValidateDate(TObject* sender);
// The unfilled mask or two digits, "-" and three digits is white, anything
// else light red; the edit is repainted. Bound as OnExit.
void ValidatePostalCode(TObject* sender);

}  // namespace shell
