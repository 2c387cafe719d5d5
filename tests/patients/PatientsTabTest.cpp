// The patient register and the patient dialog on a real main window over an
// installation that rivo-admin makes, with patients, counts and tasks
// seeded into its database: the list and its order, the dialog's writes
// (a copy filled and written, the register following only a written row),
// loading a patient past the filters, deleting, and the layout numbers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/manager/ManagerMessages.h"
#include "app/shell/AppErrorHandler.h"
#include "app/shell/EditPacjent.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainWindowData.h"
#include "app/shell/PatientsTab.h"
#include "app/shell/StandInWindows.h"
#include "platform/UiDump.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/MainParams.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Library.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/DatabaseFixture.h"
#include "app/shell/Eventfunctions.h"
#include "shared/ui/DisplayManager.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MainBoxAnswers.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using shell::PatientsTab;
using shell::TEditPacjent;
using Rows = std::vector<std::vector<std::string>>;

// Ids 1 to 4; patient 2 has a task (its delete is refused), patient 1 has
// counts for the words 1 and 2.
constexpr char kSeed[] = R"SQL(
insert into Pacjenci (idPacjenta, imie, nazwisko, dataUrodzenia, kobieta) values
  (1, 'Zenon', 'Łukasik', '2013-03-10 00:00:00.000', 0), (2, 'ola', 'Nowak', NULL, NULL),
  (3, 'Ola', 'Śliwa', NULL, 1), (4, 'Adam', 'nowak', NULL, NULL);
insert into Slowa (idSlowa, napis, dostepny) values (1, 'kot', 1), (2, 'pies', 1), (3, 'mysz', 1);
insert into LiczbaWystapien (idSlowa, idPacjenta, liczba) values (1, 1, 5), (2, 1, 7), (1, 2, 3);
insert into ZadaniePacjenta (idZadania, idPacjenta) values (3, 2);
)SQL";

// The installation is made once for the suite, and each case gets a fresh copy of its seeded
// database. Opening the window is left to Start, so a case can first change the data with
// ExecOnCopy or the setup in MainParams' unit. The window owns the data object, while the dialog
// is held separately and opened through InDialog, which returns when the dialog has closed.
class Patients : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Comes before Root, which builds its path from this folder.
    installation = new rivo::test::TempDir;
    const fs::path root = Root();
    // `init` once per build (ctest runs each case in a process of its own).
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(init, root));
    rivo::test::ExecOnDataFile(root / "rivo.od", kSeed);
    // Copied after seeding, so restoring it brings the seeded rows back along with the tables.
    fs::copy_file(root / "rivo.od", installation->Path() / "pristine.od");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  static fs::path Root() { return installation->Path() / "Rivo"; }

  void SetUp() override {
    // Undoes whatever the previous case wrote; without it the ids and row counts expected below
    // would depend on the order of the cases.
    fs::copy_file(installation->Path() / "pristine.od", Root() / "rivo.od", fs::copy_options::overwrite_existing);
    ::setenv("RIVO_HOME", Root().c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    InitialiseMainFormUnit();
  }
  void TearDown() override {
    // The window and the database must be gone before the unit's shared state is taken down.
    Stop();
    // Some cases install a hook that captures their local variables by reference; it must not
    // outlive them.
    platform::SetLoopExceptionHook({});
    FinaliseMainFormUnit();
    ::unsetenv("RIVO_HOME");
  }
  void Start(TRect monitor = {0, 0, 1280, 1024}) {
    // Set before the screen and the window are made, so that their sizes are worked out for this
    // monitor.
    platform::headless::SetMonitors({monitor});
    screen = std::make_unique<CScreen>();
    database = std::make_unique<rivo::test::InstallationDatabase>(Root());
    TMainFormStartup();
  }
  void TMainFormStartup() {
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    auto owned = std::make_unique<shell::MainWindowData>(&**database);
    // Kept before ownership moves into the window. The pointer is valid until Stop destroys the
    // window, and a new Start replaces it.
    data = owned.get();
    window = std::make_unique<shell::TMainForm>(std::move(owned), std::move(startup));
    dialog = shell::CreatePatientDialog(*window, &**database);
    window->Show();
    platform::ProcessMessages();
    // Taken after the first messages have been processed, so anything reported while starting is
    // not counted by Plain.
    plainAtStart = messages.Messages().size();
  }
  void Stop() {
    // Reverse order of creation: the dialog was made from the window, and both work on the open
    // database.
    dialog.reset();
    window.reset();
    database.reset();
  }
  PatientsTab& Tab() { return *window->Patients(); }
  CGraphicListView& List() { return *Tab().List(); }
  // The texts come back as UTF-8 in row order, so the expected lists can be written as ordinary
  // strings.
  std::vector<std::string> Column(int cell) {
    std::vector<std::string> texts;
    for (int i = 0; i < List().RowCount(); ++i)
      texts.push_back(platform::WideToUtf8(List().GetRow(i)->Cell(cell)->GetText()));
    return texts;
  }
  std::string TopBar() { return platform::WideToUtf8(window->Frame()->PatientName()->GetText()); }
  // Reads through the connection the window itself uses, whereas ExecOnCopy changes the data file
  // directly and is called before Start in these cases.
  Rows Sql(const std::string& sql) { return rivo::test::Query(**database, platform::Utf8ToWide(sql)); }
  static void ExecOnCopy(const std::string& sql) { rivo::test::ExecOnDataFile(Root() / "rivo.od", sql); }
  // Selects the row of the patient with that id.
  void SelectPatient(int32_t id) {
    // Looks the row up by the record behind it, because row numbers follow the sorting and not the
    // ids. An id without a row leaves the selection as it was.
    for (int i = 0; i < List().RowCount(); ++i)
      if (static_cast<CPacjent*>(List().GetRow(i)->data)->idPacjenta.AsInteger() == id) List().SetSelectedIndex(i);
  }
  // The messages of the plain box since the window started.
  std::vector<rivo::test::RecordedMessage> Plain() const {
    return {messages.Messages().begin() + static_cast<std::ptrdiff_t>(plainAtStart), messages.Messages().end()};
  }
  // The count record each word 1 to 3 is linked to (-1: none).
  std::vector<int> WordCounts() {
    std::vector<int> counts;
    for (int32_t id : {1, 2, 3}) {
      CSlowoExtended* word = Find(*data->LoadedLibrary()->words, id);
      // A linked record that counts 0 is told apart from a missing link: the first gives 0, the
      // second -1, as does a word that is not found.
      counts.push_back(word && word->occurrence ? word->occurrence->liczba.AsInteger() : -1);
    }
    return counts;
  }
  // Runs `steps` inside the dialog's modal loop, then closes it with Cancel
  // if the steps left it open.
  void InDialog(CPacjent* patient, const std::function<void()>& steps) {
    // Posted before the dialog is opened, because the click below does not return until the dialog
    // closes; the modal loop then runs the steps. `patient` merely chooses between editing and
    // adding. Editing works on the selected row, so the caller must have selected that patient
    // already.
    platform::PostCall(0, {}, [this, steps] {
      steps();
      if (dialog->Showing()) dialog->OnCancelClick();
    });
    if (patient) {
      Tab().OnEditPatientClick();
    } else {
      Tab().OnAddPatientClick();
    }
  }
  CGraphicEdit* Field(int field) { return dialog->FieldEdit(field); }
  // As the user types: through the edit's filter, character by character.
  void Type(int field, const UnicodeString& text) {
    CGraphicEdit* edit = Field(field);
    // Characters go in at the edit's caret, so a case that fills a mask first puts the caret at 0.
    for (wchar_t c : text) edit->KeyPress(c);
  }

  static inline rivo::test::TempDir* installation = nullptr;
  rivo::test::MessageRecorder messages;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
  std::unique_ptr<TEditPacjent> dialog;
  shell::MainWindowData* data = nullptr;  // the window's
  size_t plainAtStart = 0;
  rivo::test::MainBoxAnswers mainBox;
};

