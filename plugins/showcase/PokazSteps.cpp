// The show's steps: the automatic timer through the elements of an entry
// (boxes for the caption and the pictures, sounds to their end), the
// multimedia box, pause and resume, the enlarged views by the right button
// and the sound buttons.
#include <memory>

#include "platform/Exception.h"
#include "platform/window/WindowSystem.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillSound.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace {

// Runs the show's steps. Each timer tick stops the timer, raises step_, lets NextVisibleElement
// find what to show and RunElement present it, then starts the timer again unless the show was
// paused or ended meanwhile; the end step moves to the next entry. Boxes run inside Held, which
// keeps the timers from ticking under them, and sounds are waited for in a nested message loop.
// The right button opens the same boxes with -1 in place of a closing time.
constexpr TColor kLetterColour = static_cast<TColor>(0xB5B2B5);
constexpr int kBlackBehind = -255;

const std::vector<UnicodeString>& CaptionBoxStyles() {
  static const std::vector<UnicodeString> styles = {L"msg.label.napis",  L"msg.label.napis2", L"msg.label.napis3",
                                                    L"msg.label.napis4", L"msg.label.napis5", L"msg.label.napis6",
                                                    L"msg.label.napis7", L"msg.label.napis8"};
  return styles;
}

// Indexed by the video's number, so the order must stay that of the players: phonogesture, sign
// language, scene.
const wchar_t* const kVideoFolders[] = {L"data\\fon\\", L"data\\mig\\", L"data\\sce\\"};

}  // namespace

// Manual wins if both radios are on, and without parameters the show is not automatic.
bool TPForm::Automatic() const {
  return params_ && !params::IsOn(params_->manualRadio) && params::IsOn(params_->automaticRadio);
}

int TPForm::Held(const std::function<int()>& box) {
  int result = 0;
  {
    // The inner braces matter: the pause must end, giving the timers back their state, before the
    // check below, or it would undo the stop made there. It also ends if the box throws.
    const plugin::CBoxTimersPause pause({&showTimer_, &handOver_.HideTimer()}, graphicForm_.get());
    result = box();
  }
  // Esc in a box ends the show: its timer then stays stopped.
  if (handOver_.FormToHide() == this) showTimer_.SetEnabled(false);
  return result;
}

int TPForm::ShowMessageBox(const UnicodeString& caption, const UnicodeString& text) {
  // A box lies on its window's darkened picture: one raised while the show
  // is still loading its first entry (a file that cannot be opened) brings
  // the window up first with its box, or it would stand with grey corners
  // over a window never shown.
  if (!Visible()) {
    PrepareBox();
    InstallKeys();
    Show();
  }
  return Held([&] {
    // A function set in boxes takes the place of the real box; the other box methods do the same.
    return boxes.message ? boxes.message(caption, text) : messageBox_->ShowMessage(caption, text, kMsgButtonsOk, 0);
  });
}

// Not a sleep: the modal loop goes on handling messages, so buttons and keys work until the timer
// ends it.
void TPForm::Wait(unsigned ms) {
  platform::ModalLoop loop;
  TTimer timer;
  timer.SetInterval(ms);
  timer.OnTimer = [&loop](TObject*) { loop.End(1); };
  timer.SetEnabled(true);
  loop.Run();
}

// The step is left alone, so a show paused during step 3 goes on with step 4 when resumed.
void TPForm::PauseShow() {
  showTimer_.SetEnabled(false);
  startButton_->SetVisible(true);
  pauseButton_->SetVisible(false);
}

void TPForm::ResumeShow() {
  showTimer_.SetEnabled(true);
  startButton_->SetVisible(false);
  pauseButton_->SetVisible(true);
}

