// Writes a bitmap as a PNG file so a test run can keep pictures for review.
// Uncompressed (stored deflate blocks): the files are small test renders and
// the writer needs no compression library.
#pragma once

#include <filesystem>

class TBitmap;

namespace platform {
struct PixelView;
}

namespace rivo::test {

// Any pixel format; written as 8-bit RGB. Folders are created.
void SavePng(const TBitmap& bitmap, const std::filesystem::path& file);
// What a window shows (its Surface()).
void SavePng(const platform::PixelView& view, const std::filesystem::path& file);

// The folder of the build tree that keeps review pictures: <build>/review.
std::filesystem::path ReviewFolder();

}  // namespace rivo::test
