// The progress window of the main window's long operations (the import of
// resource packages): a caption line and a message line over a framed
// background, centred on the main window, while the main screen behind it is
// frozen, darkened and deaf to input. Every show and every text change lets
// the loop handle what is pending, so the box is painted while the
// operation runs on the one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

class CGraphicForm;
class CGraphicLabel;
class TForm;

class ProgressBox {
 public:
  ProgressBox();
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // Replaces an earlier build. frame may be null; centre is the frame
  // picture's centre cell in its own pixels. A negative minimum interval
  // counts as 0.
  void Build(TForm* owner, CGraphicForm* hostForm, TBitmap* frame, const TRect& centre, TColor fill, int width,
             int height, const UnicodeString& captionStyle, const UnicodeString& messageStyle, int32_t brightness,
             int32_t minimumInterval);
  // Darkens and locks the host form, shows the box, handles what is pending.
  void Show();
  // Hides the box and gives the host form its input back.
  void Hide();
  void SetCaption(const UnicodeString& text);
  // Throttled while `throttling` is set and the minimum interval is above 0:
  // a text that comes sooner than the interval after the last shown one is
  // dropped.
  void SetMessage(const UnicodeString& text);

  TForm* BoxWindow() const { return boxWindow_.get(); }
  CGraphicForm* BoxForm() const { return boxForm_.get(); }
  CGraphicLabel* CaptionLabel() const { return captionLabel_; }
  CGraphicLabel* MessageLabel() const { return messageLabel_; }
  int32_t Brightness() const { return brightness_; }

  // Set by the operation around its loops.
  int32_t minimumInterval = 0;
  bool throttling = false;
  TDateTime lastChange = 0;
  // Where the throttle reads the time; tests put a controllable clock here.
  std::function<TDateTime()> clock = &platform::Now;

 private:
  // Repaints the label now and lets the loop handle what is pending.
  void ShowText(CGraphicLabel* label, const UnicodeString& text);
  void Release();

  TForm* owner_ = nullptr;
  CGraphicForm* hostForm_ = nullptr;
  std::unique_ptr<TForm> boxWindow_;
  std::unique_ptr<TBitmap> background_;  // the box form's framed background
  std::unique_ptr<TBitmap> seated_;      // the background over the shaded host while shown
  std::unique_ptr<CGraphicForm> boxForm_;
  CGraphicLabel* captionLabel_ = nullptr;
  CGraphicLabel* messageLabel_ = nullptr;
  int32_t brightness_ = 0;
};
