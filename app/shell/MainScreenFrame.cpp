// Building, laying out and answering the main screen's frame.
#include "app/shell/MainScreenFrame.h"

#include "app/shell/MainMessages.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

namespace {

// Creates the main screen's components once, in the constructor, and places them separately in
// Layout, which only sets bounds. Clicks, Esc and tab changes arrive through handlers that capture
// the frame, and what it cannot do itself goes out through the hooks, each tested before its call
// because an empty std::function throws. The about, help and options panels share one mechanism:
// SetTabsInUse hides the tabs, SetTopBarEnabled blocks the buttons, and a second call with the
// opposite value undoes both.
constexpr wchar_t kEscape = 27;

// A design value scaled and cut toward zero; a sum it is part of is cut
// after the addition.
int Cut(double value) { return static_cast<int>(value); }

// The parent owns the new button, so nothing here deletes it; the four pictures are only lent
// through get().
CGraphicButton* SkinnedButton(CGraphicComponent* parent, CAppBitmaps::Picture& normal, CAppBitmaps::Picture& over,
                              CAppBitmaps::Picture& pressed, CAppBitmaps::Picture& disabled) {
  auto* button = new CGraphicButton(parent);
  button->SetBitmaps(true, normal.get(), over.get(), pressed.get(), disabled.get(), true);
  return button;
}

}  // namespace

// The handlers installed here hold a raw pointer to this frame, so it has to stay alive for as
// long as the form can still raise events.
MainScreenFrame::MainScreenFrame(CGraphicForm* form, CAppBitmaps& skin, Hooks hooks)
    : form_(form), hooks_(std::move(hooks)) {
  form_->OnKeyPreview = [this](CGraphicForm*, wchar_t& key) { KeyPreview(key); };

  root_ = new CGraphicGroup(form_);
  root_->SetTransparent(true);

  patientPicture_ = new CGraphicImage(root_);
  patientPicture_->SetTransparent(true);
  patientPicture_->SetBitmap(skin.lPacjent.get());

  nameField_ = new CGraphicGroup(root_);
  nameField_->SetBackground(true, skin.patientNameBackground.get(), true, false);
  patientName_ = new CGraphicEdit(nameField_);
  patientName_->Font.SetStyle(L"pacjent.label");
  patientName_->SetAlignment(kAlignLeft | kAlignMiddle);
  patientName_->SetEnabled(false);
  // The name is written on the field's own frame, not on a grey box of its own.
  patientName_->SetTransparent(true);

  aboutButton_ = SkinnedButton(root_, skin.bAbout_n, skin.bAbout_o, skin.bAbout_p, skin.bAbout_d);
  quitButton_ = SkinnedButton(root_, skin.bExit_n, skin.bExit_o, skin.bExit_p, skin.bExit_d);
  helpButton_ = SkinnedButton(root_, skin.bHelp_n, skin.bHelp_o, skin.bHelp_p, skin.bHelp_d);
  optionsButton_ = SkinnedButton(root_, skin.bOptions_n, skin.bOptions_o, skin.bOptions_p, skin.bOptions_d);
  SetDumpName(aboutButton_, L"bAbout");
  SetDumpName(quitButton_, L"bExit");
  SetDumpName(helpButton_, L"bHelp");
  SetDumpName(optionsButton_, L"bOptions");
  aboutButton_->OnClick = [this](TObject*) { ToggleAboutPanel(); };
  quitButton_->OnClick = [this](TObject*) { AskQuit(); };
  helpButton_->OnClick = [this](TObject*) {
    if (hooks_.toggleHelp) hooks_.toggleHelp();
  };
  optionsButton_->OnClick = [this](TObject*) { ToggleOptionsPanel(); };

  tabs_ = new CGraphicTabControl(root_);
  tabs_->OnChange = [this](TObject*) { OnTabChange(); };
  const TRect tabCentre{20, 20, 25, 30};
  const TRect activeCentre{20, 23, 25, 25};
  tabs_->SetBitmaps(true, skin.tabcontrol_coverl.get(), skin.tabcontrol_tab.get(), &tabCentre,
                    skin.tabcontrol_tabe.get(), &tabCentre, skin.tabcontrol_taba.get(), &activeCentre, 16, 8, -8);
  for (auto& page : pages_) {
    page = new CGraphicGroup(root_);
    page->SetBackgroundColor(kMainPageColor);
    // The page is assigned before the comparison, so the first pass compares pages_[0] with itself
    // and shows it; the later pages differ from it and start hidden.
    page->SetVisible(page == pages_[kTabPacjent]);
  }
  // The entries must stand in the order of MainTab: entry i is joined to Page(i), and OnTabChange
  // reads the tab index as a MainTab value.
  const struct {
    const wchar_t* caption;
    CTransBitmap* icon;
  } tabs[kMainTabCount] = {{L"Pacjent", skin.tabcontrol_pacjent.get()},
                           {L"Wyniki", skin.tabcontrol_wyniki.get()},
                           {L"Zasoby", skin.tabcontrol_zasoby.get()},
                           {L"Dodatki", skin.tabcontrol_dodatki.get()}};
  for (int i = 0; i < kMainTabCount; ++i) tabs_->AddTab(tabs[i].caption, tabs[i].icon, kAutoCoordinate, Page(i));
}

