// The main window's start and exit.
#include "app/shell/MainForm.h"

#include <utility>

#include "app/manager/PackageImport.h"
#include "app/setup/ResourcesTab.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/AddOnsTab.h"
#include "app/shell/AppErrorHandler.h"
#include "app/shell/CaptionPanel.h"
#include "app/shell/ChoosePanel.h"
#include "app/shell/EditPacjent.h"
#include "app/shell/ExercisePanel.h"
#include "app/shell/HelpPanel.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainMessages.h"
#include "app/shell/MasterVolume.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/OptionsPanel.h"
#include "app/shell/PairsPanel.h"
#include "app/shell/ProgressBox.h"
#include "app/shell/ResultsTab.h"
#include "app/shell/ShowPanel.h"
#include "platform/Paths.h"
#include "platform/PolishCollation.h"
#include "platform/Registry.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/params/IParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/SkinnedMessages.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

namespace {

// The skin lives to the end of the process, as the plug-ins read it in
// place; a later main window (tests make several) replaces it.
std::unique_ptr<CAppBitmaps>& SkinOwner() {
  // The owner is allocated once and never deleted, so no static destructor frees the skin at exit
  // while something may still read it.
  static auto* owner = new std::unique_ptr<CAppBitmaps>;
  return *owner;
}

// A main window's skin read ahead of the window, with the screen it was read
// for.
struct AheadSkin {
  // Compared by address in LoadSkin: a skin read for another CScreen object is not used, even if
  // the two have equal sizes.
  const CScreen* screen = nullptr;
  std::unique_ptr<CAppBitmaps> skin;
};

// Holds at most one skin, between PrepareAhead and the LoadSkin that takes or drops it.
AheadSkin& SkinAhead() {
  static auto* ahead = new AheadSkin;
  return *ahead;
}

// An exception from either load step frees the partly read skin and goes on to the caller.
std::unique_ptr<CAppBitmaps> ReadSkin(const CScreen* screen) {
  auto skin = std::make_unique<CAppBitmaps>(screen);
  skin->Load();
  skin->LoadPlusMinusButtons();
  return skin;
}

// The settings objects are saved in this slot order: show, pairs, exercise,
// test, caption, choose.
constexpr int kParamsSaveOrder[kPluginSlotCount] = {kSlotPokaz,        kSlotMemory,       kSlotCwiczenia,
                                                     kSlotTest,         kSlotPodpisywanie, kSlotChoose};

}  // namespace

// The steps build on each other: the skin is read before the main settings, which are given it,
// the plug-ins and the data are loaded before the screen, whose tabs and panels read both, and the
// displays are filled once the tabs are bound to the data. The try covers the initialisers as well
// as the body. When a constructor throws, its destructor does not run, so a failed start saves no
// settings and no selection.
TMainForm::TMainForm(std::unique_ptr<IMainFormData> data, Startup startup) try
    : TForm(platform::WindowOptions{L"Rivo", {}, true}), data_(std::move(data)), startup_(std::move(startup)) {
  // Later steps dereference the screen without testing it, so a missing one has to end the start
  // here.
  if (!startup_.screen) throw Exception(L"TMainForm: brak danych ekranu.");
  MainForm = this;
  OnShow = [this](TObject*) { FormShow(); };
  RestoreMutedVolume();

  Status(L"Ładowanie grafik");
  LoadSkin();
  InstallAppExceptionHandler();
  {
    // A first run makes the settings keys as it reads them: one write.
    platform::RegistryBatch settingsWrites;
    data_->LoadMainSettings(skin_);
  }
  SetBounds(0, 0, startup_.screen->usableWidth, startup_.screen->usableHeight);

  Status(L"Ładowanie plugin'ów.");
  LoadPlugins();

  Status(L"Ładowanie zasobów z bazy.");
  data_->LoadAllData(startup_.status);

  Status(L"Inicjalizacja grafik.");
  {
    // The panels read their settings, making their keys in a first run.
    platform::RegistryBatch settingsWrites;
    BuildMainScreen();
  }

  Status(L"Inicjalizacja danych wyświetlanych.");
  // Has to follow BuildMainScreen, which binds the patients and resources tabs to the data.
  data_->FillDisplays();
  try {
    data_->ApplyPreviousSelection();
  } catch (...) {
    // The previous selection is a convenience: the program starts without it.
  }
  // Runs whether or not the previous selection could be applied, so the lists match whatever is
  // selected by now. The tab is missing when the library or its media types are.
  if (resourcesTab_) resourcesTab_->RefreshSelectionLists();
  SetHelpContext(MainScreenFrame::HelpContextOfTab(kTabPacjent));
} catch (...) {
  // A start that failed leaves no main window behind for anyone to reach,
  // and no message box on its screen.
  DetachMainMessages();
  // By now the members are already destroyed, so this handler may only compare the address and
  // must not touch any of them.
  if (MainForm == this) MainForm = nullptr;
  throw;
}

