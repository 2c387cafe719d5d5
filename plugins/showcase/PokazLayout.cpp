// The screen of one show entry: the caption, up to six pictures and videos
// in a grid of 4:3 cells, the sound buttons in the free cell or in a row,
// the letter picture under them, all centred in the show area; and the
// video buttons.
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "plugins/common/DrillSound.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"

namespace {

// Drops the fraction, so a margin of 10 at scale 1.28 becomes 12, not 13.
int Cut(double value) { return static_cast<int>(value); }

// Tried in this order by LoadEntry until the caption fits; the first one also gives ArrangeEntry
// the height it reserves.
constexpr const wchar_t* kCaptionStyles[] = {L"pokaz.label.napis", L"pokaz.label.napis2", L"pokaz.label.napis3",
                                             L"pokaz.label.napis4"};
constexpr TColor kLetterColour = static_cast<TColor>(0xB5B2B5);

int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

// A null field counts as not virtual, so such an item is looked up as a file.
bool IsVirtual(const CMultimediaExtended* item) { return !item->virtual_.IsNull() && item->virtual_.AsInteger() == 1; }

// Indexed by the Video enum, so the order must stay phonogesture, sign language, scene.
const wchar_t* const kVideoFolders[] = {L"data\\fon\\", L"data\\mig\\", L"data\\sce\\"};

}  // namespace

// Returns an empty string for a null item, a null uri or a uri that is not a plain file name. The
// callers here turn that empty string into an exception, so it is reported like a file that fails
// to load.
UnicodeString TPForm::MediaFile(const UnicodeString& folder, const CMultimediaExtended* item) {
  if (!item || item->uri.IsNull()) return UnicodeString();
  const UnicodeString uri = item->uri.AsString();
  if (!platform::IsPlainFileName(uri)) return UnicodeString();
  return folder + uri;
}

// Sets every entry control to the given visibility, so false hides them and true shows them.
// ArrangeEntry hides all of them first and then shows just those the entry uses.
void TPForm::HideEntryControls(bool visible) {
  captionLabel_->SetVisible(visible);
  for (CGraphicImage* p : pictures_) p->SetVisible(visible);
  for (CGraphicButton* b : soundButtons_) b->SetVisible(visible);
  for (CGraphicVideoPlayer* p : players_) p->SetVisible(visible);
  for (auto& set : videoButtons_)
    for (CGraphicButton* b : set) b->SetVisible(visible);
}