TEST_F(Patients, TheListIsSortedBySurnameThenFirstNameCaseIgnoredAndNumbered) {
  Start();
  // "nowak" and "Nowak" are equal once case is ignored, so the first names decide: Adam comes
  // before ola. The Polish letters take their place in the alphabet, Ł before N and Ś after it.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Łukasik", "nowak", "Nowak", "Śliwa"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Zenon", "Adam", "ola", "Ola"}));
  // These are positions, not ids: the ids behind the rows are 1, 4, 2 and 3.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
  // No "selPac" yet: the first in the list's order is selected.
  EXPECT_EQ(List().selectedIndex, 0);
  EXPECT_EQ(TopBar(), "Zenon Łukasik");
  EXPECT_EQ(platform::WideToUtf8(Tab().DetailEdit(PatientsTab::kPlec)->GetText()), "mężczyzna");
  EXPECT_EQ(platform::WideToUtf8(Tab().DetailEdit(PatientsTab::kDataUrodzenia)->GetText()), "10-03-2013");
  // The age depends on the day the test runs, so it is checked only for being filled.
  EXPECT_FALSE(Tab().DetailEdit(PatientsTab::kWiek)->GetText().empty());
  EXPECT_EQ(MainParams->patientList, &List());
}

TEST_F(Patients, SelectingAnotherPatientReplacesItsCountsAndTasks) {
  Start();
  // Patient 1 has no row for the third word, yet that word still has a linked count of 0.
  EXPECT_EQ(WordCounts(), (std::vector<int>{5, 7, 0}));
  ASSERT_NE(data->PatientTasks(), nullptr);
  // A patient without tasks has an empty collection; a null one stands for having no patient at
  // all, as after the last one is deleted.
  EXPECT_TRUE(data->PatientTasks()->empty());
  SelectPatient(2);  // one count, one task
  EXPECT_EQ(TopBar(), "ola Nowak");
  EXPECT_EQ(WordCounts(), (std::vector<int>{3, 0, 0}));
  ASSERT_EQ(data->PatientTasks()->size(), 1u);
  // The task and its kind point at each other. The kind outlives the change of patient, so it can
  // be asked afterwards whether it still lists the old task.
  CZadanie* kind = data->PatientTasks()->begin()->second->zadanie;
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->zadaniaPacjenta.size(), 1u);
  SelectPatient(1);
  EXPECT_EQ(WordCounts(), (std::vector<int>{5, 7, 0}));
  EXPECT_TRUE(data->PatientTasks()->empty());
  // The kind must have dropped the task of the patient just left; an entry that stayed would point
  // at a record no longer shown.
  EXPECT_TRUE(kind->zadaniaPacjenta.empty());
}

