// Tab geometry, selection with page swapping, and both looks of the tab strip.
#include "shared/ui/GraphicTabControl.h"

#include <cstdlib>

#include "shared/skin/Blend.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"

// Keeps a row of tabs, shows the page of the selected one and paints the row from prepared
// pictures or as plain rectangles. AddTab measures a tab and has BuildTabPictures compose its
// pictures in advance, so the skins must be set first. MouseMove sets hover_ through HitTest,
// Click hands hover_ to SetTabIndex, and that swaps the pages and fires OnChange. Painting and hit
// testing add up the same widths and spacing, so they must change together.
CGraphicTabControl::CTab::CTab(CGraphicTabControl* owner)
    : owner_(owner),
      normal_(std::make_unique<CTransBitmap>()),
      active_(std::make_unique<CTransBitmap>()),
      hover_(std::make_unique<CTransBitmap>()) {}

// Defined here because the header only forward-declares CTransBitmap, and unique_ptr needs the
// complete type to delete the pictures.
CGraphicTabControl::CTab::~CTab() = default;

void CGraphicTabControl::CTab::SetPage(CGraphicComponent* page) {
  if (page == page_) return;
  if (page_) page_->SetVisible(false);
  page_ = page;
  if (!page_) return;
  const int index = owner_->selected_;
  page_->SetVisible(index >= 0 && owner_->Tab(index) == this);
}

void CGraphicTabControl::CTab::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  owner_->Invalidate();
  if (page_) page_->SetVisible(value);
}

void CGraphicTabControl::CTab::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  owner_->Invalidate();
}

CGraphicTabControl::CGraphicTabControl(CGraphicComponent* parent) : CGraphicComponent(parent) { focusable_ = true; }

CGraphicTabControl::~CGraphicTabControl() = default;

bool CGraphicTabControl::SetBounds(int left, int top, int width, int height) {
  const int oldHeight = height_;
  const bool result = CGraphicComponent::SetBounds(left, top, width, height);
  // The tab pictures are as high as the control: tabs added before it got
  // its height (the main window adds them before its layout) would keep
  // pictures of the old height, too low for the tab shapes' corners.
  if (height_ != oldHeight)
    for (const auto& tab : tabs_) BuildTabPictures(tab.get());
  return result;
}

void CGraphicTabControl::SetBitmaps(bool transparent, CTransBitmap* line, CTransBitmap* normal,
                                    const TRect* normalCentre, CTransBitmap* hover, const TRect* hoverCentre,
                                    CTransBitmap* active, const TRect* activeCentre, int margin,
                                    int verticalAdjustment, int spacing) {
  transparent_ = transparent;
  line_ = line;
  normalSkin_ = normal;
  hoverSkin_ = hover;
  activeSkin_ = active;
  // A null centre keeps the rectangle set earlier. The skins are held as bare pointers and read
  // again when a height change rebuilds the pictures, so they must still exist then.
  if (normalCentre) normalCentre_ = *normalCentre;
  if (hoverCentre) hoverCentre_ = *hoverCentre;
  if (activeCentre) activeCentre_ = *activeCentre;
  margin_ = margin;
  verticalAdjustment_ = verticalAdjustment;
  spacing_ = spacing;
}

CGraphicTabControl::CTab* CGraphicTabControl::AddTab(const UnicodeString& caption, CTransBitmap* icon, int width,
                                                     CGraphicComponent* page) {
  auto tab = std::make_unique<CTab>(this);
  tab->caption_ = caption;
  tab->icon_ = icon;
  tab->page_ = page;
  if (page) page->SetVisible(false);
  if (icon) {
    tab->contentWidth_ = PictureSize(icon).cx;
  } else {
    CGraphicCanvas canvas(this);
    canvas.SetFont(Font);
    TSize size{0, 0};
    canvas.TextSize(caption, size, true, false, false);
    tab->contentWidth_ = size.cx;
  }
  // With the default margin of 6 and a caption 40 wide, the automatic width is 2 * 6 + 40 = 52.
  tab->width_ = width == kAutoCoordinate ? 2 * margin_ + tab->contentWidth_ : width;
  BuildTabPictures(tab.get());
  tabs_.push_back(std::move(tab));
  Invalidate();
  // The pointer stays valid as more tabs are added: the vector moves its unique_ptrs, not the
  // tabs.
  return tabs_.back().get();
}

