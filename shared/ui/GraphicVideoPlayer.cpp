// The video player component: opening through the video manager, the state
// machine with its closures, the pacing timer and the drawing of the frame.
#include "shared/ui/GraphicVideoPlayer.h"

#include <algorithm>

#include "platform/window/WindowSystem.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/FittedPicture.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/Reentrancy.h"
#include "shared/ui/VideoManager.h"
#include "shared/ui/VideoReader.h"

// Plays one video at a time inside a component, with state_ at 0 while closed, 1 while open but
// halted and 2 while playing. Open prepares the decoder, Play starts a timer on the surrounding
// form, and each tick asks the decoder whether to repaint or finish. Paint draws the decoder's
// current frame, or the fill and centre picture when no video is shown. Closures may delete the
// player, so they run last or through GuardedCall, whose false result means that no member may be
// touched any more.
UnicodeString EPropertyError::ClassName() const { return L"EPropertyError"; }

namespace {

void DrawPicture(CGraphicCanvas& canvas, int x, int y, CTransBitmap* image) {
  if (image && image->Color()) canvas.DrawTransBitmap(x, y, 255, image->Alpha(), image->Color());
}

}  // namespace

CGraphicVideoPlayer::CGraphicVideoPlayer(CGraphicComponent* parent) : CGraphicComponent(parent) {}

CGraphicVideoPlayer::~CGraphicVideoPlayer() {
  // The owner hears the state change of this close, but nothing that asks it
  // to look at a player that is going away.
  OnChange = nullptr;
  Close();
  StopPacing();
  if (ownsBackgroundImage_) delete backgroundImage_;
}

// --- Opening and closing ------------------------------------------------------

void CGraphicVideoPlayer::Open(const UnicodeString& fileName) {
  fileName_ = fileName;
  if (state_ != 0) {
    if (!GuardedCall(this, [&] { Close(); })) return;
  }
  Invalidate();
  // Written straight to the window, because an ordinary repaint would come only after this call
  // has finished opening the file.
  ShowWaitText();

  std::filesystem::path file;
  if (useVideoManager_) {
    CVideoManager& manager = GetVideoManager();
    if (videoManagerIndex_ != -1) manager.CloseVideoFile(videoManagerIndex_);
    videoManagerIndex_ = -1;
    videoManagerIndex_ = manager.OpenVideoFile(fileName);
    file = manager.FilePath(videoManagerIndex_);
  } else {
    file = ResolveVideoFileName(fileName);
  }

  // Close drops the decoder, but a failed Open keeps it with state_ still 0, and the next attempt
  // reuses it.
  if (!mediaPlayer_) mediaPlayer_ = std::make_unique<platform::TVideoDecoder>();
  try {
    if (useVideoManager_)
      OpenVideoForPlaying(*mediaPlayer_, file);
    else
      mediaPlayer_->Open(file);  // a plain file outside the library, read as it is
  } catch (...) {
    if (useVideoManager_) GetVideoManager().CloseVideoFile(videoManagerIndex_);
    videoManagerIndex_ = -1;
    throw;
  }
  // Set before UpdatePanel, which shows the video only when state_ is not 0. The closure comes
  // last, as it may delete the player.
  state_ = 1;
  mediaPlayer_->SeekFrame(0);
  UpdatePanel();
  Invalidate();
  FireStateChange(0);
}

void CGraphicVideoPlayer::Reopen() { Open(fileName_); }

bool CGraphicVideoPlayer::Close() {
  if (state_ == 0) return true;
  bool result = true;
  StopPacing();
  Invalidate();
  const int previous = state_;
  // From here Position and Length answer 0 without touching the decoder, and a second Close from a
  // closure returns at once.
  state_ = 0;
  UpdatePanel();
  try {
    mediaPlayer_->Close();
  } catch (const Exception&) {
    result = false;
  }
  mediaPlayer_.reset();
  if (useVideoManager_) {
    try {
      GetVideoManager().CloseVideoFile(videoManagerIndex_);
    } catch (const Exception&) {
      result = false;
    }
    videoManagerIndex_ = -1;
  }
  if (FireStateChange(previous)) FireChange();
  return result;
}

