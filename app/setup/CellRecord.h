// The record a list cell or row carries in its data pointer, read back as
// its own class; null for none or another class.
#pragma once

#include "platform/Object.h"

namespace setup {

template <class Record>
Record* CellRecord(const void* data) {
  return data ? dynamic_cast<Record*>(static_cast<TObject*>(const_cast<void*>(data))) : nullptr;
}

}  // namespace setup
