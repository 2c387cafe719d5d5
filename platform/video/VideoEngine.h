// The decoder behind TVideoDecoder, as the FFmpeg module (platform/video/
// ffmpeg) makes it. The platform loads that module at the first video a
// process opens (VideoDecoder.cpp), so a process that shows no video never
// maps FFmpeg and the hundred and more libraries it brings with it: at
// start-up they cost tens of megabytes and a tenth of a second or more.
// The operations are TVideoDecoder's, with its meanings.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/video/VideoDecoder.h"

namespace platform {

class VideoEngine {
 public:
  virtual ~VideoEngine() = default;
  virtual void Open(const std::filesystem::path& file, VideoReadTransform transform) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual double FrameRate() const = 0;
  virtual int64_t FrameCount() const = 0;
  virtual double Duration() const = 0;
  virtual int64_t FrameIndex() const = 0;
  virtual const TBitmap& Frame() const = 0;
  virtual void SeekFrame(int64_t index) = 0;
  virtual void Play(int64_t nowMs) = 0;
  virtual void Pause() = 0;
  virtual bool Playing() const = 0;
  virtual TVideoDecoder::Step Advance(int64_t nowMs) = 0;
  virtual void SetSoundEnabled(bool enabled) = 0;
};

// The module's one export: a new engine, closed, sound on.
using MakeVideoEngineFunction = VideoEngine* (*)();
inline constexpr char kMakeVideoEngineName[] = "rivoMakeVideoEngine";

}  // namespace platform
