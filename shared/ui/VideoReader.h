// How a video player reads a library video: an encoded file (marker byte
// 0x10) is decrypted as FFmpeg reads it, at whatever position it reads, so
// the file on disk is never rewritten, renamed or decoded in place and a
// killed program leaves it exactly as it was. A plain file (marker 0x00) is
// read as it is.
#pragma once

#include <filesystem>

#include "platform/video/VideoDecoder.h"

// The transform for reading `file`: null for a plain video, the decryption
// of the marker byte and of the encoded run for an encoded one. A first byte
// that is neither marker raises the cipher's own Exception.
platform::VideoReadTransform MakeVideoReadTransform(const std::filesystem::path& file);

// Opens `file` in the decoder through that transform.
void OpenVideoForPlaying(platform::TVideoDecoder& decoder, const std::filesystem::path& file);
