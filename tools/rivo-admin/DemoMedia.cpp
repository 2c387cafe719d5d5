// The demo library's media generators.
#include "tools/rivo-admin/DemoMedia.h"

#include <fstream>
#include <set>
#include <thread>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/ColourGlyph.h"
#include "shared/model/MultimediaExtended.h"
#include "tools/rivo-admin/Art.h"
#include "tools/rivo-admin/MediaWriter.h"
#include "tools/rivo-admin/ProcessPool.h"
#include "tools/rivo-admin/WorkFolder.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

constexpr int kPictureWidth = 400, kPictureHeight = 300;
constexpr int kPhotoWidth = 640, kPhotoHeight = 480;
// 50 frames at 25 a second make a scene of 2 seconds. WriteSceneFrames and the ffmpeg arguments in
// Scene both use these values, so a change here reaches both.
constexpr int kSceneWidth = 320, kSceneHeight = 240, kSceneFrames = 50, kSceneRate = 25;
constexpr char kSoundRate[] = "22050";

std::string Utf8(const wchar_t* text) { return platform::WideToUtf8(text); }

// The emoji scaled to fit a box of `side` pixels, its foot at (cx, foot).
void DrawEmoji(Art& art, const TBitmap& emoji, float cx, float foot, float side) {
  // Scaling by the longer side keeps the proportions: a 120 by 100 bitmap with `side` 240 is
  // doubled to 240 by 200.
  const float scale = side / static_cast<float>(std::max(emoji.Width(), emoji.Height()));
  const float w = static_cast<float>(emoji.Width()) * scale, h = static_cast<float>(emoji.Height()) * scale;
  art.Picture(emoji, cx - w / 2, foot - h, w, h);
}

std::unique_ptr<TBitmap> Picture(const TBitmap& emoji) {
  Art art(kPictureWidth, kPictureHeight);
  DrawEmoji(art, emoji, kPictureWidth / 2.f, kPictureHeight - 30.f, 240);
  return art.Over(1.f);
}

// Sky and ground with a soft horizon, as a camera would see the scene.
Art Backdrop(const DemoGroup& group, int w, int h) {
  Art art(w, h);
  // At five eighths of the height, 300 of 480 for a photo and 150 of 240 for a scene. The emoji's
  // resting foot, at 0.86 or 0.9 of the height, falls below it and so stands on the ground.
  const int horizon = h * 5 / 8;
  art.Gradient(0, horizon, Mix(group.sky, kWhite, 0.35f), group.sky);
  art.Gradient(horizon, h, Mix(group.ground, kWhite, 0.15f), Mix(group.ground, Rgb{0, 0, 0}, 0.25f));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  art.Ellipse(fw * 0.82f, fh * 0.16f, fh * 0.09f, fh * 0.09f, Mix(kWhite, kOrange, 0.25f), 0.55f, fh * 0.05f);
  return art;
}

// Grain, a warm cast and a vignette make the drawing look photographed.
void Photograph(TBitmap& bitmap, unsigned seed) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The noise depends only on the seed, so the same word position gives the same grain on every
  // run.
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      // The top byte of the state, 0 to 255, is mapped to -7 to 7. One value serves all three
      // channels of a pixel, so the grain changes brightness and not hue.
      const float grain = static_cast<float>((state >> 24) & 0xFF) / 255.f * 14.f - 7.f;
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float dx = (fx - fw / 2.f) / fw, dy = (fy - fh / 2.f) / fh;
      // 1 in the middle, falling to about 0.725 in the corners, where dx and dy are both near a
      // half: 1 - 0.55 * 0.5.
      const float vignette = 1.f - 0.55f * (dx * dx + dy * dy);
      for (int k = 0; k < 3; ++k) {
        // Rows are B G R, so index 2 is red and gains 4 while index 0 is blue and loses 4. The sum
        // can leave the byte range, hence the clamp before the cast.
        const float v = row[x * 3 + k] * vignette + grain + (k == 2 ? 4.f : k == 0 ? -4.f : 0.f);  // warm cast
        row[x * 3 + k] = static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
      }
    }
  }
}

std::unique_ptr<TBitmap> Photo(const TBitmap& emoji, const DemoGroup& group, unsigned seed) {
  Art art = Backdrop(group, kPhotoWidth, kPhotoHeight);
  const float foot = kPhotoHeight * 0.86f;
  // The shadow is drawn before the emoji so that it lies beneath its foot.
  art.Ellipse(kPhotoWidth / 2.f, foot - 4, 150, 22, {0, 0, 0}, 0.35f, 18);
  DrawEmoji(art, emoji, kPhotoWidth / 2.f, foot, 330);
  auto bitmap = art.Over(0.f);
  Photograph(*bitmap, seed);
  return bitmap;
}

