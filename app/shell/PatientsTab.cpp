// Building and answering the patient register.
#include "app/shell/PatientsTab.h"

#include <string>
#include <utility>

#include "app/shell/BusyCursor.h"
#include "app/shell/MainMessages.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/PatientAge.h"
#include "app/shell/PatientRegister.h"
#include "app/shell/SkinButton.h"
#include "app/shell/StandardListLook.h"
#include "platform/Collation.h"
#include "platform/Exception.h"
#include "platform/window/Desktop.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/Pacjent.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

namespace {

// The grey of the read-only details edits.
constexpr int kDetailColor = 0xE6E6E6;
// The main screen is darkened this far while the patient dialog is shown.
constexpr int kLockShade = -255;

// One row of the details table. Build makes an edit from it, with a label in front when `label` is
// set, and Layout uses `group` to choose the column of rows the edit is stacked in.
struct DetailRow {
  PatientsTab::Group group;
  const wchar_t* label;  // null: the notes edit, without a label
  const wchar_t* name;   // the column, the edit's dump name
};

// The rows must stand in the order of the Detail enum, because the index is the detail: row 9 is
// kPlacowkaNazwa, row 13 kOpis. ShowPatientDetails lists its fields in the same order, so a new
// detail has to be added in all three places. Layout places a label for each row before kOpis, so
// those rows need one.
constexpr DetailRow kDetails[PatientsTab::kDetailCount] = {
    {PatientsTab::kPersonal, L"Imię: ", L"imie"},
    {PatientsTab::kPersonal, L"Nazwisko: ", L"nazwisko"},
    {PatientsTab::kPersonal, L"Data urodzenia: ", L"dataUrodzenia"},
    {PatientsTab::kPersonal, L"Wiek: ", L"wiek"},
    {PatientsTab::kPersonal, L"Płeć: ", L"kobieta"},
    {PatientsTab::kAddress, L"Ulica: ", L"ulica"},
    {PatientsTab::kAddress, L"Miejscowość: ", L"miejscowosc"},
    {PatientsTab::kAddress, L"Kod pocztowy: ", L"kodPocztowy"},
    {PatientsTab::kAddress, L"Telefon: ", L"telefon"},
    {PatientsTab::kInstitution, L"Nazwa: ", L"placowkaNazwa"},
    {PatientsTab::kInstitution, L"Ulica: ", L"placowkaUlica"},
    {PatientsTab::kInstitution, L"Miejscowość: ", L"placowkaMiejscowosc"},
    {PatientsTab::kInstitution, L"Kod pocztowy: ", L"placowkaKodPocztowy"},
    {PatientsTab::kNotes, nullptr, L"opis"},
};

UnicodeString Number(int n) { return std::to_wstring(n); }

UnicodeString FullName(const CPacjent& p) { return p.imie.AsString() + L" " + p.nazwisko.AsString(); }

// A null field and a value other than 0 or 1 both give the empty text.
UnicodeString SexText(const CDBField& kobieta) {
  if (kobieta.IsNull()) return {};
  switch (kobieta.AsInteger()) {
    case 1: return L"kobieta";
    case 0: return L"mężczyzna";
    default: return {};
  }
}

}  // namespace

// Build must run first, since Layout positions the controls it creates. The page needs its final
// size by now, because Layout reads it. The list stays empty until FillPatientList is called.
PatientsTab::PatientsTab(MainScreenFrame& frame, CGraphicForm& form, CAppBitmaps& skin, const CScreen& screen,
                         IPatientRegister& patients, Hooks hooks)
    : frame_(frame), form_(form), patients_(patients), hooks_(std::move(hooks)), page_(frame.Page(kTabPacjent)) {
  Build(skin);
  Layout(skin, screen);
}

