// Building, opening and closing the help panel.
#include "app/shell/HelpPanel.h"

#include <algorithm>
#include <iterator>

#include "app/shell/MainScreenFrame.h"
#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicHtmlView.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

namespace {

constexpr unsigned kTimerHelpInterval = 100;

// The anchor of each context from 1 on; context 0 opens the page's top. The
// odd-one-out (13) and the caption panel (14) have their own sections, so
// no panel opens an empty page.
constexpr const wchar_t* kAnchors[HelpPanel::kLastContext + 1] = {
    L"",         L"wyniki",   L"terapia-memory", L"terapia-test", L"terapia-cwiczenia", L"terapia-pokaz",
    L"terapia",  L"zasoby",   L"pacjent",        L"obsluga",      L"wymagania",         L"wprowadzenie",
    L"szablony", L"terapia-wybieranie", L"terapia-podpisywanie"};

}  // namespace

// Context 3 gives "/Help/help.html#terapia-test", context 0 the page with no anchor, and context
// 15 an empty string, which ShowHelp takes as nothing to open. The range check must come before
// the table is read.
std::wstring HelpPanel::PageOfContext(unsigned context) {
  if (context > kLastContext) return {};
  std::wstring page = L"/Help/help.html";
  if (*kAnchors[context]) page += std::wstring(L"#") + kAnchors[context];
  return page;
}

namespace {

HelpPanel::Look MainLook(CAppBitmaps& skin) {
  HelpPanel::Look look;
  look.color = static_cast<TColor>(kMainPageColor);
  CTransBitmap* const back[4] = {skin.bCofnij_n.get(), skin.bCofnij_o.get(), skin.bCofnij_p.get(),
                                 skin.bCofnij_d.get()};
  CTransBitmap* const bars[6] = {skin.suwak1.get(),      skin.suwak1light.get(), skin.suwak2.get(),
                                 skin.suwak2light.get(), skin.suwak3.get(),      skin.suwak3light.get()};
  std::copy(std::begin(back), std::end(back), look.back);
  std::copy(std::begin(bars), std::end(bars), look.bars);
  return look;
}

// Replaces whatever `shown` hook the caller passed. The frame is held by reference, so it has to
// outlive the panel.
HelpPanel::Hooks WithFrame(MainScreenFrame& frame, HelpPanel::Hooks hooks) {
  hooks.shown = [&frame](bool shown) { frame.SetHelpShown(shown); };
  return hooks;
}

}  // namespace

// Top and height are scaled and cut to whole pixels separately, and the bottom is their sum, so
// the height is exactly the cut 930 * scaleY. With a scaleY of 0.72 the top is 54, the height 669
// and the bottom 723. The frame must be laid out already, as the left edge and the width come from
// its tabs.
HelpPanel::HelpPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen, int marginX, int marginY,
                     Hooks hooks)
    : HelpPanel(frame.Root(),
                TRect{frame.Tabs()->Left(), static_cast<int>(76 * screen.scaleY),
                      frame.Tabs()->Left() + frame.Tabs()->Width(),
                      static_cast<int>(76 * screen.scaleY) + static_cast<int>(930 * screen.scaleY)},
                MainLook(skin), marginX, marginY, WithFrame(frame, std::move(hooks))) {}

