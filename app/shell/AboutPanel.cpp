// Building the about panel and playing its animation.
#include "app/shell/AboutPanel.h"

#include <algorithm>
#include <iterator>

#include "app/shell/MainScreenFrame.h"
#include "app/shell/VersionInfo.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

namespace {

// Builds a hidden panel of ten framed sections with a back button, and plays a sequence of
// pictures in its middle. The main window's constructor collects pictures and place, delegates the
// building to the general constructor, then connects the clicks and hands the panel to the frame.
// A click hides the sections, shows the first picture and arms a timer; each tick moves index_ on
// and shows the next picture until the count is reached and the sections return. The timer and the
// image are created together at the first start and reused afterwards.
constexpr int kLeftMiddle = kAlignLeft | kAlignMiddle;
constexpr int kCentreMiddle = kAlignCenter | kAlignMiddle;

// The texts of sections 1 to 9 and the first label of section 10.
const wchar_t* const kTexts[AboutPanel::kSectionCount] = {
    L"Zespół logopedów, terapeutów i programistów.",
    L"Gry, testy, ćwiczenia i pokazy dla terapii mowy.",
    L"Ilustracje i wygląd przygotowane dla programu.",
    L"Słowa czytali lektorzy o starannej wymowie.",
    L"Zdjęcia wykonane specjalnie do ćwiczeń.",
    L"Nagrania zrealizowane w studiu nagraniowym.",
    L"Fonogesty nagrali terapeuci tej metody.",
    L"Język migowy nagrali jego tłumacze.",
    L"Projekt prowadzony z poradniami logopedycznymi.",
    L"Rivo – program do terapii logopedycznej",
};

}  // namespace

UnicodeString AboutPanel::VersionText() {
  const TVersionInfo info;
  UnicodeString text = L"Wersja Zenara ";
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += L'.';
    text += std::to_wstring(info.GetVersionNumber(i));
  }
  return text;
}

namespace {

// Borrows the skin's bitmaps as raw pointers, and the frame function holds the skin by reference,
// so a Look must not outlive the skin. The order of the headings has to match that of kTexts,
// because both are read with the same section index.
AboutPanel::Look MainLook(CAppBitmaps& skin) {
  AboutPanel::Look look;
  look.color = static_cast<TColor>(kMainPageColor);
  CTransBitmap* const headings[AboutPanel::kSectionCount] = {
      skin.lAP.get(),     skin.lPro.get(),    skin.lGraf.get(),   skin.lLek.get(),    skin.lZdj.get(),
      skin.lRealNag.get(), skin.lNagFon.get(), skin.lNagMig.get(), skin.lOrgPro.get(), skin.lProd.get()};
  std::copy(std::begin(headings), std::end(headings), look.headings);
  look.logo = skin.logo.get();
  CTransBitmap* const back[4] = {skin.bCofnij_n.get(), skin.bCofnij_o.get(), skin.bCofnij_p.get(),
                                 skin.bCofnij_d.get()};
  std::copy(std::begin(back), std::end(back), look.back);
  look.frame = [&skin](int width, int height) { return skin.ComposeGroupFrame(width, height); };
  return look;
}

// Left edge and width come from the tab control, so it must have its final place before the panel
// is built. Top and height are scaled and truncated separately: at a vertical scale of 0.5 the
// panel runs from 38 to 38 + 465 = 503.
TRect TabsPlace(MainScreenFrame& frame, const CScreen& screen) {
  const CGraphicTabControl* tabs = frame.Tabs();
  const int top = static_cast<int>(76 * screen.scaleY);
  return TRect{tabs->Left(), top, tabs->Left() + tabs->Width(), top + static_cast<int>(930 * screen.scaleY)};
}

}  // namespace

AboutPanel::AboutPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen)
    : AboutPanel(frame.Root(), TabsPlace(frame, screen), MainLook(skin), screen.scaleX, skin.unitX, skin.unitY,
                 VersionText(), [&frame] { frame.ToggleAboutPanel(); }) {
  // Set after the delegated constructor has finished, and left null by the other one;
  // StartAboutAnimation takes a null skin_ as "no animation here".
  skin_ = &skin;
  CGraphicGroup* second = sections_[1];
  second->OnClick = [this](TObject*) { StartAboutAnimation(); };
  // The heading and the text get the same handler as the group around them, so a click on either
  // starts the animation too. They exist by now because the delegated constructor has built them.
  for (int i = 0; i < second->ChildCount(); ++i)
    second->Child(i)->OnClick = [this](TObject*) { StartAboutAnimation(); };
  frame.SetAboutPanel(panel_);
}