void PatientsTab::Build(CAppBitmaps& skin) {
  list_ = new CGraphicListView(page_);
  SetDumpName(list_, L"patients");
  ApplyStandardListLook(*list_, skin);
  // This closure and the button closures below capture `this`, so the tab must stay alive and in
  // place while the controls can still call them.
  list_->OnSelect = [this](CGraphicListView*, int index, int mode) { OnPatientSelect(index, mode); };

  // The headings and the dump names are indexed by the Group enum and must keep its order.
  CTransBitmap* headings[kGroupCount] = {skin.lVertPacjent.get(), skin.lVertAdres.get(), skin.lVertPlacowka.get(),
                                          skin.lVertDodInf.get()};
  const wchar_t* groupNames[kGroupCount] = {L"personal", L"address", L"institution", L"notes"};
  for (int g = 0; g < kGroupCount; ++g) {
    auto* group = new CGraphicGroup(page_);
    SetDumpName(group, groupNames[g]);
    groups_[static_cast<size_t>(g)] = group;
    auto* icon = new CGraphicImage(group);
    icon->SetTransparent(true);
    icon->SetBitmap(headings[g]);
    icons_[static_cast<size_t>(g)] = icon;
  }
  for (int d = 0; d < kDetailCount; ++d) {
    const DetailRow& row = kDetails[d];
    CGraphicGroup* group = GroupAt(row.group);
    // The notes row has no label, so its slot in labels_ stays null.
    if (row.label) {
      auto* label = new CGraphicLabel(group);
      label->SetTransparent(true);
      label->SetAlignment(kAlignRight | kAlignMiddle);
      label->Text = row.label;
      labels_[static_cast<size_t>(d)] = label;
    }
    auto* edit = new CGraphicEdit(group);
    edit->ReadOnly = true;
    edit->SetBackgroundColor(static_cast<TColor>(kDetailColor));
    // A one-line field is taller than its line: the text stands in its middle.
    edit->SetAlignment(kAlignLeft | kAlignMiddle);
    SetDumpName(edit, row.name);
    edits_[static_cast<size_t>(d)] = edit;
  }
  // These two edits are higher than one text row: the institution's name gets two rows and the
  // notes the rest of their group. So they wrap and can scroll.
  for (Detail d : {kPlacowkaNazwa, kOpis}) {
    CGraphicEdit* edit = DetailEdit(d);
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    ApplyStandardScrollBar(*edit, skin);
  }

  add_ = MakeSkinButton(page_, skin.bAdd_n, skin.bAdd_o, skin.bAdd_p, skin.bAdd_d, L"bAdd");
  edit_ = MakeSkinButton(page_, skin.bEdit_n, skin.bEdit_o, skin.bEdit_p, skin.bEdit_d, L"bEdit");
  delete_ = MakeSkinButton(page_, skin.bDelete_n, skin.bDelete_o, skin.bDelete_p, skin.bDelete_d, L"bDelete");
  scanning_ =
      MakeSkinButton(page_, skin.bSkanTick_n, skin.bSkanTick_o, skin.bSkanTick_p, skin.bSkanTick_d, L"bSkanTick");
  add_->OnClick = [this](TObject*) { OnAddPatientClick(); };
  edit_->OnClick = [this](TObject*) { OnEditPatientClick(); };
  delete_->OnClick = [this](TObject*) { OnDeletePatientClick(); };
  scanning_->OnClick = [this](TObject*) { OnScanningButtonClick(); };
}

