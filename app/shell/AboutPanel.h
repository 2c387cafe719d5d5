// The about panel of the main window: over the tabs' place, ten framed
// sections of pictures and texts (nine in the left column, the program's
// name, logo and version in the right one) and a back button. A click on the
// second section plays a short animation: the sections give way to seven
// pictures at one-second steps, then come back.
//
// The components belong to the group it is built in; the animation timer is
// this object's, so it goes with the main window. The resource manager's
// window builds the same panel, without the animation, through the second
// constructor.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/Text.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Rect.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CScreen;
class CTransBitmap;

namespace shell {

class MainScreenFrame;

class AboutPanel {
 public:
  static constexpr int kSectionCount = 10;
  static constexpr int kFrameCount = 7;

  // The pictures of the panel: the ten headings, the logo, the back
  // button's four, and the framed background of a section at a size.
  struct Look {
    TColor color = 0;
    CTransBitmap* headings[kSectionCount] = {};
    CTransBitmap* logo = nullptr;
    CTransBitmap* back[4] = {};
    std::function<std::unique_ptr<CTransBitmap>(int width, int height)> frame;
  };

  // Builds the hidden panel and gives it to the frame's about toggle.
  AboutPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen);
  // The panel in any group at the bounds given (in the group), with the
  // version line and the back button's action; section 2 plays nothing.
  AboutPanel(CGraphicGroup* parent, const TRect& bounds, const Look& look, float scaleX, int marginX, int marginY,
             const UnicodeString& version, std::function<void()> back);
  AboutPanel(const AboutPanel&) = delete;
  AboutPanel& operator=(const AboutPanel&) = delete;

  // The click on section 2; nothing while an animation runs.
  void StartAboutAnimation();
  void OnAboutAnimationTimer();
  // Ends the animation and shows the sections again; nothing before the
  // first start.
  void StopAboutAnimation();

  // "Wersja Zenara a.b.c.d".
  static UnicodeString VersionText();

  CGraphicGroup* Panel() const { return panel_; }
  CGraphicGroup* Section(int i) const { return sections_[static_cast<size_t>(i)]; }
  CGraphicLabel* VersionLabel() const { return versionLabel_; }
  CGraphicButton* BackButton() const { return backButton_; }
  // Null until the first start.
  CGraphicImage* AnimationImage() const { return image_; }
  TTimer* AnimationTimer() const { return timer_.get(); }
  int FrameIndex() const { return index_; }

 private:
  // Loads the picture of the current frame into the image and centres it.
  void ShowFrame();
  void SetSectionsVisible(bool visible);

  CAppBitmaps* skin_ = nullptr;
  CGraphicGroup* panel_ = nullptr;
  std::array<CGraphicGroup*, kSectionCount> sections_{};
  CGraphicLabel* versionLabel_ = nullptr;
  CGraphicButton* backButton_ = nullptr;
  std::array<int, kFrameCount> frames_{};
  int frameCount_ = 0;
  int index_ = 0;
  CGraphicImage* image_ = nullptr;
  std::unique_ptr<TTimer> timer_;
};

}  // namespace shell
