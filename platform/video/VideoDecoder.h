// Stands in for the decoding half of the class library's TMediaPlayer (MCI
// digital video): what the video player component draws and plays from.
// Supports: any file FFmpeg reads that has a video stream; reading through a
// caller's byte transform by file offset (so an encoded video is decrypted as
// it is read, never rewritten on disk); the picture of the current frame as a
// pf32bit TBitmap (B, G, R, A; A is 255) at the video's own size; the length
// in frames and in seconds; seeking to a frame; playback paced from outside:
// the caller's clock (the main loop's timers) says what time it is and the
// frames due by then are decoded, on the calling thread; the first sound
// track converted to the audio device's format and sent to its video stream
// while playing. Leaves out: a window of its own (the player draws Frame()),
// playback speed, several sound tracks, subtitles, audio-only files.
//
// FFmpeg is loaded with the first file opened (VideoEngine.h); until then
// the decoder is closed. Frames are counted from 0 here; the player's frame
// numbers (1 … length) are its own business. One decoder plays at a time
// through the audio device's one video stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Api.h"
#include "platform/Exception.h"
#include "platform/graphics/Bitmap.h"

// The media player's device error: a file that cannot be opened or decoded.
class RIVO_API EMCIDeviceError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

namespace platform {

// Turns `size` bytes read from the file at `fileOffset` into the bytes the
// decoder sees, in place. Called for every read, in any order (seeks).
using VideoReadTransform = std::function<void(int64_t fileOffset, uint8_t* data, size_t size)>;

class RIVO_API TVideoDecoder {
 public:
  // What one Advance did.
  enum class Step { None, NewFrame, Ended };

  TVideoDecoder();
  virtual ~TVideoDecoder();
  TVideoDecoder(const TVideoDecoder&) = delete;
  TVideoDecoder& operator=(const TVideoDecoder&) = delete;

  // Opens the file for reading only and decodes frame 0 into Frame(). A
  // decoder that is open is closed first. Raises EMCIDeviceError (with the
  // file name) when the file cannot be opened, has no video stream, or its
  // first frame cannot be decoded; the decoder is closed then.
  void Open(const std::filesystem::path& file, VideoReadTransform transform = {});
  // Stops, drops the sound still queued, releases the file. Safe when closed.
  void Close();
  bool IsOpen() const;

  int Width() const;
  int Height() const;
  double FrameRate() const;
  // The length in frames (at least 1 when open) and in seconds.
  int64_t FrameCount() const;
  double Duration() const;
  // The index of the frame in Frame(); -1 when closed.
  int64_t FrameIndex() const;
  // The current frame, pf32bit; empty when closed.
  const TBitmap& Frame() const;

  // Shows frame `index` (clamped to 0 … FrameCount()-1). Playback pauses and
  // the queued sound is dropped.
  void SeekFrame(int64_t index);

  // Starts playing from the current frame at the caller's time `nowMs`
  // (milliseconds of any steady clock; Advance must use the same one). From
  // the last frame it does nothing: the caller seeks back first.
  void Play(int64_t nowMs);
  // Stops where it is; the queued sound is dropped.
  void Pause();
  bool Playing() const;
  // Decodes every frame due by `nowMs` and keeps the latest in Frame().
  // Ended when the video ran out: playback has stopped on the last frame.
  Step Advance(int64_t nowMs);
  // Milliseconds from the current frame to the next one at normal speed:
  // when the caller's timer should call Advance again.
  int64_t FrameIntervalMs() const;

  // Whether the sound track goes to the audio device while playing (default
  // true; tests of the picture alone switch it off).
  void SetSoundEnabled(bool enabled);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