// The frames of a scene as raw B G R rows, one frame after another.
void WriteSceneFrames(const fs::path& file, const TBitmap& emoji, const DemoGroup& group, SceneMotion motion) {
  std::ofstream out(file, std::ios::binary);
  const Art backdrop = Backdrop(group, kSceneWidth, kSceneHeight);
  const float side = 96, ground = kSceneHeight * 0.9f;
  for (int i = 0; i < kSceneFrames; ++i) {
    // Runs from 0 to exactly 1, since the last index is 49 and the divisor is 49 too.
    const float t = static_cast<float>(i) / (kSceneFrames - 1);
    float cx = kSceneWidth / 2.f, foot = ground;
    // From -48 to 368, half a side beyond either edge of the 320 pixels, so the emoji enters and
    // leaves completely.
    if (motion == SceneMotion::kAcross) cx = -side / 2 + t * (kSceneWidth + side);
    // The foot goes from 336, with the top of the box at the lower edge of the frame, to about
    // -19, above the upper edge.
    if (motion == SceneMotion::kUp) foot = kSceneHeight + side - t * (kSceneHeight + side * 1.2f);
    // The absolute sine over three half turns gives three hops of up to 70 pixels, starting and
    // ending on the ground.
    if (motion == SceneMotion::kBounce) foot = ground - std::fabs(std::sin(t * 3.14159f * 3)) * 70;
    // The backdrop is drawn once and copied for each frame, so one frame's shadow and emoji do not
    // stay in the next.
    Art frame = backdrop;
    frame.Ellipse(cx, ground - 2, side * 0.4f, 8, {0, 0, 0}, 0.3f, 6);
    DrawEmoji(frame, emoji, cx, foot, side);
    auto bitmap = frame.Over(0.f);
    for (int y = 0; y < kSceneHeight; ++y)
      out.write(reinterpret_cast<const char*>(bitmap->ScanLine(y)), kSceneWidth * 3);
  }
  // The stream does not throw by itself; this check turns a failed write, such as on a full disk,
  // into an error before ffmpeg gets a truncated file.
  if (!out.flush()) throw EWriteError(L"Nie można zapisać klatek filmu " + platform::PathToWide(file) + L".");
}

ExternalCommand Narrator(const DemoWord& word, const fs::path& out) {
  return {{"espeak-ng", "-v", "pl", "-s", "130", "-w", out.string(), Utf8(word.napis)},
          "nagranie lektora \"" + Utf8(word.napis) + "\" (espeak-ng)"};
}

// The sound's effects follow "synth" as separate arguments, so the first of them is the length:
// "dzwonek" ends in synth 1.2 sine 1400 and so on. "-n" means there is no input file.
ExternalCommand Synthesised(const DemoSound& sound, const fs::path& out) {
  ExternalCommand c{{"sox", "-n", "-r", kSoundRate, "-b", "16", "-c", "1", out.string(), "synth"},
                    std::string("dźwięk \"") + sound.name + "\" (sox)"};
  for (const char* e : sound.effects) c.argv.emplace_back(e);
  return c;
}

ExternalCommand Scene(const DemoWord& word, const fs::path& frames, const fs::path& out) {
  // The noise track gets the length of the picture, 50 / 25 = 2 seconds.
  const std::string seconds = std::to_string(static_cast<double>(kSceneFrames) / kSceneRate);
  return {{"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "rawvideo", "-pixel_format", "bgr24",
           "-video_size", std::to_string(kSceneWidth) + "x" + std::to_string(kSceneHeight), "-framerate",
           std::to_string(kSceneRate), "-i", frames.string(), "-f", "lavfi", "-i",
           "anoisesrc=color=brown:amplitude=0.15:sample_rate=44100:duration=" + seconds, "-c:v", "mpeg1video", "-q:v",
           "4", "-g", "12", "-pix_fmt", "yuv420p", "-c:a", "mp2", "-b:a", "128k", "-shortest", "-f", "mpeg",
           out.string()},
          "film \"" + Utf8(word.napis) + "\" (ffmpeg)"};
}

UnicodeString Name(const std::string& stem, const wchar_t* extension) {
  return platform::Utf8ToWide(stem) + extension;
}

}  // namespace