// Saving comes first, while the objects that hold the settings and the selection still exist. Then
// the message boxes are detached, the tabs and panels go before the frame and the form they stand
// on, and the data goes last. Steps that may throw run through ExitStep, so one failure does not
// keep the others from running.
TMainForm::~TMainForm() {
  RestoreMutedVolume();
  {
    // All the settings in one write of the file.
    platform::RegistryBatch settingsWrites;
    for (int slot : kParamsSaveOrder) {
      std::unique_ptr<IParams>& params = Params(slot);
      if (!params) continue;
      // The settings object is freed even when its save failed, as ExitStep reports the exception
      // and returns.
      ExitStep([&] { params->Save(); });
      params.reset();
    }
    ExitStep([this] { data_->SaveMainSettings(); });
  }
  // An Exception is reported here with its own text and so never reaches ExitStep's general
  // report; anything else still does. The step stands ahead of DetachMainMessages, while the
  // window can still show a message.
  ExitStep([this] {
    try {
      data_->StoreSelection();
    } catch (const Exception& error) {
      // A full disk or a file that cannot be replaced, not a fault of the
      // program: the therapist learns what is lost and why.
      ShowNotDone(L"Błąd zapisu wyboru",
                  L"Wybór zasobów z tej sesji nie został zapisany i nie będzie zaznaczony przy następnym uruchomieniu.",
                  error.Message());
    }
  });
  // The components go with the toolkit form, before the data they show;
  // the message boxes shown on that form go first.
  DetachMainMessages();
  // The data holds a plain pointer to the tab, so it is told to forget it before the tab is freed;
  // the resources tab is treated the same way below.
  if (data_) data_->BindPatientsTab(nullptr);
  // The retired task records go with the results tab.
  resultsTab_.reset();
  patientsTab_.reset();
  choosePanel_.reset();
  captionPanel_.reset();
  testPanel_.reset();
  exercisePanel_.reset();
  helpPanel_.reset();
  // The animation timer goes with the main window.
  aboutPanel_.reset();
  optionsPanel_.reset();
  pairsPanel_.reset();
  showPanel_.reset();
  addOns_.reset();
  // The pairs, exercise, test, caption and choose panels were built with a reference to this
  // object, so it goes after them.
  matching_.reset();
  if (data_) data_->BindResourcesTab(nullptr);
  resourcesTab_.reset();
  // The tabs and the help and about panels were built on the frame, and the frame on the form, so
  // the two are freed in this order after them.
  frame_.reset();
  panels_ = {};
  form_.reset();
  ExitStep([this] { data_->ReleaseAllData(); });
  data_.reset();
  // A later main window may have put itself in the global already; then it is left alone.
  if (MainForm == this) MainForm = nullptr;
}

// Called from the destructor, where an escaping exception would end the process. Errors are
// therefore reported and swallowed, and one that is not an Exception is first turned into one,
// which has to happen inside the handler while it is still the current exception.
template <typename Step>
void TMainForm::ExitStep(Step&& step) noexcept {
  try {
    step();
  } catch (const Exception& error) {
    OnAppException(error);
  } catch (...) {
    OnAppException(*Exception::CaptureCurrent());
  }
}

void TMainForm::Status(const UnicodeString& text) const {
  if (startup_.status) startup_.status(text);
}

