// The main window: its constructor runs the whole start of the main program
// on the start-up window's status line (skin, error handler, main settings,
// plug-ins, the library, the main screen, the previous selection), and its
// destructor saves the settings and the selection and releases everything
// in the reverse order. The library and the main settings are reached
// through IMainFormData; the screen's frame is MainScreenFrame.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/shell/MainFormData.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/PatientsTab.h"
#include "app/shell/PluginHost.h"
#include "platform/forms/Form.h"

class CAppBitmaps;
class CDBFExtended;
class CGraphicForm;
class CGraphicGroup;
class CGraphicComboBox;
class CScreen;
class CZadaniePacjenta;
class IParams;
class STypyDopasowan;
class TOpenDialog;

namespace setup {
class ResourcesTab;
}

namespace manager {
struct ImportedData;
struct RefreshHooks;
}

namespace shell {

class AboutPanel;
class AddOnsTab;
class CaptionPanel;
class ChoosePanel;
class ExercisePanel;
class HelpPanel;
class MatchingRows;
class OptionsPanel;
class PairsPanel;
class ResultsTab;
class ShowPanel;
struct PanelContext;

class TMainForm : public TForm {
 public:
  struct Startup {
    // The screen record the window covers and its layouts scale to; it
    // outlives the window.
    const CScreen* screen = nullptr;
    // The database object handed to the plug-ins.
    CDBFExtended* database = nullptr;
    // The start-up window's status line.
    StatusText status;
    // Closes and frees the start-up window; called on the first show.
    std::function<void()> closeSplash;
  };

  // Runs every start step; what a step raises leaves the constructor. The
  // screen record is required.
  TMainForm(std::unique_ptr<IMainFormData> data, Startup startup);
  ~TMainForm() override;

  // The start steps that read no data, done ahead of the window (beside
  // the password's check): the skin for the screen, the plug-in modules'
  // code and the Polish order's tables. The next window on that screen
  // takes the skin; a skin that could not be read is read again by the
  // window, which raises.
  static void PrepareAhead(const CScreen* screen);

  // Asked to quit and answered Yes: the window goes and the loop ends.
  void CloseMainWindow();

  CGraphicForm* GraphicForm() const { return form_.get(); }
  MainScreenFrame* Frame() const { return frame_.get(); }
  // The patient register on the "Pacjent" page; null when the data has no
  // register.
  PatientsTab* Patients() const { return patientsTab_.get(); }
  // The material selection on the "Zasoby" page; null without a library.
  setup::ResourcesTab* Resources() const { return resourcesTab_.get(); }
  CAppBitmaps* Skin() const { return skin_; }
  const CScreen* Screen() const { return startup_.screen; }
  IExternTab* Plugin(int slot) const { return plugins_[static_cast<size_t>(slot)]; }
  // The hidden settings panel of a loaded plug-in's slot on the "Dodatki"
  // page, null for an empty slot.
  CGraphicGroup* SettingsPanel(int slot) const { return panels_[static_cast<size_t>(slot)]; }
  // The settings object of a slot, null until its panel creates it; the
  // window saves and frees it at exit.
  std::unique_ptr<IParams>& Params(int slot) { return params_[static_cast<size_t>(slot)]; }
  int HelpContext() const;
  // The help panel, built last with the main screen.
  HelpPanel* Help() const { return helpPanel_.get(); }
  AboutPanel* About() const { return aboutPanel_.get(); }
  OptionsPanel* Options() const { return optionsPanel_.get(); }
  // A display-mode radio of the options panel changed: when it became
  // checked, the groups' check states, "sm", the words' media lists and the
  // displays follow the new mode.
  void OnOptionsChanged(TObject* sender);
  // The "Dodatki" tab, and the panels of the show and the memory game (null
  // while their slot has no initialised plug-in).
  AddOnsTab* AddOns() const { return addOns_.get(); }
  ShowPanel* PokazPanel() const { return showPanel_.get(); }
  PairsPanel* MemoryPanel() const { return pairsPanel_.get(); }
  // The exercise, test, caption and choose panels, null likewise.
  ExercisePanel* CwiczeniaPanel() const { return exercisePanel_.get(); }
  ExercisePanel* TestPanel() const { return testPanel_.get(); }
  CaptionPanel* PodpisPanel() const { return captionPanel_.get(); }
  ChoosePanel* SelectPanel() const { return choosePanel_.get(); }
  // The matching-type rows of every exercise panel, in the order they were
  // built; the reload after an options change walks them.
  MatchingRows* Matching() const { return matching_.get(); }
  void FillMatchingTypeComboBoxes(STypyDopasowan& setting);
  void LayoutMatchingTypes(STypyDopasowan& setting, int width);
  // The width a setting's rows are laid out with (0: the default).
  int MatchingWidth(STypyDopasowan& setting) const;
  void ShowMatchingRows(CGraphicComboBox* countBox);
  // The gap between neighbouring components: the skin's units.
  int MarginX() const;
  int MarginY() const;
  // The plug-ins' closure (MainFormTemplates.cpp): stores the selection as
  // a template of `kind` named `name` (NULL when empty), with its mirror
  // rows unless the kind is 0, and returns the new id; -1, with nothing
  // shown, when anything fails. The template is not listed or kept.
  int32_t SaveSelectionAsTemplate(const UnicodeString& name, int32_t kind) noexcept;
  // The stored tasks on the "Wyniki" page; null without a patient register.
  ResultsTab* Results() const { return resultsTab_.get(); }
  // The plug-ins' closure: takes over a task the plug-in created and stored
  // (MainFormResults.cpp).
  void TaskAdded(CZadaniePacjenta* task);
  // The continue and preview buttons: the task's stored selection and
  // options come back and its plug-in starts on it; refused without a
  // patient. An unreadable template raises EReadSzablon, nothing started.
  void ContinuePatientTask(CZadaniePacjenta* task);
  // Every launch frees the task records replaced since the last one.
  void FreeRetiredTasks();
  // Every main tab off while the template panel is open; on again after,
  // "Wyniki" and "Dodatki" only with a patient selected.
  void DisableMainTabs();
  void EnableMainTabs();