// Returns the first visible element numbered n or higher, or 0 if there is none, so the table must
// stay in rising order. With only caption and narrator visible, n = 2 gives kNarratorStep.
int32_t TPForm::NextVisibleElement(int32_t n) const {
  struct Element {
    int32_t number;
    const CGraphicComponent* control;
  } const elements[] = {{kCaptionStep, captionLabel_},
                        {kPictureStep, pictures_[kPicture]},
                        {kPhotoStep, pictures_[kPhoto]},
                        {kExtraPictureStep, pictures_[kExtraPicture]},
                        {kNarratorStep, soundButtons_[kNarrator]},
                        {kSurroundingsStep, soundButtons_[kSurroundings]},
                        {kOnomatopoeiaStep, soundButtons_[kOnomatopoeia]},
                        {kLettersStep, pictures_[kLetters]}};
  for (const Element& e : elements)
    if (e.number >= n && e.control->Visible()) return e.number;
  return 0;
}

int TPForm::RunElement(int32_t element) {
  const int ms = params_->seconds * 1000;
  switch (element) {
    case kCaptionStep: return ShowCaptionBox(ms);
    case kPictureStep: return ShowPictureBox(kPicture, ms);
    case kPhotoStep: return ShowPictureBox(kPhoto, ms);
    case kExtraPictureStep: return ShowPictureBox(kExtraPicture, ms);
    case kLettersStep: return ShowPictureBox(kLetters, ms);
    default: break;
  }
  // What is left are the three sounds; their step numbers must be consecutive for the difference
  // to give the index 0 to 2.
  PlaySound(static_cast<size_t>(element - kNarratorStep));
  // The buttons stay usable while the sound plays: exit, pause and the
  // moves are handled inside this wait.
  waitingForSound_ = true;
  const platform::LifeWatch alive = graphicForm_->Watch();
  while (plugin::Sounds().Playing()) {
    Wait(kSoundPollMs);
    // The window may be destroyed during the wait. Then no member may be touched, not even to
    // clear the flag.
    if (!alive.Alive()) return 0;
  }
  waitingForSound_ = false;
  return 0;
}

void TPForm::PokazTimerTimer() {
  // An element may last longer than the interval; with the timer off, no second tick can come in
  // while it runs.
  showTimer_.SetEnabled(false);
  if (params_->menuMode == 1) {
    const int result = RunMultimediaBox(params_->seconds * 1000);
    if (result == kMsgResultMedia || result == 111) {
      // The walk has moved the form's own position, so the window loads the entry where the box
      // stopped and stands paused on it.
      PauseShow();
      LoadEntry();
      UpdateNavigation();
    }
    return;
  }
  if (!CurrentEntry()) return;  // no word has an entry: nothing to show
  const int32_t n = ++step_;
  int result = 0;
  // Steps 5 to 7 show nothing here; such a tick only passes on to the next one.
  if ((n >= 1 && n <= 4) || (n >= 8 && n <= 11)) {
    const int32_t element = NextVisibleElement(n);
    if (element != 0) {
      // Jumps over hidden elements, so the next tick goes on just after the one shown.
      step_ = element;
      const int32_t wordAtStart = wordIndex_, entryAtStart = entryIndex_;
      result = RunElement(element);
      // A move during a sound's wait has set the new position and step 0.
      if (wordIndex_ != wordAtStart || entryIndex_ != entryAtStart) step_ = 0;
    }
  }
  if (n == kEndStep) {
    step_ = 0;
    // With the next button disabled there is nowhere to go, so the show pauses; step 0 lets a
    // resume play this entry from its start.
    if (!nextButton_->Enabled()) {
      PauseShow();
      return;
    }
    NextEntry();
  }
  // Exit or pause during the element leave the show stopped.
  if (result != kMsgResultMedia && Visible() && !startButton_->Visible() && Automatic() &&
      handOver_.FormToHide() != this)
    showTimer_.SetEnabled(true);
}

int TPForm::ShowCaptionBox(int autoCloseMs) {
  const UnicodeString text = UpperCasePolish(captionLabel_->Text);
  const int result = Held([&] {
    return boxes.text ? boxes.text(text, autoCloseMs)
                      : messageBox_->ShowText(text, CaptionBoxStyles(), screen_.usableWidth, screen_.usableHeight,
                                              autoCloseMs, kBlackBehind);
  });
  if (result == kMsgResultMedia && Automatic()) PauseShow();
  return result;
}