AboutPanel::AboutPanel(CGraphicGroup* parent, const TRect& bounds, const Look& look, float scaleX, int marginX,
                       int marginY, const UnicodeString& version, std::function<void()> back) {
  const int w = static_cast<int>(520 * scaleX);
  const int gx = marginX;
  const int gy = marginY;
  panel_ = new CGraphicGroup(parent);
  panel_->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  panel_->SetBackgroundColor(look.color);
  panel_->SetVisible(false);

  for (auto& section : sections_) section = new CGraphicGroup(panel_);

  CTransBitmap* const* headings = look.headings;
  auto picture = [](CGraphicGroup* box, CTransBitmap* bitmap) {
    auto* image = new CGraphicImage(box);
    image->SetTransparent(true);
    image->SetBitmap(bitmap);
    return image;
  };
  // A label takes the size of its text; its lines break only where the
  // text does.
  auto label = [w](CGraphicGroup* box, const wchar_t* text, int alignment) {
    auto* l = new CGraphicLabel(box);
    l->SetTransparent(true);
    l->Font.SetStyle(L"oprogramie.label");
    l->SetAlignment(alignment);
    l->Text = text;
    l->WordWrap = true;
    l->SetBounds(0, 0, w, kKeepCoordinate);
    l->AutoSize(true);
    return l;
  };
  // Every element is centred in the column, each one gy below the one above.
  auto stack = [w, gy](std::initializer_list<CGraphicComponent*> elements) {
    int top = gy;
    for (CGraphicComponent* e : elements) {
      e->SetBounds(w / 2 - e->Width() / 2, top, kKeepCoordinate, kKeepCoordinate);
      top = e->Top() + e->Height() + gy;
    }
    // Takes back the gap added after the last element, leaving that element's bottom edge. With gy
    // 10 and heights 40 and 60 the tops are 10 and 60, and the result is 120.
    return top - gy;
  };
  auto background = [&look, w](CGraphicGroup* section, int height) {
    // release() gives up the composed bitmap, so the section's background has to take it over.
    section->SetBackground(true, look.frame(w, height).release(), true, true);
  };

  // The nine sections of the left column. Each gets its background, and with it its size, before
  // the heights are added up below.
  for (int i = 0; i < kSectionCount - 1; ++i) {
    CGraphicGroup* section = sections_[static_cast<size_t>(i)];
    CGraphicImage* heading = picture(section, headings[i]);
    CGraphicLabel* text = label(section, kTexts[i], kLeftMiddle);
    const int bottom = stack({heading, text});
    background(section, bottom + 2 * gy);
  }
  // Created before the column is laid out because its height goes into the room left for the gaps.
  backButton_ = new CGraphicButton(panel_);
  backButton_->SetBitmaps(true, look.back[0], look.back[1], look.back[2], look.back[3], true);
  // The sections stand gy apart; where the texts and pictures are too tall
  // for that at this screen size, the gaps between the sections shrink so
  // that the back button below them stays on the panel.
  int stackHeight = 0;
  for (int i = 0; i < kSectionCount - 1; ++i) stackHeight += sections_[static_cast<size_t>(i)]->Height();
  // One gy is kept above the first section and one below the button. The remainder is divided by
  // the eight gaps between nine sections; the ninth gap, above the button, comes out of the lower
  // gy. With a panel of 800, gy 10, sections totalling 700 and a button of 40, room is 40, the gap
  // is 5 and the button ends at 795.
  const int room = panel_->Height() - 2 * gy - stackHeight - backButton_->Height();
  // A negative room gives a gap of 0, so the sections touch but do not overlap. std::clamp needs
  // gy to be at least 0.
  const int gap = std::clamp(room / (kSectionCount - 2), 0, gy);
  // Centres two columns of width w standing gx apart. With a panel of 1200, w 520 and gx 20, the
  // left column starts at 70 and the right one at 610, ending at 1130, which leaves 70 on both
  // sides.
  const int left = panel_->Width() / 2 - w - gx / 2;
  int top = gy;
  for (int i = 0; i < kSectionCount - 1; ++i) {
    CGraphicGroup* section = sections_[static_cast<size_t>(i)];
    section->SetBounds(left, top, kKeepCoordinate, kKeepCoordinate);
    top = section->Top() + section->Height() + gap;
  }
  CGraphicGroup* first = sections_[0];
  CGraphicGroup* ninth = sections_[kSectionCount - 2];
  const int ninthBottom = ninth->Top() + ninth->Height();

  CGraphicGroup* product = sections_[kSectionCount - 1];
  CGraphicImage* heading = picture(product, headings[kSectionCount - 1]);
  CGraphicLabel* text = label(product, kTexts[kSectionCount - 1], kCentreMiddle);
  CGraphicImage* logo = picture(product, look.logo);
  versionLabel_ = label(product, L"", kCentreMiddle);
  // label() has already sized this label for the text it was given, so after the change the column
  // width is set again and the height measured anew.
  versionLabel_->Text = version;
  versionLabel_->SetBounds(0, 0, w, kKeepCoordinate);
  versionLabel_->AutoSize(true);
  stack({heading, text, logo, versionLabel_});
  // The height comes from the left column and not from the contents, so that both columns end
  // level. This is why the product section is finished after the other nine have been placed.
  background(product, ninthBottom - first->Top());
  product->SetBounds(first->Left() + first->Width() + gx, first->Top(), kKeepCoordinate, kKeepCoordinate);

  backButton_->SetBounds(panel_->Width() / 2 - backButton_->Width() / 2, ninthBottom + gap, kKeepCoordinate,
                         kKeepCoordinate);
  // The action is moved into the handler, which lives as long as the button needs it. An empty
  // action is allowed and makes the click do nothing.
  backButton_->OnClick = [back = std::move(back)](TObject*) {
    if (back) back();
  };
  SetDumpName(panel_, L"about");
  SetDumpName(versionLabel_, L"aboutVersion");
  SetDumpName(sections_[1], L"aboutSection2");
  SetDumpName(backButton_, L"aboutBack");
}

