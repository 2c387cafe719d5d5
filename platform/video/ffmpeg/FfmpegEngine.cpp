// FFmpeg behind the video decoder, in a module of its own that the platform
// loads at the first video (platform/video/VideoEngine.h): a custom reader
// over the file (with the caller's transform), one video decoder, one sound
// decoder and the conversions to B, G, R, A pixels and to the audio device's
// samples.
#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/audio/AudioDevice.h"
#include "platform/video/VideoEngine.h"

namespace platform {
namespace {

constexpr int kReadBufferSize = 64 * 1024;
// Files up to this size are read through once at opening to count their
// frames (demuxing only: a few milliseconds for a short clip).
constexpr int64_t kCountFramesUpTo = 32 * 1024 * 1024;

// The file as FFmpeg reads it: positioned reads, then the caller's transform.
struct FileReader {
  int fd = -1;
  int64_t size = 0;
  int64_t pos = 0;
  VideoReadTransform transform;

  static int Read(void* opaque, uint8_t* buffer, int wanted) {
    auto* self = static_cast<FileReader*>(opaque);
    ssize_t got;
    do {
      got = ::pread(self->fd, buffer, static_cast<size_t>(wanted), self->pos);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return AVERROR(EIO);
    if (got == 0) return AVERROR_EOF;
    if (self->transform) self->transform(self->pos, buffer, static_cast<size_t>(got));
    self->pos += got;
    return static_cast<int>(got);
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<FileReader*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return self->size;
    int64_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? self->pos + offset
                                                  : whence == SEEK_END ? self->size + offset : -1;
    if (target < 0) return AVERROR(EINVAL);
    self->pos = target;
    return target;
  }
};

UnicodeString AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return Utf8ToWide(text);
}

struct Decoding {
  FileReader reader;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  int videoIndex = -1;
  int soundIndex = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;  // the video frame decoded but not yet due
  bool hasDecoded = false;
  AVFrame* candidate = nullptr;  // the frame about to be shown
  AVFrame* soundFrame = nullptr;
  bool demuxEnded = false;
  bool videoFlushed = false;
  bool videoEnded = false;
  // A seek by time stamp lands inside the sound: its first packet is the
  // tail of a frame whose header went before, which the decoder would only
  // complain about.
  bool soundCut = false;

  double frameRate = 25.0;
  double timeBase = 0.0;  // seconds per stream tick
  int64_t startPts = 0;
  int64_t frameCount = 0;
  double duration = 0.0;

  TBitmap picture;
  int64_t frameIndex = -1;

  bool playing = false;
  int64_t playStartMs = 0;
  double playStartTime = 0.0;
  bool soundEnabled = true;

  ~Decoding() { Release(); }

  void Release() {
    if (soundIndex >= 0 && soundEnabled) ClearVideoAudio();
    playing = false;
    av_frame_free(&decoded);
    av_frame_free(&soundFrame);
    av_frame_free(&candidate);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    scaler = nullptr;
    swr_free(&resampler);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    avformat_close_input(&format);  // a custom reader is left to us
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
    if (reader.fd >= 0) ::close(reader.fd);
    reader = FileReader{};
    videoIndex = soundIndex = -1;
    hasDecoded = demuxEnded = videoFlushed = videoEnded = false;
    frameIndex = -1;
    frameCount = 0;
    duration = 0.0;
    picture.SetSize(0, 0);
  }

  static AVCodecContext* OpenCodec(AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
      avcodec_free_context(&context);
      return nullptr;
    }
    context->pkt_timebase = stream->time_base;
    return context;
  }

  double FrameTime(const AVFrame* frame) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame->pts;
    if (pts == AV_NOPTS_VALUE) return frameIndex < 0 ? 0.0 : static_cast<double>(frameIndex + 1) / frameRate;
    return static_cast<double>(pts - startPts) * timeBase;
  }

  int64_t IndexOf(double time) const {
    return std::clamp<int64_t>(std::llround(time * frameRate), 0, std::max<int64_t>(frameCount - 1, 0));
  }

