// Opening, scrolling, painting and clicking the help page view.
#include "shared/ui/GraphicHtmlView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/help/HtmlPage.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Reentrancy.h"

namespace {

// A press and release this close together is a click on the page.
constexpr int kClickSlop = 4;

}  // namespace

CGraphicHtmlView::CGraphicHtmlView(CGraphicComponent* parent) : CGraphicComponent(parent) {
  bar_ = new CGraphicScrollBar(this, 1);
  bar_->SetRange(0, 0, 0);
  // The bar's position is the page's scroll offset in pixels, so it is taken over unchanged.
  bar_->OnChange = [this](TObject*, int& position) {
    scrollTop_ = position;
    pictureStale_ = true;
    Invalidate();
  };
  bar_->SetVisible(false);
}

CGraphicHtmlView::~CGraphicHtmlView() = default;

void CGraphicHtmlView::SetScrollBarLook(CTransBitmap* const bitmaps[6], TColor background, TColor frame, int width) {
  bar_->SetLook(bitmaps, background, frame, 1);
  barWidth_ = std::max(1, width);
  Relayout();
}

bool CGraphicHtmlView::HasPage() const { return page_ && page_->Loaded(); }
int CGraphicHtmlView::PageHeight() const { return HasPage() ? page_->Height() : 0; }

UnicodeString CGraphicHtmlView::PageName() const { return HasPage() ? page_->Name() : UnicodeString(); }

std::string CGraphicHtmlView::FirstVisibleAnchor() const {
  return HasPage() ? page_->FirstAnchorIn(scrollTop_, height_) : std::string();
}

// Gives -1 both without a page and for an unknown anchor.
int CGraphicHtmlView::AnchorTop(const std::string& anchor) const {
  return HasPage() ? page_->AnchorTop(anchor).value_or(-1) : -1;
}

// The result depends on whether the bar is visible now, so Relayout sets the visibility before it
// asks for the width.
int CGraphicHtmlView::PageWidth() const {
  const bool barShown = bar_->Visible();
  return std::max(1, width_ - (barShown ? barWidth_ : 0));
}

void CGraphicHtmlView::Navigate(const std::filesystem::path& file, const std::string& anchor) {
  const std::filesystem::path folder = file.parent_path();
  auto page = std::make_unique<platform::HtmlPage>(folder);
  // The page is opened in a local first: if this throws, the old page, folder and scroll position
  // stay in place.
  page->Open(platform::PathToWide(file.filename()));
  folder_ = folder;
  page_ = std::move(page);
  scrollTop_ = 0;
  // Layout must come before the jump to the anchor, because ScrollTo clamps against the laid-out
  // page height.
  Relayout();
  if (const auto top = page_->AnchorTop(anchor)) ScrollTo(*top);
  // ScrollTo returns early when the anchor lies at the current offset, so the repaint is requested
  // here in any case.
  pictureStale_ = true;
  Invalidate();
  // Fired last, when page, layout and offset are settled; the handler may delete this view, so no
  // member is used after it.
  FireClosure(OnDownloadComplete, this);
}

// Returns true only when the view scrolled or navigated. A link without a page part is looked up
// as an anchor in the current page.
bool CGraphicHtmlView::FollowLink(const std::string& href) {
  if (!HasPage()) return false;
  const auto target = platform::HtmlPage::ParseLink(href);
  if (!target) return false;
  if (target->page.empty()) {
    const auto top = page_->AnchorTop(target->anchor);
    if (!top) return false;
    ScrollTo(*top);
    return true;
  }
  try {
    const std::filesystem::path file = platform::ResolveInside(folder_, platform::Utf8ToWide(target->page));
    std::error_code error;
    // The error_code overload reports a missing file as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    Navigate(file, target->anchor);
    return true;
  } catch (const Exception&) {
    // A link out of the help folder, or a page that cannot be read, does nothing.
    return false;
  }
}

