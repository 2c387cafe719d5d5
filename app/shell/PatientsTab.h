// The patient register on the "Pacjent" page of the main screen: the sorted
// patient list (running number, first name, surname), the selected
// patient's details in four framed groups of read-only edits, and the add,
// edit, delete and switch-scanning buttons. Selecting a patient makes it the
// current patient of the whole main window: its name stands in the top bar,
// its word occurrence counts and its tasks are loaded (IPatientRegister),
// and the results list is filled again.
//
// The components belong to the page; the tab only points at them, so it
// must not outlive the main window's toolkit form. The rows borrow their
// records from the register.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Text.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicEdit;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicListRow;
class CGraphicListView;
class CPacjent;
class CScreen;

namespace shell {

class IPatientRegister;
class MainScreenFrame;

class PatientsTab {
 public:
  // What the tab asks of the rest of the main window; each may be unset.
  struct Hooks {
    // The patient dialog, for a new patient (null) or on the register's
    // record; the tab locks and unlocks the main screen around it.
    std::function<void(CPacjent* patient)> openPatientDialog;
    // After a selection loaded the patient's tasks: the results list.
    std::function<void()> fillTaskList;
    // Before it: the result details panel goes.
    std::function<void()> hideResultDetails;
  };

  // The details edits, in the order of the groups.
  enum Detail : int {
    kImie, kNazwisko, kDataUrodzenia, kWiek, kPlec,
    kUlica, kMiejscowosc, kKodPocztowy, kTelefon,
    kPlacowkaNazwa, kPlacowkaUlica, kPlacowkaMiejscowosc, kPlacowkaKodPocztowy,
    kOpis, kDetailCount
  };
  enum Group : int { kPersonal, kAddress, kInstitution, kNotes, kGroupCount };

  // Builds the tab on the frame's "Pacjent" page, already laid out for the
  // screen, and binds its closures.
  PatientsTab(MainScreenFrame& frame, CGraphicForm& form, CAppBitmaps& skin, const CScreen& screen,
              IPatientRegister& patients, Hooks hooks);
  PatientsTab(const PatientsTab&) = delete;
  PatientsTab& operator=(const PatientsTab&) = delete;

  // Rebuilds the list from the register: the start-up patient selected
  // when it is there, else the first in sort order; with no patient the
  // results and add-ons tabs and the delete button are disabled and the
  // top bar asks for the first patient.
  void FillPatientList();
  // mode 0: the row became selected; any other: the selected row went.
  void OnPatientSelect(int index, int mode);
  // The patient's fields in the details edits; null empties them.
  void ShowPatientDetails(const CPacjent* patient);
  void OnAddPatientClick();
  void OnEditPatientClick();
  // Asks, deletes the row in the database, and only then takes the
  // patient out of the register and the list; a refused delete shows why
  // and changes nothing.
  void OnDeletePatientClick();
  // A new patient, after its insert: the register takes it, its row is
  // selected and the list sorted and numbered again. Raises "Null value
  // exception" for a record without an id (the record is freed).
  void AddPatientRow(std::unique_ptr<CPacjent> patient);
  // An edited patient: the top bar, the selected row and the details show
  // its values; the row keeps its place.
  void RefreshPatientRow(CPacjent* patient);
  // Surname, then first name, by the Polish collation, case ignored.
  static bool ComparePatientRows(const CGraphicListRow* a, const CGraphicListRow* b);
  static void NumberPatientRow(CGraphicListRow* row, int index);
  // Flips the check control bound to "ss"; nothing while none is bound.
  void OnScanningButtonClick();

  CGraphicListView* List() const { return list_; }
  CGraphicGroup* GroupAt(int group) const { return groups_[static_cast<size_t>(group)]; }
  CGraphicEdit* DetailEdit(int detail) const { return edits_[static_cast<size_t>(detail)]; }
  CGraphicButton* AddButton() const { return add_; }
  CGraphicButton* EditButton() const { return edit_; }
  CGraphicButton* DeleteButton() const { return delete_; }
  CGraphicButton* ScanningButton() const { return scanning_; }
  // The record of the selected row; null when none is selected.
  CPacjent* SelectedPatient() const;

 private:
  void Build(CAppBitmaps& skin);
  void Layout(CAppBitmaps& skin, const CScreen& screen);
  void SortAndNumber();
  void SetPatientName(const UnicodeString& text);
  void ShowDialog(CPacjent* patient);

  MainScreenFrame& frame_;
  CGraphicForm& form_;
  IPatientRegister& patients_;
  Hooks hooks_;
  CGraphicGroup* page_ = nullptr;
  CGraphicListView* list_ = nullptr;
  std::array<CGraphicGroup*, kGroupCount> groups_{};
  std::array<CGraphicImage*, kGroupCount> icons_{};
  std::array<CGraphicLabel*, kDetailCount> labels_{};  // none for the notes
  std::array<CGraphicEdit*, kDetailCount> edits_{};
  CGraphicButton* add_ = nullptr;
  CGraphicButton* edit_ = nullptr;
  CGraphicButton* delete_ = nullptr;
  CGraphicButton* scanning_ = nullptr;
};

}  // namespace shell
