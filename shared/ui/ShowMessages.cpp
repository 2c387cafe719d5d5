// The modal boxes: building the box, the show calls with their modal loop,
// closing, pointer confinement and the host stack.
//
// Every show call leaves the box as Init made it (position, size,
// background, hidden buttons, no media component), however it ends: a
// scope object undoes what the call changed, also when the modal loop
// raises.
#include "shared/ui/ShowMessages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/PlainMessage.h"
#include "platform/graphics/Canvas.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Screen.h"
#include "shared/skin/KeyColor.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Reentrancy.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

const wchar_t kNotInitialised[] = L"Brak inicjalizacji grafik";

// The margin around the text of a text box, in design pixels.
constexpr float kTextMargin = 20.0f;

// The frame the video box is proportioned by (4:3).
constexpr int kVideoFrameWidth = 560;
constexpr int kVideoFrameHeight = 420;

}  // namespace

// What one show call changed, undone when the call ends.
class ShowMessages::ShowScope {
 public:
  // mediaBox: the box shows one media component (text, picture, video).
  ShowScope(ShowMessages& owner, bool mediaBox) : owner_(owner), saved_(owner.BoxGeometry()), mediaBox_(mediaBox) {
    owner_.showing_ = true;
  }
  ~ShowScope() {
    ShowMessages& o = owner_;
    o.boxGraphicForm_->OnShowChained = nullptr;
    o.boxGraphicForm_->OnClick = nullptr;
    if (CGraphicForm* host = std::exchange(o.lockedHost_, nullptr)) host->Unlock();
    o.autoCloseTimer_->SetEnabled(false);
    o.keyClosesMedia_ = false;
    if (o.confined_) o.ReleaseCursor();
    // The scan list must not keep the component that goes now.
    if (o.scanning_ && mediaBox_) o.scanning_->Reset();
    delete std::exchange(o.textLabel_, nullptr);
    delete std::exchange(o.picture_, nullptr);
    delete std::exchange(o.video_, nullptr);  // closes its video
    o.RestoreBox(saved_);
    o.showing_ = false;
  }
  ShowScope(const ShowScope&) = delete;
  ShowScope& operator=(const ShowScope&) = delete;

  const Geometry& Saved() const { return saved_; }

 private:
  ShowMessages& owner_;
  Geometry saved_;
  bool mediaBox_;
};

struct ShowMessages::Answer {
  wchar_t upperKey;
  wchar_t lowerKey;
  CGraphicButton* ShowMessages::*button;
  int result;
  TNotifyEvent ShowMessages::*extra;
};

// Each key is its answer's initial, in either case.
const ShowMessages::Answer ShowMessages::kAnswers[4] = {
    {L'O', L'o', &ShowMessages::okButton_, kMsgResultOk, &ShowMessages::OnOkExtra},
    {L'N', L'n', &ShowMessages::noButton_, kMsgResultNo, &ShowMessages::OnNoExtra},
    {L'T', L't', &ShowMessages::yesButton_, kMsgResultYes, &ShowMessages::OnYesExtra},
    {L'C', L'c', &ShowMessages::cancelButton_, kMsgResultCancel, &ShowMessages::OnCancelExtra},
};

ShowMessages::ShowMessages() : autoCloseTimer_(std::make_unique<TTimer>()) {
  autoCloseTimer_->OnTimer = [this](TObject*) { OnAutoCloseTimer(); };
}

ShowMessages::~ShowMessages() {
  // The scanning object's hooks on the box go with the box.
  boxGraphicForm_.reset();
  boxForm_.reset();
}

// --- Building the box ------------------------------------------------------------

void ShowMessages::Release() {
  boxGraphicForm_.reset();
  boxForm_.reset();
  scanning_.reset();
  captionLabel_ = messageLabel_ = nullptr;
  okButton_ = noButton_ = yesButton_ = cancelButton_ = nullptr;
  picture_ = nullptr;
  video_ = nullptr;
  textLabel_ = nullptr;
  sizedBackground_.reset();
  background_ = nullptr;
  centre_ = TRect{};
  captionRect_.reset();
  messageRect_.reset();
  initLevel_ = 0;
  hostForm_ = nullptr;
  hostGraphicForm_ = nullptr;
  screen_ = nullptr;
}

