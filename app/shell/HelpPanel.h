// The help panel of the main window: it takes the place of the tabs and
// shows the program's help page, "Help\help.html" of the program folder, at
// the section of the screen the therapist is on (the help context). The
// page view stays hidden until the page is laid out and one tick of the
// 100 ms help timer has passed, so a half-drawn page is never seen. The top
// bar's help button and the panel's own back button open and close it.
// Every context has its section of the page: 1 to 12 the main screens, 13
// the odd-one-out's panel ("terapia-wybieranie"), 14 the caption panel's
// ("terapia-podpisywanie"). The page itself is built into rivo-admin, which
// `init` writes into the installation's Help folder.
//
// The panel and its components belong to the group it is built in; this
// object only points at them and must not outlive that group. The resource
// manager's window builds it on its own screen through the second
// constructor.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/forms/Timer.h"
#include "platform/graphics/Rect.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicComponent;
class CGraphicGroup;
class CGraphicHtmlView;
class CScreen;
class CTransBitmap;

namespace shell {

class MainScreenFrame;

class HelpPanel {
 public:
  struct Hooks {
    // Stops every preview video of the resources tab.
    std::function<void()> stopPreviewVideos;
    // Stops the about panel's animation.
    std::function<void()> stopAboutAnimation;
    // The folder the page's path starts from: the current folder the main
    // settings recorded at start.
    std::function<std::filesystem::path()> programFolder;
    // The panel shown or hidden: what else the screen locks or frees.
    std::function<void(bool shown)> shown;
    // A page that cannot be opened (the plain box when not set).
    std::function<void(const UnicodeString& caption, const UnicodeString& text)> showError;
  };
  // The looks of the panel: its colour, the back button's four pictures and
  // the view's scroll-bar pictures.
  struct Look {
    TColor color = 0;
    CTransBitmap* back[4] = {};
    CTransBitmap* bars[6] = {};
  };

  // Contexts above this one open nothing.
  static constexpr unsigned kLastContext = 14;

  // Builds the hidden panel, its back button and the hidden page view; the
  // context starts at 0.
  HelpPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen, int marginX, int marginY, Hooks hooks);
  // The same panel in any group, at the bounds given (in the group).
  HelpPanel(CGraphicComponent* parent, const TRect& bounds, const Look& look, int marginX, int marginY, Hooks hooks);
  HelpPanel(const HelpPanel&) = delete;
  HelpPanel& operator=(const HelpPanel&) = delete;

  void SetHelpContext(unsigned context) { context_ = context; }
  unsigned HelpContext() const { return context_; }
  // Opens the panel when it is hidden, closes it when it is shown.
  void ToggleHelp();
  // Opens the page of the current context in the view; a page that cannot
  // be opened is reported ("Help error") and the panel stays open.
  void ShowHelp();
  void HideHelpBrowser();
  // The help timer's tick: stops it and shows the view.
  void TimerHelpTimer();
  // The view's load is complete: starts the help timer.
  void OnHelpDownloadComplete();

  // "/Help/help.html" with the context's anchor, empty for a context that
  // opens nothing.
  static std::wstring PageOfContext(unsigned context);

  CGraphicGroup* Panel() const { return panel_; }
  CGraphicButton* CloseButton() const { return closeButton_; }
  CGraphicHtmlView* Browser() const { return browser_; }
  TTimer& Timer() { return timerHelp_; }

 private:
  Hooks hooks_;
  CGraphicGroup* panel_ = nullptr;
  CGraphicButton* closeButton_ = nullptr;
  CGraphicHtmlView* browser_ = nullptr;
  unsigned context_ = 0;
  TTimer timerHelp_;
};

}  // namespace shell
