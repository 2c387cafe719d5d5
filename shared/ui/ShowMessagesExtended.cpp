// The extended message-box object: the base, its extension members and the
// timed show's multimedia box.
#include "shared/ui/ShowMessagesExtended.h"

#include <algorithm>

#include "platform/PlainMessage.h"
#include "shared/skin/Screen.h"
#include "shared/ui/ClientDebug.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

const wchar_t kNotInitialised[] = L"Brak inicjalizacji grafik";

// The videos of the multimedia box are proportioned 560 : 420.
constexpr int kMenuVideoWidth = 560;
// Only the ratio counts: 560 : 420 is 4 : 3, so a media maximum of 800 by 800 leaves room for a
// player of 800 by 600.
constexpr int kMenuVideoHeight = 420;

}  // namespace

ShowMessagesExtended::ShowMessagesExtended() = default;

ShowMessagesExtended::~ShowMessagesExtended() {
  // The tick handler captures this object, so the timer is stopped before anything it uses is torn
  // down.
  ExtensionTimer->SetEnabled(false);
  // The box's form goes with the base; its element must go first.
  FreeMenuElement();
}

// Clears whichever of the base's borrowed pointers names the element, then destroys it, so the
// base is not left pointing at a freed component. With no element held it changes nothing, so it
// may be called repeatedly.
void ShowMessagesExtended::FreeMenuElement() {
  if (ExtensionComponent.get() == picture_) picture_ = nullptr;
  if (ExtensionComponent.get() == video_) video_ = nullptr;
  if (ExtensionComponent.get() == textLabel_) textLabel_ = nullptr;
  ExtensionComponent.reset();
}

// Runs the box modally and returns its result. The walk is borrowed for the length of the call
// only; the handlers test walk_ because it is null outside it.
int ShowMessagesExtended::ShowMenyMultimedia(IMenuWalk& walk, int elementMs) {
  if (showing_ || (boxForm_ && boxForm_->Visible())) return kMsgResultMedia;
  if (GetInitLevel() < 2) {
    platform::ShowPlainMessage(kNotInitialised, kNotInitialised, platform::kMbOk);
    return kMsgResultNotSetUp;
  }
  FreeMenuElement();
  ExtensionTimer->SetEnabled(false);
  ExtensionTimer->OnTimer = [this](TObject*) { ShowMenyMultimediaTimer(); };
  // Clamped to 1 so that a zero or negative time never reaches the timer as an interval;
  // elementMs_ keeps the value as given.
  ExtensionTimer->SetInterval(static_cast<unsigned>(std::max(elementMs, 1)));
  walk_ = &walk;
  elementMs_ = elementMs;
  const int result = RunMediaScope(
      MediaBrightness, [this] { OnMenuShown(); },
      [this] {
        ExtensionTimer->SetEnabled(false);
        FreeMenuElement();
      });
  walk_ = nullptr;
  return result;
}

void ShowMessagesExtended::OnMenuShown() {
  // A running timer means the sequence is already under way, and a second notice must not restart
  // it.
  if (ExtensionTimer->Enabled()) return;
  // With nothing remaining, the direct call below goes straight to the first element unless a
  // sound is playing: for 5000 ms the count becomes 0 - 5000, which is not above zero.
  remainingMs_ = 0;
  awaitingElementPaint_ = false;
  video_ = nullptr;
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  ShowMenyMultimediaTimer();
}