HelpPanel::HelpPanel(CGraphicComponent* parent, const TRect& bounds, const Look& look, int marginX, int marginY,
                     Hooks hooks)
    : hooks_(std::move(hooks)) {
  panel_ = new CGraphicGroup(parent);
  panel_->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  panel_->SetBackgroundColor(look.color);
  panel_->SetVisible(false);

  closeButton_ = new CGraphicButton(panel_);
  closeButton_->SetBitmaps(true, look.back[0], look.back[1], look.back[2], look.back[3], true);
  // Centres the button on the panel's bottom edge. Its width and height are read and kept here,
  // not set, so whatever sizes the button has to come before this line.
  closeButton_->SetBounds(panel_->Width() / 2 - closeButton_->Width() / 2,
                          panel_->Height() - closeButton_->Height(), kKeepCoordinate, kKeepCoordinate);
  closeButton_->OnClick = [this](TObject*) { ToggleHelp(); };
  SetDumpName(closeButton_, L"helpBack");

  context_ = 0;

  browser_ = new CGraphicHtmlView(panel_);
  browser_->SetVisible(false);
  browser_->SetScrollBarLook(look.bars, static_cast<TColor>(0xCEA234), look.color, 24);
  // Leaves one margin above the view and one between it and the button: with a panel 930 high, a
  // button of 60 and a margin of 10, the view runs from 10 to 860 and the button starts at 870.
  browser_->SetBounds(marginX, marginY, panel_->Width() - 2 * marginX,
                      panel_->Height() - closeButton_->Height() - 2 * marginY);
  // This handler, like the button's and the timer's, holds `this`, so the object has to stay at
  // one address for as long as they can fire.
  browser_->OnDownloadComplete = [this](TObject*) { OnHelpDownloadComplete(); };
  SetDumpName(browser_, L"helpView");

  timerHelp_.SetInterval(kTimerHelpInterval);
  timerHelp_.OnTimer = [this](TObject*) { TimerHelpTimer(); };
}

// The panel is made visible before the page is asked for, because the timer's tick shows the view
// only in a visible panel. On closing, the panel is hidden first and the pending tick is cancelled
// last. Each hook is tested before its call, as calling an empty std::function throws.
void HelpPanel::ToggleHelp() {
  if (!panel_->Visible()) {
    if (hooks_.stopPreviewVideos) hooks_.stopPreviewVideos();
    panel_->SetVisible(true);
    if (hooks_.shown) hooks_.shown(true);
    ShowHelp();
  } else {
    panel_->SetVisible(false);
    if (hooks_.shown) hooks_.shown(false);
    if (hooks_.stopAboutAnimation) hooks_.stopAboutAnimation();
    HideHelpBrowser();
  }
  panel_->Parent()->RepaintNow();
}

void HelpPanel::ShowHelp() {
  const std::wstring page = PageOfContext(context_);
  if (page.empty()) return;
  try {
    const std::filesystem::path folder = hooks_.programFolder ? hooks_.programFolder() : platform::ProgramFolder();
    // For "/Help/help.html#zasoby" the hash is at 15, so the first 15 characters name the file and
    // the rest after the hash is the anchor. Without a hash, substr with npos takes the whole
    // string and the anchor stays empty.
    const size_t hash = page.find(L'#');
    const std::filesystem::path file = platform::ResolvePath(folder, page.substr(0, hash));
    const std::string anchor = hash == std::wstring::npos ? std::string() : platform::WideToUtf8(page.substr(hash + 1));
    browser_->Navigate(file, anchor);
  } catch (...) {
    // A tick still pending from an earlier load would otherwise show the view after this failure.
    timerHelp_.SetEnabled(false);
    browser_->SetVisible(false);
    if (hooks_.showError) {
      hooks_.showError(L"Help error", L"Nie można otworzyć pliku pomocy.");
    } else {
      platform::ShowPlainMessage(L"Help error", L"Nie można otworzyć pliku pomocy.", platform::kMbOk);
    }
  }
}

void HelpPanel::HideHelpBrowser() {
  timerHelp_.SetEnabled(false);
  browser_->SetVisible(false);
}

void HelpPanel::TimerHelpTimer() {
  // Makes the timer fire once for each completed load; left enabled, it would tick on every
  // interval.
  timerHelp_.SetEnabled(false);
  // A page that finished loading after the panel closed stays hidden.
  if (panel_->Visible()) browser_->SetVisible(true);
}

// Starts the timer even when the panel has been closed meanwhile, which is why the tick checks the
// panel again.
void HelpPanel::OnHelpDownloadComplete() { timerHelp_.SetEnabled(true); }

}  // namespace shell