// Works in three stages: queue the commands and write the scene frames, run the tools while the
// pictures are drawn, then pass the finished sounds and videos to the MediaWriter. `commands` must
// be complete before the second stage, as the tools thread reads it.
DemoFiles MakeDemoMedia(const fs::path& root, const std::vector<DemoEntry>& entries) {
  auto font = platform::ColourGlyphFont::Open(L"Noto Color Emoji");
  if (!font)
    throw Exception(L"Brak kolorowej czcionki emoji \"Noto Color Emoji\" (pakiet fonts-noto-color-emoji); "
                    L"uruchom scripts/install-deps.");
  std::vector<std::unique_ptr<TBitmap>> emoji;
  for (const DemoEntry& e : entries) {
    // All emoji are rendered before anything is written, so a missing character stops the run
    // early. The list keeps the order of `entries` and is read by the same index later.
    emoji.push_back(font->Render(e.word->emoji));
    if (!emoji.back())
      throw Exception(L"Czcionka emoji nie ma obrazka słowa \"" + UnicodeString(e.word->napis) + L"\".");
  }

  WorkFolder work;
  DemoFiles files;
  // Sized once, so the reference `f` taken in the loops stays valid and index i belongs to entry
  // i.
  files.words.resize(entries.size());
  std::vector<ExternalCommand> commands;
  struct Pending {
    fs::path made;
    UnicodeString systemName;
    bool video;
  };
  std::vector<Pending> pending;
  std::set<std::string> sounds;  // a synthesised sound is one file for every word that has it
  for (size_t i = 0; i < entries.size(); ++i) {
    const DemoWord& w = *entries[i].word;
    const std::string stem = Utf8(w.plain);
    DemoWordFiles& f = files.words[i];
    // A made file waits in the work folder until it is written under its
    // system name, the media folder of its type and its `uri`.
    auto add = [&](ExternalCommand command, const fs::path& made, MediaType type) {
      commands.push_back(std::move(command));
      // `f.at(type)` throws when the name is missing, so each caller sets `f[type]` before calling
      // add.
      pending.push_back({made, model::MediaFolderOfType(type) + f.at(type), type == kScene});
    };
    const fs::path narrator = work / ("lek-" + stem + ".wav");
    f[kNarrator] = Name(stem, L".+wav");
    add(Narrator(w, narrator), narrator, kNarrator);
    const std::pair<const char*, MediaType> kinds[] = {{w.onomatopoeia, kOnomatopoeia},
                                                       {w.surroundings, kSurroundings}};
    for (const auto& [name, type] : kinds) {
      const DemoSound* sound = FindDemoSound(name);
      if (!sound) continue;
      // The prefix keeps a sound used as both types apart, since each type has its own media
      // folder.
      const std::string made = (type == kOnomatopoeia ? "ono-" : "oto-") + std::string(sound->name);
      // Set before the duplicate check: "rower" reuses the "dzwonek" made for "telefon" but still
      // needs the file name for its own row.
      f[type] = Name(sound->name, L".+wav");
      if (!sounds.insert(made).second) continue;
      const fs::path file = work / (made + ".wav");
      add(Synthesised(*sound, file), file, type);
    }
    if (w.scene != SceneMotion::kNone) {
      const fs::path frames = work / (stem + ".bgr"), video = work / (stem + ".mpg");
      WriteSceneFrames(frames, *emoji[i], *entries[i].group, w.scene);
      f[kScene] = Name(stem, L".mpg");
      add(Scene(w, frames, video), video, kScene);
    }
  }

  // The tools run while the pictures are drawn; the pool waits only for its own children.
  std::vector<std::string> failed;
  // hardware_concurrency() may return 0 when the count is unknown; at least two tools run in any
  // case.
  const int parallel = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  // The thread writes `failed`, so it is read only after join().
  std::thread tools([&] { failed = RunAll(commands, parallel); });
  MediaWriter out(root);
  try {
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string stem = Utf8(entries[i].word->plain);
      DemoWordFiles& f = files.words[i];
      // Both types may use one name because the folder in front of it comes from the type.
      f[kPicture] = f[kPhoto] = Name(stem, L".+jpg");
      out.Jpeg(model::MediaFolderOfType(kPicture) + f[kPicture], *Picture(*emoji[i]), 90);
      out.Jpeg(model::MediaFolderOfType(kPhoto) + f[kPhoto],
               *Photo(*emoji[i], *entries[i].group, static_cast<unsigned>(i)), 85);
    }
  } catch (...) {
    // Destroying a std::thread that is still joinable ends the program, so the tools are waited
    // for before the exception goes on.
    tools.join();
    throw;
  }
  tools.join();
  if (!failed.empty()) {
    UnicodeString what;
    for (const std::string& f : failed) what += (what.empty() ? L"" : L", ") + platform::Utf8ToWide(f);
    throw Exception(L"Nie udało się przygotować: " + what +
                    L". Sprawdź, czy są zainstalowane espeak-ng, sox i ffmpeg (scripts/install-deps).");
  }
  // Reached only when no command failed, so every waiting file should have been made by its tool.
  for (const Pending& p : pending) {
    if (p.video) {
      out.Video(p.systemName, p.made);
    } else {
      TMemoryStream sound;
      sound.LoadFromFile(p.made);
      out.Encoded(p.systemName, std::move(sound.Bytes()));
    }
  }
  files.files = out.count;
  return files;
}

}  // namespace admin