void CGraphicTabControl::BuildTabPictures(CTab* tab) {
  // The normal skin decides for all three pictures; a missing hover or active skin only leaves
  // that picture without its shape, still with the icon.
  if (!normalSkin_) return;
  const TRect whole{0, 0, tab->width_, height_};
  const struct {
    CTransBitmap* picture;
    CTransBitmap* skin;
    const TRect* centre;
  } parts[] = {{tab->normal_.get(), normalSkin_, &normalCentre_},
               {tab->hover_.get(), hoverSkin_, &hoverCentre_},
               {tab->active_.get(), activeSkin_, &activeCentre_}};
  for (const auto& part : parts) {
    part.picture->CreateBlank(tab->width_, height_, 255);
    if (part.skin && part.skin->Color() && part.skin->Alpha()) {
      DrawNineSlice(part.picture->Color(), &whole, part.skin->Color(), part.centre);
      DrawNineSlice(part.picture->Alpha(), &whole, part.skin->Alpha(), part.centre);
    }
    if (tab->icon_ && tab->icon_->Color()) {
      TBitmap* icon = tab->icon_->Color();
      const int x = (tab->width_ - icon->Width()) / 2;
      // For height 30, adjustment 4 and an icon 16 high, y is (30 + 4 - 16) / 2 = 9: an adjustment
      // moves the icon by half its value.
      const int y = (height_ + verticalAdjustment_ - icon->Height()) / 2;
      if (tab->icon_->Alpha()) {
        const TRect clip{0, 0, icon->Width(), icon->Height()};
        BlendTransparent(part.picture->Color(), x, y, icon, tab->icon_->Alpha(), &clip, part.picture->Color(), x, y,
                         255);
      } else {
        part.picture->Color()->Canvas()->Draw(x, y, *icon);
      }
    }
  }
}

// With three tabs, 7 becomes 2 and -5 becomes -1; with no tabs, 0 becomes -1, so no tab is looked
// up. A disabled target clears the selection instead of keeping the old one.
void CGraphicTabControl::SetTabIndex(int index) {
  if (index < -1) index = -1;
  if (index >= TabCount()) index = TabCount() - 1;
  if (index != -1 && !Tab(index)->enabled_) index = -1;
  if (index == selected_) return;
  // The old page is hidden before the new one is shown, and OnChange comes last so that a handler
  // reads the new index.
  if (selected_ != -1 && Tab(selected_)->page_) Tab(selected_)->page_->SetVisible(false);
  selected_ = index;
  if (selected_ != -1 && Tab(selected_)->page_) Tab(selected_)->page_->SetVisible(true);
  Invalidate();
  if (OnChange) OnChange(this);
}

// Widths 50 and 60 with spacing -10 put tab 1 at 40 and tab 2 at 90, so tabs 0 and 1 overlap from
// 40 to 50.
int CGraphicTabControl::TabX(int index) const {
  int x = 0;
  for (int i = 0; i < index; ++i)
    if (tabs_[static_cast<size_t>(i)]->visible_) x += tabs_[static_cast<size_t>(i)]->width_ + spacing_;
  return x;
}

int CGraphicTabControl::HitTest(int x, int y) const {
  if (y < 0 || y >= height_) return -1;
  int x0 = 0;
  for (int i = 0; i < TabCount(); ++i) {
    const CTab& tab = *tabs_[static_cast<size_t>(i)];
    if (!tab.visible_) continue;
    // The first match wins, which gives an overlap to the earlier tab. A disabled tab is passed
    // over but still takes its room.
    if (tab.enabled_ && x >= x0 && x < x0 + tab.width_) return i;
    x0 += tab.width_ + spacing_;
  }
  return -1;
}

CGraphicComponent* CGraphicTabControl::MouseMove(TShiftState shift, int x, int y) {
  int hover = HitTest(x, y);
  // Over the selected tab hover becomes -1, so it gets no hover look and Click leaves it alone.
  if (hover == selected_) hover = -1;
  if (hover != hover_) {
    hover_ = hover;
    Invalidate();
  }
  return CGraphicComponent::MouseMove(shift, x, y);
}

void CGraphicTabControl::MouseLeave(int reason) {
  if (hover_ != -1) {
    hover_ = -1;
    Invalidate();
  }
  CGraphicComponent::MouseLeave(reason);
}

void CGraphicTabControl::Click() {
  if (hover_ != -1) SetTabIndex(hover_);
}

void CGraphicTabControl::Paint(CGraphicCanvas& canvas) {
  if (line_) {
    PaintSkinned(canvas);
  } else {
    PaintPlain(canvas);
  }
}