void CGraphicVideoPlayer::UseVideoManagerAndFileEncryptio(bool value) {
  if (value == useVideoManager_) return;
  // Close uses this flag to decide whether a file goes back to the manager, so it must not change
  // between Open and Close.
  if (state_ != 0)
    throw EPropertyError(L"CGraphicVideoPlayer::UseVideoManagerAndFileEncryptio - Niemożliwa zmiana gdy otwarty plik!");
  useVideoManager_ = value;
}

// --- Playing --------------------------------------------------------------------

int CGraphicVideoPlayer::Position() const {
  // Frames count from 1 here and from 0 in the decoder: index 99 of 100 frames gives 100, which
  // equals Length.
  return state_ == 0 ? 0 : static_cast<int>(mediaPlayer_->FrameIndex()) + 1;
}

int CGraphicVideoPlayer::Length() const { return state_ == 0 ? 0 : static_cast<int>(mediaPlayer_->FrameCount()); }

void CGraphicVideoPlayer::Play() {
  if (state_ != 1) return;
  if (Position() == Length()) {
    mediaPlayer_->SeekFrame(0);
    Invalidate();
  }
  mediaPlayer_->Play(static_cast<int64_t>(platform::TickCount()));
  state_ = 2;
  StartPacing();
  FireStateChange(1);
}

void CGraphicVideoPlayer::Pause() {
  if (state_ != 2) return;
  state_ = 1;
  StopPacing();
  mediaPlayer_->Pause();
  // OnChange is skipped when OnStateChange has deleted the player.
  if (FireStateChange(2)) FireChange();
}

void CGraphicVideoPlayer::Stop() {
  if (state_ != 1 && state_ != 2) return;
  // A halted video is rewound without any closure; the owner hears of Stop only when it ended
  // playback.
  const bool wasPlaying = state_ == 2;
  state_ = 1;
  StopPacing();
  mediaPlayer_->SeekFrame(0);  // halts playback too
  Invalidate();
  if (wasPlaying && FireStateChange(2)) FireChange();
}

void CGraphicVideoPlayer::SetPosition(int frame) {
  if (state_ == 0) return;
  if (state_ == 2) {
    // Pause runs closures that may delete or close the player, so both are checked before the
    // decoder is used.
    if (!GuardedCall(this, [&] { Pause(); }) || state_ == 0) return;
  }
  // With 100 frames, 250 becomes 100 and seeks to index 99. The inner max keeps the upper bound at
  // 1 or more, since std::clamp needs low <= high.
  frame = std::clamp(frame, 1, std::max(1, Length()));
  if (frame != Position()) {
    mediaPlayer_->SeekFrame(frame - 1);
    Invalidate();
  }
}

void CGraphicVideoPlayer::StartPacing() {
  StopPacing();
  CGraphicForm* form = Form();
  if (!form) return;  // outside a form nothing is shown, so nothing needs pacing
  const auto interval = static_cast<unsigned>(std::clamp<int64_t>(mediaPlayer_->FrameIntervalMs(), 10, 1000));
  timerForm_ = form;
  // The form is remembered with a watch because the timer must be stopped on the form that started
  // it, and only while that form still exists.
  timerFormAlive_ = form->Watch();
  timerId_ = form->StartTimer(interval, [this] { Tick(); });
}

void CGraphicVideoPlayer::StopPacing() {
  if (timerId_ != 0 && timerFormAlive_.Alive()) timerForm_->StopTimer(timerId_);
  timerId_ = 0;
  timerForm_ = nullptr;
  timerFormAlive_ = {};
}