// Returns 0 when nothing was shown. A file that is not found raises an Exception: the mouse
// handler turns it into a message, while on the timer's way it passes through RunElement.
int TPForm::ShowPictureBox(size_t picture, int autoCloseMs) {
  const CMultimediaExtended* item = pictureItems_[picture];
  if (!item) return 0;
  CShowingMultimedia* e = CurrentEntry();
  std::unique_ptr<CTransBitmap> shown;
  bool fit = true;
  // Tiles are composed to the screen's size and so are not fitted again, unlike a picture from a
  // file.
  if (picture == kLetters && lettersAreTiles_) {
    if (!params_->skin || !e || !e->word) return 0;
    shown = params_->skin->ComposeLetterTiles(screen_.usableWidth, screen_.usableHeight * 4 / 5,
                                              e->word->napisBezOgonkow.AsString(), kLetterColour, true, false, false,
                                              false);
    if (!shown) return 0;
    fit = false;
  } else {
    const UnicodeString folders[kPictureCount] = {params_->pictureFolder, params_->photoFolder,
                                                  params_->thirdPictureFolder, params_->letterPictureFolder};
    const UnicodeString file = MediaFile(folders[picture], item);
    if (file.empty()) throw Exception(L"Nie można otworzyć pliku " + item->uri.AsString());
    shown = std::make_unique<CTransBitmap>();
    LoadTransBitmap(shown.get(), file, picture == kLetters ? 0 : 1);
  }
  // The bitmap stays owned here and lives until the box has closed, as Held returns only then.
  const int result = Held([&] {
    return boxes.picture ? boxes.picture(shown.get(), fit, autoCloseMs)
                         : messageBox_->ShowPicture(shown.get(), fit, autoCloseMs, -1);
  });
  if (result == kMsgResultMedia && Automatic()) PauseShow();
  return result;
}

// Expects the player to have an item; OnVideoMouseDown checks that before calling.
int TPForm::ShowVideoBox(size_t video) {
  const UnicodeString file = MediaFile(kVideoFolders[video], playerItems_[video]);
  if (file.empty()) throw Exception(L"Nie można otworzyć pliku.");
  const int result = Held([&] { return boxes.video ? boxes.video(file) : messageBox_->ShowVideo(file, -1, -1); });
  if (result == kMsgResultMedia && Automatic()) PauseShow();
  return result;
}

void TPForm::OnCaptionMouseDown(TMouseButton button) {
  if (button != mbRight || !captionShown_) return;
  // Videos stop first, so that none plays on behind the box.
  StopVideos();
  ShowCaptionBox(-1);
}

void TPForm::OnPictureMouseDown(size_t picture, TMouseButton button) {
  if (button != mbRight) return;
  StopVideos();
  try {
    ShowPictureBox(picture, -1);
  } catch (const Exception& error) {
    ShowMessageBox(L"Błąd pliku", error.Message());
  }
}

void TPForm::OnVideoMouseDown(size_t video, TMouseButton button) {
  if (button != mbRight || !playerItems_[video]) return;
  StopVideos();
  try {
    ShowVideoBox(video);
  } catch (const Exception& error) {
    ShowMessageBox(L"Błąd pliku", error.Message());
  }
}

void TPForm::PlaySound(size_t sound) {
  CShowingMultimedia* e = CurrentEntry();
  if (!e) return;
  const CMultimediaExtended* items[kSoundCount] = {e->narrator, e->surroundings, e->onomatopoeia};
  const UnicodeString folders[kSoundCount] = {params_->narratorFolder, params_->surroundingsFolder,
                                              params_->onomatopoeiaFolder};
  const UnicodeString file = MediaFile(folders[sound], items[sound]);
  // The old sound stops even if the new one turns out to have no file. An empty path and a failed
  // Play end in the same message.
  plugin::Sounds().Stop();
  if (file.empty() || !plugin::Sounds().Play(file))
    ShowMessageBox(L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu");
}