  void SendSound(AVPacket* p) {
    if (!sound) return;
    if (avcodec_send_packet(sound, p) < 0) return;
    while (avcodec_receive_frame(sound, soundFrame) == 0) {
      if (playing && soundEnabled) QueueSoundFrame();
      av_frame_unref(soundFrame);
    }
  }

  void QueueSoundFrame() {
    if (!resampler) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kAudioSampleRate, &soundFrame->ch_layout,
                              static_cast<AVSampleFormat>(soundFrame->format), soundFrame->sample_rate, 0,
                              nullptr) < 0 ||
          swr_init(resampler) < 0) {
        swr_free(&resampler);
        return;
      }
    }
    int capacity = swr_get_out_samples(resampler, soundFrame->nb_samples);
    if (capacity <= 0) return;
    std::vector<int16_t> samples(static_cast<size_t>(capacity) * kAudioChannels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
    int got = swr_convert(resampler, out, capacity, const_cast<const uint8_t**>(soundFrame->extended_data),
                          soundFrame->nb_samples);
    if (got > 0) QueueVideoAudio(samples.data(), static_cast<size_t>(got));
  }

  // The next video frame into `decoded`; false when the video has run out.
  bool DecodeNext() {
    while (true) {
      int r = avcodec_receive_frame(video, decoded);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN)) {
        videoEnded = true;
        return false;
      }
      if (demuxEnded) {
        if (videoFlushed) {
          videoEnded = true;
          return false;
        }
        avcodec_send_packet(video, nullptr);
        videoFlushed = true;
        continue;
      }
      if (av_read_frame(format, packet) < 0) {
        demuxEnded = true;
        SendSound(nullptr);
        continue;
      }
      if (packet->stream_index == videoIndex)
        avcodec_send_packet(video, packet);  // a damaged packet is skipped, as players do
      else if (packet->stream_index == soundIndex && !std::exchange(soundCut, false))
        SendSound(packet);
      av_packet_unref(packet);
    }
  }

  bool Show(AVFrame* frame) {
    int w = frame->width, h = frame->height;
    if (w <= 0 || h <= 0) return false;
    scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_BGRA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    if (picture.Width() != w || picture.Height() != h || picture.PixelFormat() != pf32bit) {
      picture.SetSize(0, 0);
      picture.SetPixelFormat(pf32bit);
      picture.SetSize(w, h);
    }
    const platform::PixelView pixels = picture.Pixels32();
    uint8_t* dst[4] = {pixels.data, nullptr, nullptr, nullptr};
    int dstStride[4] = {pixels.stride, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, dstStride);
    frameIndex = IndexOf(FrameTime(frame));
    return true;
  }

  // Shows the latest frame at or before `index`; a later frame decoded on
  // the way stays pending for the next call. With `mustShow` the first frame
  // after `index` is shown when none comes before it (an imprecise seek).
  // Only the frame shown is converted, so skipping frames stays cheap.
  bool ShowUpTo(int64_t index, bool mustShow) {
    bool haveCandidate = false;
    while (true) {
      if (!hasDecoded) {
        if (!DecodeNext()) break;
        hasDecoded = true;
      }
      int64_t at = IndexOf(FrameTime(decoded));
      if (at > index && (haveCandidate || !mustShow)) break;
      av_frame_unref(candidate);
      av_frame_move_ref(candidate, decoded);
      hasDecoded = false;
      haveCandidate = true;
      if (at >= index) break;
    }
    bool shown = haveCandidate && Show(candidate);
    av_frame_unref(candidate);
    return shown;
  }

  // The length in frames and seconds. A container that records its frame
  // count is believed. Otherwise a file small enough to read through at once
  // is counted packet by packet: program streams carry a time stamp only
  // every few frames, so their estimated duration is far off for the short
  // clips of the library (ten frames "last" one frame). A larger file keeps
  // the estimate, from the stream's own duration (in its time base) or the
  // whole file's (in microseconds).
  void MeasureLength() {
    const AVStream* vs = format->streams[videoIndex];
    if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
      duration = static_cast<double>(vs->duration) * timeBase;
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
      duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    if (vs->nb_frames > 0) {
      frameCount = vs->nb_frames;
    } else if (int64_t counted = reader.size <= kCountFramesUpTo ? CountVideoPackets() : 0; counted > 0) {
      frameCount = counted;
      duration = static_cast<double>(counted) / frameRate;
    } else {
      frameCount = std::llround(duration * frameRate);
    }
    frameCount = std::max<int64_t>(frameCount, 1);
    if (duration <= 0.0) duration = static_cast<double>(frameCount) / frameRate;
  }

  // Reads the whole file without decoding and counts the packets of the
  // video stream (one per frame once parsed), then goes back to the start.
  int64_t CountVideoPackets() {
    int64_t count = 0;
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == videoIndex) ++count;
      av_packet_unref(packet);
    }
    Rewind(0.0);
    return count;
  }

  // Goes back to the stream position of `seconds` (from the video's start);
  // nothing is decoded yet. The start itself is the first byte of the data
  // where the container can be read from any byte: a program stream seeks
  // by its time stamps, which lands past the first frames (a whole group of
  // pictures in the library's videos) and mid-way into a sound frame. A
  // container that cannot (its index gives exact places) seeks by time.
  void Rewind(double seconds) {
    const bool fromStart = seconds <= 0.0 && av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
    soundCut = !fromStart;
    if (!fromStart) {
      int64_t target = startPts + static_cast<int64_t>(std::floor(std::max(seconds, 0.0) / timeBase));
      if (av_seek_frame(format, videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format, videoIndex, 0, AVSEEK_FLAG_BYTE);
    }
    avcodec_flush_buffers(video);
    if (sound) avcodec_flush_buffers(sound);
    if (resampler) swr_init(resampler);
    av_frame_unref(decoded);
    hasDecoded = demuxEnded = videoFlushed = videoEnded = false;
  }

  // Goes back far enough that frame `index` comes decoded on the way. A
  // program stream seeks by its sparse time stamps, so the first picture
  // after a seek may lie past the frame wanted: then the seek starts a
  // second earlier, and twice as far each time, down to the start.
  void RewindTo(int64_t index) {
    for (double lead = 0.0;; lead = lead == 0.0 ? 1.0 : 2.0 * lead) {
      const double seconds = static_cast<double>(index) / frameRate - lead;
      Rewind(std::max(seconds, 0.0));
      if (seconds <= 0.0) return;
      if (!DecodeNext()) continue;
      hasDecoded = true;
      if (IndexOf(FrameTime(decoded)) <= index) return;
    }
  }
};

