// The Polish order over ICU's collator.
#include "platform/PolishCollation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Exception.h"

namespace platform {

namespace {

// Builds the Polish order from ICU's rules: a build of the whole tailoring,
// milliseconds of work.
UCollator* BuildPolishCollator() {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* polish = ucol_open("pl", &status);
  if (U_FAILURE(status)) {
    ucol_close(polish);
    return nullptr;
  }
  // The hyphen and the apostrophe weigh nothing among the letters, so
  // "e-mail" and "d'Artagnan" stand among the words of their letters, as
  // the Polish locale sorts them; they count only after the letters and
  // their accents, so no two different texts compare equal through them.
  int32_t length = 0;
  const UChar* rules = ucol_getRules(polish, &length);
  std::u16string tailored(reinterpret_cast<const char16_t*>(rules), static_cast<size_t>(length));
  ucol_close(polish);
  tailored += u"&[last primary ignorable]<<'-'<<\\'";
  UParseError where;
  status = U_ZERO_ERROR;
  UCollator* collator =
      ucol_openRules(reinterpret_cast<const UChar*>(tailored.c_str()), static_cast<int32_t>(tailored.size()),
                     UCOL_DEFAULT, UCOL_DEFAULT, &where, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

}  // namespace

UCollator* OpenPolishCollator() {
  // Built once for the process (every connection and every load wants one)
  // and never changed: each caller gets a clone of its own, which shares
  // the built tables.
  static const UCollator* const prototype = BuildPolishCollator();
  if (!prototype) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_clone(prototype, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

void ClosePolishCollator(void* collator) {
  if (collator) ucol_close(static_cast<UCollator*>(collator));
}

int ComparePolish(void* collator, int aLength, const void* a, int bLength, const void* b) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a), aLength,
                                        static_cast<const char*>(b), bLength, &status);
  if (U_FAILURE(status)) {
    int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLength, bLength)));
    return c != 0 ? c : aLength - bLength;
  }
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

PolishCollator::PolishCollator() : collator_(OpenPolishCollator()) {
  if (!collator_) throw Exception(L"Nie można utworzyć polskiego porządku sortowania.");
}

PolishCollator::~PolishCollator() { ClosePolishCollator(collator_); }

int PolishCollator::Compare(std::string_view a, std::string_view b) const {
  return ComparePolish(collator_, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

}  // namespace platform