// Does work the window would otherwise do in its constructor, so calling it is optional: LoadSkin
// reads the skin itself when none is waiting.
void TMainForm::PrepareAhead(const CScreen* screen) {
  AheadSkin& ahead = SkinAhead();
  ahead = {};
  try {
    ahead.skin = ReadSkin(screen);
    // Set only after the read succeeded, so a failed read leaves the empty pair and LoadSkin
    // starts afresh.
    ahead.screen = screen;
  } catch (const Exception&) {
    // Read again by the window, which then raises it in its turn.
  }
  LoadPluginModulesAhead(platform::ProgramFolder());
  // The Polish order's tables, built once per process, which the open and
  // the load then take.
  const platform::PolishCollator polish;
}

void TMainForm::LoadSkin() {
  auto& owner = SkinOwner();
  AheadSkin& ahead = SkinAhead();
  // Takes the waiting skin only for this window's own screen. Otherwise the reset on the next line
  // frees it and a new one is read.
  std::unique_ptr<CAppBitmaps> skin = ahead.skin && ahead.screen == startup_.screen ? std::move(ahead.skin) : nullptr;
  ahead = {};
  // The new skin is fully read before the assignment frees the old one, so a failed read leaves an
  // earlier window's skin in place. The global AppBit has to be repointed straight after, as it
  // may still name the freed one.
  owner = skin ? std::move(skin) : ReadSkin(startup_.screen);
  skin_ = owner.get();
  AppBit = skin_;
}

void TMainForm::LoadPlugins() {
  PluginHostHooks hooks;
  hooks.status = startup_.status;
  hooks.loadSkin = &LoadPluginSkin;
  // The qualification is needed: inside the class the plain name finds this member function, not
  // the free one.
  PluginScan scan = shell::LoadPlugins(platform::ProgramFolder(), startup_.database, hooks);
  plugins_ = scan.slots;
  // Load errors are shown but do not stop the start; BuildPluginSlots passes over an empty slot.
  ShowPluginErrors(scan.errors);
}

// Both margins are 0 until LoadSkin has set the skin.
int TMainForm::MarginX() const { return skin_ ? skin_->unitX : 0; }
int TMainForm::MarginY() const { return skin_ ? skin_->unitY : 0; }

// The order matters. The frame needs the form, the tabs need the frame's pages, and the plug-in
// panels need the add-ons tab and the matching rows, which BuildAddOnsTab makes. The help panel
// takes its left edge and width from the frame's tabs, so it comes after the frame's layout.
void TMainForm::BuildMainScreen() {
  form_ = std::make_unique<CGraphicForm>(this);
  form_->SetBackgroundColor(clBlack);
  form_->SetBackgroundBitmap(skin_->background.get());

  InitMainMessages();

  ProgressBox& progress = MainProgressBox();
  progress.Build(this, form_.get(), skin_->messageBackground.get(), kMessageBoxCentre, kMainPageColor, 400, 150,
                 L"msg.label.caption", L"msg.label.msg", -60, 1000);

  // The frame is made before the tabs and panels and freed after them, so the hooks look the
  // members up when called and do nothing while one is missing.
  MainScreenFrame::Hooks hooks;
  hooks.closeMainWindow = [this] { CloseMainWindow(); };
  hooks.setHelpContext = [this](int context) { SetHelpContext(context); };
  hooks.reselectAddOn = [this] {
    if (addOns_) addOns_->Reselect();
  };
  hooks.stopPreviewVideos = [this] {
    if (resourcesTab_) resourcesTab_->StopOtherVideoPlayers(nullptr);
  };
  hooks.toggleHelp = [this] {
    if (helpPanel_) helpPanel_->ToggleHelp();
  };
  hooks.stopAboutAnimation = [this] {
    if (aboutPanel_) aboutPanel_->StopAboutAnimation();
  };
  frame_ = std::make_unique<MainScreenFrame>(form_.get(), *skin_, std::move(hooks));
  frame_->Layout(*startup_.screen, MarginX());
  BuildPatientsTab();
  BuildResultsTab();
  BuildOptionsPanel();
  BuildAddOnsTab();
  BuildResourcesTab();
  BuildPluginSlots();
  // The panel used last comes back, beside the list.
  addOns_->RestoreSelection();
  addOns_->PlaceList();
  addOns_->PlacePanels();
  // An options change rebuilds the resources page, then refills every
  // matching-type block the panels built.
  if (resourcesTab_ && matching_) {
    // Only the blocks already made are listed, so this has to follow BuildPluginSlots. The
    // callbacks keep the block's pointer and ask for its width when they run, not now.
    for (STypyDopasowan* setting : matching_->Settings()) {
      resourcesTab_->AddMatchingRows(
          {[this, setting] { matching_->FillMatchingTypeComboBoxes(*setting); },
           [this, setting] { matching_->LayoutMatchingTypes(*setting, MatchingWidth(*setting)); },
           [this, setting] { matching_->ShowMatchingRows(setting->rowCountBox); }});
    }
  }
  aboutPanel_ = std::make_unique<AboutPanel>(*frame_, *skin_, *startup_.screen);
  BuildHelpPanel();
  // Chosen last, when the targets of the frame's hooks have been built.
  frame_->Tabs()->SetTabIndex(kTabPacjent);
}

