// The media-file cipher: a keystream seeded by one MD5 compression of the key
// text and stepped by four constants of our own. Applying it twice with the
// same key restores the data, so encoding and decoding are one operation.
// Every deliverable links this one definition; the file format depends on it
// bit for bit, and the known-answer tests freeze it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Text.h"

// The amounts by which the four cipher state words advance after each
// 16-byte block (modulo 2^32). Changing any of them makes every encoded
// media file unreadable.
inline constexpr std::array<uint32_t, 4> kCipherStepConstants = {0x9E3779B9u, 0x85EBCA6Bu, 0xC2B2AE35u,
                                                                 0x27D4EB2Fu};

// The stripes of an encoded sound: the head, then one stripe of every
// (gap + stripe) bytes.
inline constexpr int64_t kSoundHeadLength = 20480;
inline constexpr int64_t kSoundGapLength = 21504;
inline constexpr int64_t kSoundStripeLength = 4096;

// The MD5 compression function (RFC 1321) on one 64-byte block, added into
// `state`.
void MD5Transform(uint32_t state[4], const uint8_t block[64]);

// Transforms the first `length` bytes of `buffer` in place; nothing when the
// length is 0 or less.
void TransformBuffer(const UnicodeString& keyText, uint8_t* buffer, int64_t length);
// Transforms `length` bytes that stand `offset` bytes after the start of one
// run of the cipher, as TransformBuffer over the whole run does to them: the
// keystream byte of a position depends on the position alone. A reader can
// so decode any part of an encoded video without what comes before it.
void TransformBufferAt(const UnicodeString& keyText, uint8_t* buffer, int64_t length, int64_t offset);

// Transforms the head and then each stripe of `stripeLength` bytes that
// starts at head + gap + k * (stripe + gap), as far as the buffer reaches;
// the keystream restarts at the head and at every stripe. Without a positive
// stripe length or with a negative gap only the head is transformed.
void TransformBufferStriped(const UnicodeString& keyText, uint8_t* buffer, int64_t length, int64_t headLength,
                            int64_t gapLength, int64_t stripeLength);