// Touches the sections alone, so the back button stays usable while the animation plays.
void AboutPanel::SetSectionsVisible(bool visible) {
  for (CGraphicGroup* section : sections_) section->SetVisible(visible);
}

// Needs image_ and an index_ below kFrameCount, which its two callers see to. It throws when a
// picture cannot be loaded, and both callers catch that.
void AboutPanel::ShowFrame() {
  image_->SetVisible(true);
  image_->SetAutoSize(true);
  CAppBitmaps::Picture picture = skin_->LoadStateButton(frames_[static_cast<size_t>(index_)]);
  if (!picture || !picture->Color()) throw Exception(L"Brak obrazka animacji.");
  // The image takes over the bitmap. Centring comes afterwards because it uses the width and
  // height of the new picture.
  image_->TakeBitmap(picture.release());
  image_->SetBounds(panel_->Width() / 2 - image_->Width() / 2, panel_->Height() / 2 - image_->Height() / 2,
                    kKeepCoordinate, kKeepCoordinate);
}

void AboutPanel::StartAboutAnimation() {
  if (!skin_) return;
  if (!timer_) {
    // Picture numbers in playing order, looked up through index_: the sixth step shows picture 0
    // and the last one repeats picture 1.
    frames_ = {1, 2, 3, 4, 5, 0, 1};
    frameCount_ = kFrameCount;
    timer_ = std::make_unique<TTimer>();
    timer_->SetInterval(1000);
    timer_->OnTimer = [this](TObject*) { OnAboutAnimationTimer(); };
    // Made last, so it is drawn over the sections.
    image_ = new CGraphicImage(panel_);
    image_->SetTransparent(true);
    image_->SetVisible(false);
  } else if (timer_->Enabled()) {
    // An enabled timer is the mark of a running animation; without this return a second click
    // would begin again at the first picture.
    return;
  }
  try {
    // The sections are hidden before the first picture loads, so a failure goes through
    // StopAboutAnimation, which shows them again.
    index_ = 0;
    SetSectionsVisible(false);
    ShowFrame();
    timer_->SetEnabled(true);
  } catch (...) {
    StopAboutAnimation();
  }
}

void AboutPanel::OnAboutAnimationTimer() {
  // Stopped while the next picture loads and enabled again once it is shown, so loading time does
  // not eat into the picture's second.
  timer_->SetEnabled(false);
  ++index_;
  // The start shows step 0 and the ticks one to six show steps 1 to 6; the seventh tick makes
  // index_ 7 and ends the animation without loading anything.
  if (index_ == frameCount_) {
    StopAboutAnimation();
    return;
  }
  try {
    ShowFrame();
    timer_->SetEnabled(true);
  } catch (...) {
    // A picture that cannot be loaded ends the ticking; hiding the panel
    // brings the sections back.
  }
}

void AboutPanel::StopAboutAnimation() {
  // Without a timer there has been no start, and image_ is still null.
  if (!timer_) return;
  try {
    timer_->SetEnabled(false);
    image_->SetVisible(false);
    SetSectionsVisible(true);
  } catch (...) {
    // Stopping never fails its caller.
  }
}

}  // namespace shell
