// The word's media view: the pointer on it plays the sound or the muted
// video and off it stops them; the right button opens the media enlarged in
// the message box; a video word's file opens just after its screen is
// built, and the volume comes back when a video stops.
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/caption/WordMedia.h"
#include "plugins/common/DrillSound.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessages.h"

namespace {

// A video item with this idTypu keeps its sound when enlarged; other videos are muted there.
constexpr int32_t kSceneVideo = 12;

}  // namespace

// Does nothing while mediaBusy_ is set, that is, while the enlarged media is being shown. The
// casts below rely on mediaView having been built for the current media kind.
void TPoForm::MediaViewEnter() {
  if (mediaBusy_ || !tiles_.mediaView) return;
  const CMultimediaExtended* item = run_.ItemAt(run_.currentWord);
  switch (CurrentMediaKind()) {
    case plugin::kMediaSound: {
      auto* view = static_cast<CGraphicImage*>(tiles_.mediaView);
      view->SetBitmap(skin_->speakerPlaying.get());
      view->Invalidate();
      const UnicodeString file = caption::WordMediaFile(item);
      if (!file.empty()) plugin::Sounds().Play(file);
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(tiles_.mediaView);
      if (tiles_.mediaFrameBitmaps.size() > 1)
        player->SetOverlayBitmap(tiles_.mediaFrameBitmaps[1].get(), skin_->FrameInsets(), true, false);
      // A player in state 0 is given its file again before it plays. If the word has no file, the
      // handler leaves with the frame already orange but the volume untouched.
      if (player->State() == 0) {
        const UnicodeString file = caption::WordMediaFile(item);
        if (file.empty()) return;
        player->Open(file);
      }
      // The volume goes down before Play, so that the video does not begin aloud. VideoStopped
      // brings it back.
      SetWaveVolume(0);
      player->Play();
      break;
    }
    default: break;
  }
}

void TPoForm::MediaViewLeave() {
  if (mediaBusy_ || !tiles_.mediaView) return;
  switch (CurrentMediaKind()) {
    case plugin::kMediaSound: {
      auto* view = static_cast<CGraphicImage*>(tiles_.mediaView);
      view->SetBitmap(skin_->speaker.get());
      view->Invalidate();
      if (plugin::Sounds().Playing()) plugin::Sounds().Stop();
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(tiles_.mediaView);
      // The volume is not restored here but in VideoStopped, which also covers a video that ends
      // without the pointer leaving.
      if (player->State() != 0) player->Stop();
      if (!tiles_.mediaFrameBitmaps.empty())
        player->SetOverlayBitmap(tiles_.mediaFrameBitmaps[0].get(), skin_->FrameInsets(), true, false);
      break;
    }
    default: break;
  }
}

// Shows the word's media enlarged, by kind; a sound has no enlarged form and falls to the default.
void TPoForm::MediaViewMouseDown(TMouseButton button) {
  if (button != mbRight || mediaBusy_) return;
  // The flag is lowered by the destructor on every way out. While it is set, the enter and leave
  // handlers and a second right click do nothing, so none of them can restart or stop the media
  // behind the message box.
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(mediaBusy_);
  const CMultimediaExtended* item = run_.ItemAt(run_.currentWord);
  const CSlowoExtended* word = run_.WordAt(run_.currentWord);
  switch (CurrentMediaKind()) {
    case plugin::kMediaPicture: {
      CTransBitmap picture;
      LoadTransBitmap(&picture, caption::WordMediaFile(item), 2);
      CaptionMessages().ShowPicture(&picture, true, 0, 0);
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(tiles_.mediaView);
      // The small player is stopped and hidden while the large one shows the same file. The muting
      // has to follow this stop, since a stop sets the saved volume again through VideoStopped.
      if (player->State() != 0) player->Stop();
      player->SetVideoVisible(false);
      const bool scene = item && item->idTypu.AsInteger() == kSceneVideo;
      if (!scene) SetWaveVolume(0);
      CaptionMessages().ShowVideo(caption::WordMediaFile(item), -1, -1);
      if (!scene) SetWaveVolume(savedVolume_);
      player->SetVideoVisible(true);
      break;
    }
    case plugin::kMediaText:
      // The text is shown in capitals whatever letter case the run uses.
      if (word)
        CaptionMessages().ShowText(UpperCasePolish(word->napis.AsString()), parts_.messageStyles, screen_.usableWidth,
                                   screen_.usableHeight, 0, -1);
      break;
    case plugin::kMediaLetters:
      if (word && run_.params->skin) {
        // The tiles get the full usable width but four fifths of the height: 800 of 1000 pixels.
        // Multiplying before dividing keeps the integer result from falling to zero.
        auto picture = run_.params->skin->ComposeLetterTiles(screen_.usableWidth, screen_.usableHeight * 4 / 5,
                                                             word->napisBezOgonkow.AsString(),
                                                             static_cast<TColor>(0xB2B2B2), true, false, false, false);
        if (picture) CaptionMessages().ShowPicture(picture.get(), false, 0, 0);
      }
      break;
    default: break;
  }
}

// The player is compared with the current mediaView before it is used, because the call comes
// after the screen was built and another view may have taken its place by then. A player that no
// longer matches is not touched.
void TPoForm::OpenWordVideo(CGraphicVideoPlayer* player) {
  if (!player || player != tiles_.mediaView) return;
  const UnicodeString file = caption::WordMediaFile(run_.ItemAt(run_.currentWord));
  if (!file.empty()) player->Open(file);
}

void TPoForm::VideoStopped() { SetWaveVolume(savedVolume_); }