// Each tick is a one-shot: the timer is stopped on entry, and every path that still has to wait
// sets an interval and starts it again.
void ShowMessagesExtended::ShowMenyMultimediaTimer() {
  ExtensionTimer->SetEnabled(false);
  if (DebugSink) DebugSink->SendLine(L"ShowMessagesExtended: ShowMenyMultimediaTimer Start");
  if (!walk_) return;
  if (awaitingElementPaint_) {
    // The loop handles every paint that is due before any timer, so the
    // first look that finds nothing left to paint on the box starts the
    // element's time.
    if (!boxForm_->Window().UpdateRect().IsEmpty()) {
      ExtensionTimer->SetEnabled(true);
      return;
    }
    awaitingElementPaint_ = false;
    remainingMs_ = elementMs_;
    ExtensionTimer->SetInterval(static_cast<unsigned>(std::max(elementMs_, 1)));
    ExtensionTimer->SetEnabled(true);
    return;
  }
  // Subtracts the interval that has just run out, so it must be read before a new one is set. An
  // element of 5000 ms reaches 0 at its first full tick.
  remainingMs_ -= static_cast<int>(ExtensionTimer->Interval());
  // A sound or video may outlast the element's time; the count then goes below zero, and the first
  // recheck that finds both finished moves on at once.
  if (walk_->SoundPlaying() || (video_ && video_->State() == 2)) {
    ExtensionTimer->SetInterval(kMenuRecheckMs);
    ExtensionTimer->SetEnabled(true);
    return;
  }
  if (remainingMs_ > 0) {
    ExtensionTimer->SetInterval(static_cast<unsigned>(remainingMs_));
    ExtensionTimer->SetEnabled(true);
    return;
  }
  // Comes before the loop frees the component that was registered with the scanning object.
  if (scanning_) scanning_->Reset();
  if (!boxForm_->Visible()) return;
  for (;;) {
    ++walk_->step;
    FreeMenuElement();
    ExtensionTimer->SetInterval(static_cast<unsigned>(std::max(elementMs_, 1)));
    remainingMs_ = elementMs_;
    // Steps 1 to 11 are asked for within an entry. Reaching 12 sets the step to 0, so after a
    // successful NextEntry the increment at the loop's head begins again at 1. Steps that show
    // nothing are passed over without waiting.
    if (walk_->step >= 12) {
      walk_->step = 0;
      if (walk_->NextEntry()) continue;
      if (scanning_) scanning_->Reset();
      CloseMessage(kMsgResultShowEnd);
      return;
    }
    if (ShowMenuElement(walk_->Element(walk_->step))) break;
  }
  // Painting a large picture on a slow machine can take longer than the
  // element's whole time: counted from its showing, the element would be
  // replaced as soon as it was drawn.
  awaitingElementPaint_ = true;
  ExtensionTimer->SetInterval(kFirstPaintLookMs);
  ExtensionTimer->SetEnabled(true);
  if (DebugSink) DebugSink->SendLine(L"ShowMessagesExtended: ShowMenyMultimediaTimer End");
}

// Returns false when there is nothing to show, which sends the caller's loop on to the next step.
bool ShowMessagesExtended::ShowMenuElement(TMenuElement element) {
  CGraphicComponent* shown = nullptr;
  // A text stands on the box's colour; a picture seats the box on the
  // screen behind it anew.
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  switch (element.kind) {
    case TMenuElement::kNone: return false;
    case TMenuElement::kText:
      textLabel_ = element.styles.empty() ? CreateSingleStyleLabel(element.text, element.style, screen_->usableWidth,
                                                                   screen_->usableHeight)
                                          : CreateTextLabel(element.text, element.styles, screen_->usableWidth,
                                                            screen_->usableHeight);
      shown = textLabel_;
      break;
    case TMenuElement::kPicture:
      picture_ = CreateImage(element.picture.get(), element.fit);
      element.picture.reset();
      shown = picture_;
      break;
    case TMenuElement::kVideo:
      video_ = CreateVideoPlayer(element.videoFile, kMenuVideoWidth, kMenuVideoHeight);
      // Drops only the borrowed pointer, which ends the timer's wait for the video;
      // ExtensionComponent still owns the player, so it is not destroyed inside its own callback.
      video_->OnPlayEnd = [this](TObject*) { video_ = nullptr; };
      // Ownership is taken before Open, which raises on a file it cannot open; the player is then
      // still freed with the element.
      ExtensionComponent.reset(video_);
      video_->Open(element.videoFile);
      video_->Play();
      if (scanning_) scanning_->AddComponent(video_, true, false, false);
      return true;
  }
  ExtensionComponent.reset(shown);
  if (!shown) return false;
  // Exactly one of the two handlers is set, so a single press cannot answer through both.
  if (scanning_ || element.clickOnly) {
    shown->OnMouseDown = nullptr;
    shown->OnClick = [this](TObject* sender) { OnMenuElementClick(sender); };
    if (scanning_) scanning_->AddComponent(shown, true, false, false);
  } else {
    shown->OnClick = nullptr;
    shown->OnMouseDown = [this](TObject* sender, TMouseButton b, TShiftState, int, int) {
      OnMenuElementMouseDown(sender, b);
    };
  }
  if (!element.soundFile.empty()) walk_->PlaySound(element.soundFile);
  return true;
}

void ShowMessagesExtended::OnMenuElementMouseDown(TObject* sender, TMouseButton button) {
  ExtensionTimer->SetEnabled(false);
  if (walk_) walk_->StopSound();
  // Both handlers are removed so that a further press on the same element does not close the box a
  // second time.
  if (auto* c = dynamic_cast<CGraphicComponent*>(sender)) {
    c->OnMouseDown = nullptr;
    c->OnClick = nullptr;
  }
  OnMediaMouseDown(sender, button, TShiftState{}, 0, 0);
}

void ShowMessagesExtended::OnMenuElementClick(TObject* sender) {
  ExtensionTimer->SetEnabled(false);
  if (walk_) walk_->StopSound();
  OnMediaClick(sender);
}
