// The shared test folders of SharedFixtures.h.
#include "tests/support/SharedFixtures.h"

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/RunCommand.h"
#include "tests/support/VideoClip.h"

namespace fs = std::filesystem;

namespace rivo::test {
namespace {

// Only exit status 0 counts as success; a command that could not be started or did not exit
// normally has status -1 and fails too.
bool DrawSkin(const fs::path& admin, const fs::path& folder) {
  return RunCommand(ShellQuote(admin) + " skin --no-sounds " + ShellQuote(folder)).status == 0;
}

// A video as the manager stores one: the clip encoded in place.
bool StoreEncodedClip(const fs::path& clip, int frames, bool withSound) {
  fs::create_directories(clip.parent_path());
  // The clip must be complete before the next step, which works on the file itself; when ffmpeg
  // fails, nothing is encoded.
  if (!MakeColourClip(clip, frames, withSound)) return false;
  CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(clip), L"", true);
  return true;
}

}  // namespace

fs::path SkinOnlyFolder(const fs::path& admin) {
  return CachedFolder("skin", admin, [&admin](const fs::path& folder) { return DrawSkin(admin, folder); });
}

fs::path CaptionWordMediaFolder(const fs::path& admin) {
  return CachedFolder("caption-word-media", admin, [&admin](const fs::path& folder) {
    // Each step returns false as soon as it fails, so the later ones never run on a half-made
    // folder.
    if (!DrawSkin(admin, folder)) return false;
    if (RunCommand(ShellQuote(admin) + " fonts " + ShellQuote(folder)).status != 0) return false;
    const fs::path photos = folder / "data" / "zd";
    fs::create_directories(photos);
    const fs::path plain = photos / "kot.jpg";
    if (RunCommand("convert -size 400x300 xc:skyblue -fill orange -draw 'circle 200,150 200,60' " +
                   ShellQuote(plain)).status != 0)
      return false;
    // Comes after `convert` has exited, since the picture has to be on disk in plain form before
    // it is encoded.
    StoreEncoded(plain);
    // Each folder gets a clip of its own, made and encoded separately; 25 frames last one second.
    for (const char* videos : {"mig", "sce"})
      if (!StoreEncodedClip(folder / "data" / videos / "kot.mpg", 25, false)) return false;
    return true;
  });
}

fs::path VideoPlayerClips() {
  // The clips come from this program's own code: made again when it changes.
  return CachedFolder("video-player-clips", fs::read_symlink("/proc/self/exe"), [](const fs::path& folder) {
    // The first clip is encoded and silent, while the second stays plain and has sound by
    // MakeColourClip's default. The second is not made when the first fails.
    return StoreEncodedClip(folder / "Kot.mpg", 25, false) && MakeColourClip(folder / "pies.mpg", 15);
  });
}

}  // namespace rivo::test