void CGraphicHtmlView::Relayout() {
  if (!HasPage()) {
    bar_->SetVisible(false);
    return;
  }
  // Laid out without the bar first; a page taller than the view takes it.
  bar_->SetVisible(false);
  int height = page_->Layout(PageWidth(), height_);
  if (height > height_) {
    bar_->SetVisible(true);
    // The bar narrows the text, which can make the page taller, so the height is taken again: a
    // 400 pixel view with a 16 pixel bar lays out at 400, then at 384.
    height = page_->Layout(PageWidth(), height_);
  }
  UpdateScrollBar();
  pictureStale_ = true;
}

void CGraphicHtmlView::UpdateScrollBar() {
  // The last offset still fills the view: a 1000 pixel page in a 300 pixel view scrolls from 0 to
  // 700.
  const int maximum = std::max(0, PageHeight() - height_);
  scrollTop_ = std::clamp(scrollTop_, 0, maximum);
  bar_->SetBounds(width_ - barWidth_, 0, barWidth_, height_);
  bar_->SetRange(0, maximum, scrollTop_);
  // A page jump leaves 40 pixels, one step, of the previous text in sight.
  bar_->Page = std::max(1, height_ - 40);
  bar_->Step = 40;
  bar_->SetEnabled(maximum > 0);
}

void CGraphicHtmlView::ScrollTo(int top) {
  const int maximum = std::max(0, PageHeight() - height_);
  top = std::clamp(top, 0, maximum);
  if (top == scrollTop_) return;
  scrollTop_ = top;
  // The bar is moved along here because the offset did not come from it.
  bar_->SetPositionQuiet(top);
  bar_->Invalidate();
  pictureStale_ = true;
  Invalidate();
}

bool CGraphicHtmlView::SetBounds(int left, int top, int width, int height) {
  const int oldWidth = width_;
  const int oldHeight = height_;
  if (!CGraphicComponent::SetBounds(left, top, width, height)) return false;
  // A plain move keeps the layout and the rendered picture; only a new size needs both again.
  if (width_ != oldWidth || height_ != oldHeight) Relayout();
  return true;
}

void CGraphicHtmlView::Render() {
  const int w = PageWidth();
  if (picture_.Width() != w || picture_.Height() != height_) {
    picture_.SetPixelFormat(pf32bit);
    picture_.SetSize(w, std::max(1, height_));
  }
  if (page_) page_->Draw(picture_, scrollTop_);
  pictureStale_ = false;
}

void CGraphicHtmlView::Paint(CGraphicCanvas& canvas) {
  // The page is rendered into a bitmap and reused, so repaints without a scroll or layout change
  // only copy it.
  if (pictureStale_ || picture_.Width() != PageWidth() || picture_.Height() != height_) Render();
  canvas.GetCanvas()->Draw(0, 0, picture_);
}

void CGraphicHtmlView::MouseWheel(TShiftState, int wheelDelta, TPoint, bool& handled) {
  // Marked handled even at either end of the page, so the wheel does not go on to scroll a parent.
  handled = true;
  // A positive delta moves towards the top; a delta of 120 scrolls 120 pixels.
  ScrollTo(scrollTop_ - wheelDelta);
}

CGraphicComponent* CGraphicHtmlView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  CGraphicComponent* hit = CGraphicComponent::MouseDown(button, shift, x, y);
  // A press that lands on the scroll bar returns the bar as the hit and does not start a page
  // click.
  if (hit == this && button == mbLeft) {
    pressed_ = true;
    pressX_ = x;
    pressY_ = y;
  }
  return hit;
}

void CGraphicHtmlView::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  // Evaluated before pressed_ is cleared. A press at x 100 released at 104 still counts, at 105 it
  // does not; a forced release never does.
  const bool click = pressed_ && button == mbLeft && forced == 0 && std::abs(x - pressX_) <= kClickSlop &&
                     std::abs(y - pressY_) <= kClickSlop;
  pressed_ = false;
  // The base call may run a handler that deletes this view, so the watch is checked before any
  // member is read again.
  const platform::LifeWatch alive = Watch();
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
  if (!alive.Alive() || !click || !HasPage() || x >= PageWidth()) return;
  if (const auto href = page_->Click(x, y + scrollTop_)) FollowLink(*href);
}
