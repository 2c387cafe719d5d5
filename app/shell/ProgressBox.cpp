// Building, showing and updating the progress box.
#include "app/shell/ProgressBox.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/KeyColor.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"

namespace {

// Builds a caption and a message label on a toolkit form in a window of its own and shows that
// window over a locked host form. Build comes first: without a window Show and Hide do nothing,
// and without labels a text is dropped. Show and Hide belong in pairs, because one locks the host
// and the other unlocks it. Each shown text repaints its label and then handles pending messages,
// so other handlers can run before the call returns.
constexpr double kMillisecondsPerDay = 86400000.0;

CGraphicLabel* CentredLabel(CGraphicForm* form, const UnicodeString& style) {
  auto* label = new CGraphicLabel(form);
  label->SetTransparent(true);
  label->SetAlignment(kAlignCenter | kAlignMiddle);
  label->Font.SetStyle(style);
  return label;
}

}  // namespace

ProgressBox::ProgressBox() = default;

ProgressBox::~ProgressBox() { Release(); }

void ProgressBox::Release() {
  // The toolkit form goes while its window still exists.
  captionLabel_ = messageLabel_ = nullptr;
  boxForm_.reset();
  // The form holds plain pointers to both pictures, so they are freed only after it.
  background_.reset();
  seated_.reset();
  boxWindow_.reset();
}

void ProgressBox::Build(TForm* owner, CGraphicForm* hostForm, TBitmap* frame, const TRect& centre, TColor fill,
                        int width, int height, const UnicodeString& captionStyle, const UnicodeString& messageStyle,
                        int32_t brightness, int32_t minimumIntervalMs) {
  // Assigning a new window over an old one would destroy it under the form that still stands on
  // it, so the old set is released in its own order first.
  Release();
  owner_ = owner;
  hostForm_ = hostForm;

  // An owner at 100 and 800 wide puts a box 300 wide at 100 + 500 / 2 = 350.
  const int left = owner_ ? owner_->Left() + (owner_->Width() - width) / 2 : 0;
  const int top = owner_ ? owner_->Top() + (owner_->Height() - height) / 2 : 0;
  boxWindow_ = std::make_unique<TForm>(platform::WindowOptions{L"", {left, top, left + width, top + height}, false});
  boxForm_ = std::make_unique<CGraphicForm>(boxWindow_.get());
  captionLabel_ = CentredLabel(boxForm_.get(), captionStyle);
  messageLabel_ = CentredLabel(boxForm_.get(), messageStyle);

  captionLabel_->SetBounds(0, 0, width, centre.Top);
  // The message fills the frame's centre cell as the nine-slice places it in
  // the box: the picture's bottom edge keeps its height below the cell. A
  // box without a frame has no such edge, and the message reaches its bottom.
  const int messageHeight = frame ? height + centre.Bottom - centre.Top - frame->Height() : height - centre.Top;
  // With a box 200 high, a frame 100 high and a cell from 30 to 80, the message is 200 + 80 - 30 -
  // 100 = 150 high. It ends at 180, 20 above the bottom, as the cell does in the picture.
  messageLabel_->SetBounds(0, centre.Top, width, messageHeight);

  boxForm_->SetBackgroundColor(fill);
  if (frame) {
    background_ = CreateBitmap24(width, height);
    const TRect whole{0, 0, width, height};
    DrawNineSlice(background_.get(), &whole, frame, &centre);
    boxForm_->SetBackgroundBitmap(background_.get());
  }
  brightness_ = brightness;
  minimumInterval = std::max<int32_t>(minimumIntervalMs, 0);
}

void ProgressBox::Show() {
  if (!boxWindow_) return;
  if (hostForm_) {
    // The lock comes before the seating, which reads the host's shown buffer and must find it
    // already shaded.
    hostForm_->Lock(brightness_, brightness_);
    // The frame's key-coloured corners show the shaded host.
    seated_ = SeatOnPicture(background_.get(), hostForm_->DisplayManager()->ShownBuffer(),
                            boxWindow_->Left() - (owner_ ? owner_->Left() : 0),
                            boxWindow_->Top() - (owner_ ? owner_->Top() : 0));
    boxForm_->SetBackgroundBitmap(seated_ ? seated_.get() : background_.get());
    boxForm_->Invalidate();
  }
  boxWindow_->Show();
  platform::ProcessMessages();
}

void ProgressBox::Hide() {
  if (!boxWindow_) return;
  boxWindow_->Hide();
  if (hostForm_) hostForm_->Unlock();
  // The form has to let go of the seated picture before the next line frees it.
  boxForm_->SetBackgroundBitmap(background_.get());
  seated_.reset();
}

void ProgressBox::SetCaption(const UnicodeString& text) { ShowText(captionLabel_, text); }

void ProgressBox::SetMessage(const UnicodeString& text) {
  // Outside the throttle lastChange is left alone, so a text shown then does not delay the next
  // throttled one.
  if (throttling && minimumInterval > 0) {
    const TDateTime now = clock();
    // Times count in days: a difference of 0.000001 is 86.4 ms and is cut to 86. An interval of
    // 100 drops that text, and the wait still runs from the last one let through.
    const double elapsed = std::trunc((now - lastChange) * kMillisecondsPerDay);
    if (elapsed < minimumInterval) return;
    lastChange = now;
  }
  ShowText(messageLabel_, text);
}

void ProgressBox::ShowText(CGraphicLabel* label, const UnicodeString& text) {
  if (!label) return;
  label->Text = text;
  label->RepaintNow();
  platform::ProcessMessages();
}