class FfmpegEngine final : public VideoEngine {
 public:
  void Open(const std::filesystem::path& file, VideoReadTransform transform) override;
  void Close() override { d_.Release(); }
  bool IsOpen() const override { return d_.format != nullptr; }
  double FrameRate() const override { return d_.frameRate; }
  int64_t FrameCount() const override { return d_.frameCount; }
  double Duration() const override { return d_.duration; }
  int64_t FrameIndex() const override { return d_.frameIndex; }
  const TBitmap& Frame() const override { return d_.picture; }
  void SeekFrame(int64_t index) override;
  void Play(int64_t nowMs) override;
  void Pause() override;
  bool Playing() const override { return d_.playing; }
  TVideoDecoder::Step Advance(int64_t nowMs) override;
  void SetSoundEnabled(bool enabled) override { d_.soundEnabled = enabled; }

 private:
  Decoding d_;
};

void FfmpegEngine::Open(const std::filesystem::path& file, VideoReadTransform transform) {
  Close();
  Decoding& d = d_;
  auto fail = [&](const UnicodeString& why) {
    d.Release();
    throw EMCIDeviceError(L"Nie można odtworzyć pliku video " + PathToWide(file) + L": " + why);
  };
  d.reader.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (d.reader.fd < 0) fail(L"brak dostępu do pliku");
  d.reader.size = ::lseek(d.reader.fd, 0, SEEK_END);
  d.reader.transform = std::move(transform);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBufferSize));
  if (buffer) d.io = avio_alloc_context(buffer, kReadBufferSize, 0, &d.reader, &FileReader::Read, nullptr, &FileReader::Seek);
  if (!d.io) {
    av_free(buffer);
    fail(L"brak pamięci");
  }
  d.format = avformat_alloc_context();
  if (!d.format) fail(L"brak pamięci");
  d.format->pb = d.io;
  d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  std::string url = file.string();
  if (int r = avformat_open_input(&d.format, url.c_str(), nullptr, nullptr); r < 0) {
    d.format = nullptr;  // freed by the failed open
    fail(AvErrorText(r));
  }
  if (int r = avformat_find_stream_info(d.format, nullptr); r < 0) fail(AvErrorText(r));
  d.videoIndex = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (d.videoIndex < 0) fail(L"brak obrazu");
  AVStream* vs = d.format->streams[d.videoIndex];
  d.video = Decoding::OpenCodec(vs);
  if (!d.video) fail(L"nieznany format obrazu");
  d.soundIndex = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, d.videoIndex, nullptr, 0);
  if (d.soundIndex >= 0) {
    d.sound = Decoding::OpenCodec(d.format->streams[d.soundIndex]);
    if (!d.sound) d.soundIndex = -1;  // the picture plays without its sound
  }
  d.packet = av_packet_alloc();
  d.decoded = av_frame_alloc();
  d.soundFrame = av_frame_alloc();
  d.candidate = av_frame_alloc();
  if (!d.packet || !d.decoded || !d.soundFrame || !d.candidate) fail(L"brak pamięci");

  AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) d.frameRate = av_q2d(rate);
  d.timeBase = av_q2d(vs->time_base);
  d.startPts = vs->start_time != AV_NOPTS_VALUE ? vs->start_time : 0;
  d.MeasureLength();

  if (!d.ShowUpTo(0, true)) fail(L"nie można odczytać obrazu");
}

