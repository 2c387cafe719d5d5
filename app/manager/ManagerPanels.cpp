// The help and about panels of the resource manager: the program's panels,
// built over the whole working area with this window's skin. Each disables
// the three toolbar buttons while it is open and enables all three again
// when it closes, whatever they were before (the group editor disables the
// close button; closing a panel there gives it back).
#include <algorithm>
#include <iterator>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/HelpPanel.h"
#include "app/shell/VersionInfo.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"

namespace manager {

namespace {

constexpr TColor kPanelColor = static_cast<TColor>(0xF6CF6D);

}  // namespace

UnicodeString ManagerVersionText(const UnicodeString& productVersion) {
  const size_t keep = productVersion.size() > 3 ? productVersion.size() - 3 : 0;
  return L"Wersja Zenara " + productVersion.substr(0, keep);
}

UnicodeString SaveErrorText(const wchar_t* text, const UnicodeString& reason) {
  return text + (reason.empty() ? UnicodeString() : L"\n" + reason);
}

void TZarzadzanie::BuildHelpPanel() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  shell::HelpPanel::Look look;
  look.color = kPanelColor;
  CTransBitmap* const back[4] = {s.bCofnij_n.get(), s.bCofnij_o.get(), s.bCofnij_p.get(), s.bCofnij_d.get()};
  CTransBitmap* const bars[6] = {s.suwak1.get(), s.suwak1light.get(), s.suwak2.get(),
                                 s.suwak2light.get(), s.suwak3.get(), s.suwak3light.get()};
  std::copy(std::begin(back), std::end(back), look.back);
  std::copy(std::begin(bars), std::end(bars), look.bars);
  shell::HelpPanel::Hooks hooks;
  hooks.stopPreviewVideos = [this] { StopOtherVideoPlayers(nullptr); };
  hooks.programFolder = [this] { return startFolder; };
  hooks.shown = [this](bool shown) { SetToolbarEnabled(!shown); };
  hooks.showError = [](const UnicodeString& caption, const UnicodeString& text) { Notice(caption, text); };
  // Over the screen area from its centring offset, as the background group.
  help = std::make_unique<shell::HelpPanel>(graphicForm.get(), backgroundGroup->AbsoluteRect(), look, marginX, marginY,
                                            std::move(hooks));
}

void TZarzadzanie::BuildAboutPanel() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  shell::AboutPanel::Look look;
  look.color = kPanelColor;
  CTransBitmap* const headings[shell::AboutPanel::kSectionCount] = {
      s.lAP.get(),      s.lPro.get(),    s.lGraf.get(),   s.lLek.get(),    s.lZdj.get(),
      s.lRealNag.get(), s.lNagFon.get(), s.lNagMig.get(), s.lOrgPro.get(), s.lProd.get()};
  std::copy(std::begin(headings), std::end(headings), look.headings);
  look.logo = s.logo.get();
  CTransBitmap* const back[4] = {s.bCofnij_n.get(), s.bCofnij_o.get(), s.bCofnij_p.get(), s.bCofnij_d.get()};
  std::copy(std::begin(back), std::end(back), look.back);
  look.frame = [&s](int width, int height) { return FramedPicture(width, height, s.borderlb.get(), s.borderlbCentre); };
  const TVersionInfo info;
  about = std::make_unique<shell::AboutPanel>(
      backgroundGroup, TRect{0, 0, backgroundGroup->Width(), backgroundGroup->Height()}, look, screen_->scaleX,
      marginX, marginY, ManagerVersionText(info.GetVersionString(9)), [this] { AboutClicked(); });
}

}  // namespace manager
