// The start-up window and its status line.
#include "app/shell/Splash.h"

#include <cstdlib>
#include <fstream>

#include "app/shell/FontStyles.h"
#include "app/shell/ProgramModule.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/PictureLoaders.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"

// Puts up the start-up window, reports progress on it and takes it down again. ShowSplash builds
// the window into a static holder that owns it and sets Splash as a plain pointer for callers;
// FreeSplash clears that pointer and then destroys the window. In between, a status text is placed
// by the window's current size, logged if asked for, and followed by a round of message
// processing.
TSplash* Splash = nullptr;

namespace {

// Behind the status line when the picture holds no data.
constexpr TColor kPlainBackground = 0x5A3210;
// The status line's distance from the window's bottom edge.
constexpr int kStatusBottomMargin = 5;

// Holds null until ShowSplash fills it and again after FreeSplash.
std::unique_ptr<TSplash>& SplashWindow() {
  static std::unique_ptr<TSplash> window;
  return window;
}

// The file is opened and closed for each text, so a line is on disk before the next step starts. A
// file that cannot be opened is passed over without an error.
void AppendToStatusLog(const UnicodeString& text) {
  const char* file = std::getenv("RIVO_STATUS_LOG");
  if (file == nullptr || *file == '\0') return;
  std::ofstream log(file, std::ios::app | std::ios::binary);
  log << platform::WideToUtf8(text) << '\n';
}

}  // namespace

TSplash::TSplash(TObject* /*owner*/)
    : TForm(platform::WindowOptions{L"Rivo Splash", {0, 0, kDesignWidth, kDesignHeight}, false, true}),
      background_(std::make_unique<TBitmap>()) {
  // The status label picks its style by name further down, so the names have to be registered
  // first.
  shell::RegisterFontStyles(GetFontsContainer(), *MainScreen);
  LoadPictureFile(background_.get(), L"data\\main\\sproz.+bmp", 0);
  graphicForm_ = std::make_unique<CGraphicForm>(this);
  if (background_->Empty()) {
    graphicForm_->SetBackgroundColor(kPlainBackground);
  } else {
    graphicForm_->SetBackgroundBitmap(background_.get());
    // The size is settled before the first status text, which is placed by Width() and Height().
    SetBounds(Left(), Top(), background_->Width(), background_->Height());
  }
  statusLabel_ = new CGraphicLabel(graphicForm_.get());
  statusLabel_->Font.SetStyle(L"splash.label");
  statusLabel_->SetTransparent(true);
  SetStatusText(L"Uruchamianie Aplikacji.");
}

TSplash::~TSplash() {
  // The label goes with the form; the form must go while this window exists.
  graphicForm_.reset();
}

void TSplash::SetStatusText(const UnicodeString& text) {
  statusLabel_->Text = text;
  statusLabel_->Invalidate();
  // The label takes its new size first, because the position is worked out from it: in a 600 by
  // 480 window a label of 200 by 20 goes to left 300 - 100 = 200 and top 480 - 20 - 5 = 455.
  statusLabel_->AutoSize(false);
  statusLabel_->SetBounds(Width() / 2 - statusLabel_->Width() / 2,
                          Height() - statusLabel_->Height() - kStatusBottomMargin, kKeepCoordinate,
                          kKeepCoordinate);
  AppendToStatusLog(text);
  platform::ProcessMessages();
}

namespace shell {

void ShowSplash() {
  auto& window = SplashWindow();
  window = std::make_unique<TSplash>(nullptr);
  Splash = window.get();
  const CScreen& screen = *MainScreen;
  // The screen's own origin is added, so a screen that does not start at 0 works too: 1920 wide
  // starting at 1920, with a 600 wide window, gives 960 + 1920 - 300 = 2580.
  const int left = screen.screenWidth / 2 + screen.screenLeft - Splash->Width() / 2;
  const int top = screen.screenHeight / 2 + screen.screenTop - Splash->Height() / 2;
  Splash->SetBounds(left, top, Splash->Width(), Splash->Height());
  Splash->Show();
  platform::ProcessMessages();
}

void FreeSplash() {
  // Cleared first, so that code testing Splash while the window is being destroyed finds null. A
  // second call does nothing.
  Splash = nullptr;
  SplashWindow().reset();
}

}  // namespace shell
