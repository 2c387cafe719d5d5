// The options panel of the main window: over the tabs' place, the switch
// scanning options (on or off, one or two switches, internal or external,
// the step in seconds), the display mode of the material, the kinds of
// praise and the package import, all drawn from skin pictures. The controls
// are the main settings while the program runs: Bind hands them to
// CMainParams and reads the stored values into them.
//
// The components belong to the frame's root group.
#pragma once

#include <functional>
#include <initializer_list>

#include "app/shell/SecondsControls.h"
#include "platform/Text.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicGroup;
class CGraphicListView;
class CMainParams;
class CScreen;
class CTransBitmap;
class TObject;

namespace shell {

class MainScreenFrame;

class OptionsPanel {
 public:
  struct Hooks {
    // The patients tab's scanning button, whose pictures follow "ss".
    CGraphicButton* scanningButton = nullptr;
    // Where the scanning step lives; null while the show exercise's
    // settings are missing, and then the step controls store nothing.
    std::function<int32_t*()> scanningStep;
    // A display-mode radio changed.
    std::function<void(TObject*)> optionsChanged;
    // "Import" was pressed; without it the button stays disabled.
    std::function<void(TObject*)> import;
  };

  // Builds the hidden panel and gives it to the frame's options toggle.
  OptionsPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen, int marginX, int marginY, Hooks hooks);
  OptionsPanel(const OptionsPanel&) = delete;
  OptionsPanel& operator=(const OptionsPanel&) = delete;

  // Binds the controls to the settings, loads them, shows the step and
  // puts the dependent controls in the state the scanning box asks.
  void Bind(CMainParams& settings, CGraphicListView* patients);

  CGraphicGroup* Panel() const { return panel_; }
  CGraphicCheckRadio* ScanningBox() const { return scanning_.scanning; }
  CGraphicCheckRadio* OneSwitch() const { return scanning_.mode1; }
  CGraphicCheckRadio* TwoSwitches() const { return scanning_.mode2; }
  CGraphicCheckRadio* Internal() const { return scanning_.variantA; }
  CGraphicCheckRadio* External() const { return scanning_.variantB; }
  const SecondsControls& Step() const { return scanning_.step; }
  CGraphicCheckRadio* FullMode() const { return full_; }
  CGraphicCheckRadio* LimitedMode() const { return limited_; }
  CGraphicCheckRadio* PraisePicture() const { return praisePicture_; }
  CGraphicCheckRadio* PraiseSound() const { return praiseSound_; }
  CGraphicButton* ImportButton() const { return import_; }
  CGraphicButton* RemoveImportedButton() const { return removeImported_; }
  CGraphicButton* BackButton() const { return back_; }

 private:
  void BuildScanningGroup(CAppBitmaps& skin);
  // A framed group with its title picture centred near its bottom edge.
  CGraphicGroup* BuildFramedGroup(CTransBitmap* background, CTransBitmap* title);
  // A check box (group 0) or radio at the design point, widened by its
  // label pictures, which stand just right of it, centred on it.
  CGraphicCheckRadio* AddChoice(CGraphicGroup* group, int radioGroup, int x, int y, const wchar_t* dumpName,
                                std::initializer_list<CTransBitmap*> labels);
  void BuildImportGroup(CAppBitmaps& skin);
  void Layout();

  CAppBitmaps& skin_;
  const CScreen& screen_;
  int marginX_;
  int marginY_;
  CGraphicGroup* panel_ = nullptr;
  CGraphicGroup* scanningGroup_ = nullptr;
  CGraphicGroup* modeGroup_ = nullptr;
  CGraphicGroup* praiseGroup_ = nullptr;
  CGraphicGroup* importGroup_ = nullptr;
  ScanningOptions scanning_;
  CGraphicCheckRadio* full_ = nullptr;
  CGraphicCheckRadio* limited_ = nullptr;
  CGraphicCheckRadio* praisePicture_ = nullptr;
  CGraphicCheckRadio* praiseSound_ = nullptr;
  CGraphicButton* import_ = nullptr;
  CGraphicButton* removeImported_ = nullptr;
  CGraphicButton* back_ = nullptr;
};

}  // namespace shell
