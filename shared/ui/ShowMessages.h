// ShowMessages: the system's own modal boxes, drawn entirely by the toolkit.
// One object serves a message box (caption, text, up to three buttons), a
// text box (one text as large as the screen allows), a picture box and a
// video box (a 4:3 player as large as the screen allows; the left button
// pauses and resumes it, any other closes the box).
//
// Every box is a borderless window of its own ("Rivo Msg"), shown modally
// and centred over the host: the window that owns the object (its TForm and
// its CGraphicForm). While a box is up the host's picture is darkened and
// frozen and the host takes no input. Each window unit holds one instance
// (ShowMessagesExtended) and initialises it while it is built; a dialog
// borrows it for a while with PushHostForm.
//
// Until Init has made the box, a message box falls back to the platform's
// plain message box, and the other kinds show "Brak inicjalizacji grafik"
// there. One box at a time: a show call made while this object's box is up
// returns 0 and shows nothing.
//
// Keys of a message box: "O" OK, "N" No, "T" Yes, "C" Cancel (either case),
// each only while its button is shown; the character is not consumed. A
// picture, text or video box has no buttons: any key closes it as a press
// on its picture does (a patient who opened it by switch keys has only
// those to close it with).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Text.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Liveness.h"
#include "shared/ui/Forward.h"
#include "shared/ui/MsgResults.h"

class CGraphicButton;
class CGraphicImage;
class CGraphicLabel;
class CGraphicVideoPlayer;
class CSkanGraphicObject;
class CScreen;
class CTransBitmap;
namespace platform {
class ModalLoop;
}

// The button sets of ShowMessage; any other value shows no button.
enum : int { kMsgButtonsOk = 0, kMsgButtonsNoYesCancel = 3, kMsgButtonsNoYes = 4 };

class ShowMessages {
 public:
  // A host saved by PushHostForm (both borrowed).
  struct CFormPair {
    TForm* form = nullptr;
    CGraphicForm* graphicForm = nullptr;
  };

  ShowMessages();
  // Frees the box and what it owns; nothing borrowed.
  ~ShowMessages();
  // Frees the box window and all on it and forgets the host (level 1 again).
  // A box kept by a module beyond its window is released with that window:
  // its host is gone, and the window system must not find the box's window
  // still open when it ends.
  void Release();
  ShowMessages(const ShowMessages&) = delete;
  ShowMessages& operator=(const ShowMessages&) = delete;

  // Builds the box (again: an earlier box, its components and its scanning
  // object are replaced). The background, the button pictures and the host
  // stay the caller's; the rectangles and positions are copied. centre*: the
  // middle cell of the background for stretching it (nine-slice). scanning:
  // the picture, text and video boxes are driven by switch scanning.
  void Init(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, TColor color, TBitmap* background,
            int centreLeft, int centreTop, int centreRight, int centreBottom, CTransBitmap* okNormal,
            CTransBitmap* okOver, CTransBitmap* okPressed, CTransBitmap* okDisabled, CTransBitmap* noNormal,
            CTransBitmap* noOver, CTransBitmap* noPressed, CTransBitmap* noDisabled, CTransBitmap* yesNormal,
            CTransBitmap* yesOver, CTransBitmap* yesPressed, CTransBitmap* yesDisabled, CTransBitmap* cancelNormal,
            CTransBitmap* cancelOver, CTransBitmap* cancelPressed, CTransBitmap* cancelDisabled,
            const TPoint* okPosition, const TPoint* noPosition, const TPoint* yesPosition,
            const TPoint* cancelPosition, const TRect* captionRect, const TRect* messageRect, bool scanning);
  // The light set-up of a plug-in window's box: the box window alone, of
  // that colour, 200 × 200 design pixels with its corner at the middle of
  // the host, without background or buttons (level 2: picture, text and
  // video boxes work, message boxes fall back until Init). An earlier box
  // and its scanning object are replaced.
  void InitPanel(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, TColor color, bool scanning);
  void SetCaptionStyle(const UnicodeString& styleName);
  void SetMessageStyle(const UnicodeString& styleName);
  // 1 not initialised; 2 initialised without a background (picture, text and
  // video boxes work, message boxes fall back); 3 fully ready. Cached until Init.
  int GetInitLevel();

