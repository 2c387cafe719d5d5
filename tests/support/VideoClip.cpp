// Small video clips made at test time with the ffmpeg command.
#include "tests/support/VideoClip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rivo::test {

bool MakeColourClip(const std::filesystem::path& file, int frames, bool withSound, const char* format) {
  // The same formulas as ClipFrameColour, evaluated by ffmpeg per frame N.
  std::string picture = "color=c=black:s=64x48:r=25:d=" + std::to_string(frames / 25.0) +
                        ",format=rgb24,geq=r='mod(40+N*83\\,256)':g='mod(200+N*47\\,256)':b='mod(100+N*131\\,256)'";
  std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i \"" + picture + "\"";
  if (withSound)
    command += " -f lavfi -i \"sine=frequency=440:sample_rate=44100:duration=" + std::to_string(frames / 25.0) +
               "\" -c:a mp2 -b:a 128k";
  command += " -frames:v " + std::to_string(frames) + " -c:v mpeg1video -q:v 2 -g 5 -bf 2 -pix_fmt yuv420p -f " +
             std::string(format) + " '" + file.string() + "'";
  int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command;
  return status == 0;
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