void MainScreenFrame::Layout(const CScreen& screen, int marginX) {
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  const int ox = screen.offsetX;
  const int oy = screen.offsetY;
  form_->SetBounds(ox, oy, kKeepCoordinate, kKeepCoordinate);
  root_->SetBounds(ox, oy, ox + screen.usableWidth, oy + screen.usableHeight);

  patientPicture_->SetBounds(Cut(15 * sx), Cut(10 * sy), kKeepCoordinate, kKeepCoordinate);
  // The picture keeps the size of its bitmap, so the field's left edge can only be worked out once
  // the picture is placed.
  nameField_->SetBounds(Cut(patientPicture_->Left() + patientPicture_->Width() + 5 * sx), patientPicture_->Top(),
                        Cut(470 * sx), Cut(50 * sy));
  // Inside the frame: the same margin below the edit as above it.
  patientName_->SetBounds(Cut(10 * sx), Cut(6 * sy), Cut(nameField_->Width() - 20 * sx),
                          Cut(nameField_->Height() - 12 * sy));

  // The buttons stand in a row from the right edge: quit, help, about, options.
  const int top = Cut(10 * sy);
  // Each button is placed from the Left of the one before it, so these four lines cannot change
  // places.
  quitButton_->SetBounds(root_->Width() - marginX - quitButton_->Width(), top, kKeepCoordinate, kKeepCoordinate);
  helpButton_->SetBounds(quitButton_->Left() - helpButton_->Width(), top, kKeepCoordinate, kKeepCoordinate);
  aboutButton_->SetBounds(helpButton_->Left() - aboutButton_->Width(), top, kKeepCoordinate, kKeepCoordinate);
  optionsButton_->SetBounds(aboutButton_->Left() - optionsButton_->Width(), top, kKeepCoordinate, kKeepCoordinate);

  tabs_->SetBounds(Cut(17 * sx), Cut(90 * sy), Cut(1248 * sx), kTabStripHeight);
  for (CGraphicGroup* page : pages_) {
    // The strip does not scale, so the page takes up the difference. At scale 1 the strip covers
    // 90 to 144 and the page is 918 - 54 = 864 high, ending at 1008; at 0.75 the strip starts at
    // 67 and the page runs from 121 for 634.
    page->SetBounds(tabs_->Left(), tabs_->Top() + tabs_->Height(), tabs_->Width(), Cut(918 * sy - tabs_->Height()));
  }
}

// Esc over an open drop-down list closes the list, nothing picked, as a
// press outside it does; only with no list open does it ask.
void MainScreenFrame::KeyPreview(wchar_t& key) {
  if (key != kEscape) return;
  if (form_->Popup()) {
    // The key comes by reference: clearing it keeps the same Esc from being handled again further
    // on.
    key = 0;
    form_->NotifyPopup(true);
    return;
  }
  AskQuit();
}