TEST_F(Patients, OnlyTheNamesFilledStoreNullsInEveryOtherColumn) {
  Start();
  // No patient is passed, so the dialog opens for a new one and the untouched fields hold nothing
  // but their masks or empty text.
  InDialog(nullptr, [&] {
    Type(TEditPacjent::kImie, L"Anna");
    Type(TEditPacjent::kNazwisko, L"Kowalska");
    dialog->OnOkClick();
  });
  // Untouched fields are stored as NULL and not as empty text. That includes the date and the
  // postal code, whose edits show a mask, and the sex when neither radio is chosen.
  EXPECT_EQ(Sql("select imie, nazwisko, telefon, miejscowosc, ulica, kodPocztowy, placowkaNazwa, "
                "placowkaMiejscowosc, placowkaUlica, placowkaKodPocztowy, dataUrodzenia, opis, kobieta "
                "from Pacjenci where nazwisko = 'Kowalska'"),
            (Rows{{"Anna", "Kowalska", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                   "NULL"}}));
  EXPECT_EQ(TopBar(), "Anna Kowalska");
  // The new row is found through the selection, which moves to the patient just added.
  EXPECT_EQ(Column(2)[static_cast<size_t>(List().selectedIndex)], "Kowalska");
  EXPECT_EQ(List().RowCount(), 5);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(Patients, AnEmptySurnameIsMarkedAndNothingIsWrittenOrKept) {
  Start();
  // The register's own record is kept to check, after the dialog has closed, that the typed values
  // never reached it.
  CPacjent* record = Tab().SelectedPatient();
  ASSERT_NE(record, nullptr);
  InDialog(record, [&] {
    // The surname has the colour of a required field when the dialog opens; the refused OK changes
    // it to the marking colour compared below.
    EXPECT_EQ(Field(TEditPacjent::kNazwisko)->BackgroundColor(), static_cast<TColor>(shell::kRequiredEditColor));
    Field(TEditPacjent::kNazwisko)->SetText(L"");
    // A valid change next to the empty surname: had the dialog written field by field, this first
    // name would have been kept.
    Field(TEditPacjent::kImie)->SetText(L"Zbyszek");
    dialog->OnOkClick();
    EXPECT_TRUE(dialog->Showing());
    EXPECT_EQ(Field(TEditPacjent::kNazwisko)->BackgroundColor(), static_cast<TColor>(0x8080FF));
  });
  EXPECT_EQ(Sql("select imie, nazwisko from Pacjenci where idPacjenta = 1"), (Rows{{"Zenon", "Łukasik"}}));
  EXPECT_EQ(platform::WideToUtf8(record->imie.AsString()), "Zenon");
  EXPECT_EQ(platform::WideToUtf8(record->nazwisko.AsString()), "Łukasik");
}

TEST_F(Patients, AHalfFilledDateIsRefusedWithTheMessageAndWritesNothing) {
  Start();
  InDialog(nullptr, [&] {
    Type(TEditPacjent::kImie, L"Ewa");
    Type(TEditPacjent::kNazwisko, L"Bąk");
    // The mask is filled from its first place, so "120" becomes "12-0m-yyyy": neither empty nor a
    // date.
    Field(TEditPacjent::kDataUrodzenia)->SetCaretIndex(0);
    Type(TEditPacjent::kDataUrodzenia, L"120");
    dialog->OnOkClick();
    EXPECT_TRUE(dialog->Showing());
  });
  // Asserted before the first message is read; an empty list would make the lines below index past
  // its end.
  ASSERT_EQ(Plain().size(), 1u);
  EXPECT_EQ(Plain()[0].caption, L"Format daty niepoprawny");
  EXPECT_EQ(Plain()[0].text, L"Format daty niepoprawny, obowiązuje: dd-mm-yyyy");
  EXPECT_EQ(Sql("select count(*) from Pacjenci where nazwisko = 'Bąk'"), (Rows{{"0"}}));
}

TEST_F(Patients, ADateFillsTheAgeOnLeavingAndIsStored) {
  Start();
  InDialog(nullptr, [&] {
    Type(TEditPacjent::kImie, L"Żaneta");
    Type(TEditPacjent::kNazwisko, L"Kowalska-Łęcka");
    // The digit is refused by the name's filter, so the first name typed above stays whole.
    Type(TEditPacjent::kImie, L"7");
    EXPECT_EQ(Field(TEditPacjent::kImie)->GetText(), L"Żaneta");
    Field(TEditPacjent::kDataUrodzenia)->SetCaretIndex(0);
    Type(TEditPacjent::kDataUrodzenia, L"01022015");
    // Called directly in place of moving the focus, since it is leaving the date field that works
    // out the age.
    dialog->OnBirthDateExit();
    EXPECT_FALSE(Field(TEditPacjent::kWiek)->GetText().empty());
    Field(TEditPacjent::kKodPocztowy)->SetCaretIndex(0);
    // Four digits fill "12-34x", skipping the hyphen, and leave the last place open.
    Type(TEditPacjent::kKodPocztowy, L"1234");
    dialog->RadioK()->SetChecked(1);
    dialog->OnOkClick();
    EXPECT_FALSE(dialog->Showing()) << platform::WideToUtf8(Field(TEditPacjent::kDataUrodzenia)->GetText()) << " "
                                    << Plain().size();
  });
  // A half-filled postal code is only marked; it is stored as it stands.
  EXPECT_EQ(Sql("select dataUrodzenia, kodPocztowy, kobieta from Pacjenci where imie = 'Żaneta'"),
            (Rows{{"2015-02-01 00:00:00.000", "12-34x", "1"}}));
  EXPECT_EQ(TopBar(), "Żaneta Kowalska-Łęcka");
}

// The same window over the small demo that rivo-admin makes: its patients
// as a therapist first meets them.
class DemoPatients : public Patients {
 protected:
  // Replaces the base's setup for this suite: the demo's own patients are used and the seed rows
  // are not added. The database is again copied as "pristine.od", so the inherited SetUp and
  // TearDownTestSuite work unchanged.
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("demo-small", "demo --small", Root()), "");
    fs::copy_file(Root() / "rivo.od", installation->Path() / "pristine.od");
  }
};

TEST_F(DemoPatients, EveryTextOfTheDemoPatientsPassesItsFilterSoTheNextKeyIsTaken) {
  Start();
  // Makes sure the loop below has patients to go through.
  ASSERT_EQ(List().RowCount(), 2);
  for (int row = 0; row < List().RowCount(); ++row) {
    List().SetSelectedIndex(row);
    InDialog(Tab().SelectedPatient(), [&] {
      // A space is taken by every free edit's filter when the rest passes.
      for (int field : {TEditPacjent::kImie, TEditPacjent::kNazwisko, TEditPacjent::kUlica,
                        TEditPacjent::kMiejscowosc, TEditPacjent::kTelefon, TEditPacjent::kPlacowkaNazwa,
                        TEditPacjent::kPlacowkaUlica, TEditPacjent::kPlacowkaMiejscowosc, TEditPacjent::kOpis}) {
        const UnicodeString before = Field(field)->GetText();
        SCOPED_TRACE(platform::WideToUtf8(before));
        Field(field)->SetCaretIndex(static_cast<int>(before.size()));
        Type(field, L" ");
        // The filter judges the whole text that would result, so a single forbidden character in
        // the stored text would make it refuse the blank as well.
        EXPECT_EQ(Field(field)->GetText(), before + L" ") << "field " << field;
      }
    });
  }
}

TEST_F(Patients, ARefusedStoredSurnameSurvivesAnEditOfTheFirstName) {
  // The doubled quote is SQL's way to write one apostrophe. The name filter refuses apostrophes,
  // so this surname reaches the edit only if loading goes past the filter.
  ExecOnCopy("update Pacjenci set nazwisko = 'O''Brien-Müller' where idPacjenta = 4");
  Start();
  // Another patient's values are shown first: none may stay.
  SelectPatient(1);
  // Patient 1 has a sex and a birth date and patient 4 has neither, so anything the dialog failed
  // to clear would show in the checks below.
  InDialog(Tab().SelectedPatient(), [&] { EXPECT_EQ(dialog->RadioM()->Checked(), 1); });
  SelectPatient(4);
  CPacjent* record = Tab().SelectedPatient();
  InDialog(record, [&] {
    EXPECT_EQ(Field(TEditPacjent::kNazwisko)->GetText(), L"O'Brien-Müller");
    EXPECT_EQ(Field(TEditPacjent::kDataUrodzenia)->GetText(), L"dd-mm-yyyy");
    EXPECT_EQ(Field(TEditPacjent::kWiek)->GetText(), L"");
    EXPECT_EQ(Field(TEditPacjent::kKodPocztowy)->GetText(), L"xx-xxx");
    EXPECT_EQ(dialog->RadioM()->Checked(), 0);
    // Behind the last letter of "Adam", so that typing "ek" gives "Adamek".
    Field(TEditPacjent::kImie)->SetCaretIndex(4);
    Type(TEditPacjent::kImie, L"ek");
    dialog->OnOkClick();
  });
  // The untouched surname is written back as it was, and the empty date and sex stay NULL instead
  // of turning into a mask or a 0.
  EXPECT_EQ(Sql("select imie, nazwisko, kobieta, dataUrodzenia from Pacjenci where idPacjenta = 4"),
            (Rows{{"Adamek", "O'Brien-Müller", "NULL", "NULL"}}));
  // The record obtained before the dialog opened is updated in place, so pointers to it elsewhere
  // keep their meaning.
  EXPECT_EQ(platform::WideToUtf8(record->imie.AsString()), "Adamek");
  EXPECT_EQ(TopBar(), "Adamek O'Brien-Müller");
  // The row keeps its place until the list is filled again.
  EXPECT_EQ(Column(1)[static_cast<size_t>(List().selectedIndex)], "Adamek");
}