void ShowMessages::MakeBoxWindow(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, bool scanning) {
  Release();
  hostForm_ = hostForm;
  hostGraphicForm_ = hostGraphicForm;
  screen_ = screen;

  boxForm_ = std::make_unique<TForm>(platform::WindowOptions{kBoxTitle, TRect{0, 0, 100, 100}, false, true});
  boxGraphicForm_ = std::make_unique<CGraphicForm>(boxForm_.get());
  CGraphicForm* box = boxGraphicForm_.get();
  box->OnKeyPreview = [this](CGraphicForm* form, wchar_t& key) { OnBoxKey(form, key); };
  if (scanning) {
    scanning_ = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, nullptr, 2);
    CSkanGraphicObject* s = scanning_.get();
    // The scanning keys replace the box keys.
    box->OnKeyPreview = [s](CGraphicForm* form, wchar_t& key) { s->OnKeyPreview(form, key); };
    box->OnMouseDown = [s](TObject* sender, TMouseButton b, TShiftState shift, int x, int y) {
      s->OnMouseDown(sender, b, shift, x, y);
    };
    box->OnMouseFilter = [s](CGraphicForm* form, int x, int y) { return s->OnMouseFilter(form, x, y); };
  }
  box->OnDeactivate = [this](CGraphicForm*) { OnBoxDeactivate(); };
}

void ShowMessages::InitPanel(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, TColor color,
                             bool scanning) {
  MakeBoxWindow(hostForm, hostGraphicForm, screen, scanning);
  // The panel's first place: its corner at the middle of the host's usable
  // area; every box shown on it is placed anew.
  const int offsetX = screen ? screen->offsetX : 0;
  const int offsetY = screen ? screen->offsetY : 0;
  const float scaleX = screen ? screen->scaleX : 1.0f;
  const float scaleY = screen ? screen->scaleY : 1.0f;
  const int left = hostForm ? hostForm->Left() + offsetX + hostForm->Width() / 2 : 0;
  const int top = hostForm ? hostForm->Top() + offsetY + hostForm->Height() / 2 : 0;
  SetBoxGeometry(Geometry{left, top, static_cast<int>(std::trunc(200.0f * scaleX)),
                          static_cast<int>(std::trunc(200.0f * scaleY))});
  boxGraphicForm_->SetBackgroundColor(color);
  boxGraphicForm_->Invalidate();
}