void TMainForm::BuildHelpPanel() {
  HelpPanel::Hooks hooks;
  hooks.stopPreviewVideos = [this] {
    if (resourcesTab_) resourcesTab_->StopOtherVideoPlayers(nullptr);
  };
  hooks.stopAboutAnimation = [this] {
    if (aboutPanel_) aboutPanel_->StopAboutAnimation();
  };
  // Evaluated at each opening of the help, so it follows the main settings as they are then;
  // without settings or a recorded folder it falls back to the program folder.
  hooks.programFolder = [] {
    return MainParams && !MainParams->currentFolder.empty() ? platform::WideToPath(MainParams->currentFolder)
                                                            : platform::ProgramFolder();
  };
  helpPanel_ = std::make_unique<HelpPanel>(*frame_, *skin_, *startup_.screen, MarginX(), MarginY(), std::move(hooks));
}

void TMainForm::SetHelpContext(int context) {
  // A context set before the help panel exists is dropped, not remembered. A negative one turns
  // into a huge unsigned number, lies above kLastContext and opens no page.
  if (helpPanel_) helpPanel_->SetHelpContext(static_cast<unsigned>(context));
}

int TMainForm::HelpContext() const { return helpPanel_ ? static_cast<int>(helpPanel_->HelpContext()) : 0; }

void TMainForm::BuildPatientsTab() {
  IPatientRegister* patients = data_->PatientRegister();
  // Without a register the tab is not built, and the panels' selectedPatient then returns null.
  if (!patients) return;
  PatientsTab::Hooks hooks;
  // The dialog is made with the main window, after this screen.
  hooks.openPatientDialog = [](CPacjent* patient) {
    if (!EditPacjent) return;
    // A null patient opens the dialog without loading anyone into it.
    if (patient) {
      EditPacjent->EditPatient(patient);
    } else {
      EditPacjent->ShowModal();
    }
  };
  hooks.fillTaskList = [this] {
    if (resultsTab_) resultsTab_->FillTaskList();
  };
  hooks.hideResultDetails = [this] {
    if (resultsTab_) resultsTab_->HideResultPanel();
  };
  patientsTab_ = std::make_unique<PatientsTab>(*frame_, *form_, *skin_, *startup_.screen, *patients, std::move(hooks));
  data_->BindPatientsTab(patientsTab_.get());
}

void TMainForm::BuildResourcesTab() {
  model::Library* library = data_->LoadedLibrary();
  // On this return resourcesTab_ stays null, which is why its users test it first.
  if (!library || !library->mediaTypes) return;
  setup::ResourcesTab::Sources sources;
  sources.page = frame_->Page(kTabZasoby);
  sources.root = frame_->Root();
  sources.skin = skin_;
  sources.screen = startup_.screen;
  // The lists are borrowed from the library, which is why the destructor frees this tab before it
  // releases the data.
  sources.words = library->words.get();
  sources.media = library->media.get();
  sources.mediaTypes = library->mediaTypes.get();
  sources.groups = library->groups.get();
  sources.templates = library->templates.get();
  sources.excluded = &library->excludedMediaTypes;
  sources.selectionCounter = library->selectionCounter.get();
  sources.settings = data_->Settings();
  sources.database = startup_.database;
  sources.marginX = MarginX();
  sources.marginY = MarginY();
  sources.disableMainTabs = [this] { DisableMainTabs(); };
  sources.enableMainTabs = [this] { EnableMainTabs(); };
  sources.setHelpContext = [this](int context) { SetHelpContext(context); };
  resourcesTab_ = std::make_unique<setup::ResourcesTab>(sources);
  data_->BindResourcesTab(resourcesTab_.get());
}

