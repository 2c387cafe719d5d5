// The main settings: defaults first, then only the values the settings store
// holds; every store failure is swallowed, so a damaged or unwritable
// settings file never stops the program.
//
// The header cells and the option controls come with screens that are built
// after the main window first loads the settings, and the main window may
// save before they exist. A value whose control is not bound lives meanwhile
// in a table owned by this file (the members' layout is shared with the
// plug-ins and cannot grow), so it is saved back exactly as it was read.
#include "shared/model/MainParams.h"

#include <algorithm>

#include <array>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/model/Pacjent.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

CMainParams* MainParams = nullptr;

const AnsiString CMainParams::kRegistryKey = "SOFTWARE\\Vantrel\\Rivo.Zenara\\Options\\main";

namespace {

// The values held by a control, with their defaults.
enum BoundValue { kGState, kSState, kSs, kP1s, kP2s, kWss, kZss, kPdzw, kPwiz, kBoundCount };
constexpr std::array<const char*, kBoundCount> kNames = {"gState", "sState", "ss", "p1s", "p2s",
                                                         "wss",    "zss",    "pdzw", "pwiz"};
constexpr std::array<int32_t, kBoundCount> kDefaults = {1, 1, 0, 1, 0, 0, 1, 1, 0};

// Nothing until LoadOptions has run: a value never read is not written.
using TStandIns = std::array<std::optional<int32_t>, kBoundCount>;

// Never destroyed, so an instance that outlives the statics can still leave it.
std::unordered_map<const CMainParams*, TStandIns>& StandInTable() {
  static auto* table = new std::unordered_map<const CMainParams*, TStandIns>;
  return *table;
}

// A check cell or a check/radio control, whichever holds the value.
struct Control {
  CGraphicListCellCheck* cell = nullptr;
  CGraphicCheckRadio* box = nullptr;

  bool Bound() const { return cell || box; }
  int32_t State() const { return cell ? cell->state : box->Checked(); }
  // Through SetChecked: a radio unchecks its partner, and the owners' change
  // closures learn of the state.
  void SetState(int32_t value) const {
    const auto low = static_cast<uint8_t>(value & 0xFF);
    if (cell) cell->SetChecked(low);
    else box->SetChecked(low);
  }
};

Control ControlOf(const CMainParams& p, BoundValue v) {
  switch (v) {
    case kGState: return {p.groupsHeaderCell, nullptr};
    case kSState: return {p.templatesHeaderCell, nullptr};
    case kSs: return {nullptr, p.scanning};
    case kP1s: return {nullptr, p.scanningMode1};
    case kP2s: return {nullptr, p.scanningMode2};
    case kWss: return {nullptr, p.scanVariantA};
    case kZss: return {nullptr, p.scanVariantB};
    case kPdzw: return {nullptr, p.praiseSound};
    case kPwiz: return {nullptr, p.praisePicture};
    case kBoundCount: break;
  }
  return {};
}

// The store calls, each failure swallowed.
params::CSettingsKey Store() { return params::CSettingsKey(CMainParams::kRegistryKey); }

void CreateKey() { Store().Create(); }

// The stored value; a value of another type reads as 0.
std::optional<int32_t> Read(const char* name) { return Store().Number(name); }

void Write(const char* name, int32_t value) { Store().WriteNumber(name, value); }

void ShowMode(CGraphicCheckRadio* first, CGraphicCheckRadio* second, uint8_t mode) {
  if (first) first->SetChecked(mode ? 1 : 0);
  if (second) second->SetChecked(mode ? 0 : 1);
}

UnicodeString CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (ec) return {};
  return platform::PathToWide(folder);
}

}  // namespace

CMainParams::CMainParams() { StandInTable()[this] = TStandIns{}; }

CMainParams::~CMainParams() { StandInTable().erase(this); }

void CMainParams::Load() { throw Exception(L"Don't use this function."); }

void CMainParams::LoadMenuOptions() {
  mediaTypeMode = 1;
  ShowMode(allMediaTypes, restrictedMediaTypes, mediaTypeMode);
  reservedGroupShown = 0;
  CreateKey();
  if (std::optional<int32_t> sm = Read("sm")) {
    mediaTypeMode = *sm != 0 ? 1 : 0;
    if (allMediaTypes && restrictedMediaTypes) ShowMode(allMediaTypes, restrictedMediaTypes, mediaTypeMode);
  }
  if (std::optional<int32_t> guzy = Read("guzy")) reservedGroupShown = *guzy != 0 ? 1 : 0;
}