void ShowMessages::Init(TForm* hostForm, CGraphicForm* hostGraphicForm, CScreen* screen, TColor color,
                        TBitmap* background, int centreLeft, int centreTop, int centreRight, int centreBottom,
                        CTransBitmap* okNormal, CTransBitmap* okOver, CTransBitmap* okPressed,
                        CTransBitmap* okDisabled, CTransBitmap* noNormal, CTransBitmap* noOver,
                        CTransBitmap* noPressed, CTransBitmap* noDisabled, CTransBitmap* yesNormal,
                        CTransBitmap* yesOver, CTransBitmap* yesPressed, CTransBitmap* yesDisabled,
                        CTransBitmap* cancelNormal, CTransBitmap* cancelOver, CTransBitmap* cancelPressed,
                        CTransBitmap* cancelDisabled, const TPoint* okPosition, const TPoint* noPosition,
                        const TPoint* yesPosition, const TPoint* cancelPosition, const TRect* captionRect,
                        const TRect* messageRect, bool scanning) {
  MakeBoxWindow(hostForm, hostGraphicForm, screen, scanning);
  background_ = background;
  centre_ = TRect{centreLeft, centreTop, centreRight, centreBottom};
  captionRect_ = captionRect ? std::optional<TRect>(*captionRect) : std::nullopt;
  messageRect_ = messageRect ? std::optional<TRect>(*messageRect) : std::nullopt;
  CGraphicForm* box = boxGraphicForm_.get();

  int width = 100;
  int height = 100;
  if (background_) {
    box->SetBackgroundBitmap(background_);
    width = background_->Width();
    height = background_->Height();
  } else if (screen_) {
    width = static_cast<int>(std::trunc(screen_->scaleX * 100.0f));
    height = static_cast<int>(std::trunc(screen_->scaleY * 100.0f));
  }
  const TPoint at = PlaceFor(width, height);
  SetBoxGeometry(Geometry{at.X, at.Y, width, height});
  box->SetBackgroundColor(color);

  captionLabel_ = new CGraphicLabel(box);
  captionLabel_->SetAlignment(kAlignCenter | kAlignMiddle);
  captionLabel_->WordWrap = true;
  captionLabel_->SetTransparent(true);
  captionLabel_->Font.SetStyle(L"msg.label.caption");
  messageLabel_ = new CGraphicLabel(box);
  // The text starts right under the caption: centred in the tall text area a
  // one-line question would sit far below its title.
  messageLabel_->SetAlignment(kAlignLeft | kAlignTop);
  messageLabel_->WordWrap = true;
  messageLabel_->SetTransparent(true);
  messageLabel_->Font.SetStyle(L"msg.label.msg");
  ApplyLabelRects(0, 0);

  struct ButtonMake {
    CGraphicButton*& button;
    const Answer& answer;
    CTransBitmap* normal;
    CTransBitmap* over;
    CTransBitmap* pressed;
    CTransBitmap* disabled;
    const TPoint* position;
    // The picture's stem, for the component-tree dump.
    const wchar_t* dumpName;
  };
  const ButtonMake buttons[] = {
      {okButton_, kAnswers[0], okNormal, okOver, okPressed, okDisabled, okPosition, L"msgok"},
      {noButton_, kAnswers[1], noNormal, noOver, noPressed, noDisabled, noPosition, L"msgnie"},
      {yesButton_, kAnswers[2], yesNormal, yesOver, yesPressed, yesDisabled, yesPosition, L"msgtak"},
      {cancelButton_, kAnswers[3], cancelNormal, cancelOver, cancelPressed, cancelDisabled,
       cancelPosition, L"msgwroc"},
  };
  for (const ButtonMake& make : buttons) {
    auto* button = new CGraphicButton(box);
    make.button = button;
    SetDumpName(button, make.dumpName);
    button->SetVisible(false);
    button->OnClick = [this, &answer = make.answer](TObject* sender) { OnAnswerClick(answer, sender); };
    // A button without its three state pictures keeps the plain look.
    if (make.normal && make.over && make.pressed)
      button->SetBitmaps(true, make.normal, make.over, make.pressed, make.disabled, true);
    if (make.position) button->SetBounds(make.position->X, make.position->Y, kKeepCoordinate, kKeepCoordinate);
  }
  noLeft_ = noButton_->Left();
  yesLeft_ = yesButton_->Left();
  for (size_t i = 0; i < 4; ++i) buttonTops_[i] = (this->*kAnswers[i].button)->Top();
}

void ShowMessages::SetCaptionStyle(const UnicodeString& styleName) {
  if (captionLabel_) captionLabel_->Font.SetStyle(styleName);
}

void ShowMessages::SetMessageStyle(const UnicodeString& styleName) {
  if (messageLabel_) messageLabel_->Font.SetStyle(styleName);
}

int ShowMessages::GetInitLevel() {
  if (initLevel_ != 0) return initLevel_;
  if (!hostForm_ || !hostGraphicForm_ || !boxForm_ || !boxGraphicForm_ || !screen_) {
    initLevel_ = 1;
  } else if (captionLabel_ && messageLabel_ && background_ && okButton_ && noButton_ && yesButton_ &&
             cancelButton_) {
    initLevel_ = 3;
  } else {
    initLevel_ = 2;
  }
  return initLevel_;
}

// --- Geometry ----------------------------------------------------------------------

TPoint ShowMessages::PlaceFor(int width, int height) const {
  if (!hostForm_) return TPoint{0, 0};
  const int offsetX = screen_ ? screen_->offsetX : 0;
  const int offsetY = screen_ ? screen_->offsetY : 0;
  return TPoint{hostForm_->Left() + offsetX + hostForm_->Width() / 2 - width / 2,
                hostForm_->Top() + offsetY + hostForm_->Height() / 2 - height / 2};
}

ShowMessages::Geometry ShowMessages::BoxGeometry() const {
  return Geometry{boxForm_->Left(), boxForm_->Top(), boxForm_->Width(), boxForm_->Height()};
}

void ShowMessages::SetBoxGeometry(const Geometry& g) { boxForm_->SetBounds(g.left, g.top, g.width, g.height); }

void ShowMessages::ApplyLabelRects(int dw, int dh) {
  if (captionRect_ && captionLabel_)
    captionLabel_->SetBounds(captionRect_->Left, captionRect_->Top, captionRect_->Width() + dw,
                             captionRect_->Height());
  if (messageRect_ && messageLabel_)
    messageLabel_->SetBounds(messageRect_->Left, messageRect_->Top, messageRect_->Width() + dw,
                             messageRect_->Height() + dh);
}