// Works out positions and sizes only; LoadEntry fills the controls afterwards. The heights of the
// caption, letters, sound row and video buttons are taken off first, and the picture cells share
// what remains. L follows the lowest control placed so far and C the last cell filled; the later
// blocks position themselves from these two.
void TPForm::ArrangeEntry() {
  const int W = showArea_.Right - showArea_.Left, H = showArea_.Bottom - showArea_.Top;
  const int mx = Cut(10 * screen_.scaleX), my = Cut(10 * screen_.scaleY);
  // The end of this method shrinks and moves the group for the previous entry, so it must get its
  // full size back before anything is measured.
  contentGroup_->SetBounds(0, 0, W, H);
  HideEntryControls(false);
  CShowingMultimedia* e = CurrentEntry();
  if (!e) return;
  const int c = e->CountVisuals();
  // One or two visuals take one row, three or four a 2 by 2 grid, five or six two rows of three.
  const int rows = c == 0 ? 0 : c <= 2 ? 1 : 2;
  const int columns = c == 0 ? 0 : c == 1 ? 1 : c <= 4 ? 2 : 3;
  int t = 0;
  if (e->caption && e->word) {
    captionLabel_->Font.SetStyle(kCaptionStyles[0]);
    // The text only serves to measure a line's height in the first style. LoadEntry puts in the
    // real word and centres it, keeping the top set here.
    captionLabel_->Text = L"testowy autosized";
    captionLabel_->AutoSize(false);
    captionLabel_->SetBounds(mx, my, kKeepCoordinate, kKeepCoordinate);
    captionLabel_->SetVisible(true);
    t = Bottom(captionLabel_);
  }
  int lw = 0, lh = 0;
  // Letters get at most a quarter of the area's height, whether composed from tiles or read from a
  // file.
  const int q = H / 4;
  CGraphicImage* letters = pictures_[kLetters];
  if (!e->letters) {
    letters->SetBounds(0, H, 0, 0);
  } else if (IsVirtual(e->letters)) {
    const CAppBitmaps::LetterMeasure m =
        params_->skin
            ? params_->skin->MeasureLetterTiles(W - 2 * mx, q, false, e->word->napisBezOgonkow.AsString(), true)
            : CAppBitmaps::LetterMeasure{};
    lw = m.tileWidth * m.columns;
    lh = m.tileHeight * m.rows;
  } else {
    lw = W;
    lh = q;
  }
  // Only three visuals (in 4 cells) or five (in 6) leave a cell free for the sound buttons. For
  // other counts v reserves a row below the grid. With no visuals there are no cells at all, so
  // the row is used too.
  const bool freeCell = rows * columns - c >= 1;
  const int v = freeCell ? 0 : soundButtons_[kNarrator]->Height();
  const int A = H - t - lh - v - 3 * my;
  // If the entry has a video, each row reserves the height of the video buttons, even a row
  // holding only pictures, so that all rows keep the same pitch.
  const int r = e->CountVideos() > 0 ? videoButtons_[0][kPlay]->Height() : 0;
  CGraphicComponent* L = nullptr;
  CGraphicComponent* C = nullptr;
  if (rows > 0 && columns > 0) {
    // Width decides first: with W 1000, margins of 10 and two columns, w is (1000 - 30) / 2 = 485
    // and h is 3 * 485 / 4 = 363.
    int w = (W - (columns + 1) * mx) / columns;
    int h = 3 * w / 4;
    if (h > 600 || w > 800) {
      w = 800;
      h = 600;
    }
    // When the rows are too tall, height decides instead and width follows at 4:3. With A 600, two
    // rows, r 30 and my 10, the cells above need 2 * 403 = 806, so h becomes (600 - 30 - 60) / 2 =
    // 255 and w 340.
    if (rows * (h + r + my) > A) {
      h = (A - (rows + 1) * my - rows * r) / rows;
      w = 4 * h / 3;
    }
    // The height left over is spread evenly above the row pitch: in the same example (600 - 60 -
    // 510 - 10) / 2 = 10 for each row. The columns are centred by x0, here (1000 - 680 - 10) / 2 =
    // 155.
    const int g = (A - rows * r - rows * h - my) / rows;
    const int x0 = (W - columns * w - (columns - 1) * mx) / 2;
    // Cells in reading order take the pictures, then the players.
    std::vector<CGraphicComponent*> visuals;
    std::vector<int> videoOf;
    // The first three must match the order of pictures_ and the last three that of players_,
    // because k and k - 3 index those arrays directly.
    const CMultimediaExtended* order[6] = {e->picture, e->photo, e->extraPicture,
                                           e->phonogesture, e->signLanguage, e->scene};
    for (int k = 0; k < 6; ++k) {
      if (!order[k]) continue;
      visuals.push_back(k < 3 ? static_cast<CGraphicComponent*>(pictures_[static_cast<size_t>(k)])
                              : static_cast<CGraphicComponent*>(players_[static_cast<size_t>(k - 3)]));
      videoOf.push_back(k < 3 ? -1 : k - 3);
    }
    size_t next = 0;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= columns && next < visuals.size(); ++j, ++next) {
        CGraphicComponent* control = visuals[next];
        const int left = x0 + (j - 1) * (w + mx), top = t + my + (i - 1) * (r + g + h);
        control->SetBounds(left, top, w, h);
        control->SetVisible(true);
        L = control;
        C = control;
        if (videoOf[next] >= 0) {
          auto& set = videoButtons_[static_cast<size_t>(videoOf[next])];
          set[kPlay]->SetBounds(left, top + h, kKeepCoordinate, kKeepCoordinate);
          // Pause lies exactly over Play, since only one of them is to be seen at a time. All
          // three are shown here; ResetVideoButtons, called from LoadEntry, then hides Pause.
          set[kPause]->SetBounds(left, top + h, kKeepCoordinate, kKeepCoordinate);
          set[kStop]->SetBounds(left + set[kPlay]->Width(), top + h, kKeepCoordinate, kKeepCoordinate);
          for (CGraphicButton* b : set) b->SetVisible(true);
          // What comes next must start below the buttons, not below the player. Videos follow
          // pictures in the order, so if the entry has any video, the last cell filled is one and
          // L ends on its buttons.
          L = set[kPlay];
        }
      }
  }
  std::vector<CGraphicButton*> sounds;
  const CMultimediaExtended* soundItems[kSoundCount] = {e->narrator, e->surroundings, e->onomatopoeia};
  for (size_t s = 0; s < kSoundCount; ++s)
    if (soundItems[s]) sounds.push_back(soundButtons_[s]);
  if (v > 0) {
    const int y = (L ? Bottom(L) + v / 2 : v / 2) + my;
    int B = 0;
    // Gaps count only between buttons: three of width 60 with margins of 10 make 200, so in a
    // width of 1000 the row starts at 400.
    for (size_t k = 0; k < sounds.size(); ++k) B += sounds[k]->Width() + (k > 0 ? mx : 0);
    int x = W / 2 - B / 2;
    for (CGraphicButton* b : sounds) {
      b->SetBounds(x, y - b->Height() / 2, kKeepCoordinate, kKeepCoordinate);
      b->SetVisible(true);
      x += b->Width() + mx;
      L = b;
    }
  } else if (C) {
    // One and a half widths from the last cell's left edge falls about in the middle of the free
    // cell to its right: from left 155 and width 340 this gives 665. The buttons are stacked
    // downwards from the cell's top, and L stays on the visuals.
    const int cx = C->Left() + Cut(1.5 * C->Width());
    int y = C->Top();
    for (CGraphicButton* b : sounds) {
      b->SetBounds(cx - b->Width() / 2, y, kKeepCoordinate, kKeepCoordinate);
      b->SetVisible(true);
      y += b->Height() + my;
    }
  }
  if (e->letters) {
    letters->SetBounds(W / 2 - lw / 2, L ? Bottom(L) + my : my, lw, lh);
    letters->SetVisible(true);
    L = letters;
  }
  if (L) {
    // The group is cut to the height really used and centred: a content height of 600 in an area
    // of 700 puts its top at 50.
    const int height = Bottom(L) + my;
    contentGroup_->SetBounds(kKeepCoordinate, H / 2 - height / 2, kKeepCoordinate, height);
  }
}

