// Small video clips made at test time with the ffmpeg command.
#include "tests/support/VideoClip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rivo::test {

namespace {

// One channel of ClipFrameColour for frame N, as ffmpeg's geq evaluates it
// per pixel; below row `detailFrom` noise of its own (`seed`) instead.
std::string Channel(int base, int step, int detailFrom, int seed) {
  const std::string flat = "mod(" + std::to_string(base) + "+N*" + std::to_string(step) + "\\,256)";
  if (detailFrom <= 0) return flat;
  return "if(lt(Y\\," + std::to_string(detailFrom) + ")\\," + flat + "\\,random(" + std::to_string(seed) + ")*255)";
}

// `width` x `height` pixels, flat above row `detailFrom` (0: all flat),
// `encoding` the video encoder's options.
bool MakeClip(const std::filesystem::path& file, int frames, bool withSound, const char* format, int width, int height,
              int detailFrom, const char* encoding) {
  std::string picture = "color=c=black:s=" + std::to_string(width) + "x" + std::to_string(height) +
                        ":r=25:d=" + std::to_string(frames / 25.0) + ",format=rgb24,geq=r='" +
                        Channel(40, 83, detailFrom, 1) + "':g='" + Channel(200, 47, detailFrom, 2) + "':b='" +
                        Channel(100, 131, detailFrom, 3) + "'";
  std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i \"" + picture + "\"";
  if (withSound)
    command += " -f lavfi -i \"sine=frequency=440:sample_rate=44100:duration=" + std::to_string(frames / 25.0) +
               "\" -c:a mp2 -b:a 128k";
  command += " -frames:v " + std::to_string(frames) + " -c:v mpeg1video " + encoding + " -pix_fmt yuv420p -f " +
             std::string(format) + " '" + file.string() + "'";
  int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command;
  return status == 0;
}

}  // namespace

bool MakeColourClip(const std::filesystem::path& file, int frames, bool withSound, const char* format) {
  return MakeClip(file, frames, withSound, format, 64, 48, 0, "-q:v 2 -g 5 -bf 2");
}

bool MakeLibraryClip(const std::filesystem::path& file, int frames) {
  return MakeClip(file, frames, true, "mpeg", 320, 240, 200, "-q:v 4 -g 12 -bf 0");
}

TColor ClipFrameColour(int index) {
  return RGB((40 + index * 83) % 256, (200 + index * 47) % 256, (100 + index * 131) % 256);
}

int ColourDistance(TColor a, TColor b) {
  int dr = std::abs(GetRValue(a) - GetRValue(b));
  int dg = std::abs(GetGValue(a) - GetGValue(b));
  int db = std::abs(GetBValue(a) - GetBValue(b));
  return std::max({dr, dg, db});
}

}  // namespace rivo::test