  // The box at its own width and as tall as its text needs: shorter than
  // its background for a short text, taller for a long one (up to the
  // screen), the buttons keeping their place above the bottom edge.
  // autoCloseMs <= 0: no auto-close.
  int ShowMessage(const UnicodeString& caption, const UnicodeString& message, int buttons, int autoCloseMs);
  // The box at width × height, its background stretched around the centre
  // cell, the buttons moved with the bottom edge. brightness -1:
  // MessageBrightness.
  int ShowMessageSized(const UnicodeString& caption, const UnicodeString& message, int width, int height,
                       int buttons, int autoCloseMs, int brightness);
  // The text in the first style (of the list, largest first) in which it is
  // no wider than the screen, wrapped to width when a line is wider.
  int ShowText(const UnicodeString& text, const std::vector<UnicodeString>& styles, int width, int height,
               int autoCloseMs, int brightness);
  // A text label on the box in the one style, sized as a text box sizes
  // its text (the box takes the label's size); owned by the box screen.
  CGraphicLabel* CreateSingleStyleLabel(const UnicodeString& text, const UnicodeString& styleName, int width,
                                        int height);
  // fit: the picture scaled to the largest box (MaxMediaWidth ×
  // MaxMediaHeight) keeping its proportions. brightness -1: MediaBrightness.
  int ShowPicture(CTransBitmap* picture, bool fit, int autoCloseMs, int brightness);
  // Plays the file in the largest 4:3 box, from its first frame once the box
  // is up; at its end the last frame stays until the box is closed. ignored:
  // no effect (callers pass -1). brightness -1: MediaBrightness. A file that
  // cannot be opened raises, the box gone again.
  int ShowVideo(const UnicodeString& fileName, int ignored, int brightness);
  // Closes the box that is up with the result (0: Cancel). The pointer is
  // released and the auto-close timer stopped in any case.
  void CloseMessage(int result);

  // The box's background stretched to width × height around its middle
  // cell, as a box of that size shows it; null without a background. Another
  // window over the same host (the file chooser) wears it to look like the
  // program's boxes.
  std::unique_ptr<TBitmap> StretchedBackground(int width, int height) const;

  // Boxes shown meanwhile are centred on, and lock, this window.
  void PushHostForm(TForm* form, CGraphicForm* graphicForm);
  // Back to the previous host; nothing with an empty stack.
  void PopHostForm();

  // --- What a box is doing (for its owner's screens and the tests).
  bool Showing() const { return showing_; }
  TForm* HostForm() const { return hostForm_; }
  CGraphicForm* HostGraphicForm() const { return hostGraphicForm_; }
  TForm* BoxForm() const { return boxForm_.get(); }
  CGraphicForm* BoxGraphicForm() const { return boxGraphicForm_.get(); }
  CGraphicLabel* CaptionLabel() const { return captionLabel_; }
  CGraphicLabel* MessageLabel() const { return messageLabel_; }
  CGraphicButton* OkButton() const { return okButton_; }
  CGraphicButton* NoButton() const { return noButton_; }
  CGraphicButton* YesButton() const { return yesButton_; }
  CGraphicButton* CancelButton() const { return cancelButton_; }
  // The text label, the picture or the video player while its box is up,
  // else null.
  CGraphicLabel* TextLabel() const { return textLabel_; }
  CGraphicImage* Picture() const { return picture_; }
  CGraphicVideoPlayer* Video() const { return video_; }
  CSkanGraphicObject* Scanning() const { return scanning_.get(); }

  // The darkening of the host behind message and text boxes (the windows
  // set -25) and behind pictures (black).
  int MessageBrightness = -255;
  int MediaBrightness = -255;
  // The largest picture or video box (the windows set the usable screen
  // size).
  int MaxMediaWidth = 100;
  int MaxMediaHeight = 100;
  // Fired with the button after it has set the result.
  TNotifyEvent OnOkExtra;
  TNotifyEvent OnNoExtra;
  TNotifyEvent OnYesExtra;
  TNotifyEvent OnCancelExtra;

 protected:
  // The box window's title, by which another copy of the program finds it.
  static constexpr wchar_t kBoxTitle[] = L"Rivo Msg";
  // How often an auto-closing box looks whether it has been painted yet.
  static constexpr unsigned kFirstPaintLookMs = 10;

 private:
  // The multimedia box is built on this box's window and its helpers.
  friend class ShowMessagesExtended;

