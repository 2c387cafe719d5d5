// CCounter: up to six integer tallies with a mask telling which are in use.
// The selection bookkeeping keeps its tallies of checked material in these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"

class CCounter : public TObject {
 public:
  // Bits 0..5 of the mask mark counters 1..6 as in use.
  CCounter(int mask, int counter1, int counter2, int counter3, int counter4, int counter5,
           int counter6);

  // Every counter whose mask bit is clear becomes 0.
  virtual void ClearDisabled();
  virtual void ClearAll();
  // Same mask; the counters in use are copied, the others are 0. Owner and
  // texts are not copied. The caller owns the copy.
  virtual std::unique_ptr<CCounter> Clone() const;

  bool InUse(int index) const { return index >= 0 && index < 6 && (mask & (1 << index)) != 0; }

  // The selection tallies: counter3 counts the checked records, counter1
  // those of them shown in a list (`shown`). Neither goes below 0 when a
  // record is counted out.
  void CountIn(bool shown);
  void CountOut(bool shown);

  void* owner = nullptr;  // the record the tallies belong to; borrowed
  int32_t counter1 = 0;
  int32_t counter2 = 0;
  int32_t counter3 = 0;
  int32_t counter4 = 0;
  int32_t counter5 = 0;
  int32_t counter6 = 0;
  std::wstring text1;
  std::wstring text2;
  std::wstring text3;
  int32_t mask = 0;

 private:
  int32_t* Slot(int index);
};