TEST_F(Patients, AnInsertTheDatabaseRefusesAddsNothingAndKeepsTheDialogOpen) {
  // The trigger refuses this one first name, so the failure comes from the database itself after
  // the dialog's own checks have passed.
  ExecOnCopy("create trigger refuse before insert on Pacjenci when new.imie = 'Odmowa' "
             "begin select raise(abort, 'odmowa'); end");
  Start();
  std::vector<UnicodeString> errors;
  // Collects what reaches the message loop; the hook is cleared in TearDown because it refers to
  // `errors`.
  platform::SetLoopExceptionHook([&errors](const Exception& e) { errors.push_back(e.Message()); });
  bool open = false;
  InDialog(nullptr, [&] {
    Type(TEditPacjent::kImie, L"Odmowa");
    Type(TEditPacjent::kNazwisko, L"Nowa");
    // Posted before OK is clicked, so the state is read and the dialog closed from the loop even
    // if the exception leaves these steps early. Without it the modal loop could go on for ever.
    platform::PostCall(0, {}, [&] {
      open = dialog->Showing();
      dialog->OnCancelClick();
    });
    dialog->OnOkClick();
  });
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(open);
  EXPECT_EQ(List().RowCount(), 4);
  EXPECT_EQ(Sql("select count(*) from Pacjenci"), (Rows{{"4"}}));
}

// The refused insert's box stands on the main window, which the open dialog
// keeps locked: once the box is answered the main window stays dark and deaf,
// so "Edytuj" behind the dialog cannot turn the typed new patient into an
// edit of the selected one.
TEST_F(Patients, TheBoxOfARefusedInsertLeavesTheMainWindowLockedBehindTheDialog) {
  ExecOnCopy("create trigger refuse before insert on Pacjenci when new.imie = 'Odmowa' "
             "begin select raise(abort, 'odmowa'); end");
  Start();
  SelectPatient(1);
  bool lockedUnderBox = false, lockedAfter = false, stillNew = false;
  CGraphicForm* main = window->GraphicForm();
  platform::SetLoopExceptionHook([&](const Exception& e) {
    // The answer is queued before the handler runs, because the handler shows a box and waits for
    // it.
    mainBox.Answer(1);
    shell::OnAppException(e);
    // Runs once the loop turns again, after the box has been answered, which is the moment when
    // the lock could have been lost.
    platform::PostCall(0, {}, [&] {
      lockedAfter = main->Locked();
      // Only a locked window can take this click without opening the dialog
      // again inside itself.
      if (lockedAfter) {
        const CGraphicButton* edit = Tab().EditButton();
        // Aims at the middle of the button in the main window, as a click past the open dialog
        // would.
        platform::headless::Click(window->Handle(), edit->AbsoluteX() + edit->Width() / 2,
                                  edit->AbsoluteY() + edit->Height() / 2);
        // Delivers the click before the dialog is examined; otherwise the check could pass simply
        // because nothing had happened yet.
        platform::ProcessMessages();
      }
      // An edit of the selected patient would show "Zenon" here, so the typed name proves that the
      // dialog still holds the new patient.
      stillNew = dialog->Showing() && Field(TEditPacjent::kImie)->GetText() == L"Odmowa";
      dialog->OnCancelClick();
    });
  });
  InDialog(nullptr, [&] {
    Type(TEditPacjent::kImie, L"Odmowa");
    Type(TEditPacjent::kNazwisko, L"Nowa");
    // Read before OK is clicked: it records the lock that the open dialog itself puts on the main
    // window, to be compared with the state after the box.
    lockedUnderBox = main->Locked();
    dialog->OnOkClick();
  });
  EXPECT_EQ(mainBox.texts.size(), 1u);
  EXPECT_TRUE(lockedUnderBox);
  EXPECT_TRUE(lockedAfter) << "the box took off the dialog's lock";
  EXPECT_TRUE(stillNew) << "the dialog became an edit of the selected patient";
  // Once the dialog has closed, its lock must be gone too.
  EXPECT_FALSE(main->Locked());
  EXPECT_EQ(Sql("select count(*) from Pacjenci"), (Rows{{"4"}}));
  EXPECT_EQ(Sql("select imie, nazwisko from Pacjenci where idPacjenta = 1"), (Rows{{"Zenon", "Łukasik"}}));
}

TEST_F(Patients, AddPatientRowWithoutAnIdRaises) {
  Start();
  try {
    // A new record has no id yet. The row is refused before it enters the list, so the count below
    // stays at 4.
    Tab().AddPatientRow(std::make_unique<CPacjent>());
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"Null value exception");
  }
  EXPECT_EQ(List().RowCount(), 4);
}

TEST_F(Patients, DeleteGoesFirstInTheDatabaseAndARefusalChangesNothing) {
  Start();
  // ola Nowak has a task: the foreign key refuses.
  SelectPatient(2);
  // The answers are used in order: the first for the question, the second for the message that
  // explains the refusal.
  mainBox.Answer(6);
  mainBox.Answer(1);
  // The list still has its 4 rows afterwards, because a row is removed only when the database has
  // accepted the delete.
  Tab().OnDeletePatientClick();
  EXPECT_EQ(mainBox.texts, (std::vector<UnicodeString>{
                          L"Czy usunąć wybranego pacjenta?",
                          L"Nie można usunąć pacjenta bo ma wykonane testy lub przypisane inne dokumenty."}));
  EXPECT_EQ(List().RowCount(), 4);
  EXPECT_EQ(Sql("select count(*) from Pacjenci"), (Rows{{"4"}}));
  // Zenon's counts go with his row.
  SelectPatient(1);
  mainBox.Answer(6);
  Tab().OnDeletePatientClick();
  EXPECT_EQ(List().RowCount(), 3);
  EXPECT_EQ(Sql("select count(*) from Pacjenci where idPacjenta = 1"), (Rows{{"0"}}));
  // The counts must not stay behind: they refer to a patient who no longer exists.
  EXPECT_EQ(Sql("select count(*) from LiczbaWystapien where idPacjenta = 1"), (Rows{{"0"}}));
  // Zenon was the first row, so the patient who moves up into that place is selected.
  EXPECT_EQ(List().selectedIndex, 0);
}