void CMainParams::LoadOptions() {
  TStandIns& standIns = StandInTable()[this];
  auto apply = [&](BoundValue v, int32_t value) {
    standIns[v] = value;
    const Control c = ControlOf(*this, v);
    if (c.Bound()) c.SetState(value);
  };

  apply(kGState, kDefaults[kGState]);
  apply(kSState, kDefaults[kSState]);
  selectedPatient = -1;
  for (BoundValue v : {kSs, kP1s, kP2s, kWss, kZss}) apply(v, kDefaults[v]);
  scanningStep = 1;
  exerciseRow = 0;
  apply(kPwiz, kDefaults[kPwiz]);
  apply(kPdzw, kDefaults[kPdzw]);

  CreateKey();
  auto readInto = [&](BoundValue v) {
    if (std::optional<int32_t> value = Read(kNames[v])) apply(v, *value);
  };
  readInto(kGState);
  readInto(kSState);
  if (std::optional<int32_t> value = Read("selPac")) selectedPatient = *value;
  // The exercises run their scanning step timer at this many seconds; a step
  // of 0 or less would make it fire without pause, and the options panel's
  // three-digit edit shows no more than 999.
  if (std::optional<int32_t> value = Read("ssek")) scanningStep = std::clamp(*value, 1, 999);
  for (BoundValue v : {kSs, kP1s, kP2s, kWss, kZss}) readInto(v);
  if (std::optional<int32_t> value = Read("d")) exerciseRow = *value;
  readInto(kPdzw);
  readInto(kPwiz);

  currentFolder = CurrentFolder();
}

void CMainParams::Save() {
  const TStandIns& standIns = StandInTable()[this];
  auto writeBound = [&](BoundValue v) {
    const Control c = ControlOf(*this, v);
    if (c.Bound()) Write(kNames[v], c.State());
    else if (standIns[v]) Write(kNames[v], *standIns[v]);
  };

  CreateKey();
  writeBound(kGState);
  writeBound(kSState);
  Write("ssek", scanningStep);
  for (BoundValue v : {kSs, kP1s, kP2s, kWss, kZss}) writeBound(v);
  Write("d", exerciseRow);
  mediaTypeMode = MediaTypeMode();
  Write("sm", mediaTypeMode);
  Write("guzy", reservedGroupShown);
  writeBound(kPdzw);
  writeBound(kPwiz);

  if (!patientList) return;
  const CGraphicListRow* row = patientList->GetRow(patientList->selectedIndex);
  const auto* patient = row ? static_cast<const CPacjent*>(row->data) : nullptr;
  if (patient && !patient->idPacjenta.IsNull()) Write("selPac", patient->idPacjenta.AsInteger());
}

void CMainParams::SetStateCells(CGraphicListCellCheck* groupsCell, CGraphicListCellCheck* templatesCell) {
  groupsHeaderCell = groupsCell;
  templatesHeaderCell = templatesCell;
}

void CMainParams::ApplyStateCells() {
  const TStandIns& standIns = StandInTable()[this];
  for (BoundValue v : {kGState, kSState}) {
    const Control c = ControlOf(*this, v);
    if (c.Bound() && standIns[v]) c.SetState(*standIns[v]);
  }
}

void CMainParams::BindControls(CGraphicListView* patients, CGraphicCheckRadio* scanningBox, CGraphicCheckRadio* mode1,
                               CGraphicCheckRadio* mode2, CGraphicCheckRadio* variantA, CGraphicCheckRadio* variantB,
                               CGraphicCheckRadio* allTypes, CGraphicCheckRadio* restrictedTypes,
                               CGraphicCheckRadio* sound, CGraphicCheckRadio* picture) {
  patientList = patients;
  scanning = scanningBox;
  scanningMode1 = mode1;
  scanningMode2 = mode2;
  scanVariantA = variantA;
  scanVariantB = variantB;

  const uint8_t mode = MediaTypeMode();
  // The options handler must not hear the binding: the new radios' change
  // closures are off while the mode is shown on them.
  TNotifyEvent allChange, restrictedChange;
  if (allTypes) {
    allMediaTypes = allTypes;
    allChange = std::move(allTypes->OnChange);
    allTypes->OnChange = nullptr;
  }
  if (restrictedTypes) {
    restrictedMediaTypes = restrictedTypes;
    restrictedChange = std::move(restrictedTypes->OnChange);
    restrictedTypes->OnChange = nullptr;
  }
  ShowMode(allMediaTypes, restrictedMediaTypes, mode);
  if (allTypes) allTypes->OnChange = std::move(allChange);
  if (restrictedTypes) restrictedTypes->OnChange = std::move(restrictedChange);

  praiseSound = sound;
  praisePicture = picture;
}

uint8_t CMainParams::MediaTypeMode() const {
  if (allMediaTypes && restrictedMediaTypes) return allMediaTypes->Checked() == 1 ? 1 : 0;
  return mediaTypeMode;
}

TExcludedMediaTypes CMainParams::ExcludedMediaTypesFor(uint8_t mode) {
  if (mode) return {};
  return {3, 9, 10};
}