  // The options panel's "Import" (app/manager/MainFormImport.cpp): asks for
  // a package's XML file, imports it under the progress box, then brings
  // the loaded library and the "Zasoby" tab up to date; every failure is
  // shown, and a failed refresh closes the program after the import.
  void ImportResources(TObject* sender);
  // The chooser the import asks for the package with: its title, a line
  // saying that a package's XML file is wanted, the look of the program's
  // boxes.
  std::unique_ptr<TOpenDialog> PackageChooser();
  // The refresh after a committed import; false when a step failed.
  bool RefreshData(int32_t firstWord, int32_t firstMedia);
  // What the import asks through: the file chooser unless a test answers
  // (false: cancelled), the free space of the program folder's file system,
  // and the refresh's step hook.
  std::function<bool(UnicodeString& fileName)> choosePackageFile;
  std::function<std::optional<uint64_t>(const std::filesystem::path&)> importFreeSpace;
  std::function<void(int)> refreshStepHook;

 private:
  void Status(const UnicodeString& text) const;
  void LoadSkin();
  void LoadPlugins();
  void BuildMainScreen();
  // The patient register on the "Pacjent" page, bound to the data.
  void BuildPatientsTab();
  // The material selection on the "Zasoby" page, bound to the data.
  void BuildResourcesTab();
  // The results list and its panels on the "Wyniki" page.
  void BuildResultsTab();
  // A settings object's view of a record that went follows it.
  void RepointTaskViews(CZadaniePacjenta* gone, CZadaniePacjenta* replacement);
  // The main window's message boxes on its toolkit form, in the skin.
  void InitMainMessages();
  // The add-ons list and the matching-type rows the panels share.
  void BuildAddOnsTab();
  // Each loaded plug-in's exercise window, its settings panel and its row.
  void BuildPluginSlots();
  // The slot's panel controls, for an initialised plug-in.
  void BuildSettingsPanel(int slot, CGraphicGroup* panel);
  // The exercise (or test), caption and choose panels of their slots.
  void BuildExercisePanel(int slot, CGraphicGroup* panel);
  void BuildCaptionPanel(CGraphicGroup* panel);
  void BuildChoosePanel(CGraphicGroup* panel);
  // What every one of those panels is built from.
  PanelContext PanelContextOf(int slot);
  void FormShow();
  void SetHelpContext(int context);
  // The help panel over the tabs' place; the help page's folder is the
  // current folder the main settings recorded.
  void BuildHelpPanel();
  // The options panel, bound to the main settings and loaded from them;
  // built before the exercise panels, which read those settings.
  void BuildOptionsPanel();
  // Runs one exit step; a failure is shown and the next step still runs.
  template <typename Step>
  void ExitStep(Step&& step) noexcept;

  std::unique_ptr<IMainFormData> data_;
  Startup startup_;
  CAppBitmaps* skin_ = nullptr;
  std::array<IExternTab*, kPluginSlotCount> plugins_{};
  std::array<std::unique_ptr<IParams>, kPluginSlotCount> params_;
  std::unique_ptr<CGraphicForm> form_;
  std::unique_ptr<MainScreenFrame> frame_;
  std::unique_ptr<PatientsTab> patientsTab_;
  std::unique_ptr<ResultsTab> resultsTab_;
  std::unique_ptr<setup::ResourcesTab> resourcesTab_;
  std::array<CGraphicGroup*, kPluginSlotCount> panels_{};  // owned by the "Dodatki" page
  std::unique_ptr<MatchingRows> matching_;
  std::unique_ptr<AddOnsTab> addOns_;
  std::unique_ptr<ShowPanel> showPanel_;
  std::unique_ptr<PairsPanel> pairsPanel_;
  std::unique_ptr<ExercisePanel> exercisePanel_;
  std::unique_ptr<ExercisePanel> testPanel_;
  std::unique_ptr<CaptionPanel> captionPanel_;
  std::unique_ptr<ChoosePanel> choosePanel_;
  std::unique_ptr<HelpPanel> helpPanel_;
  std::unique_ptr<AboutPanel> aboutPanel_;
  std::unique_ptr<OptionsPanel> optionsPanel_;
  // What the last import inserted, until the refresh takes it over.
  std::unique_ptr<manager::ImportedData> imported_;
};

}  // namespace shell
