// TVideoDecoder over the engine of the FFmpeg module, loaded at the first
// video the process opens (VideoEngine.h says why). Until then, and when the
// module cannot be loaded, the decoder is closed.
#include "platform/video/VideoDecoder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/Paths.h"
#include "platform/video/VideoEngine.h"

// Gives callers one decoder object whose calls are passed on to an engine that the first Open
// creates and later Opens reuse. Before that, queries answer with fixed defaults and commands do
// nothing, so callers need no check of their own. The module lookup is shared by all decoders in
// the process, while the engine and the sound setting belong to each decoder.
UnicodeString EMCIDeviceError::ClassName() const { return L"EMCIDeviceError"; }

namespace platform {

namespace {

// The module's maker, or why there is none. Loaded once, never unloaded
// (its engines live anywhere in the process, to its end).
struct EngineModule {
  MakeVideoEngineFunction make = nullptr;
  UnicodeString error;
};

// The static is initialised once, even with several threads, and a failure is kept too: later
// calls get the same error text without another load attempt.
const EngineModule& LoadedEngineModule() {
  static const EngineModule module = [] {
    EngineModule loaded;
    // The module lies beside this library.
    Dl_info self{};
    // Asking for the library that contains this very function gives its path, so the search does
    // not depend on the working directory.
    if (dladdr(reinterpret_cast<void*>(&LoadedEngineModule), &self) == 0 || self.dli_fname == nullptr) {
      loaded.error = L"nie można odnaleźć modułu dekodera video";
      return loaded;
    }
    const std::filesystem::path file = std::filesystem::path(self.dli_fname).parent_path() / RIVO_VIDEO_MODULE;
    // RTLD_NOW makes unresolved functions fail here instead of in the middle of playback;
    // RTLD_LOCAL keeps the module's symbols out of later lookups by other libraries.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) loaded.make = reinterpret_cast<MakeVideoEngineFunction>(dlsym(handle, kMakeVideoEngineName));
    // Covers both a failed dlopen and a missing export; dlerror describes whichever came last.
    if (!loaded.make) {
      const char* why = dlerror();
      loaded.error = L"nie można załadować modułu dekodera video " + PathToWide(file) +
                     (why ? L" (" + Utf8ToWide(why) + L")" : UnicodeString());
    }
    return loaded;
  }();
  return module;
}

// What a decoder without an engine shows.
const TBitmap& NoFrame() {
  // Never deleted, so references handed out stay valid even while the process shuts down.
  static const TBitmap* none = new TBitmap;
  return *none;
}

constexpr double kDefaultFrameRate = 25.0;

}  // namespace

struct TVideoDecoder::Impl {
  std::unique_ptr<VideoEngine> engine;
  // Held outside the engine so that a choice made before the first Open is not lost.
  bool soundEnabled = true;
};

TVideoDecoder::TVideoDecoder() : impl_(std::make_unique<Impl>()) {}
TVideoDecoder::~TVideoDecoder() = default;

void TVideoDecoder::Open(const std::filesystem::path& file, VideoReadTransform transform) {
  Close();
  if (!impl_->engine) {
    const EngineModule& module = LoadedEngineModule();
    if (!module.make)
      throw EMCIDeviceError(L"Nie można odtworzyć pliku video " + PathToWide(file) + L": " + module.error);
    impl_->engine.reset(module.make());
    // A new engine has sound on, so the remembered setting is applied before the file opens.
    impl_->engine->SetSoundEnabled(impl_->soundEnabled);
  }
  impl_->engine->Open(file, std::move(transform));
}

void TVideoDecoder::Close() {
  if (impl_->engine) impl_->engine->Close();
}
bool TVideoDecoder::IsOpen() const { return impl_->engine && impl_->engine->IsOpen(); }
int TVideoDecoder::Width() const { return Frame().Width(); }
int TVideoDecoder::Height() const { return Frame().Height(); }
double TVideoDecoder::FrameRate() const { return impl_->engine ? impl_->engine->FrameRate() : kDefaultFrameRate; }
int64_t TVideoDecoder::FrameCount() const { return impl_->engine ? impl_->engine->FrameCount() : 0; }
double TVideoDecoder::Duration() const { return impl_->engine ? impl_->engine->Duration() : 0.0; }
int64_t TVideoDecoder::FrameIndex() const { return impl_->engine ? impl_->engine->FrameIndex() : -1; }
const TBitmap& TVideoDecoder::Frame() const { return impl_->engine ? impl_->engine->Frame() : NoFrame(); }
bool TVideoDecoder::Playing() const { return impl_->engine && impl_->engine->Playing(); }

void TVideoDecoder::SetSoundEnabled(bool enabled) {
  impl_->soundEnabled = enabled;
  if (impl_->engine) impl_->engine->SetSoundEnabled(enabled);
}

// At 25 frames per second this gives 40 ms, at 30 it rounds 33.3 to 33; rates above 2000 would
// round to 0 and are raised to 1.
int64_t TVideoDecoder::FrameIntervalMs() const { return std::max<int64_t>(1, std::llround(1000.0 / FrameRate())); }

void TVideoDecoder::SeekFrame(int64_t index) {
  if (impl_->engine) impl_->engine->SeekFrame(index);
}

void TVideoDecoder::Play(int64_t nowMs) {
  if (impl_->engine) impl_->engine->Play(nowMs);
}

void TVideoDecoder::Pause() {
  if (impl_->engine) impl_->engine->Pause();
}

// Without an engine the answer is None, not Ended, so no end of playback is reported.
TVideoDecoder::Step TVideoDecoder::Advance(int64_t nowMs) {
  return impl_->engine ? impl_->engine->Advance(nowMs) : Step::None;
}

}  // namespace platform