// Needs the form and the skin, and is undone by DetachMainMessages before the form goes.
void TMainForm::InitMainMessages() {
  InitSkinnedMessages(MainMessages(), this, form_.get(), const_cast<CScreen*>(startup_.screen), *skin_, kMainPageColor);
}

void TMainForm::BuildAddOnsTab() {
  model::Library* library = data_->LoadedLibrary();
  // Built here because the plug-in panels made later take it by reference. Without a library it
  // gets null lists.
  matching_ = std::make_unique<MatchingRows>(library ? library->mediaTypes.get() : nullptr, *skin_, *startup_.screen,
                                             SelectionIndex, library ? &library->excludedMediaTypes : nullptr);
  AddOnsTab::Hooks hooks;
  hooks.setHelpContext = [this](int context) { SetHelpContext(context); };
  // Hands out the address of the remembered row rather than its value, or null without main
  // settings.
  hooks.selectedRow = [] { return MainParams ? &MainParams->exerciseRow : nullptr; };
  addOns_ = std::make_unique<AddOnsTab>(frame_->Page(kTabDodatki), *skin_, *startup_.screen, std::move(hooks));
}

// A loaded plug-in that is not initialised still gets a row and a hidden, empty panel; only an
// empty slot gets neither.
void TMainForm::BuildPluginSlots() {
  model::Library* library = data_->LoadedLibrary();
  for (int slot = 0; slot < kPluginSlotCount; ++slot) {
    IExternTab* plugin = plugins_[static_cast<size_t>(slot)];
    if (!plugin) continue;
    const bool initialised = plugin->IsInitialized();
    // The exercise window is the main window's to free.
    if (initialised) plugin->CreateForm(this, startup_.screen);
    // The page given as parent owns the group; panels_ only points at it and is cleared, not
    // freed, at exit.
    auto* panel = new CGraphicGroup(frame_->Page(kTabDodatki));
    panel->SetVisible(false);
    panel->SetBackgroundColor(kMainPageColor);
    panels_[static_cast<size_t>(slot)] = panel;
    if (initialised) BuildSettingsPanel(slot, panel);
    addOns_->AddRow(slot, panel, initialised, plugin->IsDatabaseReady(), library ? library->tasks.get() : nullptr);
  }
}

void TMainForm::BuildSettingsPanel(int slot, CGraphicGroup* panel) {
  // Every settings object refers to the main settings.
  if (!MainParams) return;
  // Reached only for an initialised plug-in and with main settings at hand; without them the
  // slot's panel stays empty. Each branch builds the slot's panel object and then registers its
  // refresh and layout with the add-ons tab, so a new slot needs both callbacks as well as the
  // object.
  model::Library* library = data_->LoadedLibrary();
  THmSlowaExt* words = library ? library->words.get() : nullptr;
  IExternTab* plugin = Plugin(slot);
  if (slot == kSlotPokaz) {
    showPanel_ = std::make_unique<ShowPanel>(panel, *skin_, const_cast<CScreen&>(*startup_.screen), MainParams, words,
                                             plugin, this, Params(slot));
    addOns_->SetPanelRefresh(slot, [this] { showPanel_->Refresh(); });
    addOns_->SetPanelLayout(slot, [this] { showPanel_->Layout(MarginY()); });
  } else if (slot == kSlotMemory) {
    pairsPanel_ = std::make_unique<PairsPanel>(panel, *matching_, PanelContextOf(slot), Params(slot));
    addOns_->SetPanelRefresh(slot, [this] { pairsPanel_->Refresh(); });
    addOns_->SetPanelLayout(slot, [this] { pairsPanel_->Layout(); });
  } else if (slot == kSlotCwiczenia || slot == kSlotTest) {
    BuildExercisePanel(slot, panel);
  } else if (slot == kSlotPodpisywanie) {
    BuildCaptionPanel(panel);
  } else if (slot == kSlotChoose) {
    BuildChoosePanel(panel);
  }
}

