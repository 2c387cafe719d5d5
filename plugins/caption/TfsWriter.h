// Writes the bitmap-font formats of TfsFormat.h: font records of loaded
// fonts and set files of such records. Used by the tool that makes the
// installations' font files and by the tests; the system itself only reads.
#pragma once

#include <utility>
#include <vector>

#include "platform/Text.h"
#include "plugins/caption/ByteBitmap.h"
#include "plugins/caption/TfsFormat.h"
#include "plugins/caption/TransFont.h"

namespace tfs {

// The packed form of coverage bytes: 255 becomes 127, any other c
// min(c >> 1, 126); runs of 3 or more equal values become run items.
Bytes Pack(const uint8_t* pixels, size_t count);
// One glyph bitmap record, packed when that is smaller than raw.
void PutBitmap(Bytes& out, const CTByteBitmap& bitmap);
// One font record. Raises EWriteError for a value the format cannot hold.
Bytes FontRecord(const CTransFont& font);
// A set file of font records in the given order, each with its name.
Bytes FontSet(const std::vector<std::pair<AnsiString, Bytes>>& fonts);

}  // namespace tfs
