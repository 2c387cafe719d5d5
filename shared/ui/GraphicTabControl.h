// A strip of tabs, each optionally owning a page that is shown while the tab
// is selected; drawn from skin pictures (nine-slice tab shapes, an icon per
// tab, a line along the bottom) or plain rectangles with captions. Where
// tabs overlap the earlier one lies on top and takes the pointer.
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicTabControl : public CGraphicComponent {
 public:
  class CTab {
   public:
    explicit CTab(CGraphicTabControl* owner);
    ~CTab();
    CTab(const CTab&) = delete;
    CTab& operator=(const CTab&) = delete;

    // The old page is hidden; the new one shows only on the selected tab.
    void SetPage(CGraphicComponent* page);
    // The page follows; used on the selected tab only.
    void SetVisible(bool value);
    void SetEnabled(bool value);

    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    const UnicodeString& Caption() const { return caption_; }
    int ContentWidth() const { return contentWidth_; }
    int Width() const { return width_; }
    CGraphicComponent* Page() const { return page_; }
    CTransBitmap* NormalPicture() const { return normal_.get(); }
    CTransBitmap* ActivePicture() const { return active_.get(); }

   private:
    friend class CGraphicTabControl;
    CGraphicTabControl* owner_;
    bool visible_ = true;
    bool enabled_ = true;
    UnicodeString caption_;
    int contentWidth_ = 0;
    int width_ = 0;
    std::unique_ptr<CTransBitmap> normal_;
    std::unique_ptr<CTransBitmap> active_;
    std::unique_ptr<CTransBitmap> hover_;
    CTransBitmap* icon_ = nullptr;
    CGraphicComponent* page_ = nullptr;
  };

  explicit CGraphicTabControl(CGraphicComponent* parent);
  ~CGraphicTabControl() override;

  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void Click() override;
  void MouseLeave(int reason) override;
  void Paint(CGraphicCanvas& canvas) override;
  bool SetBounds(int left, int top, int width, int height) override;

  // Before the tabs are added: neither rebuilds nor repaints.
  void SetBitmaps(bool transparent, CTransBitmap* line, CTransBitmap* normal, const TRect* normalCentre,
                  CTransBitmap* hover, const TRect* hoverCentre, CTransBitmap* active, const TRect* activeCentre,
                  int margin, int verticalAdjustment, int spacing);
  // width kAutoCoordinate: twice the margin plus the icon's or caption's width.
  CTab* AddTab(const UnicodeString& caption, CTransBitmap* icon, int width, CGraphicComponent* page);
  // Clamped to -1 … count - 1; a disabled tab deselects. OnChange after a change.
  void SetTabIndex(int index);
  // The enabled visible tab under the point, or -1.
  int HitTest(int x, int y) const;
  void BuildTabPictures(CTab* tab);

  int TabIndex() const { return selected_; }
  int HoverIndex() const { return hover_; }
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  CTab* Tab(int index) const { return tabs_[static_cast<size_t>(index)].get(); }
  // Where a tab starts: invisible tabs before it take no room.
  int TabX(int index) const;
  void SetSpacing(int spacing) { spacing_ = spacing; }
  void SetMargin(int margin) { margin_ = margin; }

  CGraphicFont Font{L"def.tabcontrol"};

 private:
  void PaintSkinned(CGraphicCanvas& canvas);
  void PaintPlain(CGraphicCanvas& canvas);
  void DrawLine(CGraphicCanvas& canvas, int from, int to);

  std::vector<std::unique_ptr<CTab>> tabs_;
  int spacing_ = 0;
  int selected_ = -1;
  int hover_ = -1;
  CTransBitmap* line_ = nullptr;
  CTransBitmap* normalSkin_ = nullptr;
  CTransBitmap* hoverSkin_ = nullptr;
  CTransBitmap* activeSkin_ = nullptr;
  TRect normalCentre_{};
  TRect hoverCentre_{};
  TRect activeCentre_{};
  int margin_ = 6;
  int verticalAdjustment_ = 0;

 public:
  TNotifyEvent OnChange;
};
