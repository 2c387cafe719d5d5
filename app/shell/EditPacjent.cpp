// Building, loading and saving the patient dialog.
#include "app/shell/EditPacjent.h"

#include <utility>

#include "app/manager/ManagerMessages.h"
#include "app/shell/Eventfunctions.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/PatientAge.h"
#include "app/shell/SkinButton.h"
#include "app/shell/StandardListLook.h"
#include "platform/DateConversion.h"
#include "platform/Exception.h"
#include "shared/db/DBF.h"
#include "shared/model/MarkEmptyEdit.h"
#include "shared/model/Pacjent.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessagesExtended.h"

// Shows a modal dialog that enters a new patient or edits an existing one. A table ties each edit
// to its group, filter, length limit and record column, and building, placing, loading and saving
// all walk it. Both ways in load the edits and then run a modal loop until OK or Cancel sets a
// result. OK fills a copy of the record, writes it to the database and only then tells the hooks;
// a refused field leaves the dialog open. The global points to the dialog made last.
shell::TEditPacjent* EditPacjent = nullptr;

namespace shell {

namespace {

using Filter = void (*)(TObject*, int&, int&, UnicodeString&, int&);

struct FieldRow {
  TEditPacjent::Group group;
  const wchar_t* label;  // null: the description, without a label
  const wchar_t* name;   // the column, the edit's dump name
  Filter filter;         // null: the age, display only
  int maxLength;         // 0: none
  CDBField CPacjent::*column;
};

// The rows must stand in the order of the Field values, because one index serves this table, the
// edits and the labels. The order also sets how the rows stack within a group. The description has
// to stay last, since the layout loop stops before it.
constexpr FieldRow kFields[TEditPacjent::kFieldCount] = {
    {TEditPacjent::kPersonal, L"Imię: ", L"imie", FilterLetters, 49, &CPacjent::imie},
    {TEditPacjent::kPersonal, L"Nazwisko: ", L"nazwisko", FilterLetters, 49, &CPacjent::nazwisko},
    {TEditPacjent::kPersonal, L"Data urodzenia: ", L"dataUrodzenia", FilterDateMask, 0, &CPacjent::dataUrodzenia},
    {TEditPacjent::kPersonal, L"Wiek: ", L"wiek", nullptr, 0, nullptr},
    {TEditPacjent::kAddress, L"Ulica: ", L"ulica", FilterStreet, 99, &CPacjent::ulica},
    {TEditPacjent::kAddress, L"Miejscowość: ", L"miejscowosc", FilterLetters, 99, &CPacjent::miejscowosc},
    {TEditPacjent::kAddress, L"Kod pocztowy: ", L"kodPocztowy", FilterPostalCodeMask, 0, &CPacjent::kodPocztowy},
    {TEditPacjent::kAddress, L"Telefon: ", L"telefon", FilterPhone, 39, &CPacjent::telefon},
    {TEditPacjent::kInstitution, L"Nazwa: ", L"placowkaNazwa", FilterFreeText, 99, &CPacjent::placowkaNazwa},
    {TEditPacjent::kInstitution, L"Ulica: ", L"placowkaUlica", FilterStreet, 99, &CPacjent::placowkaUlica},
    {TEditPacjent::kInstitution, L"Miejscowość: ", L"placowkaMiejscowosc", FilterLetters, 99,
     &CPacjent::placowkaMiejscowosc},
    {TEditPacjent::kInstitution, L"Kod pocztowy: ", L"placowkaKodPocztowy", FilterPostalCodeMask, 0,
     &CPacjent::placowkaKodPocztowy},
    {TEditPacjent::kNotes, nullptr, L"opis", FilterFreeText, 254, &CPacjent::opis},
};

// Neither result may be 0, which marks a dialog that is still open.
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

bool IsPostalCode(int field) {
  return field == TEditPacjent::kKodPocztowy || field == TEditPacjent::kPlacowkaKodPocztowy;
}

// Copies only what Columns() lists; a field left out of that list would not reach the edited copy
// or come back from it.
void CopyRecord(const CPacjent& from, CPacjent& to) {
  for (const auto& column : CPacjent::Columns()) to.*column.value = from.*column.value;
}


}  // namespace

// Build comes before Layout, which places the controls and measures some of them to place others.
TEditPacjent::TEditPacjent(TComponent* owner, const CScreen& screen, CAppBitmaps& skin, int mainLeft, int mainTop,
                           CDBF* database, Hooks hooks)
    : TForm(owner, platform::WindowOptions{L"Rivo", {}, false, true}), database_(database), hooks_(std::move(hooks)) {
  OnShow = [this](TObject*) { FormShow(); };
  form_ = std::make_unique<CGraphicForm>(this);
  form_->SetBackgroundColor(static_cast<TColor>(kMainPageColor));
  Build(skin);
  Layout(skin, screen, mainLeft, mainTop);
  EditPacjent = this;
}

TEditPacjent::~TEditPacjent() {
  // A dialog made later may have taken the global over, and its pointer must survive this one's
  // end.
  if (EditPacjent == this) EditPacjent = nullptr;
  form_.reset();
}

void TEditPacjent::Build(CAppBitmaps& skin) {
  // The headings follow the order of the group values, as the loop index picks both. The pictures
  // still belong to the skin.
  CTransBitmap* headings[kGroupCount] = {skin.lVertPacjent.get(), skin.lVertAdres.get(), skin.lVertPlacowka.get(),
                                          skin.lVertDodInf.get()};
  for (int g = 0; g < kGroupCount; ++g) {
    auto* group = new CGraphicGroup(form_.get());
    groups_[static_cast<size_t>(g)] = group;
    auto* icon = new CGraphicImage(group);
    icon->SetTransparent(true);
    icon->SetBitmap(headings[g]);
    icons_[static_cast<size_t>(g)] = icon;
  }
  auto addLabel = [](CGraphicComponent* parent, const wchar_t* text) {
    auto* label = new CGraphicLabel(parent);
    label->Font.SetStyle(L"def.label");
    label->SetTransparent(true);
    label->SetAlignment(kAlignRight | kAlignMiddle);
    label->Text = text;
    return label;
  };
  for (int f = 0; f < kFieldCount; ++f) {
    const FieldRow& row = kFields[f];
    CGraphicGroup* group = GroupAt(row.group);
    if (row.label) labels_[static_cast<size_t>(f)] = addLabel(group, row.label);
    auto* edit = new CGraphicEdit(group);
    edit->Font.SetStyle(L"def.edit");
    SetDumpName(edit, row.name);
    if (row.maxLength > 0) edit->SetMaxLength(row.maxLength);
    if (row.filter) edit->OnFilterInput = row.filter;
    edits_[static_cast<size_t>(f)] = edit;
    // The age is worked out from the birth date and is never typed, so its edit is disabled and
    // saving skips it.
    if (f == kWiek) {
      edit->SetEnabled(false);
      // The sex radios follow the age in the personal group and in Tab order.
      sexLabel_ = addLabel(group, L"Płeć: ");
      sexGroup_ = new CGraphicGroup(group);
      sexGroup_->SetTransparent(true);
      radioK_ = new CGraphicCheckRadio(sexGroup_, 1);
      radioM_ = new CGraphicCheckRadio(sexGroup_, 1);
      for (auto [radio, caption] : {std::pair{radioK_, L"K"}, std::pair{radioM_, L"M"}}) {
        radio->SetTransparent(true);
        radio->Caption = caption;
        radio->SetBitmaps(true, skin.r2.get(), skin.r1.get(), skin.r4.get(), skin.r3.get(), nullptr, nullptr, nullptr,
                          nullptr, nullptr);
        SetDumpName(radio, caption);
      }
    }
  }
  FieldEdit(kDataUrodzenia)->OnEnter = PlaceCaretInDateMask;
  // Leaving the date does more than check it: the age beside it is worked out again.
  FieldEdit(kDataUrodzenia)->OnExit = [this](TObject*) { OnBirthDateExit(); };
  for (Field f : {kKodPocztowy, kPlacowkaKodPocztowy}) {
    FieldEdit(f)->OnEnter = PlaceCaretInPostalCodeMask;
    FieldEdit(f)->OnExit = ValidatePostalCode;
  }
  for (Field f : {kPlacowkaNazwa, kOpis}) {
    CGraphicEdit* edit = FieldEdit(f);
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    ApplyStandardScrollBar(*edit, skin);
  }
  ok_ = MakeSkinButton(form_.get(), skin.bSave_n, skin.bSave_o, skin.bSave_p, skin.bSave_d, L"bSave");
  cancel_ = MakeSkinButton(form_.get(), skin.bCancel_n, skin.bCancel_o, skin.bCancel_p, skin.bCancel_d, L"bCancel");
  ok_->OnClick = [this](TObject*) { OnOkClick(); };
  cancel_->OnClick = [this](TObject*) { OnCancelClick(); };
}

void TEditPacjent::Layout(CAppBitmaps& skin, const CScreen& screen, int mainLeft, int mainTop) {
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  auto X = [sx](double n) { return static_cast<int>(n * sx); };
  auto Y = [sy](double n) { return static_cast<int>(n * sy); };
  // One margin for both directions, from the horizontal scale.
  const int m = margin_ = X(10);
  // Two group columns of 520 and three margins: 2 * 520 + 3 * 10 = 1070 at scale 1.
  const int width = static_cast<int>(1040 * sx + 3 * m);
  const int height = static_cast<int>(490 * sy + 2 * m);
  SetBounds(static_cast<int>(mainLeft + screen.offsetX + 71 * sx), static_cast<int>(mainTop + screen.offsetY + 77 * sy),
            width, height);
  form_->SetBounds(0, 0, width, height);

  const int groupWidth = X(520);
  const int saveHeight = PictureSize(skin.bSave_n.get()).cy;
  // At scale 1 the left column takes 180 + 140 + 170 = 490, which with a margin above and below
  // fills the height of 510. The notes end where the buttons begin: with a save picture 40 high
  // they are 510 - 40 - 20 = 450 high, run from 10 to 460, and the button's top is 510 - 40 - 10 =
  // 460.
  const int heights[kGroupCount] = {Y(180), Y(140), Y(170), height - saveHeight - 2 * m};
  int top = m;
  for (int g = 0; g < kGroupCount; ++g) {
    CGraphicGroup* group = GroupAt(g);
    // The background comes before the bounds and the icon, as both the stacking and the icon's
    // centring read the group's height.
    group->SetBackground(true, skin.ComposeGroupFrame(groupWidth, heights[g]).release(), true, true);
    if (g == kNotes) {
      group->SetBounds(m + groupWidth + m, m, kKeepCoordinate, kKeepCoordinate);
    } else {
      group->SetBounds(m, top, kKeepCoordinate, kKeepCoordinate);
      top += group->Height();
    }
    CGraphicImage* icon = icons_[static_cast<size_t>(g)];
    icon->SetBounds(m, group->Height() / 2 - icon->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  }
  CGraphicGroup* institution = GroupAt(kInstitution);
  // The buttons start right of the institution group, in the column of the notes and below them.
  ok_->SetBounds(institution->Left() + institution->Width() + m, height - ok_->Height() - m, kKeepCoordinate,
                 kKeepCoordinate);
  cancel_->SetBounds(ok_->Left() + ok_->Width() + m, ok_->Top(), kKeepCoordinate, kKeepCoordinate);

  const int labelWidth = X(200);
  const int labelHeight = Y(30);
  int rowTop[kGroupCount] = {m, m, m, m};
  // Each group keeps its own running top, moved on by the edit's height plus 1. At scale 1 the
  // personal rows start at 10, 41, 72 and 103. The institution's name is two rows high, so the row
  // after it starts at 10 + 60 + 1 = 71.
  auto place = [&](CGraphicLabel* label, CGraphicComponent* edit, int group, int editHeight, int editWidth) {
    int& t = rowTop[group];
    label->SetBounds(m, t, labelWidth, labelHeight);
    edit->SetBounds(m + labelWidth, t, editWidth, editHeight);
    t += editHeight + 1;
  };
  for (int f = 0; f < kOpis; ++f) {
    place(labels_[static_cast<size_t>(f)], FieldEdit(f), kFields[f].group,
          f == kPlacowkaNazwa ? 2 * labelHeight : labelHeight, X(300));
    // The sex has no row in the table, so it is placed by hand after the age, at 134 at scale 1,
    // and still ends within the group's 180.
    if (f == kWiek) place(sexLabel_, sexGroup_, kPersonal, labelHeight, labelWidth);
  }
  radioK_->SetBounds(5, 5, 50, sexGroup_->Height() - 5);
  radioM_->SetBounds(radioK_->Left() + radioK_->Width() + 5, 5, 50, sexGroup_->Height() - 5);

  CGraphicGroup* notes = GroupAt(kNotes);
  CGraphicImage* heading = icons_[kNotes];
  FieldEdit(kOpis)->SetBounds(heading->Left() + heading->Width() + m, m, notes->Width() - heading->Width() - 3 * m,
                              notes->Height() - 2 * m);
}

// With no record set, OK inserts a new patient.
int TEditPacjent::ShowModal() {
  record_ = nullptr;
  Load(nullptr);
  return RunModal();
}

// The record is borrowed and must live until the call returns, because OK writes the saved values
// back into it. A record without an id is inserted as a new patient.
int TEditPacjent::EditPatient(CPacjent* patient) {
  record_ = patient;
  Load(patient);
  return RunModal();
}

void TEditPacjent::Load(const CPacjent* patient) {
  // A default-made record stands for no patient, so a new entry and an edit go through the same
  // loop and every edit is set again.
  static const CPacjent kNobody;
  const CPacjent& p = patient ? *patient : kNobody;
  for (int f = 0; f < kFieldCount; ++f) {
    CGraphicEdit* edit = FieldEdit(f);
    // Takes away the colour a refused save may have left on an edit. The required colour of the
    // two names comes back when the form is shown.
    edit->SetBackgroundColor(static_cast<TColor>(kEditColor));
    const CDBField* value = kFields[f].column ? &(p.*kFields[f].column) : nullptr;
    UnicodeString text = value && !value->IsNull() ? value->AsString() : UnicodeString();
    if (IsPostalCode(f) && text.empty()) text = kPostalCodeMask;
    // The date and the age replace the text taken above: the date needs its own format and the age
    // has no column. A null date gives the mask and an empty age.
    if (f == kDataUrodzenia) text = p.dataUrodzenia.IsNull() ? UnicodeString(kDateMask) : DateToStr(p.dataUrodzenia.AsFloat());
    if (f == kWiek) text = p.dataUrodzenia.IsNull() ? UnicodeString() : FormatAge(p.dataUrodzenia.AsFloat());
    // Past the filter: an imported value the filter would refuse is shown
    // and kept as stored, and nothing of the previous patient stays.
    edit->SetTextUnfiltered(text);
    edit->SetCaretIndex(0);
  }
  // Only 1 and 0 are a sex; any other stored value shows neither.
  const bool known = !p.kobieta.IsNull();
  radioK_->SetChecked(known && p.kobieta.AsInteger() == 1 ? 1 : 0);
  radioM_->SetChecked(known && p.kobieta.AsInteger() == 0 ? 1 : 0);
}

// Loading has to be done before this, as showing the form colours the required edits over what
// loading set. The host form pushed here is popped by the guard's FormClose, so the two stay
// paired.
int TEditPacjent::RunModal() {
  SharedMessages().PushHostForm(this, form_.get());
  platform::ModalLoop loop;
  loop_ = &loop;
  result_ = 0;
  // A guard, so that an exception leaving the loop also clears the pointer to the local loop,
  // hides the dialog and pops the host form.
  struct Close {
    TEditPacjent& dialog;
    ~Close() {
      dialog.loop_ = nullptr;
      dialog.Hide();
      dialog.FormClose();
    }
  } close{*this};
  // Modal: the main window behind takes no input while the dialog is up.
  const platform::InputHold hold(Handle());
  Show();
  form_->RepaintNow();
  // A result can already be set while the form is shown and painted. There was no running loop to
  // end then, so starting one now would wait for a close that has already happened.
  if (result_ == 0) loop.Run();
  // A loop that ended without a result counts as Cancel.
  return result_ != 0 ? result_ : kModalCancel;
}

// The first result wins: once OK has set 1, a Cancel that follows changes nothing. The loop is
// ended only if it runs; otherwise RunModal finds the result and does not start it.
void TEditPacjent::CloseDialog(int result) {
  if (result_ != 0) return;
  result_ = result;
  if (loop_ && loop_->Running()) loop_->End(result);
}

void TEditPacjent::FormShow() {
  for (Field f : {kImie, kNazwisko}) {
    FieldEdit(f)->SetBackgroundColor(static_cast<TColor>(kRequiredEditColor));
    FieldEdit(f)->Invalidate();
  }
}

void TEditPacjent::FormClose() { SharedMessages().PopHostForm(); }

void TEditPacjent::OnCancelClick() { CloseDialog(kModalCancel); }

// The age starts empty and stays so when the date does not parse, so an old age is not left beside
// a new date.
void TEditPacjent::OnBirthDateExit() {
  CGraphicEdit* date = FieldEdit(kDataUrodzenia);
  ValidateDate(date);
  UnicodeString age;
  try {
    age = FormatAge(StrToDate(date->GetText()));
  } catch (const EConvertError&) {
    // The unfilled mask and a malformed date have no age.
  }
  FieldEdit(kWiek)->SetTextUnfiltered(age);
}

// Returns false when a required name is empty or the date does not parse. By then some columns may
// already be written, so the caller must pass a record it can throw away.
bool TEditPacjent::Fill(CPacjent& into) {
  bool refused = false;
  // No return inside the loop, so both names are checked and a single OK can mark both.
  for (Field f : {kImie, kNazwisko})
    if (!MarkEmptyEdit(FieldEdit(f), refused)) (into.*kFields[f].column).SetString(FieldEdit(f)->GetText());
  for (int f = 0; f < kFieldCount; ++f) {
    // The names are done above and the date is parsed below. The age has no column, and its null
    // member pointer must not be used.
    if (f == kImie || f == kNazwisko || f == kWiek || f == kDataUrodzenia) continue;
    CDBField& column = into.*kFields[f].column;
    const UnicodeString text = FieldEdit(f)->GetText();
    // An untouched mask means no postal code, so null is stored and not the mask's own characters.
    // Loading turns the null back into the mask.
    if (IsPostalCode(f) && text == kPostalCodeMask) {
      column.SetNull();
    } else {
      column.SetString(text);
    }
  }
  const UnicodeString date = FieldEdit(kDataUrodzenia)->GetText();
  if (date == kDateMask) {
    into.dataUrodzenia.SetNull();
  } else if (!date.empty()) {
    try {
      into.dataUrodzenia.SetDateTime(StrToDate(date));
    } catch (const EConvertError&) {
      SharedMessages().ShowMessage(L"Format daty niepoprawny", L"Format daty niepoprawny, obowiązuje: dd-mm-yyyy",
                                   kMsgButtonsOk, 0);
      // Returns at once, before the sex is read; the dialog stays open with what was typed.
      return false;
    }
  }
  // The reverse of loading: K is 1, M is 0 and neither is null. A stored 2 shows neither radio, so
  // it is saved as null.
  if (radioK_->Checked() == 1) {
    into.kobieta.SetInteger(1);
  } else if (radioM_->Checked() == 1) {
    into.kobieta.SetInteger(0);
  } else {
    into.kobieta.SetNull();
  }
  return !refused;
}

void TEditPacjent::OnOkClick() {
  // The fields go into a copy; the register's record follows only a
  // written row.
  auto edited = std::make_unique<CPacjent>();
  // Copying the whole record first keeps the id and the columns the dialog does not show, so the
  // update is given them too.
  if (record_) CopyRecord(*record_, *edited);
  if (!Fill(*edited)) return;
  // Checked after the fields, so a wrong entry is reported first. The exception leaves before the
  // result is set.
  if (!database_) throw Exception(L"Connection have to be open !");
  if (!record_ || record_->idPacjenta.IsNull()) {
    database_->InsertPatient(edited.get(), true, true);
    // The hook takes ownership of the new record; without a hook it is freed here. An insert that
    // throws reaches neither the hook nor the close.
    if (hooks_.patientAdded) hooks_.patientAdded(std::move(edited));
  } else {
    database_->UpdatePatient(edited.get());
    CopyRecord(*edited, *record_);
    // The hook gets the caller's own record, already brought up to date, and not the copy, which
    // is freed on return.
    if (hooks_.patientUpdated) hooks_.patientUpdated(record_);
  }
  CloseDialog(kModalOk);
}

}  // namespace shell