// The previews stop before the question appears, and answering No does not restart them. Closing
// the window comes last, so no member is touched after it.
void MainScreenFrame::AskQuit() {
  if (hooks_.stopPreviewVideos) hooks_.stopPreviewVideos();
  const int answer = ShowMainMessage(L"Zakończenie pracy.", L"Czy chcesz zamknąć program?", platform::kMbYesNo);
  if (answer == platform::kIdYes && hooks_.closeMainWindow) hooks_.closeMainWindow();
}

// Tab 2 gives 7; an index outside the table, such as -1 with no tab selected, gives 0, which
// OnTabChange takes as "leave the help page alone".
int MainScreenFrame::HelpContextOfTab(int tab) {
  constexpr int kContexts[kMainTabCount] = {8, 1, 7, 6};
  return tab >= 0 && tab < kMainTabCount ? kContexts[tab] : 0;
}

void MainScreenFrame::OnTabChange() {
  if (hooks_.busyCursor) hooks_.busyCursor(true);
  if (hooks_.stopPreviewVideos) hooks_.stopPreviewVideos();
  const int tab = tabs_->TabIndex();
  if (const int context = HelpContextOfTab(tab); context != 0 && hooks_.setHelpContext) hooks_.setHelpContext(context);
  if (tab == kTabDodatki && hooks_.reselectAddOn) hooks_.reselectAddOn();
  if (hooks_.busyCursor) hooks_.busyCursor(false);
}

void MainScreenFrame::SetTopBarEnabled(bool enabled) {
  for (CGraphicButton* button : {aboutButton_, quitButton_, helpButton_, optionsButton_}) button->SetEnabled(enabled);
}

// Only the current tab is switched, so the selection must not change between taking the tabs out
// of use and bringing them back. Both calls need the same alsoEnabled: tabs disabled on the way
// out stay disabled if the way back passes false.
void MainScreenFrame::SetTabsInUse(bool inUse, bool alsoEnabled) {
  tabs_->SetVisible(inUse);
  if (alsoEnabled) tabs_->SetEnabled(inUse);
  if (const int tab = tabs_->TabIndex(); tab >= 0) {
    CGraphicTabControl::CTab* current = tabs_->Tab(tab);
    current->SetVisible(inUse);
    if (alsoEnabled) current->SetEnabled(inUse);
  }
}

// The panel's own visibility is the only record of the state. The top bar, with the about button
// itself, is disabled while the panel shows, so the closing call has to come from elsewhere.
void MainScreenFrame::ToggleAboutPanel() {
  if (!aboutPanel_) return;
  if (!aboutPanel_->Visible()) {
    if (hooks_.stopPreviewVideos) hooks_.stopPreviewVideos();
    aboutPanel_->SetVisible(true);
    SetTabsInUse(false, false);
    SetTopBarEnabled(false);
  } else {
    aboutPanel_->SetVisible(false);
    SetTabsInUse(true, false);
    SetTopBarEnabled(true);
    if (hooks_.stopAboutAnimation) hooks_.stopAboutAnimation();
  }
  form_->RepaintNow();
}

// Takes the state from the caller instead of toggling, and leaves showing the help panel itself to
// the toggleHelp hook.
void MainScreenFrame::SetHelpShown(bool shown) {
  SetTabsInUse(!shown, false);
  SetTopBarEnabled(!shown);
}

void MainScreenFrame::ToggleOptionsPanel() {
  if (!optionsPanel_) return;
  // Read before SetVisible changes it; the three calls below all depend on this one value.
  const bool showing = !optionsPanel_->Visible();
  optionsPanel_->SetVisible(showing);
  SetTabsInUse(!showing, true);
  SetTopBarEnabled(!showing);
  form_->RepaintNow();
}

}  // namespace shell