// Coordinates are design pixels times the screen's scale, cut to whole pixels: at 1.25, X(310) is
// 387, not 387.5. The method runs once, from the constructor; a second run would add the columns
// again.
void PatientsTab::Layout(CAppBitmaps& skin, const CScreen& screen) {
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  auto X = [sx](double n) { return static_cast<int>(n * sx); };
  auto Y = [sy](double n) { return static_cast<int>(n * sy); };
  const int pageHeight = page_->Height();

  list_->SetBounds(X(20), Y(20), X(600), pageHeight - Y(40));
  list_->SetHeaderHeight(Y(30));
  // The widths add up to the list's 600 design pixels. The order fixes the cell indexes that
  // sorting, numbering and RefreshPatientRow use: 0 the number, 1 the first name, 2 the surname.
  const struct {
    int width;
    const wchar_t* caption;
  } columns[] = {{X(40), L"Lp."}, {X(250), L"Imię"}, {X(310), L"Nazwisko"}};
  for (const auto& column : columns) {
    list_->AddColumn(column.width, column.caption);
    list_->headerRow->AddTextCell(column.caption);
  }

  // The notes group takes what the other three leave of the list's height, so the groups end level
  // with the list. At scale 1 on a page 800 high, that is 760 - 490 = 270.
  const int heights[kGroupCount] = {Y(180), Y(140), Y(170), pageHeight - Y(40) - Y(180) - Y(140) - Y(170)};
  int top = list_->Top();
  for (int g = 0; g < kGroupCount; ++g) {
    CGraphicGroup* group = GroupAt(g);
    // The group takes its size from the frame, so this comes before SetBounds, which keeps the
    // size, and before the height is read for the next group's top and for centring the heading.
    group->SetBackground(true, skin.ComposeGroupFrame(X(520), heights[g]).release(), true, true);
    group->SetBounds(list_->Left() + list_->Width() + X(10), top, kKeepCoordinate, kKeepCoordinate);
    top += group->Height();
    CGraphicImage* icon = icons_[static_cast<size_t>(g)];
    icon->SetBounds(X(10), group->Height() / 2 - icon->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  }

  // Each row stands 1 pixel below the one before; the institution's name
  // is two rows high. The notes edit fills its group right of the heading.
  const int labelWidth = X(200);
  const int labelHeight = Y(30);
  // A running top for each group, so rows of different groups stack independently. At scale 1 the
  // personal rows start at 10, 41, 72, 103 and 134; the institution's at 10, 71, 102 and 133, as
  // its name is 60 high.
  int rowTop[kGroupCount] = {Y(10), Y(10), Y(10), Y(10)};
  for (int d = 0; d < kOpis; ++d) {
    int& t = rowTop[kDetails[d].group];
    const int height = d == kPlacowkaNazwa ? 2 * labelHeight : labelHeight;
    labels_[static_cast<size_t>(d)]->SetBounds(X(10), t, labelWidth, labelHeight);
    DetailEdit(d)->SetBounds(X(10) + labelWidth, t, X(300), height);
    t += height + 1;
  }
  CGraphicGroup* notes = GroupAt(kNotes);
  CGraphicImage* heading = icons_[kNotes];
  // The three X(10) are the gaps left of the heading, between heading and edit, and right of the
  // edit. At scale 1, with a group 520 wide and a heading 30 wide, the edit runs from 50 to 510.
  DetailEdit(kOpis)->SetBounds(heading->Left() + heading->Width() + X(10), Y(10),
                               notes->Width() - heading->Width() - 3 * X(10), notes->Height() - 2 * Y(10));

  int buttonTop = Y(150);
  for (CGraphicButton* button : {add_, edit_, delete_, scanning_}) {
    button->SetBounds(page_->Width() - X(90), buttonTop, kKeepCoordinate, kKeepCoordinate);
    buttonTop += button->Height() + Y(10);
  }
}

// The cast relies on the rows' `data` holding nothing but CPacjent pointers, as FillPatientList,
// AddPatientRow and RefreshPatientRow store them.
CPacjent* PatientsTab::SelectedPatient() const {
  CGraphicListRow* row = list_->selectedRow;
  return row ? static_cast<CPacjent*>(row->data) : nullptr;
}

void PatientsTab::SetPatientName(const UnicodeString& text) {
  if (CGraphicEdit* name = frame_.PatientName()) name->SetText(text);
}

// A register that is not loaded yet is treated like an empty one. OnDeletePatientClick refills
// through here too, so after a delete the selection returns to the start-up patient if it is still
// registered.
void PatientsTab::FillPatientList() {
  list_->DeleteAllRows();
  THmPacjenci* patients = patients_.Patients();
  if (patients) {
    const int32_t startup = patients_.StartupPatient();
    int counter = 1;
    for (auto& [id, patient] : *patients) {
      CGraphicListRow* row = list_->AddRow();
      row->data = patient.get();
      // A provisional number in the register's order; SortAndNumber overwrites it.
      row->AddTextCell(Number(counter++));
      row->AddTextCell(patient->imie.AsString());
      row->AddTextCell(patient->nazwisko.AsString());
      if (id == startup) list_->SelectRow(row, -1, 0);
    }
  }
  SortAndNumber();
  // Sorted first, so that without the start-up patient the first patient
  // in the list's order is the one selected.
  if (!list_->selectedRow && list_->RowCount() > 0) list_->SetSelectedIndex(0);
  // The way back from this state is OnPatientSelect, which enables both tabs and the delete button
  // once a patient is selected.
  if (list_->RowCount() == 0) {
    for (int tab : {kTabWyniki, kTabDodatki}) frame_.Tabs()->Tab(tab)->SetEnabled(false);
    SetPatientName(L"Dodaj pierwszego pacjenta.");
    delete_->SetEnabled(false);
  }
}

// Numbering follows sorting because the first cell shows the row's place in the list, not anything
// of the patient.
void PatientsTab::SortAndNumber() {
  list_->SortRows(0, [](CGraphicListRow* a, CGraphicListRow* b, int) { return ComparePatientRows(a, b); });
  list_->ForEachRow(nullptr, -1, [](CGraphicListRow* row, int index, void*) { NumberPatientRow(row, index); }, -1);
}

// The comparison yields 1 for less and 2 for equal. "Nowak Anna" against "nowak Jan" gives 2 for
// the surnames, then 1 for the first names, so Anna goes first. Two equal rows give false, as a
// sort's "less" must.
bool PatientsTab::ComparePatientRows(const CGraphicListRow* a, const CGraphicListRow* b) {
  constexpr int kLess = 1;
  constexpr int kEqual = 2;
  const int surname = platform::CompareStringUser(a->Cell(2)->GetText(), b->Cell(2)->GetText(), true);
  if (surname != kEqual) return surname == kLess;
  return platform::CompareStringUser(a->Cell(1)->GetText(), b->Cell(1)->GetText(), true) == kLess;
}

void PatientsTab::NumberPatientRow(CGraphicListRow* row, int index) {
  if (row && row->CellCount() > 0) row->Cell(0)->SetText(Number(index + 1));
}

// The name and details change first, then the patient's data is loaded. The result details are
// hidden before SelectPatient, which frees the previous tasks, and the task list is filled after
// it, when the new ones exist.
void PatientsTab::OnPatientSelect(int, int mode) {
  // Losing the selection clears what is displayed; the patient data already loaded stays until the
  // next selection or release.
  if (mode != 0) {
    SetPatientName(L"");
    ShowPatientDetails(nullptr);
    return;
  }
  CPacjent* patient = SelectedPatient();
  if (!patient) return;
  SetPatientName(FullName(*patient));
  ShowPatientDetails(patient);
  for (int tab : {kTabWyniki, kTabDodatki}) frame_.Tabs()->Tab(tab)->SetEnabled(true);
  delete_->SetEnabled(true);
  if (hooks_.hideResultDetails) hooks_.hideResultDetails();
  // Lives to the end of the method, so it spans both the load and the refill of the task list.
  const BusyCursor busy;
  patients_.SelectPatient(patient->idPacjenta.AsInteger());
  if (hooks_.fillTaskList) hooks_.fillTaskList();
}

// A null patient is replaced by an empty record, so clearing the edits takes the same path as
// filling them.
void PatientsTab::ShowPatientDetails(const CPacjent* patient) {
  static const CPacjent kNobody;
  const CPacjent& p = patient ? *patient : kNobody;
  // Indexed by Detail. The two nulls are kWiek and kPlec, whose texts are derived from other
  // fields and set after the loop.
  const CDBField* fields[kDetailCount] = {&p.imie,          &p.nazwisko,           &p.dataUrodzenia,
                                          nullptr,          nullptr,               &p.ulica,
                                          &p.miejscowosc,   &p.kodPocztowy,        &p.telefon,
                                          &p.placowkaNazwa, &p.placowkaUlica,      &p.placowkaMiejscowosc,
                                          &p.placowkaKodPocztowy, &p.opis};
  for (int d = 0; d < kDetailCount; ++d)
    if (fields[d]) DetailEdit(d)->SetText(fields[d]->AsString());
  DetailEdit(kWiek)->SetText(p.dataUrodzenia.IsNull() ? UnicodeString() : FormatAge(p.dataUrodzenia.AsFloat()));
  DetailEdit(kPlec)->SetText(SexText(p.kobieta));
}

// With no dialog hook it returns before locking, so the main screen is not darkened for nothing.
void PatientsTab::ShowDialog(CPacjent* patient) {
  if (!hooks_.openPatientDialog) return;
  form_.Lock(kLockShade, kLockShade);
  // Unlocks in a destructor, so the screen is freed even when the hook throws. It also unlocks as
  // soon as the hook returns, so the hook must not return before the dialog is closed.
  struct Unlock {
    CGraphicForm& form;
    ~Unlock() { form.Unlock(); }
  } unlock{form_};
  hooks_.openPatientDialog(patient);
}

void PatientsTab::OnAddPatientClick() { ShowDialog(nullptr); }

void PatientsTab::OnEditPatientClick() {
  if (CPacjent* patient = SelectedPatient()) ShowDialog(patient);
}

// The steps run from what can fail to what must follow: confirm, delete in the database, take the
// record out of the register, rebuild the list, free the record.
void PatientsTab::OnDeletePatientClick() {
  CPacjent* patient = SelectedPatient();
  if (!patient) return;
  if (ShowMainMessage(L"Trwałe usunięcie danych.", L"Czy usunąć wybranego pacjenta?", platform::kMbYesNo) !=
      platform::kIdYes)
    return;
  // Read now, as the id is needed for both the database and the register lookup.
  const int32_t id = patient->idPacjenta.AsInteger();
  try {
    patients_.Database()->DeletePatient(id);
  } catch (const Exception&) {
    // Tasks or examinations hold the row (the foreign keys refuse).
    ShowMainMessage(L"Błąd usunięcia.",
                    L"Nie można usunąć pacjenta bo ma wykonane testy lub przypisane inne dokumenty.");
    return;
  }
  THmPacjenci& register_ = *patients_.Patients();
  std::unique_ptr<CPacjent> gone;
  // The record leaves the map before the refill, or it would get a row again; `gone` keeps it
  // alive while the old rows still point at it.
  if (auto it = register_.find(id); it != register_.end()) {
    gone = std::move(it->second);
    register_.erase(it);
  }
  // The rows borrow the record: they go before it does.
  FillPatientList();
  gone.reset();
  // With patients left, the refill selects one and its selection replaces the deleted patient's
  // tasks and counts. With none left nothing is selected, so they are released here.
  if (register_.empty()) patients_.ReleasePatientData();
}

// Takes ownership at once, so a record refused by the checks is freed when the exception leaves.
// The register must already be loaded.
void PatientsTab::AddPatientRow(std::unique_ptr<CPacjent> patient) {
  if (!patient || patient->idPacjenta.IsNull()) throw Exception(L"Null value exception");
  THmPacjenci* register_ = patients_.Patients();
  if (!register_) throw Exception(L"Null value exception");
  // `patient` is empty once the register has taken the record, so the lines below work through
  // this pointer.
  CPacjent* record = patient.get();
  (*register_)[record->idPacjenta.AsInteger()] = std::move(patient);
  CGraphicListRow* row = list_->AddRow();
  row->data = record;
  row->AddTextCell(Number(list_->RowCount()));
  row->AddTextCell(record->imie.AsString());
  row->AddTextCell(record->nazwisko.AsString());
  // Selecting the row makes the new patient current through OnPatientSelect; sorting then moves
  // the row to its place.
  list_->SelectRow(row, -1, 0);
  SortAndNumber();
}

// Updates the display without selecting again, so the patient's tasks and counts are not reloaded.
// Without a selected row just the top bar and the details change.
void PatientsTab::RefreshPatientRow(CPacjent* patient) {
  try {
    if (!patient) return;
    SetPatientName(FullName(*patient));
    if (CGraphicListRow* row = list_->selectedRow) {
      row->data = patient;
      row->Cell(1)->SetText(patient->imie.AsString());
      row->Cell(2)->SetText(patient->nazwisko.AsString());
      list_->InvalidateRowArea(row);
    }
    ShowPatientDetails(patient);
  } catch (...) {
    // The row shows the record again at the next fill.
  }
}

// The button keeps no state of its own: it flips the bound check control, where 1 becomes 0 and
// any other state becomes 1.
void PatientsTab::OnScanningButtonClick() {
  CGraphicCheckRadio* box = MainParams ? MainParams->scanning : nullptr;
  if (box) box->SetChecked(box->Checked() == 1 ? 0 : 1);
}

}  // namespace shell