void FfmpegEngine::SeekFrame(int64_t index) {
  Decoding& d = d_;
  if (!IsOpen()) return;
  Pause();
  index = std::clamp<int64_t>(index, 0, d.frameCount - 1);
  if (index == d.frameIndex) return;
  // Forward within reach: decode on; otherwise go back to a key frame first.
  if (index < d.frameIndex || index > d.frameIndex + 2 * std::llround(d.frameRate) || d.videoEnded) d.RewindTo(index);
  d.ShowUpTo(index, true);
}

void FfmpegEngine::Play(int64_t nowMs) {
  Decoding& d = d_;
  if (!IsOpen() || d.playing || d.videoEnded || d.frameIndex >= d.frameCount - 1) return;
  d.playing = true;
  d.playStartMs = nowMs;
  d.playStartTime = static_cast<double>(d.frameIndex) / d.frameRate;
}

void FfmpegEngine::Pause() {
  Decoding& d = d_;
  if (!d.playing) return;
  d.playing = false;
  if (d.soundIndex >= 0 && d.soundEnabled) ClearVideoAudio();
}

TVideoDecoder::Step FfmpegEngine::Advance(int64_t nowMs) {
  Decoding& d = d_;
  if (!d.playing) return TVideoDecoder::Step::None;
  double due = d.playStartTime + static_cast<double>(nowMs - d.playStartMs) / 1000.0;
  int64_t dueIndex = static_cast<int64_t>(std::floor(due * d.frameRate + 1e-6));
  int64_t before = d.frameIndex;
  if (dueIndex > d.frameIndex) d.ShowUpTo(std::min(dueIndex, d.frameCount - 1), false);
  bool ranOut = d.videoEnded && !d.hasDecoded;
  if (ranOut || d.frameIndex >= d.frameCount - 1) {
    // The sound already queued plays on; the picture stops on its last frame.
    d.playing = false;
    return TVideoDecoder::Step::Ended;
  }
  return d.frameIndex != before ? TVideoDecoder::Step::NewFrame : TVideoDecoder::Step::None;
}

}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::VideoEngine* rivoMakeVideoEngine() {
  return new platform::FfmpegEngine;
}
