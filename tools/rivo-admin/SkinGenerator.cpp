// The skin generator: the program's own pictures (the main window's and the
// panels' tables, the composed labels, the resource manager's, the state
// pictures, the backgrounds, the message box's background, the letter
// tiles, the start-up picture) and the drills' (DrillSkins.cpp), all drawn
// from the designs of SkinDesigns.cpp; the list of pictures is the skin
// stores' own tables, so the generator writes exactly the files they load.
// The feedback sounds (FeedbackSounds.cpp) come with it on request.
#include "tools/rivo-admin/SkinGenerator.h"

#include <set>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/KeyColor.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/SkinNames.h"
#include "tools/rivo-admin/Art.h"
#include "tools/rivo-admin/DrillSkins.h"
#include "tools/rivo-admin/FeedbackSounds.h"
#include "tools/rivo-admin/MediaWriter.h"
#include "tools/rivo-admin/SkinDesigns.h"

namespace fs = std::filesystem;

namespace admin {

namespace {

// The height of the start-up picture's dark band under the status line.
constexpr float kSplashStatusBand = 34;

}  // namespace

SkinReport GenerateSkin(const fs::path& root, bool withSounds) {
  MediaWriter out(root);
  std::set<UnicodeString> done;
  for (const auto& e : CAppBitmaps::MainSet()) {
    if (e.file.marker == SkinMarker::kSingle) {
      const UnicodeString name = SkinFileName(e.file, L"", L"", false);
      if (done.insert(name).second) out.Jpeg(name, *ScrollPiece(e.file.stem).Over(1.f));
      continue;
    }
    WritePicture(out, e.file, done);
  }
  for (const auto& e : CAppBitmaps::PluginSets()) WritePicture(out, e.file, done);
  WriteDrillSkins(out, done);
  for (const SkinFile& f : CAppBitmaps::ComposedLabelFiles()) WritePicture(out, f, done);
  for (const auto& e : CZarzadzanieZasobamiBitmaps::Set())
    if (e.file.marker != SkinMarker::kSingle) WritePicture(out, e.file, done);
  // The state pictures the main window asks for by number.
  for (const wchar_t* stem : {L"bSt_0", L"bSt_1", L"bSt_2", L"bSt_3", L"bSt_4", L"bSt_5"})
    WritePicture(out, {SkinFolder::kMain, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp}, done);
  for (const auto& full : {L"1024_", L"1280_", L"1600_"}) {
    int w = 0, h = 0;
    NominalScreenSize(full == std::wstring(L"1024_") ? 1 : full == std::wstring(L"1280_") ? 2 : 3, w, h);
    out.Bmp(SkinFileName(kBackgroundFile, L"", full, false), *Background(w, h));
  }
  {
    // A JPEG has no transparency: the corners outside the rounded box are
    // the skin's key colour, through which the box shows the page behind it.
    // The sized boxes stretch it around the centre (20, 70, 380, 270), so it
    // must hold that rectangle: 400 x 300.
    Art msg = Frame(400, 300, 18, kBlue, 1.f);
    const Rgb key{kSkinKeyRed / 255.f, kSkinKeyGreen / 255.f, kSkinKeyBlue / 255.f};
    out.Jpeg(SkinFileName(kMessageBackgroundFile, L"", L"", false), *msg.OnKey(key), 95);
  }
  for (int i = 0; i < kLetterCount; ++i) out.Bmp(LetterFileName(i), *LetterTile(kLetterNames[i]));
  {
    auto splash = Background(480, 320);
    Art title(480, 320);
    title.Text(L"Rivo", 240, 130, 72, true, kBlue, 1);
    title.Text(L"Ćwiczenia logopedyczne", 240, 210, 24, false, kInk, 1);
    // The start-up window writes its status line in white at the bottom
    // edge: a dark band there keeps it readable over the pale picture.
    title.RoundRect(0, 320 - kSplashStatusBand, 480, 320, 0, Mix(kInk, {0, 0, 0}, 0.2f), 1);
    title.Onto(*splash);
    out.Bmp(L"data\\main\\sproz.+bmp", *splash);
  }
  SkinReport report;
  report.sounds = withSounds ? WriteFeedbackSounds(out) : 0;
  report.pictures = out.count - report.sounds;
  return report;
}

}  // namespace admin