void CGraphicVideoPlayer::Tick() {
  if (state_ != 2) {
    StopPacing();
    return;
  }
  switch (mediaPlayer_->Advance(static_cast<int64_t>(platform::TickCount()))) {
    case platform::TVideoDecoder::Step::None:
      return;
    case platform::TVideoDecoder::Step::NewFrame:
      Invalidate();
      return;
    case platform::TVideoDecoder::Step::Ended:
      Invalidate();
      // Comes after Invalidate because its closures may delete the player.
      PlaybackCompleted();
      return;
  }
}

void CGraphicVideoPlayer::PlaybackCompleted() {
  if (state_ != 1 && state_ != 2) return;
  StopPacing();
  const int previous = state_;
  // state_ is already 1 when the closures run, so one of them may call Play; at the last frame
  // Play rewinds first.
  state_ = 1;
  if (previous == 2 && (!FireStateChange(2) || !FireChange())) return;
  FireClosure(OnPlayEnd, this);
}

bool CGraphicVideoPlayer::FireStateChange(int previousState) {
  return GuardedCall(this, [&] { FireClosure(OnStateChange, previousState); });
}

bool CGraphicVideoPlayer::FireChange() {
  return GuardedCall(this, [&] { FireClosure(OnChange, this); });
}

// --- Look and input -------------------------------------------------------------

TRect CGraphicVideoPlayer::InnerRect() const {
  // For width 100 and border 3 the sides are 3 and 97; for width 4 the max gives an empty
  // rectangle instead of a reversed one.
  const int b = BorderWidth();
  return TRect{b, b, b + std::max(0, Width() - 2 * b), b + std::max(0, Height() - 2 * b)};
}

// Must run after a change to state_, videoVisible_, visibility or size, because Paint relies on
// videoShown_. It repaints only when that flag flips.
void CGraphicVideoPlayer::UpdatePanel() {
  const TRect inner = InnerRect();
  const bool shown = state_ != 0 && videoVisible_ && Visible() && inner.Width() > 0 && inner.Height() > 0;
  if (shown != videoShown_) {
    videoShown_ = shown;
    Invalidate();
  }
  // The real player's video lay in a window of its own; this one keeps the
  // same hover behaviour while a video is shown.
  KeepHoverOutside(videoShown_);
}

void CGraphicVideoPlayer::SetBackgroundImage(CTransBitmap* image, bool owns) {
  // Passing the current image again changes only who owns it.
  if (ownsBackgroundImage_ && backgroundImage_ != image) delete backgroundImage_;
  backgroundImage_ = image;
  ownsBackgroundImage_ = owns;
  Invalidate();
}

void CGraphicVideoPlayer::SetOverlayBitmap(CTransBitmap* picture, const TRect& centre, bool shared, bool take) {
  FitPicture(backgroundImage_, ownsBackgroundImage_, picture, TSize{Width(), Height()}, centre, shared, take);
  if (picture) Invalidate();
}

void CGraphicVideoPlayer::SetVideoVisible(bool value) {
  if (videoVisible_ == value) return;
  videoVisible_ = value;
  UpdatePanel();
}

void CGraphicVideoPlayer::ShowWaitText() {
  if (videoShown_ || !Form()) return;
  const TRect inner = InnerRect();
  if (inner.Width() < 6 || inner.Height() < 6) return;
  CGraphicCanvas canvas(this);
  const CGraphicFont font(L"def.videoplayer");
  canvas.SetFont(font);
  canvas.SetBrushColor(fillColor_);
  // This is the bottom edge of a centred picture: height 200 and a picture 40 high give (40 + 200)
  // / 2 = 120, so the text starts below it.
  const int c = (PictureSize(centerImage_).cy + Height()) / 2;
  TRect r{inner.Left, inner.Top + c, inner.Right, inner.Bottom};
  canvas.GetCanvas()->DrawText(L"Czekaj...", r, DT_SINGLELINE | DT_CENTER | DT_TOP | DT_NOPREFIX);
  canvas.CopyToWindow();
}

