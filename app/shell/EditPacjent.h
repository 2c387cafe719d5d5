// TEditPacjent: the modal, borderless patient dialog in which the therapist
// adds a patient or edits one. Four framed groups of labelled edits
// (personal data, address, institution, additional information), the sex
// radios "K" and "M", and the OK and Cancel buttons, all drawn by the
// toolkit. Every edit passes its changes through its input filter
// (Eventfunctions); the birth date and the postal codes are masked.
//
// OK fills a copy of the record and writes the row from it: the register's
// record takes the values only after the update succeeded, and a new record
// goes to the patients tab only after its insert read the id back. A
// refused OK, a failed write or Cancel leaves the register's record as the
// row is; a failed write keeps the dialog open and passes on.
//
// One instance exists (EditPacjent), made hidden with the main window.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"

class CAppBitmaps;
class CDBF;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicEdit;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CPacjent;
class CScreen;

namespace shell {

// The colours of the dialog's edits (0x00BBGGRR).
inline constexpr int kRequiredEditColor = 0x66DDFF;
inline constexpr int kEditColor = 0xFFFFFF;

class TEditPacjent : public TForm {
 public:
  // What OK hands over once the row is written.
  struct Hooks {
    // A new patient with its id: the register and the list take it.
    std::function<void(std::unique_ptr<CPacjent> patient)> patientAdded;
    // The register's record holds the written values.
    std::function<void(CPacjent* patient)> patientUpdated;
  };

  // The edits, in Tab order.
  enum Field : int {
    kImie, kNazwisko, kDataUrodzenia, kWiek,
    kUlica, kMiejscowosc, kKodPocztowy, kTelefon,
    kPlacowkaNazwa, kPlacowkaUlica, kPlacowkaMiejscowosc, kPlacowkaKodPocztowy,
    kOpis, kFieldCount
  };
  enum Group : int { kPersonal, kAddress, kInstitution, kNotes, kGroupCount };

  // Builds everything once, placed over the main window at (mainLeft,
  // mainTop); the window is hidden. The database and the skin outlive it.
  TEditPacjent(TComponent* owner, const CScreen& screen, CAppBitmaps& skin, int mainLeft, int mainTop,
               CDBF* database, Hooks hooks);
  ~TEditPacjent() override;

  // New-patient mode: empty fields and the two masks; returns when the
  // dialog closes (1 after a save, 2 otherwise).
  int ShowModal();
  // Edit mode on the register's record, which the dialog never frees.
  int EditPatient(CPacjent* patient);

  void OnOkClick();
  void OnCancelClick();
  void OnBirthDateExit();
  void FormShow();
  void FormClose();

  CGraphicForm* GraphicForm() const { return form_.get(); }
  CGraphicEdit* FieldEdit(int field) const { return edits_[static_cast<size_t>(field)]; }
  CGraphicGroup* GroupAt(int group) const { return groups_[static_cast<size_t>(group)]; }
  CGraphicCheckRadio* RadioK() const { return radioK_; }
  CGraphicCheckRadio* RadioM() const { return radioM_; }
  CGraphicButton* OkButton() const { return ok_; }
  CGraphicButton* CancelButton() const { return cancel_; }
  // Shown and not yet closed.
  bool Showing() const { return loop_ != nullptr && result_ == 0; }
  // The record the dialog edits; null in new-patient mode.
  CPacjent* Record() const { return record_; }

 private:
  void Build(CAppBitmaps& skin);
  void Layout(CAppBitmaps& skin, const CScreen& screen, int mainLeft, int mainTop);
  // Every text edit gets its text past the filter: a stored value the
  // filter would refuse is shown and kept as stored.
  void Load(const CPacjent* patient);
  // The fields into `into`; false after a refusal (the marks and message
  // shown).
  bool Fill(CPacjent& into);
  int RunModal();
  void CloseDialog(int result);

  CDBF* database_;
  Hooks hooks_;
  int margin_ = 0;
  std::unique_ptr<CGraphicForm> form_;
  std::array<CGraphicGroup*, kGroupCount> groups_{};
  std::array<CGraphicImage*, kGroupCount> icons_{};
  std::array<CGraphicLabel*, kFieldCount> labels_{};  // none for the notes
  CGraphicLabel* sexLabel_ = nullptr;
  CGraphicGroup* sexGroup_ = nullptr;
  std::array<CGraphicEdit*, kFieldCount> edits_{};
  CGraphicCheckRadio* radioK_ = nullptr;
  CGraphicCheckRadio* radioM_ = nullptr;
  CGraphicButton* ok_ = nullptr;
  CGraphicButton* cancel_ = nullptr;
  CPacjent* record_ = nullptr;
  platform::ModalLoop* loop_ = nullptr;
  int result_ = 0;
};

}  // namespace shell

// The dialog while it exists.
extern shell::TEditPacjent* EditPacjent;