void ShowMessages::ApplyButtonRow(int dh) {
  for (size_t i = 0; i < 4; ++i)
    if (CGraphicButton* b = this->*kAnswers[i].button)
      b->SetBounds(kKeepCoordinate, buttonTops_[i] + dh, kKeepCoordinate, kKeepCoordinate);
}

int ShowMessages::FittedHeight(const UnicodeString& message) const {
  const int own = boxForm_->Height();
  if (!background_ || !messageLabel_ || !messageRect_ || !screen_) return own;
  TSize text{messageLabel_->Width(), screen_->screenHeight};
  messageLabel_->MeasureText(message, true, text, false);
  // The picture's fixed rows around its middle cell are the least it can
  // stretch to; a text taller than the screen is cut at its bottom.
  const int least = centre_.Top + (background_->Height() - centre_.Bottom);
  const int most = std::max(own, screen_->usableHeight);
  // Under the text as much room as between the caption and the text.
  const int room = captionRect_ ? std::max(0, messageRect_->Top - captionRect_->Bottom) : 0;
  return std::clamp(own - messageRect_->Height() + text.cy + room, std::min(least, own), most);
}

void ShowMessages::RestoreBox(const Geometry& saved) {
  SetBoxGeometry(saved);
  ApplyButtonRow(0);
  for (CGraphicButton* b : {okButton_, noButton_, yesButton_, cancelButton_})
    if (b) b->SetVisible(false);
  boxGraphicForm_->SetBackgroundBitmap(background_);
  sizedBackground_.reset();
  seatedBackground_.reset();
  ApplyLabelRects(0, 0);
  boxGraphicForm_->Invalidate();
}

// --- The modal loop ------------------------------------------------------------------

int ShowMessages::RunModal() {
  platform::ModalLoop loop;
  modalResult_ = 0;
  modalLoop_ = &loop;
  struct Hide {
    ShowMessages& owner;
    ~Hide() {
      owner.modalLoop_ = nullptr;
      owner.boxForm_->Hide();
    }
  } hide{*this};
  // Modal: no other window of the program takes input while it is up (a
  // dialog under the box among them).
  const platform::InputHold hold(boxForm_->Handle());
  boxForm_->Show();
  if (modalResult_ == 0) loop.Run();
  // A loop ended by the program quitting has no answer: Cancel.
  return modalResult_ != 0 ? modalResult_ : kMsgResultCancel;
}

int ShowMessages::RunMediaScope(int brightness, const std::function<void()>& onShown,
                                const std::function<void()>& atEnd) {
  if (scanning_) scanning_->Reset();
  ShowScope scope(*this, true);
  struct AtEnd {
    const std::function<void()>& run;
    ~AtEnd() { run(); }
  } end{atEnd};
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  LockHost(brightness);
  boxGraphicForm_->OnShowChained = [onShown](TObject*) { onShown(); };
  return RunModal();
}

void ShowMessages::EndModal(int result) {
  // The first answer holds: the press that closed the box may still bring
  // its click before the box is hidden.
  if (modalResult_ != 0) return;
  modalResult_ = result;
  if (modalLoop_ && modalLoop_->Running()) modalLoop_->End(result);
}

int ShowMessages::FallbackNotInitialised() {
  platform::ShowPlainMessage(kNotInitialised, kNotInitialised, platform::kMbOk);
  return kMsgResultNone;
}

void ShowMessages::LockHost(int brightness) {
  lockedHost_ = hostGraphicForm_;
  lockedHost_->Lock(brightness, brightness);
}

void ShowMessages::SeatOnHost() {
  if (!lockedHost_ || !hostForm_) return;
  seatedBackground_ = SeatOnPicture(boxGraphicForm_->BackgroundBitmap(), lockedHost_->DisplayManager()->ShownBuffer(),
                                    boxForm_->Left() - hostForm_->Left(), boxForm_->Top() - hostForm_->Top());
  if (!seatedBackground_) return;
  boxGraphicForm_->SetBackgroundBitmap(seatedBackground_.get());
  boxGraphicForm_->Invalidate();
}

