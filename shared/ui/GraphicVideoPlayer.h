// The toolkit component that shows a video: it decodes the file itself and
// draws the current frame into the form's back buffer, stretched to its
// inner area, so it paints, clips and takes input like any other component.
// Playback is paced by a window timer of the form's host window; library
// videos are opened through the video manager, which reads encoded files
// decrypted on the fly.
//
// States: 0 closed, 1 open and halted (stopped or paused), 2 playing. Frame
// numbers run from 1 to Length(). Closures may destroy the player.
#pragma once

#include <functional>
#include <memory>

#include "platform/Exception.h"
#include "platform/video/VideoDecoder.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

// The class library's error for a property that cannot change now.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

class CGraphicVideoPlayer : public CGraphicComponent {
 public:
  using TStateChangeEvent = std::function<void(int previousState)>;

  explicit CGraphicVideoPlayer(CGraphicComponent* parent);
  // Clears OnChange, closes the file (its timer stops; OnStateChange still
  // fires), frees an owned background image.
  ~CGraphicVideoPlayer() override;

  void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled) override;
  void MouseEnter() override;
  void MouseLeave(int reason) override;
  void VisibleChanged() override;
  void Paint(CGraphicCanvas& canvas) override;
  bool SetBounds(int left, int top, int width, int height) override;

  // Opens the file and shows its first frame (state 1). An open file is
  // closed first. The video manager's and the decoder's exceptions reach
  // the caller with the state 0.
  void Open(const UnicodeString& fileName);
  // Open with the stored file name.
  void Reopen();
  // State 1 only: from the end, back to frame 1 first; then plays (state 2).
  void Play();
  // State 2 only: halts where it is.
  void Pause();
  // States 1 and 2: back to frame 1, halted.
  void Stop();
  // False when the decoder or the video manager failed while closing.
  bool Close();
  // Pauses when playing, clamps to 1 … Length() and shows that frame.
  void SetPosition(int frame);

  int State() const { return state_; }
  // The frame shown (1 … Length()), 0 when closed.
  int Position() const;
  // The length in frames, 0 when closed.
  int Length() const;
  const UnicodeString& FileName() const { return fileName_; }
  void SetFileName(const UnicodeString& fileName) { fileName_ = fileName; }

  // Borrowed picture shown centred while no video is shown (no repaint).
  void SetCenterImage(CTransBitmap* image) { centerImage_ = image; }
  // Drawn at the top-left corner under everything; freed with the player
  // when owned.
  void SetBackgroundImage(CTransBitmap* image, bool owns);
  // The frame picture, drawn where the background image goes: a picture of
  // the player's size is used as it is (owned with take, else shown while
  // shared, else copied); any other is nine-sliced with the centre into an
  // owned picture of the player's size (freed afterwards with take). Null
  // removes it without a repaint.
  void SetOverlayBitmap(CTransBitmap* picture, const TRect& centre, bool shared, bool take);
  CTransBitmap* OverlayBitmap() const { return backgroundImage_; }
  bool OwnsOverlayBitmap() const { return ownsBackgroundImage_; }
  // Off: the video's frames are not drawn (the player shows its fill), so
  // that self-drawn pictures and views over it are never painted over.
  void SetVideoVisible(bool value);
  bool VideoVisible() const { return videoVisible_; }
  // Raises EPropertyError when changed while a file is open.
  void UseVideoManagerAndFileEncryptio(bool value);
  bool UsesVideoManager() const { return useVideoManager_; }
  // Rounds the corners of the fill and of the video. Repaints.
  void SetCornerRadius(int radius);
  // -1: no fill where no video is shown. Repaints.
  void SetFillColor(TColor color);
  // Draws "Czekaj..." where the video will be and shows it at once: opening
  // a file takes a moment.
  void ShowWaitText();
  // Whether the video covers the inner area now (open, visible, non-empty).
  bool VideoShown() const { return videoShown_; }

  // Fired when playback reached the end by itself.
  TNotifyEvent OnPlayEnd;
  // Fired after pausing, stopping, closing and the end of playback.
  TNotifyEvent OnChange;
  // Fired after every state change with the state before it.
  TStateChangeEvent OnStateChange;

 private:
  // The inner area: the component without its border.
  TRect InnerRect() const;
  // Runs the drawing clipped also to the rounded rectangle (component
  // coordinates).
  void WithRoundClip(TCanvas* canvas, const TRect& rect, const std::function<void()>& draw) const;
  void UpdatePanel();
  void StartPacing();
  void StopPacing();
  // The timer's tick: decodes what is due and handles the end.
  void Tick();
  void PlaybackCompleted();
  // Fires the closures; false when they destroyed the player.
  bool FireStateChange(int previousState);
  bool FireChange();

  std::unique_ptr<platform::TVideoDecoder> mediaPlayer_;
  bool useVideoManager_ = true;
  UnicodeString fileName_;
  bool hover_ = false;
  bool ownsBackgroundImage_ = false;
  CTransBitmap* backgroundImage_ = nullptr;
  CTransBitmap* centerImage_ = nullptr;
  int videoManagerIndex_ = -1;
  bool videoShown_ = false;
  bool videoVisible_ = true;
  int state_ = 0;
  int cornerRadius_ = 0;
  TColor fillColor_ = clBlack;
  // The pacing timer in the host window of this form, 0 when none.
  uintptr_t timerId_ = 0;
  CGraphicForm* timerForm_ = nullptr;
  platform::LifeWatch timerFormAlive_;
};
