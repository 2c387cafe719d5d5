// The Polish order of the main database's texts: the collation "POLISH"
// that every connection registers (ICU's Polish rules at their default
// strength, the hyphen and the apostrophe weighing nothing among the
// letters) and the same comparison for code that orders rows exactly as the
// engine would, so the two can never differ. Texts are UTF-8.
#pragma once

#include <string_view>

#include "platform/Api.h"

struct UCollator;

namespace platform {

// A new collator of the Polish order; null when ICU has none.
RIVO_API UCollator* OpenPolishCollator();
// Frees a collator of OpenPolishCollator (null is allowed).
RIVO_API void ClosePolishCollator(void* collator);
// Negative, 0 or positive as text `a` sorts before, with or after `b`: the
// engine's form of a collation. Invalid UTF-8, which never reaches the
// columns through the program, is compared with each ill-formed sequence
// read as U+FFFD (ICU's rule), so two texts that differ only there compare
// equal; the bytes decide only when the collator itself fails.
RIVO_API int ComparePolish(void* collator, int aLength, const void* a, int bLength, const void* b);

// One collator of the Polish order, open while it lives.
class RIVO_API PolishCollator {
 public:
  // Raises Exception when ICU has no Polish collator.
  PolishCollator();
  ~PolishCollator();
  PolishCollator(const PolishCollator&) = delete;
  PolishCollator& operator=(const PolishCollator&) = delete;

  int Compare(std::string_view a, std::string_view b) const;

 private:
  UCollator* collator_;
};

}  // namespace platform