void ShowMessages::SeatPictureOnHost() {
  if (!lockedHost_ || !hostForm_) return;
  TBitmap* behind = lockedHost_->DisplayManager()->ShownBuffer();
  if (!behind) return;
  // Outside the host's picture the screen is black, as the darkened host.
  seatedBackground_ = CreateBitmap24(boxForm_->Width(), boxForm_->Height());
  seatedBackground_->Canvas()->Draw(hostForm_->Left() - boxForm_->Left(), hostForm_->Top() - boxForm_->Top(), *behind);
  boxGraphicForm_->SetBackgroundBitmap(seatedBackground_.get());
  boxGraphicForm_->Invalidate();
}

void ShowMessages::ArmShown(int autoCloseMs) {
  if (autoCloseMs <= 0) {
    boxGraphicForm_->OnShowChained = [this](TObject*) { ConfineCursor(); };
  } else {
    autoCloseMs_ = static_cast<unsigned>(autoCloseMs);
    boxGraphicForm_->OnShowChained = [this](TObject*) { OnShownTimed(); };
  }
}

// --- Message boxes ---------------------------------------------------------------------

int ShowMessages::ShowMessage(const UnicodeString& caption, const UnicodeString& message, int buttons,
                              int autoCloseMs) {
  if (GetInitLevel() == 1) return platform::ShowPlainMessage(caption, message, platform::kMbOk);
  return ShowMessageSized(caption, message, boxForm_->Width(), FittedHeight(message), buttons, autoCloseMs, -1);
}

