// The help page view: a page of the help folder laid out by the platform's
// HTML engine and shown with a vertical scroll bar and the wheel. It opens a
// page at an anchor, follows the page's links inside the help folder (other
// links do nothing) and reports a finished load once the page is laid out,
// as the embedded browser's download-complete event did.
//
// The visible part of the page is painted into a picture of the view's own
// and copied to the screen whole, so a half-drawn page is never seen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "shared/ui/GraphicComponent.h"

namespace platform {
class HtmlPage;
}
class CGraphicScrollBar;
class CTransBitmap;

class CGraphicHtmlView : public CGraphicComponent {
 public:
  explicit CGraphicHtmlView(CGraphicComponent* parent);
  ~CGraphicHtmlView() override;

  // Opens a page file at an anchor (empty: the top). Everything the page
  // loads must lie in the file's folder. Raises what the page raises for a
  // file that cannot be read (EFOpenError, EPathOutside); the page shown
  // before stays then. OnDownloadComplete fires after the layout.
  void Navigate(const std::filesystem::path& file, const std::string& anchor);
  // Follows a link as the page wrote it: "#a" scrolls to the anchor, a page
  // of the help folder opens; anything else does nothing. True when it did
  // something.
  bool FollowLink(const std::string& href);
  // The scroll bar's six pictures in CGraphicScrollBar::SetBitmaps' order,
  // its colours and width.
  void SetScrollBarLook(CTransBitmap* const bitmaps[6], TColor background, TColor frame, int width);

  // The page row at the view's top; clamped to the page.
  void ScrollTo(int top);
  int ScrollTop() const { return scrollTop_; }
  int PageHeight() const;
  bool HasPage() const;
  // The open page's name in its folder ("help.html"), empty without one.
  UnicodeString PageName() const;
  // The first anchor whose top is in view, empty when none is.
  std::string FirstVisibleAnchor() const;
  // The page row of an anchor's top; -1 when the page has none.
  int AnchorTop(const std::string& anchor) const;

  void Paint(CGraphicCanvas& canvas) override;
  bool SetBounds(int left, int top, int width, int height) override;
  void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled) override;
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;

  // After a page is laid out (the embedded browser's download complete).
  TNotifyEvent OnDownloadComplete;

 private:
  int PageWidth() const;
  void Relayout();
  void UpdateScrollBar();
  void Render();

  std::filesystem::path folder_;
  std::unique_ptr<platform::HtmlPage> page_;
  CGraphicScrollBar* bar_ = nullptr;  // a child: the component tree owns it
  int barWidth_ = 24;
  int scrollTop_ = 0;
  TBitmap picture_;
  bool pictureStale_ = true;
  bool pressed_ = false;
  int pressX_ = 0;
  int pressY_ = 0;
};