TEST_F(Patients, DeletingTheLastPatientLeavesTheEmptyRegister) {
  // The tasks go first, because the foreign key refuses to delete a patient who still has one.
  ExecOnCopy("delete from ZadaniePacjenta; delete from Pacjenci where idPacjenta <> 1");
  Start();
  mainBox.Answer(6);
  Tab().OnDeletePatientClick();
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(TopBar(), "Dodaj pierwszego pacjenta.");
  EXPECT_FALSE(Tab().DeleteButton()->Enabled());
  EXPECT_FALSE(window->Frame()->Tabs()->Tab(shell::kTabWyniki)->Enabled());
  // Without a patient there is no task collection at all, so users of it must expect null as well
  // as an empty one.
  EXPECT_EQ(data->PatientTasks(), nullptr);
  EXPECT_EQ(data->LoadedLibrary()->occurrenceIndex, nullptr);
  // The words are still loaded but no count is linked to them; leftover links would point at the
  // deleted patient's records.
  EXPECT_EQ(WordCounts(), (std::vector<int>{-1, -1, -1}));
  // Edit and delete do nothing on the empty register.
  Tab().OnEditPatientClick();
  Tab().OnDeletePatientClick();
  // Still the single question from the real delete, so the second delete click asked nothing.
  EXPECT_EQ(mainBox.texts.size(), 1u);
  EXPECT_FALSE(dialog->Showing());
}

TEST_F(Patients, TheStoredSelectionIsSelectedAtTheNextStart) {
  Start();
  List().SetSelectedIndex(3);
  ASSERT_EQ(TopBar(), "Ola Śliwa");
  // The whole window is destroyed and built again over the same database; the pristine copy is put
  // back only in SetUp, so what the first window stored is still there.
  Stop();
  Start();
  EXPECT_EQ(TopBar(), "Ola Śliwa");
}

TEST_F(Patients, TheScanningButtonFlipsTheBoundCheckBox) {
  Start();
  Tab().OnScanningButtonClick();  // nothing bound: nothing happens
  // Lives on the stack, so the shared pointer to it is taken back at the end of the case, before
  // the box is destroyed.
  CGraphicCheckRadio box(window->GraphicForm(), 0);
  MainParams->scanning = &box;
  Tab().OnScanningButtonClick();
  EXPECT_EQ(box.Checked(), 1);
  Tab().OnScanningButtonClick();
  EXPECT_EQ(box.Checked(), 0);
  MainParams->scanning = nullptr;
}

}  // namespace

namespace {

// Left, top, width and height.
std::vector<int> Box(const CGraphicComponent* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

// The expected numbers for one monitor. Boxes are left, top, width and height; for the first
// button and the dialog's notes just left and top are compared, hence the -1 fillers in the
// button's entry.
struct LayoutCase {
  TRect monitor;
  std::vector<int> list, personal, notes, firstButton;
  std::vector<int> dialogWindow, dialogPersonal, dialogAddress, dialogInstitution, dialogNotesLeftTop;
};

// Joins the database and window of the fixture with the parameter, so each case below runs once
// for each monitor size.
class PatientsLayout : public Patients, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PatientsLayout, TabAndDialogStandAtTheirScaledDesignPlaces) {
  const LayoutCase& c = GetParam();
  Start(c.monitor);
  EXPECT_EQ(Box(&List()), c.list);
  EXPECT_EQ(Box(Tab().GroupAt(PatientsTab::kPersonal)), c.personal);
  EXPECT_EQ(Box(Tab().GroupAt(PatientsTab::kNotes)), c.notes);
  EXPECT_EQ((std::vector<int>{Tab().AddButton()->Left(), Tab().AddButton()->Top()}),
            (std::vector<int>{c.firstButton[0], c.firstButton[1]}));
  // The stacked groups end where the list ends.
  EXPECT_EQ(Tab().GroupAt(PatientsTab::kNotes)->Top() + Tab().GroupAt(PatientsTab::kNotes)->Height(),
            List().Top() + List().Height());
  EXPECT_EQ((std::vector<int>{dialog->Left(), dialog->Top(), dialog->Width(), dialog->Height()}), c.dialogWindow);
  EXPECT_EQ(Box(dialog->GroupAt(TEditPacjent::kPersonal)), c.dialogPersonal);
  EXPECT_EQ(Box(dialog->GroupAt(TEditPacjent::kAddress)), c.dialogAddress);
  EXPECT_EQ(Box(dialog->GroupAt(TEditPacjent::kInstitution)), c.dialogInstitution);
  CGraphicGroup* notes = dialog->GroupAt(TEditPacjent::kNotes);
  EXPECT_EQ((std::vector<int>{notes->Left(), notes->Top()}), c.dialogNotesLeftTop);
  // The buttons stand on the bottom margin, right of the institution.
  const int m = c.dialogPersonal[0];
  // On the large monitor this is 10 + 520 + 10 = 540, the same left edge as the notes; on the
  // small one 8 + 416 + 8 = 432.
  EXPECT_EQ(dialog->OkButton()->Left(), c.dialogInstitution[0] + c.dialogInstitution[2] + m);
  EXPECT_EQ(dialog->OkButton()->Top() + dialog->OkButton()->Height(), dialog->Height() - m);
  // The notes' height is not in the table; this ties their lower edge to the button, so the two
  // must move together.
  EXPECT_EQ(notes->Top() + notes->Height(), dialog->OkButton()->Top());
  // The sex radios' letters start past their circles, at either size.
  for (const CGraphicCheckRadio* radio : {dialog->RadioK(), dialog->RadioM()}) {
    SCOPED_TRACE(platform::WideToUtf8(radio->Caption));
    // The skin's own circle is measured instead of a fixed number, because its size changes with
    // the monitor.
    EXPECT_GT(radio->CaptionLeft(), window->Skin()->r2->Color()->Width());
  }