void CGraphicVideoPlayer::WithRoundClip(TCanvas* canvas, const TRect& rect, const std::function<void()>& draw) const {
  const TPoint origin = canvas->Origin();
  TRegion clip = TRegion::RoundRect(rect, 2 * cornerRadius_, 2 * cornerRadius_);
  // The region reaches one pixel past the inner area on the right and at the
  // bottom; the border there stays the border.
  clip.Intersect(InnerRect());
  // The shape is built in component coordinates and must be shifted by the origin before it meets
  // the saved clip, which keeps the drawing inside the area already allowed.
  clip.Offset(origin.X, origin.Y);
  const std::optional<TRegion> saved = canvas->ClipRegion();
  if (saved) clip.Intersect(*saved);
  canvas->SetClipRegion(clip);
  draw();
  if (saved)
    canvas->SetClipRegion(*saved);
  else
    canvas->ClearClip();
}

void CGraphicVideoPlayer::SetCornerRadius(int radius) {
  cornerRadius_ = radius;
  Invalidate();
}

void CGraphicVideoPlayer::SetFillColor(TColor color) {
  fillColor_ = color;
  Invalidate();
}

void CGraphicVideoPlayer::Paint(CGraphicCanvas& canvas) {
  if (!Transparent()) {
    canvas.SetBrushColor(BackgroundColor());
    canvas.SetPen(FrameColor(), BorderWidth());
    canvas.Rectangle(ClientRect());
  }
  DrawPicture(canvas, 0, 0, backgroundImage_);
  TCanvas* c = canvas.GetCanvas();
  const TRect inner = InnerRect();
  if (videoShown_ && mediaPlayer_ && !mediaPlayer_->Frame().Empty()) {
    const TBitmap& frame = mediaPlayer_->Frame();
    if (cornerRadius_ > 0 && inner.Width() >= 3 && inner.Height() >= 3)
      WithRoundClip(c, TRect{inner.Left, inner.Top, inner.Right + 1, inner.Bottom + 1},
                    [&] { c->StretchDraw(inner, frame); });
    else
      c->StretchDraw(inner, frame);
    return;
  }
  if (fillColor_ != -1) {
    const int b = BorderWidth();
    WithRoundClip(c, TRect{b, b, Width() - b + 1, Height() - b + 1}, [&] {
      c->Brush.Style = bsSolid;
      c->Brush.Color = fillColor_;
      // The fill asks for the whole client area; the clip cuts it to the rounded inner shape.
      c->FillRect(ClientRect());
    });
  }
  if (centerImage_ && centerImage_->Color())
    DrawPicture(canvas, (Width() - centerImage_->Color()->Width()) / 2, (Height() - centerImage_->Color()->Height()) / 2,
                centerImage_);
}

void CGraphicVideoPlayer::MouseWheel(TShiftState, int wheelDelta, TPoint, bool& handled) {
  if (state_ == 0) return;
  int frame = Position() + (wheelDelta > 0 ? -1 : 1);
  if (frame > Length() - 1) frame = 1;
  // SetPosition pauses a playing video, and the closures of that pause may delete the player;
  // handled is set only if it survived.
  if (GuardedCall(this, [&] { SetPosition(frame); })) handled = true;
}

void CGraphicVideoPlayer::MouseEnter() {
  // Only the first of repeated enters reaches the base class; MouseLeave filters repeated leaves
  // the same way.
  if (hover_) return;
  hover_ = true;
  CGraphicComponent::MouseEnter();
}

void CGraphicVideoPlayer::MouseLeave(int reason) {
  if (!hover_) return;
  hover_ = false;
  CGraphicComponent::MouseLeave(reason);
}

void CGraphicVideoPlayer::VisibleChanged() { UpdatePanel(); }

bool CGraphicVideoPlayer::SetBounds(int left, int top, int width, int height) {
  const bool changed = CGraphicComponent::SetBounds(left, top, width, height);
  // A new size can make the inner area empty or give it room again, which decides whether the
  // video is shown.
  if (changed) UpdatePanel();
  return changed;
}
