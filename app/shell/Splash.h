// TSplash: the start-up window "Rivo Splash", shown from the start until the
// main window is first shown. It carries the program's picture and one
// status line on which the long start-up steps report what they do.
#pragma once

#include <memory>

#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"
#include "platform/Text.h"

class CGraphicForm;
class CGraphicLabel;

class TSplash : public TForm {
 public:
  // Titles the window, registers the program's named font styles (for the
  // screen in MainScreen), loads its picture "data\main\sproz.+bmp" from
  // the current folder and takes the picture's size, and shows the first
  // status. A picture file that cannot be read raises; one without data
  // leaves the window at its design size on a plain background. owner is
  // not used.
  explicit TSplash(TObject* owner);
  ~TSplash() override;

  // Shows text centred on the status line, 5 pixels above the bottom edge,
  // and lets the window repaint before the caller goes on. When the
  // environment names a file in RIVO_STATUS_LOG, the text is also appended
  // to it as one line, so tests can follow the start-up's steps.
  void SetStatusText(const UnicodeString& text);

  CGraphicLabel* StatusLabel() const { return statusLabel_; }

  static constexpr int kDesignWidth = 600;
  static constexpr int kDesignHeight = 480;

 private:
  std::unique_ptr<TBitmap> background_;
  std::unique_ptr<CGraphicForm> graphicForm_;
  CGraphicLabel* statusLabel_ = nullptr;  // owned by graphicForm_
};

// The start-up window while it exists, else null.
extern TSplash* Splash;

namespace shell {

// Creates the start-up window into Splash, centres it on the screen of
// MainScreen, shows it and lets it paint once.
void ShowSplash();
// Closes and frees the start-up window (when the main window is first
// shown, or when the program ends before that) and sets Splash to null.
void FreeSplash();

}  // namespace shell