  // For review: the tab with the first patient, and the dialog on it with
  // a required field marked and a postal code left half filled.
  const std::string size = std::to_string(c.monitor.Width());
  // The back buffer holds what was last painted, so it is brought up to date before it is saved.
  window->GraphicForm()->RepaintNow();
  rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                      rivo::test::ReviewFolder() / ("patients-tab-" + size + ".png"));
  InDialog(Tab().SelectedPatient(), [&] {
    Field(TEditPacjent::kNazwisko)->SetText(L"");
    Field(TEditPacjent::kKodPocztowy)->SetCaretIndex(0);
    Type(TEditPacjent::kKodPocztowy, L"12");
    shell::ValidatePostalCode(Field(TEditPacjent::kKodPocztowy));
    Field(TEditPacjent::kPlacowkaNazwa)->SetText(L"Poradnia \"Logos\"\nul. Długa 5");
    // With the surname empty, OK marks the field and leaves the dialog open, which is the state
    // the picture should show. InDialog cancels it afterwards.
    dialog->OnOkClick();
    dialog->GraphicForm()->RepaintNow();
    rivo::test::SavePng(*dialog->GraphicForm()->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("patient-dialog-" + size + ".png"));
  });
}

// A surname longer than the list's column, the details' field and the top
// bar's field shows its beginning and ends in the ellipsis in each of them:
// in the list not run on under the scroll bar, in the fields not scrolled
// to its end.
TEST_P(PatientsLayout, ALongNameShowsItsBeginningCutWithItsEllipsis) {
  const std::wstring surname = L"Łukasik-Wierzbicka-Konstantynopolitańczykiewiczówna-Brzęczyszczykiewicz-Szczebrzeszyńska-Chrząszczewska";
  ExecOnCopy("update Pacjenci set nazwisko = '" + platform::WideToUtf8(surname) + "' where idPacjenta = 1;");
  // Enough patients for the list's scroll bar.
  std::string more = "insert into Pacjenci (idPacjenta, imie, nazwisko) values ";
  // Adds 70 patients with the ids 10 to 79. The first group of values goes without the leading
  // comma, the others bring their own.
  for (int i = 10; i < 80; ++i) more += (i > 10 ? ", (" : "(") + std::to_string(i) + ", 'Jan', 'Nowak')";
  ExecOnCopy(more + ";");
  Start(GetParam().monitor);
  SelectPatient(1);
  window->GraphicForm()->RepaintNow();
  // Accepts a text that starts with the first eight characters of the full one, ends in three dots
  // and has no line break. Searching backwards from position 0 makes the find a plain test of the
  // beginning.
  auto cutAtItsEnd = [](const UnicodeString& shown, const std::wstring& beginning) {
    return shown.size() > 8 && shown.rfind(beginning.substr(0, 8), 0) == 0 && shown.ends_with(L"...") &&
           shown.find(L'\n') == UnicodeString::npos;
  };
  // The row has to be searched for, since the added patients change where the long surname is
  // sorted.
  int row = -1;
  for (int i = 0; i < List().RowCount(); ++i)
    if (static_cast<CPacjent*>(List().GetRow(i)->data)->idPacjenta.AsInteger() == 1) row = i;
  ASSERT_GE(row, 0);
  // The row's top less the top of the rows' area is its distance from the start of the list.
  // Scrolling there and painting again puts the row on view before its shown text is read.
  List().ScrollTo(List().GetRowTop(List().GetRow(row)) - List().rowsArea.Top);
  window->GraphicForm()->RepaintNow();
  ASSERT_TRUE(List().vertBar && List().vertBar->Visible());
  const CGraphicListCell& cell = *List().GetRow(row)->Cell(2);
  EXPECT_TRUE(cutAtItsEnd(cell.shown, surname)) << platform::WideToUtf8(cell.shown);
  // The cut text ends where the rows end, left of the bar.
  CGraphicCanvas measure(&List());
  // The width is measured in the cell's own font, or in the list's default when it has none;
  // another font would give a width that says nothing about the drawn text.
  measure.SetFont(cell.GetFont() ? *cell.GetFont() : CGraphicFont(L"def.listview.cell"));
  // The cell's left edge plus the measured width is where the text ends, and that may reach the
  // right edge of the rows but not pass it.
  EXPECT_LE(List().GetCellLeft(List().GetRow(row), 2) + measure.GetCanvas()->TextWidth(cell.shown),
            List().rowsArea.Right);
  EXPECT_TRUE(cutAtItsEnd(Tab().DetailEdit(PatientsTab::kNazwisko)->ShownText(), surname))
      << platform::WideToUtf8(Tab().DetailEdit(PatientsTab::kNazwisko)->ShownText());
  // The top bar shows both names in one field, so the expected beginning there is "Zenon Łu".
  EXPECT_TRUE(cutAtItsEnd(window->Frame()->PatientName()->ShownText(), L"Zenon " + surname))
      << platform::WideToUtf8(window->Frame()->PatientName()->ShownText());
  rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                      rivo::test::ReviewFolder() / ("patients-long-name-" + std::to_string(GetParam().monitor.Width()) + ".png"));
}

// The rows of dark ink in a rectangle of the picture: first and last (-1
// when there is none).
std::pair<int, int> InkRows(const TBitmap& picture, const TRect& r) {
  // Goes through the rows from top to bottom and leaves a row at its first dark pixel. The first
  // such row is kept in `first`, and `last` moves on with each further one. Both count from the
  // top of the picture, not of the rectangle.
  int first = -1, last = -1;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor c = picture.GetPixel(x, y);
      // Adds the three colour channels, 765 for white, and takes a sum under 200 as ink, so pale
      // edge pixels of the letters are passed over.
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 200) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  return {first, last};
}

// A one-line detail is set in the middle of its field, which is taller
// than its line: as much room above the letters as below them, give or
// take the room the line keeps for descenders.
TEST_P(PatientsLayout, OneLineDetailsStandInTheMiddleOfTheirFields) {
  Start(GetParam().monitor);
  SelectPatient(1);
  window->GraphicForm()->RepaintNow();
  const TBitmap& shot = *window->GraphicForm()->DisplayManager()->BackBuffer();
  for (int d : {PatientsTab::kImie, PatientsTab::kNazwisko}) {
    const CGraphicEdit& edit = *Tab().DetailEdit(d);
    SCOPED_TRACE(platform::WideToUtf8(edit.GetText()));
    const TRect r = edit.AbsoluteRect();
    // A narrow strip is left out on each side, so that a dark border would not be taken for
    // letters.
    const TRect inner{r.Left + 2, r.Top + 1, r.Right - 2, r.Bottom - 1};
    const auto [first, last] = InkRows(shot, inner);
    ASSERT_GE(first, 0);
    // Bottom lies one past the last row, hence the extra 1. With an inner area from 100 to 130 and
    // ink from 108 to 120 there are 8 rows above and 130 - 1 - 120 = 9 below.
    const int above = first - inner.Top, below = inner.Bottom - 1 - last;
    EXPECT_LE(std::abs(above - below), 4) << above << " above, " << below << " below";
  }
}