  struct Geometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };
  class ShowScope;

  // A new box window and screen for the host (the old box, its components
  // and its scanning object freed), with the box keys or the scanner.
  void MakeBoxWindow(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, bool scanning);
  // Where a box of that size stands centred on the host.
  TPoint PlaceFor(int width, int height) const;
  Geometry BoxGeometry() const;
  void SetBoxGeometry(const Geometry& g);
  // Back to what Init left: geometry, background, hidden buttons, labels.
  void RestoreBox(const Geometry& saved);
  void ApplyLabelRects(int dw, int dh);
  // The buttons dh below the places the set-up gave them.
  void ApplyButtonRow(int dh);
  // The box's height for the message: its own, less the message area it
  // does not need or more the one it lacks.
  int FittedHeight(const UnicodeString& message) const;
  // Shows the box modally and returns its result.
  int RunModal();
  // An extended media box: the host locked, onShown once the box is up,
  // atEnd before the box is restored; the box's result.
  int RunMediaScope(int brightness, const std::function<void()>& onShown, const std::function<void()>& atEnd);
  void EndModal(int result);
  int FallbackNotInitialised();
  // Darkens and freezes the host; the box's scope unlocks it.
  void LockHost(int brightness);
  // Once the box is up the pointer is confined to it and, with autoCloseMs
  // > 0, the box closes itself that long after it was first painted.
  void ArmShown(int autoCloseMs);

  CGraphicLabel* CreateTextLabel(const UnicodeString& text, const std::vector<UnicodeString>& styles, int width,
                                 int height);
  TSize FitMediaBox(int width, int height) const;
  CGraphicImage* CreateImage(CTransBitmap* picture, bool fit);
  // The player of a video box of the proportions widthRatio : heightRatio
  // as large as the media maximum allows, the file named, not opened yet.
  CGraphicVideoPlayer* CreateVideoPlayer(const UnicodeString& fileName, int widthRatio, int heightRatio);
  // The media box's one component: with scanning it is the one scan item.
  void SetMediaClosures(CGraphicComponent* component);
  void ConfineCursor();
  void ReleaseCursor();
  // After the host is locked: the box's background blended over the host's
  // shaded picture where the background shows the skin's key colour.
  void SeatOnHost();
  // After the host is locked: the picture box's background is the host's
  // shaded picture under it, so what a picture leaves see-through (a
  // speaker's rounded card's corners) shows the screen, not the box's
  // colour.
  void SeatPictureOnHost();

  // The four answers (ok, no, yes, cancel) as one table: each one's keys,
  // button, result and the caller's extra closure.
  struct Answer;
  static const Answer kAnswers[4];
  // Ends the box with the answer's result, then fires its extra closure.
  void OnAnswerClick(const Answer& answer, TObject* sender);
  void OnBoxKey(CGraphicForm* form, wchar_t& key);
  void OnMediaMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void OnMediaClick(TObject* sender);
  void OnShownTimed();
  // The video box is up: the pointer is confined and the video starts.
  void OnVideoShown();
  void OnAutoCloseTimer();
  // The box window lost the keyboard.
  void OnBoxDeactivate();
  bool IsMediaComponent(TObject* sender) const;

  std::unique_ptr<TTimer> autoCloseTimer_;
  // The auto-close time, counted once the box has been painted: until then
  // the timer only looks whether it has been.
  unsigned autoCloseMs_ = 0;
  bool awaitingFirstPaint_ = false;
  int initLevel_ = 0;
  TForm* hostForm_ = nullptr;
  CGraphicForm* hostGraphicForm_ = nullptr;
  std::vector<CFormPair> hostStack_;
  // Declared before its graphic form, which must go first.
  std::unique_ptr<TForm> boxForm_;
  std::unique_ptr<CGraphicForm> boxGraphicForm_;
  CGraphicLabel* captionLabel_ = nullptr;
  CGraphicLabel* messageLabel_ = nullptr;
  TBitmap* background_ = nullptr;
  TRect centre_;
  std::optional<TRect> captionRect_;
  std::optional<TRect> messageRect_;
  CGraphicButton* okButton_ = nullptr;
  CGraphicButton* noButton_ = nullptr;
  CGraphicButton* yesButton_ = nullptr;
  CGraphicButton* cancelButton_ = nullptr;
  // The lefts the set-up gave No and Yes: a three-button row moves them.
  int noLeft_ = 0;
  int yesLeft_ = 0;
  // The tops the set-up gave the four buttons.
  int buttonTops_[4] = {};
  CGraphicImage* picture_ = nullptr;
  // The video box's player while it is up.
  CGraphicVideoPlayer* video_ = nullptr;
  CGraphicLabel* textLabel_ = nullptr;
  CScreen* screen_ = nullptr;
  std::unique_ptr<CSkanGraphicObject> scanning_;
  // The stretched background of a box shown at another size.
  std::unique_ptr<TBitmap> sizedBackground_;
  // The background over the shaded host, where its key colour lets the host
  // show through (the rounded box's corners).
  std::unique_ptr<TBitmap> seatedBackground_;
  bool showing_ = false;
  // A picture, text or video box is up: any key closes it.
  bool keyClosesMedia_ = false;
  // The host this box locked, unlocked when it closes.
  CGraphicForm* lockedHost_ = nullptr;
  bool confined_ = false;
  int modalResult_ = 0;
  platform::ModalLoop* modalLoop_ = nullptr;
  platform::LifeToken life_;
};
