// Repairs the header of a 24-bit bitmap file held in memory before it is
// read as a bitmap: some writers leave the image-size field wrong.
#pragma once

#include <cstddef>
#include <cstdint>

// When the bit count (offset 28) is 24, sets the image size (offset 34) to
// the padded row length × |height|. A buffer shorter than the two headers
// (54 bytes) and other bit counts are left unchanged; nothing is written
// outside the buffer, and a size that does not fit 32 bits is left alone.
void CorrectBitmapHeader(uint8_t* data, std::size_t size);