// Arranging must come first, because the cell sizes it sets decide how large the pictures are
// loaded and how large the video frames are made. The item arrays are cleared and then refilled,
// so they tell what each control shows now.
void TPForm::LoadEntry() {
  ArrangeEntry();
  // The pictures and their frames go before anything is loaded: a control
  // whose file fails must not keep another entry's picture or letter tiles,
  // nor the frame made for another entry's cell.
  for (CGraphicImage* p : pictures_) {
    p->SetBitmap(nullptr);
    p->SetBackgroundScaled(nullptr, {}, false, false);
    p->SetBorderWidth(0);
  }
  pictureItems_.fill(nullptr);
  playerItems_.fill(nullptr);
  lettersAreTiles_ = false;
  captionShown_ = false;
  CShowingMultimedia* e = CurrentEntry();
  const CMultimediaExtended* soundItems[kSoundCount] = {e ? e->narrator : nullptr, e ? e->surroundings : nullptr,
                                                        e ? e->onomatopoeia : nullptr};
  // Runs before the check for a missing entry, so with no entry all the sound buttons end up
  // disabled.
  for (size_t s = 0; s < kSoundCount; ++s) soundButtons_[s]->SetEnabled(soundItems[s] != nullptr);
  if (!e) {
    // playerItems_ is already cleared, so this closes the players without making the hidden video
    // buttons visible again.
    StopVideos();
    return;
  }
  const int W = contentGroup_->Width();
  // A file that fails leaves its own control empty; the entry's other
  // media are still shown, and the first failure is reported once they are.
  UnicodeString failure;
  auto attempt = [&failure](const std::function<void()>& fill) {
    try {
      fill();
    } catch (const Exception& error) {
      if (failure.empty()) failure = error.Message();
    }
  };
  if (e->caption && e->word) {
    captionLabel_->Text = UpperCasePolish(e->word->napis.AsString());
    // Stops at the first style whose measured width fits the group. If none fits, the last one
    // stays in use.
    for (const wchar_t* style : kCaptionStyles) {
      captionLabel_->Font.SetStyle(style);
      captionLabel_->AutoSize(false);
      if (captionLabel_->Width() <= W) break;
    }
    captionLabel_->SetBounds(W / 2 - captionLabel_->Width() / 2, kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
    captionShown_ = true;
  } else {
    captionLabel_->Font.SetStyle(L"pokaz.label.napis5");
    captionLabel_->Text = UnicodeString();
    captionLabel_->AutoSize(false);
  }
  const CMultimediaExtended* pictureSlots[3] = {e->picture, e->photo, e->extraPicture};
  // Parallel to pictureSlots: the same index picks the item, its folder and its control.
  const UnicodeString folders[3] = {params_->pictureFolder, params_->photoFolder, params_->thirdPictureFolder};
  for (size_t i = 0; i < 3; ++i) {
    if (!pictureSlots[i]) continue;
    CGraphicImage* image = pictures_[i];
    // Framed as its neighbours also when its file fails: the cell then
    // shows the skin's picture of one that cannot be shown.
    image->SetBorderWidth(skin_->borderWidth);
    image->ExactSize = false;
    image->SetBackgroundScaled(skin_->greyFrame.get(), skin_->FrameInsets(), true, false);
    attempt([&, i] {
      const UnicodeString file = MediaFile(folders[i], pictureSlots[i]);
      if (file.empty()) throw Exception(L"Nie można otworzyć pliku " + pictureSlots[i]->uri.AsString());
      auto loaded = std::make_unique<CTransBitmap>();
      // A picture at least twice its cell (inside the frame) comes decoded
      // reduced and already shrunk to the cell, which then takes it as it is.
      LoadTransBitmap(loaded.get(), file, 1, image->Width() - 2 * skin_->borderWidth,
                      image->Height() - 2 * skin_->borderWidth);
      image->SetBitmapScaled(loaded.release(), true);
      image->SetEnabled(true);
      // Set last, after every step that can throw, so a null here tells the check below that the
      // loading failed and the placeholder is needed.
      pictureItems_[i] = pictureSlots[i];
    });
    if (!pictureItems_[i] && skin_->unavailable && !skin_->unavailable->Empty()) {
      auto placeholder = std::make_unique<CTransBitmap>();
      placeholder->SetColorCopy(skin_->unavailable.get());
      image->SetBitmapScaled(placeholder.release(), true);
    }
  }
  if (e->letters)
    attempt([&] {
      CGraphicImage* image = pictures_[kLetters];
      if (IsVirtual(e->letters)) {
        lettersAreTiles_ = true;
        pictureItems_[kLetters] = e->letters;
        CAppBitmaps::Picture tiles = params_->skin
                                         ? params_->skin->ComposeLetterTiles(image->Width(), image->Height(),
                                                                             e->word->napisBezOgonkow.AsString(),
                                                                             kLetterColour, true, true, true, false)
                                         : nullptr;
        if (tiles) {
          const TSize size = PictureSize(tiles.get());
          // The composed picture may differ in size from the measured box, so the control is
          // resized about its old middle: middle 500 and width 300 give left 350.
          const int middle = image->Left() + image->Width() / 2;
          image->ExactSize = true;
          image->SetBounds(middle - size.cx / 2, kKeepCoordinate, size.cx, size.cy);
          image->SetBitmapCopy(tiles.get());
          image->SetEnabled(true);
        }
      } else {
        const UnicodeString file = MediaFile(params_->letterPictureFolder, e->letters);
        if (file.empty()) throw Exception(L"Nie można otworzyć pliku " + e->letters->uri.AsString());
        TBitmap plain;
        LoadPictureFile(&plain, file, 0);
        const int h = image->Height();
        // Keeps the proportions at the reserved height: an 800 by 200 picture at height 150
        // becomes 600 wide. A picture of zero height gives width 0, which is raised to 1 below so
        // that a bitmap can still be made.
        const int w = plain.Height() > 0 ? plain.Width() * h / plain.Height() : 0;
        std::unique_ptr<TBitmap> fitted = CreateBitmap24(std::max(w, 1), std::max(h, 1));
        ResampleBitmap(fitted.get(), &plain);
        image->ExactSize = true;
        image->SetBounds(W / 2 - fitted->Width() / 2, kKeepCoordinate, fitted->Width(), fitted->Height());
        image->SetTBitmap(fitted.get());
        image->SetEnabled(true);
        pictureItems_[kLetters] = e->letters;
      }
    });
  const CMultimediaExtended* videoSlots[kVideoCount] = {e->phonogesture, e->signLanguage, e->scene};
  // No video file is opened here. OnVideoPlay does that on the first play, so a missing video is
  // reported then and not while the entry loads.
  for (size_t v = 0; v < kVideoCount; ++v) {
    CGraphicVideoPlayer* player = players_[v];
    auto& set = videoButtons_[v];
    if (!videoSlots[v]) {
      player->Close();
      for (CGraphicButton* b : set) {
        b->SetVisible(false);
        b->SetEnabled(false);
      }
      continue;
    }
    ResetVideoButtons(v, false);
    playerItems_[v] = videoSlots[v];
    player->SetBorderWidth(skin_->borderWidth);
    player->SetCornerRadius(1);
    player->SetFillColor(clBlack);
    auto frame = std::make_unique<CTransBitmap>();
    // The frame is drawn at the player's own size, so it has to be made anew whenever ArrangeEntry
    // changes the cells.
    frame->CreateBlank(player->Width(), player->Height(), 255);
    FrameWholePicture(frame.get(), skin_->greyFrame.get(), skin_->FrameInsets());
    player->SetBackgroundImage(frame.release(), true);
  }
  if (!failure.empty()) ShowMessageBox(L"Błąd pliku", failure);
}

// The state in which a video can be started: Play in view, Pause hidden beneath it. Stop is
// enabled only for a paused video, which can still be stopped.
void TPForm::ResetVideoButtons(size_t video, bool stopEnabled) {
  auto& set = videoButtons_[video];
  set[kPlay]->SetVisible(true);
  set[kPlay]->SetEnabled(true);
  set[kStop]->SetVisible(true);
  set[kStop]->SetEnabled(stopEnabled);
  set[kPause]->SetVisible(false);
  set[kPause]->SetEnabled(false);
}

// Closes every player, but resets the buttons only where an item is shown, because the reset makes
// Play and Stop visible and an absent video must keep them hidden.
void TPForm::StopVideos() {
  for (size_t v = 0; v < kVideoCount; ++v) {
    players_[v]->Close();
    if (playerItems_[v]) ResetVideoButtons(v, false);
  }
}

void TPForm::OnVideoPlay(size_t video) {
  CGraphicVideoPlayer* player = players_[video];
  // The file is opened only from state 0; in any other state the player goes straight on to Play.
  // A failure returns before the buttons change, so Play stays available for another try.
  if (player->State() == 0) {
    const UnicodeString file = MediaFile(kVideoFolders[video], playerItems_[video]);
    try {
      if (file.empty()) throw Exception(L"Nie można otworzyć pliku.");
      player->Open(file);
    } catch (const Exception& error) {
      ShowMessageBox(L"Błąd pliku", error.Message());
      return;
    }
  }
  player->Play();
  auto& set = videoButtons_[video];
  set[kPlay]->SetVisible(false);
  set[kPlay]->SetEnabled(false);
  set[kPause]->SetVisible(true);
  set[kPause]->SetEnabled(true);
  set[kStop]->SetEnabled(true);
}

void TPForm::OnVideoStop(size_t video) {
  players_[video]->Stop();
  ResetVideoButtons(video, false);
}

void TPForm::OnVideoPause(size_t video) {
  ResetVideoButtons(video, true);
  players_[video]->Pause();
}

void TPForm::OnVideoFinished(size_t video) { ResetVideoButtons(video, false); }