// Most widths shrink by 1024 / 1280 = 0.8 and most heights by 768 / 1024 = 0.75, so a group of 520
// by 180 becomes 416 by 135. The list does not follow this exactly: 824 would give 618 but 604 is
// expected. So the numbers of each monitor are written out and not computed. In both, the notes
// end with the list: 510 + 334 = 20 + 824.
INSTANTIATE_TEST_SUITE_P(
    Screens, PatientsLayout,
    ::testing::Values(LayoutCase{{0, 0, 1280, 1024},
                                 {20, 20, 600, 824},
                                 {630, 20, 520, 180},
                                 {630, 510, 520, 334},
                                 {1158, 150, -1, -1},
                                 {71, 77, 1070, 510},
                                 {10, 10, 520, 180},
                                 {10, 190, 520, 140},
                                 {10, 330, 520, 170},
                                 {540, 10}},
                      LayoutCase{{0, 0, 1024, 768},
                                 {16, 15, 480, 604},
                                 {504, 15, 416, 135},
                                 {504, 382, 416, 237},
                                 {926, 112, -1, -1},
                                 {56, 57, 856, 383},
                                 {8, 8, 416, 135},
                                 {8, 143, 416, 105},
                                 {8, 248, 416, 127},
                                 {432, 8}}),
    [](const ::testing::TestParamInfo<LayoutCase>& caseInfo) {
      // GoogleTest needs names that are unique and made of letters, digits or underscores, so the
      // width alone must tell the cases apart.
      return "Screen" + std::to_string(caseInfo.param.monitor.Width());
    });

TEST_F(Patients, TheDialogsTabOrderSkipsTheAgeAndStopsAtBothRadios) {
  Start();
  std::vector<CGraphicComponent*> order;
  InDialog(nullptr, [&] {
    CGraphicForm* form = dialog->GraphicForm();
    form->SetFocusedComponent(Field(TEditPacjent::kImie));
    // There are 16 stops: three fields, two radios, nine more fields and two buttons. The
    // seventeenth step shows that the order returns to the start.
    for (int i = 0; i < 17; ++i) {  // and round to the first
      order.push_back(form->Focused());
      form->FocusNext();
    }
  });
  std::vector<CGraphicComponent*> expected;
  for (int f : {TEditPacjent::kImie, TEditPacjent::kNazwisko, TEditPacjent::kDataUrodzenia}) expected.push_back(Field(f));
  expected.push_back(dialog->RadioK());
  expected.push_back(dialog->RadioM());
  // Relies on the field constants running in tab order from kUlica to kOpis; a constant inserted
  // between them becomes an expected stop as well.
  for (int f = TEditPacjent::kUlica; f <= TEditPacjent::kOpis; ++f) expected.push_back(Field(f));
  expected.push_back(dialog->OkButton());
  expected.push_back(dialog->CancelButton());
  expected.push_back(Field(TEditPacjent::kImie));
  EXPECT_EQ(order, expected);
}

}  // namespace

namespace {

// One line of the dump, split at its tabs.
using DumpLine = std::vector<std::string>;

// A file that cannot be opened gives no lines, which the callers notice through the size or a
// component that is not found.
std::vector<DumpLine> ReadDump(const fs::path& file) {
  std::vector<DumpLine> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    DumpLine fields;
    size_t start = 0;
    // Takes the text before each tab; what follows the last tab is added after the loop. So a line
    // without tabs gives one field, and a line ending in a tab an empty last one.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    lines.push_back(fields);
  }
  return lines;
}

// The first component of that class with that name (or text); null when
// there is none.
const DumpLine* FindComponent(const std::vector<DumpLine>& dump, const std::string& className,
                              const std::string& nameOrText) {
  // The length is tested first, since shorter lines such as "seq" and "end" do not have the fields
  // compared after it. The result points into `dump` and is valid only as long as that vector
  // lives unchanged.
  for (const DumpLine& l : dump)
    if (l.size() == 12 && l[0] == "comp" && l[2] == className && (l[3] == nameOrText || l[4] == nameOrText))
      return &l;
  return nullptr;
}

// The last four fields of a component line, in the order the overload below uses for a live
// component, so the two results can be compared directly.
std::vector<int> ScreenBox(const DumpLine& l) {
  return {std::stoi(l[8]), std::stoi(l[9]), std::stoi(l[10]), std::stoi(l[11])};
}

std::vector<int> ScreenBox(const CGraphicComponent* c) {
  const TRect r = c->GetScreenRect();
  return {r.Left, r.Top, r.Width(), r.Height()};
}

// Adds a folder for the dump file. Cases that want a dump set the variable themselves before
// Start; TearDown clears it, so the next case begins without one.
class Dump : public Patients {
 protected:
  void SetUp() override {
    Patients::SetUp();
    file = dumpDir.Path() / "ui.dump";
  }
  void TearDown() override {
    Patients::TearDown();
    ::unsetenv("RIVO_UI_DUMP");
  }
  void Repaint() {
    window->GraphicForm()->RepaintNow();
    // Painting alone is not enough: the dump is written by the message loop, so the loop has to
    // run before the file is read.
    platform::ProcessMessages();
  }
  rivo::test::TempDir dumpDir;
  fs::path file;
};

TEST_F(Dump, WithoutTheVariableNothingIsWritten) {
  ::unsetenv("RIVO_UI_DUMP");
  // Compared with its own earlier value instead of 0, so dumps counted before this case do not
  // matter.
  const uint64_t before = platform::UiDumpSequence();
  Start();
  Repaint();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(platform::UiDumpSequence(), before);
}