void CGraphicTabControl::DrawLine(CGraphicCanvas& canvas, int from, int to) {
  if (from >= to || !line_->Color()) return;
  TBitmap* colour = line_->Color();
  const int top = height_ - colour->Height();
  // For from = 130 and a picture 50 wide the first tile starts at 130 - 30 = 100; the clip hides
  // its part before 130.
  canvas.SetClipRect(TRect{from, top, to, height_});
  // Tiled from the control's left edge, whatever part is drawn.
  for (int x = from - from % colour->Width(); x < to; x += colour->Width())
    canvas.DrawTransBitmap(x, top, 255, line_->Alpha(), colour);
  canvas.SetClipRect(ClientRect());
}

void CGraphicTabControl::PaintSkinned(CGraphicCanvas& canvas) {
  if (!transparent_) {
    canvas.SetBrushColor(backgroundColor_);
    canvas.GetCanvas()->FillRect(ClientRect());
  }
  // Drawn from the last tab to the first so that earlier tabs lie on top, matching HitTest.
  for (int i = TabCount() - 1; i >= 0; --i) {
    const CTab& tab = *tabs_[static_cast<size_t>(i)];
    if (!tab.visible_ || i == selected_) continue;
    const int x = TabX(i);
    // Tested before hover_, since SetEnabled does not clear hover_ when the tab under the pointer
    // is disabled.
    if (!tab.enabled_) {
      canvas.DrawTransBitmap(x, 0, 128, tab.normal_->Alpha(), tab.normal_->Color());
    } else if (i == hover_) {
      canvas.DrawTransBitmap(x, 0, 255, tab.hover_->Alpha(), tab.hover_->Color());
    } else {
      canvas.DrawTransBitmap(x, 0, 255, tab.normal_->Alpha(), tab.normal_->Color());
    }
  }
  const bool shown = selected_ != -1 && tabs_[static_cast<size_t>(selected_)]->visible_;
  if (!shown) {
    DrawLine(canvas, 0, width_);
    return;
  }
  const CTab& tab = *tabs_[static_cast<size_t>(selected_)];
  const int x = TabX(selected_);
  // The line stops at both sides of the selected tab, leaving a gap where its active picture goes.
  DrawLine(canvas, 0, x);
  DrawLine(canvas, x + tab.width_, width_);
  canvas.DrawTransBitmap(x, 0, 255, tab.active_->Alpha(), tab.active_->Color());
}

void CGraphicTabControl::PaintPlain(CGraphicCanvas& canvas) {
  ui::FillUnlessTransparent(canvas, transparent_, backgroundColor_, ClientRect());
  TCanvas* c = canvas.GetCanvas();
  canvas.SetPen(ui::DarkerBy(backgroundColor_, 64), 1);
  canvas.SetFont(Font);
  c = canvas.GetCanvas();
  const int fontHeight = std::abs(Font.Font().Height);
  const auto caption = [&](const CTab& tab, int x) {
    const TBrush brush = c->Brush;
    // A clear brush keeps TextOut from painting a box behind the letters; the old brush is put
    // back afterwards.
    c->Brush.Style = bsClear;
    c->TextOut((tab.width_ - tab.contentWidth_) / 2 + x, (height_ + verticalAdjustment_ - fontHeight) / 2,
               tab.caption_);
    c->Brush = brush;
  };
  for (int i = TabCount() - 1; i >= 0; --i) {
    const CTab& tab = *tabs_[static_cast<size_t>(i)];
    if (!tab.visible_ || i == selected_) continue;
    const int x = TabX(i);
    canvas.SetBrushColor(i == hover_ && enabled_ ? ui::LighterBy(backgroundColor_, 32, 224)
                                                 : ui::DarkerBy(backgroundColor_, 32));
    c->Rectangle(x, 0, x + tab.width_, height_);
    caption(tab, x);
  }
  canvas.SetBrushColor(transparent_ ? -1 : backgroundColor_);
  c->MoveTo(0, height_ - 1);
  c->LineTo(width_, height_ - 1);
  if (selected_ != -1 && tabs_[static_cast<size_t>(selected_)]->visible_) {
    const CTab& tab = *tabs_[static_cast<size_t>(selected_)];
    const int x = TabX(selected_);
    canvas.SetBrushColor(-1);
    c->Rectangle(x, 0, x + tab.width_, height_);
    canvas.SetBrushColor(backgroundColor_);
    // The fill stays inside the left, top and right borders but runs to the bottom, wiping out the
    // base line under the selected tab so that it opens downwards.
    c->FillRect(TRect{x + 1, 1, x + tab.width_ - 1, height_});
    caption(tab, x);
  }
}