int ShowMessages::ShowMessageSized(const UnicodeString& caption, const UnicodeString& message, int width,
                                   int height, int buttons, int autoCloseMs, int brightness) {
  const int level = GetInitLevel();
  if (level == 1) return platform::ShowPlainMessage(caption, message, platform::kMbOk);
  if (showing_) return kMsgResultNone;
  if (brightness == -1) brightness = MessageBrightness;
  ShowScope scope(*this, false);
  const Geometry& saved = scope.Saved();
  const TPoint at = PlaceFor(width, height);
  if (width != saved.width || height != saved.height) {
    sizedBackground_ = StretchedBackground(width, height);
    if (!sizedBackground_) sizedBackground_ = CreateBitmap24(width, height);
    boxGraphicForm_->SetBackgroundBitmap(sizedBackground_.get());
    SetBoxGeometry(Geometry{at.X, at.Y, sizedBackground_->Width(), sizedBackground_->Height()});
    ApplyLabelRects(width - saved.width, height - saved.height);
    ApplyButtonRow(height - saved.height);
  } else {
    SetBoxGeometry(Geometry{at.X, at.Y, saved.width, saved.height});
  }
  boxGraphicForm_->Invalidate();

  if (level != 3) {
    platform::ShowPlainMessage(caption, message, platform::kMbOk);
    return kMsgResultNone;
  }
  for (CGraphicButton* b : {okButton_, noButton_, yesButton_, cancelButton_}) b->SetVisible(false);
  if (buttons == kMsgButtonsOk) okButton_->SetVisible(true);
  if (buttons == kMsgButtonsNoYesCancel || buttons == kMsgButtonsNoYes) {
    noButton_->SetVisible(true);
    yesButton_->SetVisible(true);
  }
  if (buttons == kMsgButtonsNoYesCancel) {
    // The set-up places No and Yes meeting at the middle and Cancel alone in
    // it: three shown together stand side by side, the row centred.
    const int row = noButton_->Width() + yesButton_->Width() + cancelButton_->Width();
    const int left = (boxForm_->Width() - row) / 2;
    noButton_->SetBounds(left, kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
    yesButton_->SetBounds(left + noButton_->Width(), kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
    cancelButton_->SetBounds(left + noButton_->Width() + yesButton_->Width(), kKeepCoordinate, kKeepCoordinate,
                             kKeepCoordinate);
    cancelButton_->SetVisible(true);
  } else {
    noButton_->SetBounds(noLeft_, kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
    yesButton_->SetBounds(yesLeft_, kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
  }
  captionLabel_->Text = caption;
  messageLabel_->Text = message;
  captionLabel_->Invalidate();
  messageLabel_->Invalidate();
  LockHost(brightness);
  SeatOnHost();
  // A message box confines the pointer only while it waits to close itself.
  if (autoCloseMs > 0) ArmShown(autoCloseMs);
  return RunModal();
}

std::unique_ptr<TBitmap> ShowMessages::StretchedBackground(int width, int height) const {
  if (!background_ || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<TBitmap> stretched = CreateBitmap24(width, height);
  const TRect whole{0, 0, width, height};
  DrawNineSlice(stretched.get(), &whole, background_, &centre_);
  return stretched;
}

// --- Text and picture boxes ------------------------------------------------------------------

void ShowMessages::SetMediaClosures(CGraphicComponent* component) {
  if (scanning_) {
    component->OnClick = [this](TObject* sender) { OnMediaClick(sender); };
  } else {
    component->OnMouseDown = [this](TObject* sender, TMouseButton b, TShiftState shift, int x, int y) {
      OnMediaMouseDown(sender, b, shift, x, y);
    };
  }
}

CGraphicLabel* ShowMessages::CreateTextLabel(const UnicodeString& text, const std::vector<UnicodeString>& styles,
                                             int width, int height) {
  if (styles.empty()) return nullptr;
  auto* label = new CGraphicLabel(boxGraphicForm_.get());
  const int screenWidth = screen_->screenWidth;
  bool wrap = false;
  // The first style in which the text, wrapped when one line is too wide,
  // fits the screen's width; the height is not tested.
  for (size_t i = 0; i < styles.size(); ++i) {
    wrap = false;
    label->Font.SetStyle(styles[i]);
    TSize size{screenWidth, screen_->screenHeight};
    label->MeasureText(text, false, size, false);
    if (size.cx > screenWidth) {
      wrap = true;
      size = TSize{screenWidth, screen_->screenHeight};
      label->MeasureText(text, true, size, false);
    }
    if (size.cx <= screenWidth) break;
  }
  label->SetBounds(10, 10, kKeepCoordinate, kKeepCoordinate);
  label->SetAlignment(kAlignCenter | kAlignMiddle);
  label->WordWrap = wrap;
  label->Text = text;
  label->SetBounds(kKeepCoordinate, kKeepCoordinate, width, height);
  SetMediaClosures(label);
  label->AutoSize(wrap);
  const TPoint at = PlaceFor(label->Width(), label->Height());
  SetBoxGeometry(Geometry{at.X, at.Y, static_cast<int>(std::trunc(static_cast<float>(label->Width()) + screen_->scaleX * kTextMargin)),
                          static_cast<int>(std::trunc(static_cast<float>(label->Height()) + screen_->scaleY * kTextMargin))});
  return label;
}

CGraphicLabel* ShowMessages::CreateSingleStyleLabel(const UnicodeString& text, const UnicodeString& styleName,
                                                    int width, int height) {
  return CreateTextLabel(text, std::vector<UnicodeString>{styleName}, width, height);
}

int ShowMessages::ShowText(const UnicodeString& text, const std::vector<UnicodeString>& styles, int width,
                           int height, int autoCloseMs, int brightness) {
  if (GetInitLevel() == 1) return FallbackNotInitialised();
  if (showing_) return kMsgResultNone;
  if (brightness == -1) brightness = MessageBrightness;
  if (scanning_) scanning_->Reset();
  ShowScope scope(*this, true);
  // The box's colour fills it while the text is shown.
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  textLabel_ = CreateTextLabel(text, styles, width, height);
  keyClosesMedia_ = true;
  if (scanning_ && textLabel_) scanning_->AddComponent(textLabel_, true, false, false);
  LockHost(brightness);
  ArmShown(autoCloseMs);
  // A click on the box beside the text closes it as Cancel.
  boxGraphicForm_->OnClick = [this](TObject* sender) { OnMediaClick(sender); };
  return RunModal();
}

// The largest size of the picture's proportions inside the media maximum.
TSize ShowMessages::FitMediaBox(int width, int height) const {
  const int fittedHeight = height * MaxMediaWidth / width;
  if (fittedHeight > MaxMediaHeight)
    return TSize{std::min(width * MaxMediaHeight / height, MaxMediaWidth), MaxMediaHeight};
  return TSize{MaxMediaWidth, fittedHeight};
}

CGraphicImage* ShowMessages::CreateImage(CTransBitmap* picture, bool fit) {
  const TSize own = PictureSize(picture);
  // An empty picture has no proportions to fit; it keeps its own size.
  const TSize size = fit && own.cx > 0 && own.cy > 0 ? FitMediaBox(own.cx, own.cy) : own;
  const int width = size.cx, height = size.cy;
  auto* image = new CGraphicImage(boxGraphicForm_.get());
  image->SetBounds(0, 0, width, height);
  if (fit) {
    image->SetBitmapScaled(picture, false);
  } else {
    image->SetBitmapCopy(picture);
  }
  image->SetTransparent(true);
  const TPoint at = PlaceFor(image->Width(), image->Height());
  SetBoxGeometry(Geometry{at.X, at.Y, image->Width(), image->Height()});
  SeatPictureOnHost();
  SetMediaClosures(image);
  return image;
}

int ShowMessages::ShowPicture(CTransBitmap* picture, bool fit, int autoCloseMs, int brightness) {
  if (GetInitLevel() == 1) return FallbackNotInitialised();
  if (showing_) return kMsgResultNone;
  if (brightness == -1) brightness = MediaBrightness;
  if (scanning_) scanning_->Reset();
  ShowScope scope(*this, true);
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  // Locked first: the picture stands on the host's darkened screen.
  LockHost(brightness);
  picture_ = CreateImage(picture, fit);
  keyClosesMedia_ = true;
  if (scanning_) scanning_->AddComponent(picture_, true, false, false);
  ArmShown(autoCloseMs);
  return RunModal();
}

// --- Video box ---------------------------------------------------------------------------------

CGraphicVideoPlayer* ShowMessages::CreateVideoPlayer(const UnicodeString& fileName, int widthRatio,
                                                     int heightRatio) {
  const TSize size = FitMediaBox(widthRatio, heightRatio);
  const int width = size.cx, height = size.cy;
  platform::ProcessMessages();
  auto* player = new CGraphicVideoPlayer(boxGraphicForm_.get());
  SetMediaClosures(player);
  player->SetBounds(0, 0, width, height);
  player->SetFileName(fileName);
  const TPoint at = PlaceFor(width, height);
  SetBoxGeometry(Geometry{at.X, at.Y, width, height});
  platform::ProcessMessages();
  return player;
}

int ShowMessages::ShowVideo(const UnicodeString& fileName, int, int brightness) {
  if (GetInitLevel() == 1) return FallbackNotInitialised();
  if (showing_) return kMsgResultNone;
  if (brightness == -1) brightness = MediaBrightness;
  if (scanning_) scanning_->Reset();
  ShowScope scope(*this, true);
  boxGraphicForm_->SetBackgroundBitmap(nullptr);
  video_ = CreateVideoPlayer(fileName, kVideoFrameWidth, kVideoFrameHeight);
  keyClosesMedia_ = true;
  if (scanning_) scanning_->AddComponent(video_, true, false, false);
  LockHost(brightness);
  // No auto-close: the box stays until it is clicked, also after the end.
  boxGraphicForm_->OnShowChained = [this](TObject*) { OnVideoShown(); };
  return RunModal();
}

void ShowMessages::OnVideoShown() {
  ConfineCursor();
  platform::ProcessMessages();
  // What was handled meanwhile may have closed the box already.
  if (!video_ || modalResult_ != 0) return;
  if (video_->State() == 0) video_->Reopen();
  if (video_->State() != 2) video_->Play();
}

// --- Closing ---------------------------------------------------------------------------------

void ShowMessages::CloseMessage(int result) {
  if (GetInitLevel() >= 2 && showing_ && boxForm_->Visible()) EndModal(result != 0 ? result : kMsgResultCancel);
  ReleaseCursor();
  autoCloseTimer_->SetEnabled(false);
}

void ShowMessages::OnAnswerClick(const Answer& answer, TObject* sender) {
  EndModal(answer.result);
  FireClosure(this->*answer.extra, sender);
}

// A key stands for its button while that button is shown; in a picture,
// text or video box any key is a press on what it shows.
void ShowMessages::OnBoxKey(CGraphicForm*, wchar_t& key) {
  if (keyClosesMedia_) {
    CGraphicComponent* shown = picture_ ? static_cast<CGraphicComponent*>(picture_)
                               : video_ ? static_cast<CGraphicComponent*>(video_)
                                        : static_cast<CGraphicComponent*>(textLabel_);
    OnMediaClick(shown);
    return;
  }
  for (const Answer& answer : kAnswers) {
    if (key != answer.upperKey && key != answer.lowerKey) continue;
    CGraphicButton* button = this->*answer.button;
    if (button && button->Visible()) OnAnswerClick(answer, button);
    return;
  }
}

bool ShowMessages::IsMediaComponent(TObject* sender) const {
  return sender && (sender == static_cast<TObject*>(picture_) || sender == static_cast<TObject*>(video_) ||
                    sender == static_cast<TObject*>(textLabel_));
}

void ShowMessages::OnMediaMouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
  if (button == mbLeft && video_) {
    // The left button pauses and resumes the video; the box stays.
    if (video_->State() == 2) {
      video_->Pause();
    } else if (video_->State() == 1) {
      video_->Play();
    }
    return;
  }
  OnMediaClick(sender);
}

void ShowMessages::OnMediaClick(TObject* sender) {
  const int result = IsMediaComponent(sender) ? kMsgResultMedia : 0;
  if (video_ && video_->State() != 0) video_->Close();
  CloseMessage(result);
}

// The box's time runs from its first paint, not from its showing: painting
// a large picture on a slow machine can take longer than the whole time,
// and a box that closes as soon as it is drawn is never seen. The loop
// handles every paint that is due before any timer, so the first short tick
// that finds nothing left to paint on the box starts its time.
void ShowMessages::OnShownTimed() {
  ConfineCursor();
  awaitingFirstPaint_ = true;
  autoCloseTimer_->SetInterval(kFirstPaintLookMs);
  autoCloseTimer_->SetEnabled(true);
}

void ShowMessages::OnAutoCloseTimer() {
  if (awaitingFirstPaint_) {
    if (!boxForm_->Window().UpdateRect().IsEmpty()) return;
    awaitingFirstPaint_ = false;
    autoCloseTimer_->SetInterval(autoCloseMs_);
    return;
  }
  autoCloseTimer_->SetEnabled(false);
  CloseMessage(0);
}

void ShowMessages::OnBoxDeactivate() {
  if (!showing_ || !boxForm_->Visible() || modalResult_ != 0) return;
  const platform::WindowId active = platform::GetActiveWindow();
  if (active == boxForm_->Handle()) return;
  // A host is frozen under the box and takes no input, so it cannot take
  // the keyboard from it either: the X server moves the focus by itself
  // (with no window manager it follows the pointer), and a click on the
  // frozen screen is no answer. The box keeps the keyboard.
  bool toHost = hostForm_ && active == hostForm_->Handle();
  for (const CFormPair& pair : hostStack_)
    if (pair.form && active == pair.form->Handle()) toHost = true;
  if (toHost) {
    boxForm_->Window().Activate();
    return;
  }
  // The user or the program went to another window or program.
  if (scanning_) {
    if (CSkanGraphicObject::TScanAction activate = scanning_->OnActivate) activate();
  } else {
    OnMediaClick(boxGraphicForm_.get());
  }
}

// --- Pointer confinement ------------------------------------------------------------------------

void ShowMessages::ConfineCursor() {
  const TRect r = boxGraphicForm_->GetScreenRect();
  const TPoint p = platform::GetCursorPos();
  platform::ClipCursor(&r);
  confined_ = true;
  if (!(r.Left < p.X && p.X < r.Right && r.Top < p.Y && p.Y < r.Bottom))
    platform::SetCursorPos(TPoint{r.Left + r.Width() / 2, r.Top + r.Height() / 2});
}

void ShowMessages::ReleaseCursor() {
  if (screen_ && screen_->desktopWidth > 0 && screen_->desktopHeight > 0) {
    const TRect desktop{screen_->desktopLeft, screen_->desktopTop, screen_->desktopLeft + screen_->desktopWidth,
                        screen_->desktopTop + screen_->desktopHeight};
    platform::ClipCursor(&desktop);
  } else {
    platform::ClipCursor(nullptr);
  }
  confined_ = false;
}

// --- Host stack --------------------------------------------------------------------------------------

void ShowMessages::PushHostForm(TForm* form, CGraphicForm* graphicForm) {
  hostStack_.push_back(CFormPair{hostForm_, hostGraphicForm_});
  hostForm_ = form;
  hostGraphicForm_ = graphicForm;
}

void ShowMessages::PopHostForm() {
  if (hostStack_.empty()) return;
  hostForm_ = hostStack_.back().form;
  hostGraphicForm_ = hostStack_.back().graphicForm;
  hostStack_.pop_back();
}