TEST_F(Dump, TheTabsComponentsStandAtTheirLayoutRectangles) {
  ::setenv("RIVO_UI_DUMP", file.c_str(), 1);
  Start();
  Repaint();
  const std::vector<DumpLine> dump = ReadDump(file);
  // Needs the opening line, the closing line and something between them; it also guards the access
  // to both ends below.
  ASSERT_GE(dump.size(), 3u);
  EXPECT_EQ(dump.front()[0], "seq");
  EXPECT_EQ(dump.back()[0], "end");
  const DumpLine* add = FindComponent(dump, "CGraphicButton", "bAdd");
  ASSERT_NE(add, nullptr);
  // The file's rectangle is compared with the live component's, so the check holds whatever the
  // layout numbers are.
  EXPECT_EQ(ScreenBox(*add), ScreenBox(Tab().AddButton()));
  EXPECT_EQ((*add)[5], "1");
  const DumpLine* imie = FindComponent(dump, "CGraphicEdit", "imie");
  ASSERT_NE(imie, nullptr);
  EXPECT_EQ((*imie)[4], "Zenon");
  EXPECT_EQ(ScreenBox(*imie), ScreenBox(Tab().DetailEdit(PatientsTab::kImie)));
  EXPECT_EQ((*imie)[7], "0xE6E6E6");
  ASSERT_NE(FindComponent(dump, "CGraphicLabel", "Data urodzenia: "), nullptr);
  // The town is spelt as in the patient dialog, with its "ść".
  EXPECT_NE(FindComponent(dump, "CGraphicLabel", "Miejscowość: "), nullptr);
  EXPECT_EQ(FindComponent(dump, "CGraphicLabel", "Miejscowosc: "), nullptr);
  // The list's cells, the selected row's checked.
  const DumpLine* cell = FindComponent(dump, "CGraphicListCell", "Łukasik");
  ASSERT_NE(cell, nullptr);
  // The name field of a cell holds the list's name, shared by its cells, which is why the cells
  // are looked up by their text.
  EXPECT_EQ((*cell)[3], "patients");
  EXPECT_EQ((*cell)[6], "1");
  const DumpLine* third = FindComponent(dump, "CGraphicListCell", "Śliwa");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ((*third)[6], "0");
  // Field 9 is the top edge: Śliwa sorts after Łukasik and so has to stand lower on the screen.
  EXPECT_GT(std::stoi((*third)[9]), std::stoi((*cell)[9]));
  // The hidden dialog is not in it; shown, it is, with its fields.
  EXPECT_EQ(FindComponent(dump, "CGraphicButton", "bSave"), nullptr);
  InDialog(nullptr, [&] {
    // The dump is written by the loop once the repaint is done.
    dialog->GraphicForm()->RepaintNow();
    platform::ProcessMessages();
    // Read again, because `dump` was taken before the dialog was opened and knows nothing of it.
    const std::vector<DumpLine> shown = ReadDump(file);
    const DumpLine* save = FindComponent(shown, "CGraphicButton", "bSave");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(ScreenBox(*save), ScreenBox(dialog->OkButton()));
    const DumpLine* radio = FindComponent(shown, "CGraphicCheckRadio", "K");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ((*radio)[6], "0");
  });
}

// A scenario clicks a tab by its caption: the middle of its entry selects
// that tab, and the selected tab is the checked one.
TEST_F(Dump, EachMainTabIsListedByItsCaptionWhereAClickSelectsIt) {
  ::setenv("RIVO_UI_DUMP", file.c_str(), 1);
  Start();
  Repaint();
  CGraphicTabControl* strip = window->Frame()->Tabs();
  const TRect stripBox = strip->GetScreenRect();
  const std::vector<DumpLine> dump = ReadDump(file);
  const struct {
    const char* caption;
    int index;
  } tabs[] = {{"Pacjent", shell::kTabPacjent},
              {"Wyniki", shell::kTabWyniki},
              {"Zasoby", shell::kTabZasoby},
              {"Dodatki", shell::kTabDodatki}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.caption);
    const DumpLine* tab = FindComponent(dump, "CGraphicTabControl::CTab", t.caption);
    ASSERT_NE(tab, nullptr);
    // The first tab is the one selected at the start, so it alone is listed as checked.
    EXPECT_EQ((*tab)[6], t.index == shell::kTabPacjent ? "1" : "0");
    const std::vector<int> box = ScreenBox(*tab);
    // The dump gives screen coordinates but HitTest wants them relative to the strip, so the
    // strip's own corner is taken off the middle of the tab.
    EXPECT_EQ(strip->HitTest(box[0] + box[2] / 2 - stripBox.Left, box[1] + box[3] / 2 - stripBox.Top), t.index);
  }
}

TEST_F(Dump, APollingReaderNeverSeesHalfAFile) {
  ::setenv("RIVO_UI_DUMP", file.c_str(), 1);
  Start();
  Repaint();
  // Shared by the two threads, hence atomic. The reader touches the file and these three values
  // but no part of the window, which stays with the main thread.
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A missing or empty file proves nothing either way, so it is neither counted as a read nor
      // as torn.
      if (text.empty()) continue;
      ++reads;
      // A whole dump begins with "seq" and a tab and ends with the "end" line. The length is
      // tested before substr, because subtracting 4 from a smaller unsigned size would wrap round.
      if (text.rfind("seq\t", 0) != 0 || text.size() < 4 || text.substr(text.size() - 4) != "end\n") ++torn;
    }
  });
  for (int i = 0; i < 60; ++i) {
    // Switches between patients 3 and 1, so each round has something new to paint while the reader
    // keeps polling.
    SelectPatient(i % 2 ? 1 : 3);
    Repaint();
  }
  done = true;
  // Joined before the counters are judged, so no read is still under way and the thread does not
  // outlive its variables.
  reader.join();
  // Without a single successful read, the check for torn files would pass without having tested
  // anything.
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace

namespace {

TEST_F(Patients, KeysTypedAtTheDialogWindowReachTheFocusedEdit) {
  Start();
  InDialog(nullptr, [&] {
    dialog->GraphicForm()->SetFocusedComponent(Field(TEditPacjent::kImie));
    const platform::WindowId id = dialog->Handle();
    // Both are needed: the form knows which edit has the focus, and the window system which window
    // the keys go to.
    platform::headless::Focus(id);
    for (wchar_t c : std::wstring(L"Żaneta")) {
      // Only the letters a to z get a key code here, so "n" becomes 'A' + 13, which is 'N'. For
      // "Ż" the code is 0 and just the character is sent.
      const int vk = c >= L'a' && c <= L'z' ? 'A' + (c - L'a') : 0;
      if (vk) platform::headless::KeyDown(id, vk);
      // The character is sent between key down and key up, as a keyboard does. The edit must take
      // it from this message alone; if the key press inserted it too, letters would appear twice.
      platform::headless::Type(id, std::wstring(1, c));
      if (vk) platform::headless::KeyUp(id, vk);
      // Each letter is handled before the next one is sent.
      platform::ProcessMessages();
    }
    EXPECT_EQ(Field(TEditPacjent::kImie)->GetText(), L"Żaneta");
  });
}

}  // namespace
