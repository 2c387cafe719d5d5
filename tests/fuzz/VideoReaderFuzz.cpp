// Video files: any bytes, plain or behind the media cipher's read
// transform, either open or raise EMCIDeviceError; a video that opens
// gives a frame of its own size after seeks and a few steps of playback.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/video/VideoDecoder.h"
#include "shared/db/FileCipher.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzVideoReader(const uint8_t* data, size_t size) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("rivo-fuzz-video-" + std::to_string(::getpid()) + ".mpg");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const platform::VideoReadTransform decode = [](int64_t offset, uint8_t* bytes, size_t count) {
    TransformBufferAt(L"klip", bytes, static_cast<int64_t>(count), offset);
  };
  for (const platform::VideoReadTransform& transform : {platform::VideoReadTransform{}, decode}) {
    platform::TVideoDecoder decoder;
    decoder.SetSoundEnabled(false);
    try {
      decoder.Open(file, transform);
    } catch (const EMCIDeviceError&) {
      if (decoder.IsOpen()) __builtin_trap();
      continue;
    }
    auto check = [&] {
      const TBitmap& frame = decoder.Frame();
      if (frame.Width() != decoder.Width() || frame.Height() != decoder.Height()) __builtin_trap();
    };
    check();
    decoder.SeekFrame(decoder.FrameCount() / 2);
    check();
    decoder.SeekFrame(0);
    decoder.Play(0);
    for (int64_t now = 0; now < 400 && decoder.Advance(now) != platform::TVideoDecoder::Step::Ended; now += 40) check();
    decoder.Close();
  }
  std::filesystem::remove(file);
  return 0;
}
