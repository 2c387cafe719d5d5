// The Polish order over ICU's collator.
#include "platform/PolishCollation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"

namespace platform {

UCollator* OpenPolishCollator() {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("pl", &status);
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