// Gathers what the settings panels share. The pointers are borrowed and the callbacks hold this
// window, so a context must not be used after either is gone. The selected patient is looked up at
// each call, since the selection changes after the panel is built.
PanelContext TMainForm::PanelContextOf(int slot) {
  model::Library* library = data_->LoadedLibrary();
  PanelContext context;
  context.skin = skin_;
  context.screen = startup_.screen;
  context.settings = MainParams;
  context.words = library ? library->words.get() : nullptr;
  context.mediaTypes = library ? library->mediaTypes.get() : nullptr;
  context.database = startup_.database;
  context.plugin = Plugin(slot);
  context.caller = this;
  context.selectedPatient = [this]() -> CPacjent* { return patientsTab_ ? patientsTab_->SelectedPatient() : nullptr; };
  context.saveSelectionAsTemplate = params::BindSaveTemplate<&TMainForm::SaveSelectionAsTemplate>(this);
  context.taskAdded = params::BindCallback<&TMainForm::TaskAdded>(this);
  context.freeRetiredTasks = [this] { FreeRetiredTasks(); };
  return context;
}

void TMainForm::BuildExercisePanel(int slot, CGraphicGroup* panel) {
  const bool test = slot == kSlotTest;
  // One class serves both slots: the test slot fills testPanel_ in test mode, the exercise slot
  // exercisePanel_ in exercise mode.
  std::unique_ptr<ExercisePanel>& built = test ? testPanel_ : exercisePanel_;
  built = std::make_unique<ExercisePanel>(panel, *matching_, PanelContextOf(slot),
                                          test ? ExercisePanel::Mode::kTest : ExercisePanel::Mode::kExercise,
                                          Params(slot));
  // The callbacks take the plain pointer, because `built` is a local reference that ends with this
  // method. It stays good until the member is reset or replaced.
  ExercisePanel* p = built.get();
  addOns_->SetPanelRefresh(slot, [p] { p->Refresh(); });
  addOns_->SetPanelLayout(slot, [p] { p->Layout(); });
}

void TMainForm::BuildCaptionPanel(CGraphicGroup* panel) {
  captionPanel_ = std::make_unique<CaptionPanel>(panel, *matching_, PanelContextOf(kSlotPodpisywanie),
                                                 Params(kSlotPodpisywanie));
  // For this panel a refresh is a recount, and a layout rebuilds its media part.
  addOns_->SetPanelRefresh(kSlotPodpisywanie, [this] { captionPanel_->RecountCaptionPanel(); });
  addOns_->SetPanelLayout(kSlotPodpisywanie, [this] { captionPanel_->BuildCaptionPanelMedia(); });
}

void TMainForm::BuildChoosePanel(CGraphicGroup* panel) {
  choosePanel_ = std::make_unique<ChoosePanel>(panel, *matching_, PanelContextOf(kSlotChoose), Params(kSlotChoose));
  addOns_->SetPanelRefresh(kSlotChoose, [this] { choosePanel_->RecountChoosePanel(); });
  addOns_->SetPanelLayout(kSlotChoose, [this] { choosePanel_->LayoutChoosePanel(); });
}

int TMainForm::MatchingWidth(STypyDopasowan& setting) const {
  // The caption's rows span its panel's rows; the others take the default.
  return captionPanel_ && &captionPanel_->Matching() == &setting ? captionPanel_->MatchingWidth() : 0;
}

void TMainForm::FillMatchingTypeComboBoxes(STypyDopasowan& setting) { matching_->FillMatchingTypeComboBoxes(setting); }

void TMainForm::LayoutMatchingTypes(STypyDopasowan& setting, int width) {
  matching_->LayoutMatchingTypes(setting, width);
}

void TMainForm::ShowMatchingRows(CGraphicComboBox* countBox) { matching_->ShowMatchingRows(countBox); }

void TMainForm::FormShow() {
  // The callback is taken out before it is called, so the splash is closed once even if the window
  // is shown again or the call leads back here.
  if (auto close = std::exchange(startup_.closeSplash, nullptr)) close();
}

// Frees and saves nothing itself: it hides the window at once and asks the message loop to end.
// The settings and the selection are written by the destructor.
void TMainForm::CloseMainWindow() {
  Hide();
  platform::PostQuitMessage(0);
}

}  // namespace shell
