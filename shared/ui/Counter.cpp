/*
 * Keeps six tallies as named fields and reaches them by index through one private lookup, so that
 * clearing and masking can loop over them.
 */
#include "shared/ui/Counter.h"

CCounter::CCounter(int mask_, int c1, int c2, int c3, int c4, int c5, int c6)
    : counter1(c1), counter2(c2), counter3(c3), counter4(c4), counter5(c5), counter6(c6),
      mask(mask_) {}

int32_t* CCounter::Slot(int index) {
  int32_t* slots[6] = {&counter1, &counter2, &counter3, &counter4, &counter5, &counter6};
  // The index must be 0 to 5; it is not checked.
  return slots[index];
}

void CCounter::ClearDisabled() {
  for (int i = 0; i < 6; ++i)
    if (!InUse(i)) *Slot(i) = 0;
}

void CCounter::ClearAll() {
  for (int i = 0; i < 6; ++i) *Slot(i) = 0;
}

void CCounter::CountIn(bool shown) {
  if (shown) ++counter1;
  ++counter3;
}

void CCounter::CountOut(bool shown) {
  if (shown) --counter1;
  if (counter3 > 0) --counter3;
  if (counter1 <= 0) counter1 = 0;
}

std::unique_ptr<CCounter> CCounter::Clone() const {
  auto copy = std::make_unique<CCounter>(mask, counter1, counter2, counter3, counter4, counter5,
                                         counter6);
  // The constructor takes all six values, so unused ones are zeroed on the copy.
  copy->ClearDisabled();
  return copy;
}
