// The frame of the main screen: the top bar (the patient's picture and name
// field, the about, quit, help and options buttons) and the tab control with
// the pages "Pacjent", "Wyniki", "Zasoby" and "Dodatki", built from the skin
// on the main window's toolkit form and laid out on the 1280 × 1024 design
// scaled to the screen. It also answers Esc and the quit button with the
// quit question, and swaps the tabs for the about or the options panel.
//
// The components belong to the toolkit form through their parents; the
// frame only points at them, so it must not outlive the form.
#pragma once

#include <array>
#include <functional>

#include "platform/Text.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicComponent;
class CGraphicEdit;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicTabControl;
class CScreen;

namespace shell {

// The light blue of the main window's pages, dialogs and panels (0x00BBGGRR).
inline constexpr int kMainPageColor = 0xF6CF6D;
// The tab strip is this high at every scale.
inline constexpr int kTabStripHeight = 54;

enum MainTab : int { kTabPacjent = 0, kTabWyniki = 1, kTabZasoby = 2, kTabDodatki = 3, kMainTabCount = 4 };

class MainScreenFrame {
 public:
  // What the frame asks of the main window.
  struct Hooks {
    // Stops every preview video of the resources tab.
    std::function<void()> stopPreviewVideos;
    // Closes the main window, which ends the program.
    std::function<void()> closeMainWindow;
    // The help page that belongs to the current screen.
    std::function<void(int context)> setHelpContext;
    // The help panel's own toggle.
    std::function<void()> toggleHelp;
    // Re-opens the selected add-ons row's panel (on the "Dodatki" tab).
    std::function<void()> reselectAddOn;
    // The cursor while a tab changes: true the hourglass, false the default.
    std::function<void(bool busy)> busyCursor;
    // Stops the about panel's animation once it is hidden.
    std::function<void()> stopAboutAnimation;
  };

  // Creates the top bar, then the tab control with its skin and its four
  // pages, and installs the Esc key preview on the form.
  MainScreenFrame(CGraphicForm* form, CAppBitmaps& skin, Hooks hooks);
  MainScreenFrame(const MainScreenFrame&) = delete;
  MainScreenFrame& operator=(const MainScreenFrame&) = delete;

  // Places every component of the frame for the screen; marginX is the
  // skin's horizontal margin (10 design units, truncated).
  void Layout(const CScreen& screen, int marginX);

  // Esc (27) asks to quit; every other key passes on unchanged.
  void KeyPreview(wchar_t& key);
  // Asks "Czy chcesz zamknąć program?" (No / Yes); Yes closes the main window.
  void AskQuit();
  void OnTabChange();
  // The panels the about and options buttons show in place of the tabs;
  // a toggle without its panel does nothing.
  void SetAboutPanel(CGraphicComponent* panel) { aboutPanel_ = panel; }
  void SetOptionsPanel(CGraphicComponent* panel) { optionsPanel_ = panel; }
  void ToggleAboutPanel();
  void ToggleOptionsPanel();
  // The help panel shown: the tabs hidden and the top bar disabled; hidden:
  // both back.
  void SetHelpShown(bool shown);

  CGraphicGroup* Root() const { return root_; }
  CGraphicImage* PatientPicture() const { return patientPicture_; }
  CGraphicGroup* NameField() const { return nameField_; }
  CGraphicEdit* PatientName() const { return patientName_; }
  CGraphicButton* AboutButton() const { return aboutButton_; }
  CGraphicButton* QuitButton() const { return quitButton_; }
  CGraphicButton* HelpButton() const { return helpButton_; }
  CGraphicButton* OptionsButton() const { return optionsButton_; }
  CGraphicTabControl* Tabs() const { return tabs_; }
  CGraphicGroup* Page(int tab) const { return pages_[static_cast<size_t>(tab)]; }

  // The help page of each tab.
  static int HelpContextOfTab(int tab);

 private:
  void SetTopBarEnabled(bool enabled);
  // The tab control and the current page in use (true) or out of use.
  void SetTabsInUse(bool inUse, bool alsoEnabled);

  CGraphicForm* form_;
  Hooks hooks_;
  CGraphicGroup* root_ = nullptr;
  CGraphicImage* patientPicture_ = nullptr;
  CGraphicGroup* nameField_ = nullptr;
  CGraphicEdit* patientName_ = nullptr;
  CGraphicButton* aboutButton_ = nullptr;
  CGraphicButton* quitButton_ = nullptr;
  CGraphicButton* helpButton_ = nullptr;
  CGraphicButton* optionsButton_ = nullptr;
  CGraphicTabControl* tabs_ = nullptr;
  std::array<CGraphicGroup*, kMainTabCount> pages_{};
  CGraphicComponent* aboutPanel_ = nullptr;
  CGraphicComponent* optionsPanel_ = nullptr;
};

}  // namespace shell
