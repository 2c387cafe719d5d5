// The word editor headless on a copy of an installation with a small library
// of its own and encoded media files: the panel's layout and Tab order, the
// ways in, the media slots' checks, the fields' rules, the save in both
// stores and its failures, and the deleting of a word.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/ManagerMessages.h"
#include "app/manager/WordSlots.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/FontStyles.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/graphics/Jpeg.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"
#include "tests/support/WaveFile.h"

namespace {

// Root reads any file: for as long as it lives, the calling thread gives up
// the capabilities that bypass file permissions, as an ordinary user has
// none. Nothing changes for a user who never had them.
class WithoutReadOverride {
 public:
  // The thread's capabilities are read first, so the destructor has a full set to put back. When
  // that read fails nothing is changed, changed_ stays false, and the destructor does nothing.
  WithoutReadOverride() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // Both capabilities have numbers below 32, so their bits lie in the first of the two
    // structures. Just the effective set loses them. The permitted set keeps them, and that is
    // what lets the destructor raise them again without privileges of another kind.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutReadOverride() {
    if (changed_) ::syscall(SYS_capset, &header_, saved_);
  }
  // A copy would have a destructor of its own and would put the saved set back a second time,
  // perhaps while the other object still has to hold the reduced one.
  WithoutReadOverride(const WithoutReadOverride&) = delete;
  WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

 private:
  // The zero is the pid field and stands for the calling thread, so other threads keep their
  // rights. This version of the call passes the sets as two 32-bit halves, hence the arrays of two
  // structures.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};


namespace fs = std::filesystem;
using manager::TZarzadzanie;

// Groups: 1 Zwierzęta > 2 Ssaki, 3 Inne. Words: 1 kot (picture 10 shared
// with pies, finger alphabet 11, caption 12, voice 13), 2 pies (two photos
// 20 and 21, picture 10), 3 ko-ra (unavailable, no media), 4 lis (its
// picture file is missing), 5 mysz and 6 szczur (items 50 and 51 name one
// file).
constexpr char kLibrary[] = R"(
insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) values
  (1, NULL, 'Zwierzęta', 0, 1), (2, 1, 'Ssaki', 0, 1), (3, NULL, 'Inne', 0, 1);
insert into Slowa (idSlowa, nazwa, napis, predefiniowane, dostepny, liczbaSylab, przesylabowane) values
  (1, 'kot', 'kot', 0, 1, 1, 'kot'), (2, 'pies', 'pies', 0, 1, 1, 'pies'), (3, 'ko-ra', 'ko-ra', 0, 0, NULL, NULL),
  (4, 'lis', 'lis', 0, 1, 1, 'lis'), (5, 'mysz', 'mysz', 0, 1, 1, 'mysz'), (6, 'szczur', 'szczur', 0, 1, 1, 'szczur');
insert into PrzynaleznosciDoGrupy (idSlowa, idGrupy) values (1, 2), (2, 2), (3, 3), (4, 3), (5, 3), (6, 3);
insert into Multimedia (idMultimedia, idTypu, uri, predefiniowana, dostepny, virtual) values
  (10, 1, 'kot.+jpg', 0, 1, 0), (11, 9, NULL, 0, 1, 1), (12, 13, NULL, 0, 1, 1), (13, 4, 'kot.+wav', 0, 1, 0),
  (20, 2, 'a.+jpg', 0, 1, 0), (21, 2, 'b.+jpg', 0, 1, 0), (40, 1, 'brak.+jpg', 0, 1, 0),
  (50, 1, 'mysz.+jpg', 0, 1, 0), (51, 1, 'mysz.+jpg', 0, 1, 0);
insert into MultimediaSlowa (idSlowa, idMultimedia, piorytet) values
  (1, 10, 1), (1, 11, 1), (1, 12, 1), (1, 13, 1), (2, 20, 1), (2, 21, 1), (2, 10, 1), (4, 40, 1), (5, 50, 1),
  (6, 51, 1);
insert into Szablony (idSzablonu, nazwa, typ) values (40, 'zwierzęta', 1), (41, 'koty', 1);
insert into Pacjenci (idPacjenta, imie) values (1, 'Ala');
insert into ZadaniePacjenta (idZadaniaPacjenta, idPacjenta, idSzablonu) values (1, 1, 40), (2, 1, 41);
)";

// The whole file as bytes; binary mode keeps line ends as they are. A file that cannot be opened
// gives an empty string, because the iterator is at its end at once.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for output empties a file that is already there, so a second call with the same name
// replaces the content instead of adding to it.
void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// A plain JPEG of the colour, padded with zero bytes after its end to the
// size when one is given.
void MakeJpeg(const fs::path& file, TColor colour, size_t size = 0) {
  TBitmap bitmap(64, 48, pf24bit);
  bitmap.Canvas()->Brush.Color = colour;
  bitmap.Canvas()->FillRect(TRect{0, 0, 64, 48});
  TJPEGImage jpeg;
  jpeg.Assign(bitmap);
  jpeg.SaveToFile(file);
  // Without a size the encoder's own length stays. With one, the string is resized to exactly that
  // many bytes, so a caller can place a file on a limit or one byte past it. The size has to
  // exceed the encoded picture, or resize would cut it.
  if (size == 0) return;
  std::string bytes = ReadAll(file);
  bytes.resize(size, '\0');
  WriteAll(file, bytes);
}

// Each test works on its own copy of an installation under a temporary folder. SetUp prepares the
// files and rows, and Start builds the screen, the database and the manager window on them. The
// tests then call the window's handlers directly, answer its message boxes through Boxes, and
// compare the window's fields with the main database, the template mirror and the files on disk.
class WordEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", Home()), "");
    // The rows go straight into the data file before any window or InstallationDatabase is open,
    // so the manager meets them as data that was already stored when it started.
    rivo::test::ExecOnDataFile(Home() / "rivo.od", kLibrary);
    ::setenv("RIVO_HOME", Home().c_str(), 1);
    // The folder has to be noted before the change on the next line, because TearDown goes back to
    // it.
    startFolder = fs::current_path();
    fs::current_path(Home());
    // Every media folder is made, also those that stay empty here, since a save into a folder that
    // does not exist is refused, as FailedSavesLeaveNothing shows. Folders that came with the
    // installation are left as they are.
    for (const char* folder : {"obr", "zd", "lek", "mig", "fon", "sce", "oto", "ono"})
      fs::create_directories(Home() / "data" / folder);
    MakeJpeg(Home() / "data/obr/kot.jpg", 0x0000FF);
    MakeJpeg(Home() / "data/zd/a.jpg", 0x00FF00);
    MakeJpeg(Home() / "data/zd/b.jpg", 0xFF0000);
    MakeJpeg(Home() / "data/obr/mysz.jpg", 0x808080);
    WriteAll(Home() / "data/lek/kot.wav", rivo::test::MakeWave8(8000, 800));
    // StoreEncoded leaves the encoded file beside the plain one under the name the rows use:
    // kot.jpg becomes kot.+jpg. The plain file is then deleted, so a picture that shows can have
    // come from the encoded one alone. No brak.+jpg is made, which gives the word lis its lost
    // picture.
    for (const char* plain : {"data/obr/kot.jpg", "data/zd/a.jpg", "data/zd/b.jpg", "data/obr/mysz.jpg",
                              "data/lek/kot.wav"}) {
      rivo::test::StoreEncoded(Home() / plain);
      fs::remove(Home() / plain);
    }
    fs::create_directories(Source());
    // These two are what a user would pick from disk; they stay plain and lie outside the
    // installation. The sound is made longer than kot.wav, and SavingAStoredWord needs that:
    // replacing the voice must take more space than it frees.
    MakeJpeg(Source() / "maly.jpg", 0x00FFFF);
    WriteAll(Source() / "glos.wav", rivo::test::MakeWave8(8000, 1600));
    FillDbFormatSettings();
  }
  // The window goes before the database because it was given a bare pointer to it in Start. Both
  // go before the temporary folder, which is a member and is removed after TearDown.
  void TearDown() override {
    window.reset();
    database.reset();
    platform::headless::SetMonitors({});
    // The folder the test began in: its own goes with it, and the next
    // suite of the program must find a folder it can work in.
    fs::current_path(startFolder);
    ::unsetenv("RIVO_HOME");
  }
  fs::path startFolder;
  // The installation is a subfolder, so Source can lie beside it under the same temporary folder
  // and a loaded file is clearly foreign to the installation.
  fs::path Home() const { return dir.Path() / "Rivo"; }
  fs::path Source() const { return dir.Path() / "zrodla"; }
  UnicodeString SourceFile(const char* name) const { return platform::PathToWide(Source() / name); }

  // The window system is started once for all the tests of the suite; each Start then sets the
  // monitor it needs.
  static void SetUpTestSuite() { platform::StartWindowSystem(platform::WindowBackend::Headless); }

  // Builds the manager at the given screen size. It may be called again in one test, but the
  // window must be reset first: it holds a pointer to the screen that is replaced here.
  void Start(int w = 1280, int h = 1024) {
    // The monitor is set before the screen object is made, and the font styles are registered for
    // that screen before the window that uses them exists.
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    screen = std::make_unique<CScreen>();
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    // A second Start in the same test keeps the open database, so what the first window stored is
    // still there for the next one.
    if (!database) database = std::make_unique<rivo::test::InstallationDatabase>(Home());
    manager::ManagerStartup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    window = std::make_unique<TZarzadzanie>(std::move(startup));
    window->Show();
    platform::ProcessMessages();
    // The lambda reads the member at the time of the call, so a test can change the free space
    // after Start, between two saves. It is set after the window is built, replacing whatever the
    // window used by itself.
    window->freeSpace = [this] { return free; };
  }
  // The next box is answered with the result; its caption and text are
  // recorded.
  void Answer(int result) {
    // The answer is posted, not given at once, because a box keeps its caller waiting and handles
    // messages meanwhile. The posted call runs inside that wait, reads the box and closes it. If
    // it runs when no box is up, it leaves a placeholder.
    platform::PostCall(0, {}, [this, result] {
      ShowMessagesExtended& box = SharedMessages();
      if (!box.Showing()) return answered.push_back(L"(no box)");
      answered.push_back(box.CaptionLabel()->Text + L": " + box.MessageLabel()->Text);
      box.CloseMessage(result);
    });
  }
  // Runs the action with the answers given to its boxes, in order, and
  // returns what they showed.
  template <class Action>
  std::vector<UnicodeString> Boxes(std::initializer_list<int> answers, Action action) {
    // The answers must be queued before the action, as the action does not return while a box is
    // open. Give at least as many answers as there can be boxes: a further box would find no
    // posted call to close it.
    answered.clear();
    for (int a : answers) Answer(a);
    action();
    // Answers that met no box are run now, so they cannot close a box of a later step. They leave
    // the placeholder, which is filtered out below; two answers and one box give one entry.
    platform::ProcessMessages();
    std::vector<UnicodeString> shown;
    for (const UnicodeString& a : answered)
      if (a != L"(no box)") shown.push_back(a);
    return shown;
  }
  // Finds the first row whose first cell has the name, so names must be unique, as they are in
  // kLibrary. The result is null when no row has it or the row is no tree node.
  CGraphicTreeNode* Node(CGraphicTreeView* tree, const UnicodeString& name) const {
    for (const auto& row : tree->rows)
      if (row->CellCount() > 0 && row->Cell(0)->GetText() == name) return dynamic_cast<CGraphicTreeNode*>(row.get());
    return nullptr;
  }
  // Looks in the editor's tree of check boxes, not in the browsing tree that SelectWord uses. The
  // state is 0 for unchecked, 1 for checked and 2 for a group of which just a part is checked.
  CGraphicListCellCheck* Check(const UnicodeString& group) const {
    CGraphicTreeNode* node = Node(window->groupChoiceTree, group);
    return node ? dynamic_cast<CGraphicListCellCheck*>(node->Cell(0)) : nullptr;
  }
  // Selects the way a user does: first the group, then the word in the list of that group. The
  // messages are handled in between, so the rows searched are those of the new group. A failed
  // assertion leaves this helper but not the test that called it.
  void SelectWord(const UnicodeString& group, const UnicodeString& word) {
    CGraphicTreeNode* node = Node(window->groupTree, group);
    ASSERT_NE(node, nullptr);
    window->groupTree->SelectRow(node, -1, {});
    platform::ProcessMessages();
    for (const auto& row : window->wordList->rows)
      if (row->Cell(0)->GetText() == word) {
        window->wordList->SelectRow(row.get(), -1, {});
        platform::ProcessMessages();
        return;
      }
    FAIL() << platform::WideToUtf8(word);
  }
  // Posts no answer, so it suits words that open without a box. A word whose picture cannot be
  // read has to be opened through Boxes, as is done for lis.
  void Open(const UnicodeString& group, const UnicodeString& word) {
    SelectWord(group, word);
    window->EditWord();
    platform::ProcessMessages();
  }
  // The slot's load with the chooser answering this path (or cancelling).
  std::vector<UnicodeString> Load(int slot, const UnicodeString& path, bool chosen = true) {
    // Replaces the file chooser by a function, so no dialog opens. It stays in place on the window
    // after the call. One OK is posted in any case and dropped if nothing was shown, so an empty
    // result means the load was silent: the file was taken or the choice was cancelled.
    window->chooseMediaFile = [path, chosen](const UnicodeString&, const UnicodeString&, UnicodeString& result) {
      result = path;
      return chosen;
    };
    return Boxes({kMsgResultOk}, [&] { window->slotControls[static_cast<size_t>(slot)].load->OnClick(
                                           window->slotControls[static_cast<size_t>(slot)].load); });
  }
  // Presses the slot's remove button through its handler. An empty list of answers states that no
  // question is expected; a list with one answer is for an item that a template uses.
  std::vector<UnicodeString> Remove(int slot, std::initializer_list<int> answers) {
    return Boxes(answers, [&] {
      window->slotControls[static_cast<size_t>(slot)].remove->OnClick(
          window->slotControls[static_cast<size_t>(slot)].remove);
    });
  }
  // The one OK posted by default closes an error box. A save that went through shows nothing, so
  // an empty result is the sign of success.
  std::vector<UnicodeString> Save(std::initializer_list<int> answers = {kMsgResultOk}) {
    return Boxes(answers, [&] { window->SaveWord(); });
  }
  int64_t Count(const std::string& sql) { return rivo::test::QueryInt(**database, platform::Utf8ToWide(sql)); }
  // The first column of the first row. The word (none) is given when the query finds no row, so a
  // comparison fails with a readable text instead of an index out of range.
  std::string Text(const std::string& sql) {
    auto rows = rivo::test::Query(**database, platform::Utf8ToWide(sql));
    return rows.empty() || rows[0].empty() ? "(none)" : rows[0][0];
  }
  // Changes the template mirror, a store apart from the main data file, through a connection of
  // its own that is closed on return. The statements themselves must succeed; even those that
  // break the table do.
  void OnMirror(const std::vector<UnicodeString>& statements) {
    auto mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    TSQLiteResults results;
    mirror->ExecuteQueries(statements, code, results);
    ASSERT_EQ(code, 0);
  }
  // A failed query gives -1, so a broken mirror cannot be taken for a template without rows, which
  // gives 0.
  int64_t MirrorRows(int32_t idSzablonu) {
    auto mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    auto result = mirror->ExecuteQuery(
        L"select count(*) from SlowaWSzablonie where idSzablonu = " + std::to_wstring(idSzablonu), code);
    return result && !result->rows.empty() ? result->rows[0][0].AsInteger() : -1;
  }
  // The slot's buttons as enabled flags: load, remove, play, stop (absent
  // ones false).
  std::vector<bool> Buttons(int slot) const {
    const auto& c = window->slotControls[static_cast<size_t>(slot)];
    auto on = [](const CGraphicButton* b) { return b && b->Enabled(); };
    return {on(c.load), on(c.remove), on(c.play), on(c.stop)};
  }
  // For slots 0 and 1 alone, the two with a preview image. Slots 2, 3 and 7 have a video player
  // instead, and 4, 5 and 6 are sounds.
  bool PreviewShown(int slot) const {
    const CGraphicImage* preview = window->slotControls[static_cast<size_t>(slot)].preview;
    return preview->Bitmap() != nullptr;
  }

  // Declared first so that it is destroyed last: members go in reverse order, so the window, the
  // database and the screen are gone before the folder with their files is removed.
  rivo::test::TempDir dir;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<TZarzadzanie> window;
  std::vector<UnicodeString> answered;
  // 2^40 bytes, far more than any file made here, so space matters only where a test lowers the
  // value.
  std::optional<uint64_t> free = uint64_t{1} << 40;
};

// The order is that of Buttons: load, remove, play, stop. In an empty slot just load is enabled.
const std::vector<bool> kEmpty = {true, false, false, false};
// A filled slot has load disabled: its content has to be removed before another file can be
// chosen. The same holds for sounds and videos, which differ in the play and stop buttons.
const std::vector<bool> kPictureShown = {false, true, false, false};
const std::vector<bool> kSoundShown = {false, true, true, false};
const std::vector<bool> kVideoShown = {false, true, true, true};

// The first pixel past the component, in the coordinates of its parent: a left of 10 and a width
// of 312 give 322. A neighbour's left less this value is therefore the gap between them. It
// compares meaningfully only with components on the same parent, or with the parent's own size.
int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

TEST_F(WordEditorTest, LayoutAndTabOrderAtBothResolutions) {
  // mx and my are the margins, P and Q the width and height of a preview. The second case is the
  // first scaled by 0.8 across and 0.75 down and cut to whole pixels: 312 gives 249.6 and so 249,
  // 234 gives 175.5 and so 175, and the margin 10 gives 8 across and 7 down.
  struct Case {
    int w, h, mx, my, P, Q;
  } cases[] = {{1280, 1024, 10, 10, 312, 234}, {1024, 768, 8, 7, 249, 175}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    window.reset();
    Start(c.w, c.h);
    TZarzadzanie& z = *window;
    EXPECT_EQ(z.marginX, c.mx);
    EXPECT_EQ(z.marginY, c.my);
    // The editor lies exactly where the browsing panel does, so just one of the two may be
    // visible. A freshly started manager shows the browsing panel.
    EXPECT_FALSE(z.wordEditorPanel->Visible());
    EXPECT_EQ(z.wordEditorPanel->Left(), z.browsePanel->Left());
    EXPECT_EQ(z.wordEditorPanel->Width(), z.browsePanel->Width());
    for (int slot : {0, 1}) {
      EXPECT_EQ(z.slotControls[static_cast<size_t>(slot)].preview->Width(), c.P);
      EXPECT_EQ(z.slotControls[static_cast<size_t>(slot)].preview->Height(), c.Q);
    }
    for (int slot : {2, 3, 7}) EXPECT_EQ(z.slotControls[static_cast<size_t>(slot)].player->Width(), c.P);
    // Whole-number division: the sound frames are 156 wide at the larger size and 124 at the
    // smaller, where P is odd.
    EXPECT_EQ(z.slotControls[4].frame->Width(), c.P / 2);
    auto frame = [&](int slot) { return z.slotControls[static_cast<size_t>(slot)].frame; };
    CGraphicImage* column = z.wordTextColumn;
    EXPECT_EQ(column->Left(), c.mx);
    EXPECT_EQ(column->Top(), c.my);
    EXPECT_EQ(column->Width(), Right(z.groupChoiceTree) + c.mx);
    // The frames are checked as a chain, each against its neighbour, starting from the text
    // column. Frame 0 is set off sideways by my, not mx. The difference shows at 1024x768, where
    // the margins are 8 and 7; at the larger size both are 10.
    EXPECT_EQ(frame(1)->Left(), Right(column) + 2 * c.mx);
    EXPECT_EQ(frame(0)->Left(), Right(frame(1)) + c.my);
    EXPECT_EQ(frame(3)->Top(), Bottom(frame(1)) + c.my);
    EXPECT_EQ(frame(2)->Left(), Right(frame(3)) + c.mx);
    EXPECT_EQ(frame(7)->Top(), Bottom(frame(3)) + c.my);
    EXPECT_EQ(frame(4)->Left(), Right(frame(7)) + c.mx);
    EXPECT_EQ(frame(6)->Left(), Right(frame(4)) + c.mx);
    EXPECT_EQ(frame(5)->Top(), Bottom(frame(4)) + c.my);
    EXPECT_EQ(frame(5)->Left(), frame(4)->Left());
    // The button row under the text column, centred on it.
    EXPECT_EQ(z.wordSaveButton->Top(), Bottom(column) + c.my);
    // What is left of the column's width after both buttons and the gap of three margins is
    // halved, so the pair stands in the middle as one block.
    EXPECT_EQ(z.wordSaveButton->Left(),
              (column->Width() - z.wordSaveButton->Width() - z.wordCancelButton->Width() - 3 * c.mx) / 2);
    EXPECT_EQ(z.wordCancelButton->Left(), Right(z.wordSaveButton) + 3 * c.mx);
    // Everything stays on the panel, every button inside its frame.
    for (int slot = 0; slot < 8; ++slot) {
      for (const CGraphicComponent* b : {z.slotControls[static_cast<size_t>(slot)].load,
                                         z.slotControls[static_cast<size_t>(slot)].remove,
                                         z.slotControls[static_cast<size_t>(slot)].play,
                                         z.slotControls[static_cast<size_t>(slot)].stop})
        if (b) {
          // A button's position is relative to its frame, so it is compared with the frame's
          // height. The frames' own edges are compared with the panel in the same way.
          EXPECT_LE(Bottom(b), frame(slot)->Height()) << slot;
        }
      EXPECT_LE(Right(frame(slot)), z.wordEditorPanel->Width()) << slot;
      EXPECT_LE(Bottom(frame(slot)), z.wordEditorPanel->Height()) << slot;
    }
    // Tab order: the text column, the frames Zdjęcie, Obrazek, Scenka,
    // Fonogest, J. migowy, Lektor, Onomatopeja, Otoczenie, then save and
    // cancel; inside a frame caption, view, load, remove, play, stop (a
    // sound frame's play first).
    const std::vector<CGraphicComponent*> expected = {column, frame(1), frame(0), frame(7), frame(3), frame(2),
                                                frame(4), frame(6), frame(5), z.wordSaveButton, z.wordCancelButton};
    // The order of the children is the Tab order. Comparing the whole list also proves that the
    // panel has no further child in between.
    std::vector<CGraphicComponent*> children;
    for (int i = 0; i < z.wordEditorPanel->ChildCount(); ++i) children.push_back(z.wordEditorPanel->Child(i));
    EXPECT_EQ(children, expected);
    const auto& video = z.slotControls[3];
    EXPECT_EQ((std::vector<CGraphicComponent*>{video.frame->Child(0), video.frame->Child(1), video.frame->Child(2),
                                               video.frame->Child(3), video.frame->Child(4), video.frame->Child(5)}),
              (std::vector<CGraphicComponent*>{video.caption, video.player, video.load, video.remove, video.play,
                                               video.stop}));
    const auto& sound = z.slotControls[4];
    // The comparison starts at child 1. A sound frame has no view, so play comes right after the
    // child at index 0, before load and remove.
    EXPECT_EQ((std::vector<CGraphicComponent*>{sound.frame->Child(1), sound.frame->Child(2), sound.frame->Child(3)}),
              (std::vector<CGraphicComponent*>{sound.play, sound.load, sound.remove}));
    std::vector<CGraphicComponent*> textOrder;
    for (int i = 0; i < column->ChildCount(); ++i) textOrder.push_back(column->Child(i));
    // An assertion and not an expectation, since the indices below run up to 11. Indices that are
    // not compared, such as 2 and 4, stand between the fields in the same order.
    ASSERT_EQ(textOrder.size(), 12u);
    EXPECT_EQ(textOrder[0], z.wordEditTitle);
    EXPECT_EQ(textOrder[1], z.wordAddTitle);
    EXPECT_EQ(textOrder[3], z.napisEdit);
    EXPECT_EQ(textOrder[5], z.sylabyEdit);
    EXPECT_EQ(textOrder[8], z.opisEdit);
    EXPECT_EQ(textOrder[10], z.dostepneCheck);
    EXPECT_EQ(textOrder[11], z.groupChoiceTree);

    // A word with a picture and a sound is opened and its text changed, so the picture saved for
    // each size shows a filled editor. The repaint brings the change into the back buffer before
    // it is written.
    Open(L"Ssaki", L"kot");
    window->napisEdit->SetText(L"kotek");
    window->graphicForm->RepaintNow();
    rivo::test::SavePng(*window->graphicForm->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("word-editor-" + std::to_string(c.w) + ".png"));
  }
}

// A slot's chooser stands among the manager's boxes, as the import's does:
// its title and the line saying what the slot takes, the box's paper and
// buttons, and the editor darkened and locked behind it while it is up.
TEST_F(WordEditorTest, ASlotsChooserStandsAmongTheBoxesOverTheDarkenedEditor) {
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    window.reset();
    Start(w, h);
    window->AddWordClicked();
    platform::ProcessMessages();
    window->graphicForm->RepaintNow();
    // The window's real chooser is used here. Load is avoided because it would replace the dialog
    // by a function.
    TOpenDialog* chooser = window->OpenDialogMultimedia.get();
    ASSERT_NE(chooser, nullptr);
    // Adds red, green and blue to one brightness between 0 and 765, so the darkening can be
    // measured with one number.
    auto sum = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    // A point near the left edge at half height: 64, 512 on the larger screen and 51, 384 on the
    // smaller. It has to lie beside the chooser, which is checked once the chooser is up.
    const int x = w / 20, y = h / 2;
    // Read after the repaint and before the chooser opens, so that it is the undarkened value to
    // compare with.
    const uint32_t before = sum(window->Window().Surface().At(x, y));
    bool looked = false;
    // The click further down does not return while the chooser is open, so the checks are posted
    // ahead of it and run while it waits. The call ends by cancelling the chooser, which lets the
    // click return. Captured locals are still alive then.
    platform::PostCall(0, {}, [&] {
      looked = true;
      platform::ProcessMessages();
      TForm* shown = chooser->Window();
      ASSERT_TRUE(shown->Visible());
      rivo::test::SavePng(*rivo::test::ScreenShot(w, h, {window.get(), shown}),
                          rivo::test::ReviewFolder() / ("media-chooser-" + std::to_string(w) + ".png"));
      EXPECT_EQ(chooser->TitleLabel()->Text, L"Wczytywanie multimedium");
      EXPECT_EQ(chooser->HintLabel()->Text, L"Obrazek: wybierz obraz JPEG (*.jpg).");
      EXPECT_EQ(chooser->BoxLook, &SharedMessages());
      EXPECT_EQ(chooser->OpenButton()->NormalBitmap(), SharedMessages().OkButton()->NormalBitmap());
      // Beside the chooser the editor shows its picture darkened.
      EXPECT_TRUE(window->graphicForm->Locked());
      EXPECT_LT(x, shown->Left());
      EXPECT_LT(sum(window->Window().Surface().At(x, y)) + 30, before)
          << "the editor is not darkened behind the chooser";
      chooser->Cancel();
    });
    window->slotControls[0].load->OnClick(window->slotControls[0].load);
    // Without this flag a chooser that did not open would leave the posted checks unnoticed. The
    // lock must be gone again after the cancel.
    EXPECT_TRUE(looked);
    EXPECT_FALSE(window->graphicForm->Locked());
  }
}

// A mirror whose queries fail (its table replaced by a view of a table
// that is gone).
const std::vector<UnicodeString> kBrokenMirror = {
    L"drop table SlowaWSzablonie", L"create table Zostaje (x INTEGER)",
    L"create index SlowaWSzablonie_idSzablonu on Zostaje (x)", L"create index SlowaWSzablonie_idSlowa on Zostaje (x)",
    L"create table Znika (x INTEGER)",
    L"create view SlowaWSzablonie as select x as idSlowa, x as idSzablonu, x as idMultimedia from Znika",
    L"drop table Znika"};

TEST_F(WordEditorTest, OpeningShowsTheStoredWordAsItIs) {
  Start();
  // No selection.
  EXPECT_EQ(Boxes({kMsgResultOk}, [&] { window->EditWord(); }),
            (std::vector<UnicodeString>{L"Brak słowa do edycji: Wybierz słowo, które chcesz edytować a następnie "
                                        L"kliknij na przycisk \"Edytuj\"."}));
  // A refused edit leaves the browsing panel in place.
  EXPECT_FALSE(window->wordEditorPanel->Visible());

  // An unavailable word with a hyphen and no media: shown unfiltered, no
  // question, every slot empty.
  answered.clear();
  // Typing a hyphen into this field is refused, as FieldFiltersAndTheQuestions shows. A stored
  // text must therefore reach the field without passing the filter, or the word would open as
  // something else and a save would change it.
  Open(L"Inne", L"ko-ra");
  EXPECT_TRUE(answered.empty());
  EXPECT_TRUE(window->wordEditorPanel->Visible());
  EXPECT_FALSE(window->browsePanel->Visible());
  // The manager cannot be closed while a word is being edited; cancelling enables the button
  // again.
  EXPECT_FALSE(window->closeButton->Enabled());
  EXPECT_TRUE(window->wordEditTitle->Visible());
  EXPECT_FALSE(window->wordAddTitle->Visible());
  EXPECT_EQ(window->napisEdit->GetText(), L"ko-ra");
  EXPECT_EQ(window->dostepneCheck->Checked(), 0);
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(Buttons(slot), kEmpty) << slot;
    EXPECT_EQ(window->slotItems[static_cast<size_t>(slot)], nullptr);
  }
  EXPECT_FALSE(PreviewShown(0));
  EXPECT_EQ(Check(L"Inne")->state, 1);
  window->CancelWordEdit();
  EXPECT_TRUE(window->browsePanel->Visible());
  EXPECT_TRUE(window->closeButton->Enabled());

  // Two photos: the later one shows; a picture and a sound of kot.
  Open(L"Ssaki", L"pies");
  // Photos 20 and 21 are linked with the same priority and there is one photo slot. Item 21 fills
  // it, and 20 stays linked to the word without being shown. The path is the folder of the slot's
  // kind with the row's uri appended.
  EXPECT_EQ(window->slotItems[1]->idMultimedia.AsInteger(), 21);
  EXPECT_EQ(window->slotPaths[1], L"data\\zd\\b.+jpg");
  EXPECT_TRUE(PreviewShown(1));
  EXPECT_EQ(Buttons(1), kPictureShown);
  window->CancelWordEdit();
  // Cancelling must empty the slots, or the photo of pies would still be seen with the next word,
  // which has none.
  EXPECT_FALSE(PreviewShown(1));
  Open(L"Ssaki", L"kot");
  EXPECT_TRUE(PreviewShown(0));
  EXPECT_EQ(Buttons(4), kSoundShown);
  EXPECT_EQ(window->slotPaths[4], L"data\\lek\\kot.+wav");
  window->CancelWordEdit();

  // A missing picture file: reported, the editor opens, the preview stays
  // empty and the item removable.
  SelectWord(L"Inne", L"lis");
  // Item 40 names a file that was not made in SetUp. The box needs an answer, so Open cannot be
  // used here.
  const auto shown = Boxes({kMsgResultOk}, [&] { window->EditWord(); });
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(window->wordEditorPanel->Visible());
  EXPECT_FALSE(PreviewShown(0));
  // The buttons follow the stored item and not the picture on view. The user can thus remove an
  // item whose file is lost, and no question comes because no template uses it.
  EXPECT_EQ(Buttons(0), kPictureShown);
  EXPECT_EQ(Remove(0, {}), std::vector<UnicodeString>{});
  EXPECT_TRUE(window->removeStored[0]);

  // Adding after that: empty fields, available, nothing checked, the add
  // title.
  window->CancelWordEdit();
  answered.clear();
  // Comes right after an edit in which an item was marked for removal and then cancelled, so
  // leftovers of that state would show in the new word's fields, groups or slots.
  window->AddWordClicked();
  EXPECT_TRUE(answered.empty());
  EXPECT_EQ(window->napisEdit->GetText(), L"");
  EXPECT_EQ(window->dostepneCheck->Checked(), 1);
  EXPECT_FALSE(window->wordEditTitle->Visible());
  EXPECT_TRUE(window->wordAddTitle->Visible());
  EXPECT_EQ(Check(L"Inne")->state, 0);
  // A null id marks a word that is not stored yet; the save gives it one.
  EXPECT_TRUE(window->currentWord->idSlowa.IsNull());
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(Buttons(slot), kEmpty);
}

TEST_F(WordEditorTest, SizeLimitsComeFromTheSettingsAndDefaultsAreWritten) {
  Start();
  // Start wrote these values because nothing was stored for them. maxi is the limit for pictures,
  // in megabytes, as the messages below show.
  const std::string key = std::string(db::kProductKey) + "\\Options\\manage";
  for (const auto& [name, value] : {std::pair{"maxv", 50}, {"maxs", 10}, {"maxi", 4}}) {
    auto stored = platform::RegQuery(HKEY_LOCAL_MACHINE, key, name);
    ASSERT_TRUE(stored.has_value()) << name;
    EXPECT_EQ(stored->number, static_cast<uint32_t>(value));
  }
  window->AddWordClicked();
  const fs::path exact = Source() / "dokladnie.jpg";
  // 4 MB is 4 x 1024 x 1024 = 4194304 bytes. A file of exactly that size is taken, and one byte
  // more is refused. The padding lies after the end of the JPEG, so the picture still shows.
  MakeJpeg(exact, 0x123456, 4'194'304);
  EXPECT_EQ(Load(0, platform::PathToWide(exact)), std::vector<UnicodeString>{});
  EXPECT_TRUE(window->newFile[0]);
  EXPECT_TRUE(PreviewShown(0));
  const fs::path over = Source() / "za-duzy.jpg";
  MakeJpeg(over, 0x123456, 4'194'305);
  EXPECT_EQ(Load(1, platform::PathToWide(over)),
            (std::vector<UnicodeString>{L"Błąd: Wielkość wczytywanego pliku jest za duża. Maksymalny rozmiar dla "
                                        L"tego typu pliku wynosi 4 MB."}));
  EXPECT_FALSE(window->newFile[1]);
  EXPECT_EQ(Buttons(1), kEmpty);

  // The limits are read when the window is built, so the old one is closed and the value changed
  // before the next Start.
  window.reset();
  platform::RegSetDword(HKEY_LOCAL_MACHINE, key, "maxi", 1);
  Start();
  EXPECT_EQ(window->maxi, 1);
  window->AddWordClicked();
  // Overwrites the earlier file. One byte over 1048576 is refused with the new limit in the text,
  // though the old limit of 4 MB would have let it pass.
  MakeJpeg(over, 0x123456, 1024 * 1024 + 1);
  EXPECT_EQ(Load(1, platform::PathToWide(over)),
            (std::vector<UnicodeString>{L"Błąd: Wielkość wczytywanego pliku jest za duża. Maksymalny rozmiar dla "
                                        L"tego typu pliku wynosi 1 MB."}));
}

// The refusal of a file the slot cannot take, naming it.
UnicodeString Unsupported(const UnicodeString& name, const wchar_t* takes) {
  // The expected text begins with the box's caption and a colon, because that is how Answer
  // records a box.
  return L"Błąd: Format pliku nie jest obsługiwany przez program.\nPlik: \"" + name +
         L"\"\nW tym miejscu można wczytać tylko " + takes + L".";
}
// A file of the slot's kind by its name that cannot be read or played.
UnicodeString Unplayable(const UnicodeString& name, const wchar_t* why) {
  return L"Błąd: Format pliku nie jest obsługiwany przez program.\nPlik: \"" + name + L"\"\n" + why;
}
// These three are the reasons for Unplayable; the three further down name what a slot takes and
// are for Unsupported. For a JPEG the decoder's own message follows on another line, so the tests
// append it.
constexpr wchar_t kNoJpeg[] = L"Plik nie jest obrazem JPEG, który program umie odczytać.";
constexpr wchar_t kVideoCoding[] = L"Kodowanie tego filmu nie jest obsługiwane, więc nie można go odtworzyć.";
constexpr wchar_t kSoundCoding[] = L"Kodowanie tego dźwięku nie jest obsługiwane, więc nie można go odtworzyć.";
constexpr wchar_t kTakesPictures[] = L"obrazy JPEG (*.jpg)";
constexpr wchar_t kTakesVideos[] = L"filmy MPEG (*.mpg)";
constexpr wchar_t kTakesSounds[] = L"dźwięki WAV (*.wav)";

TEST_F(WordEditorTest, LoadChecksAndTheSlotStates) {
  Start();
  window->AddWordClicked();
  // Sounds: the extension lower-cased must be ".wav".
  fs::copy_file(Source() / "glos.wav", Source() / "GLOS.WAV");
  // The content is a good sound in both copies, so the name alone decides: .wave is refused, and
  // .WAV passes because the extension is compared in lower case.
  fs::copy_file(Source() / "glos.wav", Source() / "glos.wave");
  EXPECT_EQ(Load(5, SourceFile("glos.wave")), std::vector<UnicodeString>{Unsupported(L"glos.wave", kTakesSounds)});
  EXPECT_EQ(Buttons(5), kEmpty);
  EXPECT_EQ(Load(5, SourceFile("GLOS.WAV")), std::vector<UnicodeString>{});
  EXPECT_EQ(Buttons(5), kSoundShown);
  // A picture that is no JPEG.
  WriteAll(Source() / "tekst.jpg", "to nie jest obrazek");
  // The name fits the slot, so the file gets as far as the decoder, whose message is appended to
  // the refusal.
  EXPECT_EQ(Load(0, SourceFile("tekst.jpg")),
            std::vector<UnicodeString>{Unplayable(L"tekst.jpg", kNoJpeg) +
                                       L"\nBłąd obrazu JPEG: Plik nie jest obrazem JPEG"});
  EXPECT_FALSE(window->newFile[0]);
  // A JPEG cut short: it would be stored grey below the cut.
  {
    // Neighbouring pixels differ strongly, so the picture compresses badly and a third of the file
    // ends well inside the image data. The sum stays below 28 million and fits an int; the product
    // is unsigned, where wrapping round is defined.
    TBitmap noise(320, 240, pf24bit);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) noise.SetPixel(x, y, static_cast<TColor>((x * 7919 + y * 104729) * 2654435761u & 0xFFFFFF));
    TJPEGImage jpeg;
    jpeg.Assign(noise);
    const std::vector<uint8_t>& bytes = jpeg.Data();
    // The beginning of the file is kept, so it is still recognised as a JPEG and the message
    // speaks of an incomplete picture, not of a wrong format.
    WriteAll(Source() / "uciety.jpg", std::string(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(bytes.size() / 3)));
  }
  EXPECT_EQ(Load(0, SourceFile("uciety.jpg")),
            std::vector<UnicodeString>{Unplayable(L"uciety.jpg", kNoJpeg) +
                                       L"\nBłąd obrazu JPEG: Plik obrazu jest niepełny"});
  EXPECT_FALSE(window->newFile[0]);
  EXPECT_EQ(Buttons(0), kEmpty);
  // A folder and a FIFO get the read error.
  fs::create_directories(Source() / "katalog");
  ::mkfifo((Source() / "kolejka").c_str(), 0600);
  // Neither name has the extension .jpg, yet the read error is expected and not the refusal of the
  // format, so the file is tested for reading first. A FIFO without a writer would also block a
  // plain open for reading, and the load must return all the same.
  for (const char* name : {"katalog", "kolejka"}) {
    const auto shown = Load(0, SourceFile(name));
    ASSERT_EQ(shown.size(), 1u) << name;
    EXPECT_EQ(shown[0].substr(0, 26), L"Błąd: Błąd odczytu pliku \"") << name;
    EXPECT_NE(shown[0].find(L"\". Nr błędu: "), UnicodeString::npos);
  }
  // A file that is there but that this user may not read: the size alone
  // would pass, the save would fail later.
  fs::copy_file(Source() / "maly.jpg", Source() / "zamkniety.jpg");
  fs::permissions(Source() / "zamkniety.jpg", fs::perms::none);
  {
    // Root would read the file in spite of its permissions and the load would succeed. The object
    // lives just to the end of this block, so the later steps have their rights back.
    const WithoutReadOverride asUser;
    const auto shown = Load(0, SourceFile("zamkniety.jpg"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], L"Błąd: " + manager::ReadErrorText(SourceFile("zamkniety.jpg"), EACCES));
  }
  EXPECT_FALSE(window->newFile[0]);
  EXPECT_EQ(Buttons(0), kEmpty);
  // A stored file's system path shows as the file lies here.
  EXPECT_EQ(manager::ReadErrorText(platform::PathToWide(Source()) + L"\\data\\obr\\kot.+jpg", 2),
            L"Błąd odczytu pliku \"" + platform::PathToWide(Source() / "data/obr/kot.+jpg") +
                L"\". Nr błędu: 2 (Nie ma takiego pliku ani folderu).");
  // A cancelled chooser changes nothing.
  EXPECT_EQ(Load(1, SourceFile("maly.jpg"), false), std::vector<UnicodeString>{});
  EXPECT_EQ(Buttons(1), kEmpty);
  EXPECT_EQ(window->slotPaths[1], L"");
  // One video path in one video slot only, free again after its removal.
  ASSERT_TRUE(rivo::test::MakeColourClip(Source() / "film.mpg", 6, false));
  const UnicodeString clip = SourceFile("film.mpg");
  EXPECT_EQ(Load(3, clip), std::vector<UnicodeString>{});
  EXPECT_EQ(Buttons(3), kVideoShown);
  // A picked file switches the player away from the video manager. Cancelling the edit has to
  // switch it back in the slot that held the file, here 7, or the next stored video would be
  // played the wrong way.
  EXPECT_FALSE(window->slotControls[3].player->UsesVideoManager());
  EXPECT_EQ(Load(7, clip), (std::vector<UnicodeString>{
                               L"Błąd: Film, który chcesz dodać został już wykorzystany w tym słowie."}));
  EXPECT_EQ(Remove(3, {}), std::vector<UnicodeString>{});
  EXPECT_EQ(Buttons(3), kEmpty);
  EXPECT_EQ(Load(7, clip), std::vector<UnicodeString>{});
  window->CancelWordEdit();
  EXPECT_TRUE(window->slotControls[7].player->UsesVideoManager());
  EXPECT_EQ(window->slotControls[7].player->State(), 0);

  // The four flag states on a stored word, and a remove that asks only
  // when a template holds the pair.
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 13)"});
  Open(L"Ssaki", L"kot");
  EXPECT_EQ(Remove(0, {}), std::vector<UnicodeString>{});  // no template: no question
  // removeStored and newFile are independent. Removing the stored picture sets the first, loading
  // a replacement sets the second as well, and removing the replacement clears just the second.
  // slotItems keeps item 10 throughout, so the editor still knows which stored item is to go.
  EXPECT_TRUE(window->removeStored[0]);
  EXPECT_FALSE(window->newFile[0]);
  EXPECT_EQ(Load(0, SourceFile("maly.jpg")), std::vector<UnicodeString>{});
  EXPECT_TRUE(window->removeStored[0] && window->newFile[0]);
  EXPECT_EQ(Remove(0, {}), std::vector<UnicodeString>{});
  EXPECT_TRUE(window->removeStored[0]);
  EXPECT_FALSE(window->newFile[0]);
  EXPECT_EQ(window->slotItems[0]->idMultimedia.AsInteger(), 10);
  // Answering No must leave the flag, the buttons and the path as they were.
  const auto asked = Remove(4, {kMsgResultNo});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 20), L"Usunąć multimedium?:");
  EXPECT_FALSE(window->removeStored[4]);
  EXPECT_EQ(Buttons(4), kSoundShown);
  EXPECT_EQ(window->slotPaths[4], L"data\\lek\\kot.+wav");
  // A failing query refuses the remove.
  OnMirror(kBrokenMirror);
  EXPECT_EQ(Remove(4, {kMsgResultOk}),
            (std::vector<UnicodeString>{L"Błąd: Wystąpił błąd podczas próby odczytu z bazy danych."}));
  EXPECT_FALSE(window->removeStored[4]);
  EXPECT_EQ(Buttons(4), kSoundShown);
}

TEST_F(WordEditorTest, ASlotTakesOnlyWhatCanBeStoredAndPlayedBack) {
  // Files that open and preview but would be stored under a name nothing
  // reads back (a video ciphered as a whole file, a picture the drills read
  // as a bitmap), a stream the video cipher refuses, a sound nothing plays.
  fs::copy_file(Source() / "maly.jpg", Source() / "maly.jpeg");
  fs::copy_file(Source() / "maly.jpg", Source() / "MALY.JPG");
  ASSERT_TRUE(rivo::test::MakeColourClip(Source() / "film.mpg", 6, false));
  ASSERT_TRUE(rivo::test::MakeColourClip(Source() / "film.mp4", 6, false, "mp4"));
  ASSERT_TRUE(rivo::test::MakeColourClip(Source() / "film.avi", 6, false, "avi"));
  // An MPEG transport stream under the name .mpg: the extension passes, so the refusal must come
  // from the content. With film.mp4 and film.avi it is the name that is refused.
  ASSERT_TRUE(rivo::test::MakeColourClip(Source() / "strumien.mpg", 6, false, "mpegts"));
  fs::copy_file(Source() / "film.mpg", Source() / "FILM.MPG");
  // Text without any WAV header, under a name the sound slots take.
  WriteAll(Source() / "szum.wav", std::string(4096, 'x'));
  struct Case {
    int slot;
    const char* file;
    const wchar_t* refusedAs;  // null: taken
    bool ofTheKind = false;    // a name the slot takes, a content it cannot read
  } cases[] = {
      {0, "maly.jpeg", kTakesPictures}, {1, "maly.jpeg", kTakesPictures},    {1, "MALY.JPG", nullptr},
      {3, "film.mp4", kTakesVideos},    {2, "film.avi", kTakesVideos},       {7, "strumien.mpg", kVideoCoding, true},
      {2, "FILM.MPG", nullptr},         {4, "szum.wav", kSoundCoding, true}, {6, "szum.wav", kSoundCoding, true},
      {5, "glos.wav", nullptr},
  };
  Start();
  window->AddWordClicked();
  // All cases work on one word, and a slot that took a file stays filled. A refused file for a
  // slot therefore has to stand before the accepted one, as maly.jpeg before MALY.JPG in slot 1,
  // because a refusal expects the slot to be empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t slot = static_cast<size_t>(c.slot);
    const UnicodeString path = SourceFile(c.file);
    if (!c.refusedAs) {
      EXPECT_EQ(Load(c.slot, path), std::vector<UnicodeString>{});
      EXPECT_TRUE(window->newFile[slot]);
      // Until the save the slot holds the path of the picked file; it is copied into the
      // installation by the save.
      EXPECT_EQ(window->slotPaths[slot], path);
      continue;
    }
    const UnicodeString name = platform::Utf8ToWide(c.file);
    EXPECT_EQ(Load(c.slot, path),
              std::vector<UnicodeString>{c.ofTheKind ? Unplayable(name, c.refusedAs) : Unsupported(name, c.refusedAs)});
    EXPECT_FALSE(window->newFile[slot]);
    EXPECT_EQ(window->slotPaths[slot], L"");
    EXPECT_EQ(Buttons(c.slot), kEmpty);
    // A clip that was tried and refused must not stay open in the player.
    if (CGraphicVideoPlayer* player = window->slotControls[slot].player) {
      EXPECT_EQ(player->State(), 0);
    }
  }
  // What was taken is stored as the drills read it.
  window->napisEdit->SetText(L"kotek");
  Check(L"Inne")->Toggle();
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  // Each name is cut to what follows from its first dot, in the order of the types. Pictures and
  // sounds get the plus sign in the extension, videos do not, and the capitals of MALY.JPG and
  // FILM.MPG are gone. The items the save makes by itself have no uri and are left out.
  EXPECT_EQ(
      Text("select group_concat(substr(uri, instr(uri, '.'))) from (select m.uri from MultimediaSlowa s join "
           "Multimedia m using (idMultimedia) where s.idSlowa = " +
           std::to_string(window->currentWord->idSlowa.AsInteger()) + " and m.uri is not null order by m.idTypu)"),
      ".+jpg,.mpg,.+wav");
}

// Longer than the fields take by typing (100, 100 and 254 characters).
std::wstring Repeated(const std::wstring& part, size_t times) {
  std::wstring text;
  for (size_t i = 0; i < times; ++i) text += part;
  return text;
}
// 15 times 7 characters and 5 more make 110, over the limit of 100.
const std::wstring kLongNapis = Repeated(L"długie ", 15) + L"słowo";
// 15 words of two syllables and one more of two give 32, the number stored with the word in the
// test below. The text itself has 126 characters.
const std::wstring kLongSylaby = Repeated(L"dłu,gie ", 15) + L"sło,wo";
// One sentence with its space has 26 characters. Twelve make 312, cut to 299: eleven whole
// sentences take 286 and the remaining 13 end in a space, so a trailing space has to survive as
// well.
const std::wstring kLongOpis = Repeated(L"Źrebię pasie się na łące. ", 12).substr(0, 299);

TEST_F(WordEditorTest, StoredTextsLongerThanTheFieldsOpenWholeAndSaveAsTheyWere) {
  ASSERT_EQ(kLongNapis.size(), 110u);
  rivo::test::ExecOnDataFile(
      Home() / "rivo.od",
      platform::WideToUtf8(L"insert into Slowa (idSlowa, nazwa, napis, predefiniowane, dostepny, "
                           L"liczbaSylab, przesylabowane, opis) values (7, '" +
                           kLongNapis + L"', '" + kLongNapis + L"', 0, 1, 32, '" + kLongSylaby + L"', '" + kLongOpis +
                           L"'); insert into PrzynaleznosciDoGrupy (idSlowa, idGrupy) values "
                           L"(7, 3);"));
  Start();
  // After a word whose texts fit, nothing of it stays.
  Open(L"Ssaki", L"pies");
  // A description is typed and the edit cancelled, so a field that was not emptied would show its
  // text in the next word.
  window->opisEdit->SetText(L"Szczeka.");
  window->CancelWordEdit();
  Open(L"Inne", kLongNapis);
  EXPECT_EQ(window->napisEdit->GetText(), kLongNapis);
  EXPECT_EQ(window->sylabyEdit->GetText(), kLongSylaby);
  EXPECT_EQ(window->opisEdit->GetText(), kLongOpis);
  // The save gets the texts from the fields, so anything cut or filtered on opening would be
  // written back shortened. The count of 1 requires all four columns to be as inserted.
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 7 and napis = '" + platform::WideToUtf8(kLongNapis) +
                  "' and przesylabowane = '" + platform::WideToUtf8(kLongSylaby) +
                  "' and liczbaSylab = 32 and opis = '" + platform::WideToUtf8(kLongOpis) + "'"),
            1);
}

// A package may bring a word whose texts hold a line feed: it opens whole,
// and a save that changed nothing writes back what was there.
TEST_F(WordEditorTest, AStoredLineFeedOpensWholeAndAPlainSaveKeepsIt) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od",
                             "insert into Slowa (idSlowa, nazwa, napis, napisBezOgonkow, predefiniowane, dostepny, "
                             "przesylabowane) values (7, 'ko' || char(10) || 'tek', 'ko' || char(10) || 'tek', "
                             "'ko' || char(10) || 'tek', 0, 1, 'ko' || char(10) || 'tek'); "
                             "insert into PrzynaleznosciDoGrupy (idSlowa, idGrupy) values (7, 3);");
  Start();
  Open(L"Inne", L"ko\ntek");
  EXPECT_EQ(window->napisEdit->GetText(), L"ko\ntek");
  EXPECT_EQ(window->sylabyEdit->GetText(), L"ko\ntek");
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  // napisBezOgonkow is compared too: the form without Polish letters must keep the line feed like
  // the text it is made from.
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 7 and napis = 'ko' || char(10) || 'tek' and nazwa = "
                  "napis and napisBezOgonkow = napis and przesylabowane = napis"),
            1);
}

TEST_F(WordEditorTest, FieldFiltersAndTheQuestions) {
  Start();
  window->AddWordClicked();
  CGraphicEdit* napis = window->napisEdit;
  CGraphicEdit* sylaby = window->sylabyEdit;
  // start and count give the part of the text that is replaced and insert what comes in its place;
  // after is the text that results. A count above zero with an empty insert is a deletion.
  struct Case {
    CGraphicEdit* edit;
    const wchar_t* before;
    int start, count;
    const wchar_t* insert;
    const wchar_t* after;
  } cases[] = {
      {napis, L"ko", 2, 0, L"ń", L"koń"},          {napis, L"ko", 2, 0, L" ", L"ko "},
      {napis, L"ko", 2, 0, L"1", L"ko"},           {napis, L"ko", 2, 0, L"-", L"ko"},
      {napis, L"ko", 2, 0, L"'", L"ko"},           {napis, L"ko", 0, 2, L"", L""},
      {napis, L"", 0, 0, L"żółte banany", L"żółte banany"}, {napis, L"", 0, 0, L"żółte-banany", L""},
      {napis, L"", 0, 0, L"ka,len", L""},          {sylaby, L"ka", 2, 0, L",", L"ka,"},
      {sylaby, L"", 0, 0, L"żół,te ba,na,ny", L"żół,te ba,na,ny"}, {sylaby, L"", 0, 0, L"ka-len", L""},
      {sylaby, L"ka", 2, 0, L".", L"ka"},          {sylaby, L"ka", 2, 0, L";", L"ka"},
      {sylaby, L"ka", 2, 0, L"7", L"ka"},          {sylaby, L"ka,len", 2, 4, L"", L"ka"},
  };
  for (const Case& c : cases) {
    c.edit->SetText(c.before);
    int start = c.start;
    int count = c.count;
    UnicodeString text = c.insert;
    int caret = -1;
    // The filter gets start, count and text by reference and may change them. A refused input
    // becomes an empty change: ko with the digit 1 at position 2 stays ko. One wrong character
    // refuses the whole insertion, so pasting żółte-banany leaves the field empty.
    c.edit->OnFilterInput(c.edit, start, count, text, caret);
    EXPECT_EQ(c.edit->GetReplacedText(start, count, text), c.after) << platform::WideToUtf8(c.insert);
  }
  // Typing goes through the same filter.
  napis->SetText(L"");
  // Each key is an insertion of its own, so just the digit and the hyphen are dropped and the
  // letters around them stay.
  for (wchar_t key : std::wstring(L"ko1t-ek")) {
    wchar_t k = key;
    napis->KeyPress(k);
  }
  EXPECT_EQ(napis->GetText(), L"kotek");

  // "Zmienić napis?" for a stored word whose caption is in a template:
  // asked at the first change, then not until the text is back.
  window->CancelWordEdit();
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 41, 12)"});
  Open(L"Ssaki", L"kot");
  // Does what the field does with typed text: asks the filter, then applies what it left. The text
  // is set unfiltered, since a second pass through the filter could ask the question again.
  auto type = [&](const wchar_t* text, int start, int count) {
    return Boxes({kMsgResultYes}, [&] {
      int s = start;
      int n = count;
      UnicodeString t = text;
      int caret = -1;
      napis->OnFilterInput(napis, s, n, t, caret);
      if (n != 0 || !t.empty()) napis->SetTextUnfiltered(napis->GetReplacedText(s, n, t));
    });
  };
  // The steps go kot, kote, kotek and back to kot. The first asks, the next two do not, and with
  // the stored text restored the following change asks once more.
  const auto first = type(L"e", 3, 0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].substr(0, 15), L"Zmienić napis?:");
  EXPECT_NE(first[0].find(L"Usunąć multimedium?"), UnicodeString::npos);
  EXPECT_EQ(napis->GetText(), L"kote");
  EXPECT_EQ(type(L"k", 4, 0), std::vector<UnicodeString>{});
  EXPECT_EQ(type(L"", 3, 2), std::vector<UnicodeString>{});
  EXPECT_EQ(napis->GetText(), L"kot");
  // After a No the filter turns the input into an empty change, so the field has nothing to apply.
  EXPECT_EQ(Boxes({kMsgResultNo}, [&] {
              int s = 3, n = 0, caret = -1;
              UnicodeString t = L"y";
              napis->OnFilterInput(napis, s, n, t, caret);
              EXPECT_TRUE(n == 0 && t.empty());
            }).size(),
            1u);
  // Availability: a word held by a template asks; No checks the box again.
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 0)"});
  // Putting the check back after a No must not ask a second time, hence exactly one box.
  EXPECT_EQ(Boxes({kMsgResultNo}, [&] { window->dostepneCheck->SetChecked(0); }).size(), 1u);
  EXPECT_EQ(window->dostepneCheck->Checked(), 1);
  EXPECT_EQ(Boxes({kMsgResultYes}, [&] { window->dostepneCheck->SetChecked(0); }).size(), 1u);
  EXPECT_EQ(window->dostepneCheck->Checked(), 0);
  // Checks the box again, so the next step has something to uncheck.
  window->dostepneCheck->SetChecked(1);
  // A failing query refuses the unchecking and the text change.
  OnMirror(kBrokenMirror);
  // From here the mirror cannot be queried, so these checks stand at the end. Both changes are
  // refused, because it is not known whether a template uses the word.
  const std::vector<UnicodeString> readError = {L"Błąd: Wystąpił błąd podczas próby odczytu z bazy danych."};
  EXPECT_EQ(Boxes({kMsgResultOk}, [&] { window->dostepneCheck->SetChecked(0); }), readError);
  EXPECT_EQ(window->dostepneCheck->Checked(), 1);
  EXPECT_EQ(type(L"e", 3, 0), readError);
  EXPECT_EQ(napis->GetText(), L"kot");
}

const UnicodeString kSaveError = UnicodeString(L"Błąd zapisu: ") + manager::kWordSaveError;

TEST_F(WordEditorTest, SavingANewWord) {
  Start();
  window->AddWordClicked();
  // The syllable message comes before the name-and-groups one.
  window->sylabyEdit->SetText(L"a");
  EXPECT_EQ(Save(), (std::vector<UnicodeString>{L"Błąd: Słowo zostało źle przesylabizowane."}));
  window->sylabyEdit->SetText(L"");
  EXPECT_EQ(Save()[0].substr(0, 23), L"Brak wymaganych danych:");
  // A partly checked group is no membership.
  window->napisEdit->SetText(L" kotek  ");
  window->sylabyEdit->SetText(L"ko,tek");
  // Checking the subgroup marks its parent with state 2. Just the subgroup may be written, which
  // the two counts of 1 below confirm.
  Check(L"Ssaki")->Toggle();
  EXPECT_EQ(Check(L"Zwierzęta")->state, 2);
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(window->napisEdit->GetText(), L"kotek");
  EXPECT_TRUE(window->browsePanel->Visible());
  // The current word is still set after the editor has closed, and the save has given it its id.
  // The library uses ids 1 to 6, so a new one is greater.
  const int32_t id = window->currentWord->idSlowa.AsInteger();
  ASSERT_GT(id, 6);
  // The map holds the very object that was edited, not a second copy of the word.
  EXPECT_EQ(window->wordMap->at(id).get(), window->currentWord);
  const std::string w = "idSlowa = " + std::to_string(id);
  // The number of syllables comes from the commas: ko,tek has two. An empty description is stored
  // as NULL, and a new word has equal dates of adding and editing.
  EXPECT_EQ(Count("select count(*) from Slowa where " + w +
                  " and napis = 'kotek' and nazwa = 'kotek' and napisBezOgonkow = 'kotek' and liczbaSylab = 2 and "
                  "przesylabowane = 'ko,tek' and dostepny = 1 and predefiniowane = 0 and opis is null and "
                  "dataEdycji = dataDodania and idTworcy = (select idTworcy from Tworcy where lokalny <> 0)"),
            1);
  EXPECT_EQ(Count("select count(*) from PrzynaleznosciDoGrupy where " + w), 1);
  EXPECT_EQ(Count("select count(*) from PrzynaleznosciDoGrupy where " + w + " and idGrupy = 2"), 1);
  // Types 9 and 13 are the finger alphabet and the caption. The save makes both for a new word, as
  // virtual items without a file.
  EXPECT_EQ(Text("select group_concat(idTypu) from (select m.idTypu from MultimediaSlowa s join Multimedia m "
                 "using (idMultimedia) where s." + w + " and s.piorytet = 1 and m.virtual = 1 and m.uri is null "
                 "order by m.idTypu)"),
            "9,13");
  EXPECT_EQ(Count("select count(*) from TworcyMultimediow t join MultimediaSlowa s using (idMultimedia) where s." + w +
                  " and t.idTworcy = (select idTworcy from Tworcy where lokalny <> 0)"),
            2);
  EXPECT_EQ(window->currentWord->multimedia.size(), 2u);

  // Empty syllables give NULLs; media are imported under drawn names.
  window->AddWordClicked();
  window->napisEdit->SetText(L"źrebię");
  Check(L"Inne")->Toggle();
  EXPECT_EQ(Load(0, SourceFile("maly.jpg")), std::vector<UnicodeString>{});
  EXPECT_EQ(Load(4, SourceFile("glos.wav")), std::vector<UnicodeString>{});
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  const int32_t second = window->currentWord->idSlowa.AsInteger();
  const std::string w2 = "idSlowa = " + std::to_string(second);
  // The form without Polish letters writes ź as x^ and ę as e^. Without syllables, both the text
  // and the number stay NULL.
  EXPECT_EQ(Count("select count(*) from Slowa where " + w2 +
                  " and przesylabowane is null and liczbaSylab is null and napisBezOgonkow = 'x^rebie^'"),
            1);
  // The picture, the voice and the two derived items.
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where " + w2), 4);
  const std::string picture = Text("select uri from Multimedia join MultimediaSlowa using (idMultimedia) where " +
                                   w2 + " and idTypu = 1");
  // The name maly.jpg is not kept. An imported file gets a name that begins with two underscores
  // and ends in the encoded extension, and FailedSavesLeaveNothing counts files by that beginning.
  EXPECT_EQ(picture.substr(0, 2), "__");
  EXPECT_EQ(picture.substr(picture.size() - 5), ".+jpg");
  EXPECT_TRUE(fs::exists(Home() / "data/obr" / picture));
  // A second save of the same word makes no second pair of derived items.
  SelectWord(L"Inne", L"źrebię");
  window->EditWord();
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where " + w2), 4);
}

TEST_F(WordEditorTest, SavingAStoredWord) {
  // Template 40 holds the caption of kot and the word pies, template 41 the voice of kot. The
  // first is touched by the change of text, the second by the replacing of the voice.
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 12), (2, 40, 0), "
            L"(1, 41, 13)"});
  Start();
  Open(L"Ssaki", L"kot");
  // Groups added and removed; the text changed; the shared picture only
  // unlinked; the unshared voice replaced.
  Check(L"Ssaki")->Toggle();
  Check(L"Inne")->Toggle();
  // Set past the filter, so the question about the caption, which a template uses, does not come
  // up here.
  window->napisEdit->SetTextUnfiltered(L"kotek");
  window->sylabyEdit->SetText(L"ko,tek");
  // Picture 10 belongs to pies as well and is in no template, so it goes without a question. The
  // voice is in template 41 and needs a Yes.
  EXPECT_EQ(Remove(0, {}), std::vector<UnicodeString>{});
  EXPECT_EQ(Remove(4, {kMsgResultYes}).size(), 1u);
  EXPECT_EQ(Load(4, SourceFile("glos.wav")), std::vector<UnicodeString>{});
  // The need is the new file less the old one.
  const int64_t need = static_cast<int64_t>(fs::file_size(Source() / "glos.wav")) -
                       static_cast<int64_t>(fs::file_size(Home() / "data/lek/kot.+wav"));
  ASSERT_GT(need, 0);
  // One byte too few must refuse the save, and exactly the needed number must let it through.
  // Together the two saves fix the limit.
  free = static_cast<uint64_t>(need - 1);
  const auto full = Save();
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].substr(0, 16), L"Za mało miejsca:");
  // Less than one MB short: what is needed is rounded up, never equal.
  EXPECT_TRUE(full[0].ends_with(L"Dostępne miejsce wynosi 0 MB.\nWymagane jest 1 MB."))
      << platform::WideToUtf8(full[0]);
  // The refusal comes before anything is written, so all four links are still there. The editor
  // keeps its state, and the next save needs no new input.
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idSlowa = 1"), 4);
  free = static_cast<uint64_t>(need);
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(Count("select count(*) from PrzynaleznosciDoGrupy where idSlowa = 1 and idGrupy = 3"), 1);
  EXPECT_EQ(Count("select count(*) from PrzynaleznosciDoGrupy where idSlowa = 1 and idGrupy = 2"), 0);
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 1 and napis = 'kotek' and liczbaSylab = 2 and "
                  "dataEdycji is not null"),
            1);
  // The picture keeps its row and file for the sake of pies; just the link to kot goes. The voice
  // has no other word, so its row and file are both deleted.
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia = 10"), 1);
  EXPECT_TRUE(fs::exists(Home() / "data/obr/kot.+jpg"));
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idSlowa = 1 and idMultimedia = 10"), 0);
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia = 13"), 0);
  EXPECT_FALSE(fs::exists(Home() / "data/lek/kot.+wav"));
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa s join Multimedia m using (idMultimedia) where s.idSlowa = 1 "
                  "and m.idTypu = 4"),
            1);
  // Both templates detached: the caption pair's and the voice pair's.
  EXPECT_EQ(MirrorRows(40), 0);
  EXPECT_EQ(MirrorRows(41), 0);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idSzablonu is null"), 2);
  // The maps in memory have to follow the database: the deleted voice is out of the media map, and
  // the word holds its one new group.
  EXPECT_EQ(window->mediaMap->count(13), 0u);
  EXPECT_EQ(window->wordMap->at(1)->grupy.size(), 1u);
  // The slotless finger alphabet and caption stay linked.
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idSlowa = 1 and idMultimedia in (11, 12)"), 2);
}

TEST_F(WordEditorTest, MakingAWordUnavailableDetachesItsTemplates) {
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (2, 40, 0)"});
  Start();
  Open(L"Ssaki", L"pies");
  // The description alone detaches nothing.
  window->opisEdit->SetText(L"Szczeka.");
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(MirrorRows(40), 1);
  EXPECT_EQ(Text("select opis from Slowa where idSlowa = 2"), "Szczeka.");
  // The earlier of the two photos, out of the editor's reach, stays.
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idSlowa = 2 and idMultimedia in (20, 21)"), 2);
  Open(L"Ssaki", L"pies");
  // The word is in template 40, so unchecking asks. The template is not touched until the save.
  EXPECT_EQ(Boxes({kMsgResultYes}, [&] { window->dostepneCheck->SetChecked(0); }).size(), 1u);
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(MirrorRows(40), 0);
  // Task 1 was the one made from template 40.
  EXPECT_EQ(Count("select idSzablonu is null from ZadaniePacjenta where idZadaniaPacjenta = 1"), 1);
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 2"), 0);
}

TEST_F(WordEditorTest, FailedSavesLeaveNothing) {
  Start();
  // The third of three imports refused by the database: no row, no file,
  // the word still new; the next save succeeds.
  rivo::test::Exec(**database, L"create trigger nie before insert on Multimedia when new.idTypu = 4 "
                               L"begin select raise(abort, 'nie'); end");
  window->AddWordClicked();
  window->napisEdit->SetText(L"kotek");
  Check(L"Inne")->Toggle();
  EXPECT_EQ(Load(0, SourceFile("maly.jpg")), std::vector<UnicodeString>{});
  // One picture file may go into both picture slots; the rule against using a file twice concerns
  // videos.
  EXPECT_EQ(Load(1, SourceFile("maly.jpg")), std::vector<UnicodeString>{});
  EXPECT_EQ(Load(4, SourceFile("glos.wav")), std::vector<UnicodeString>{});
  // Taken before the save, to compare with afterwards.
  const int64_t words = Count("select count(*) from Slowa");
  const int64_t items = Count("select count(*) from Multimedia");
  // The box says why: the database refused the row.
  const UnicodeString refused = kSaveError + L"\nZapis naruszyłby powiązania danych w bazie";
  EXPECT_EQ(Save(), std::vector<UnicodeString>{refused});
  EXPECT_EQ(Count("select count(*) from Slowa"), words);
  EXPECT_EQ(Count("select count(*) from Multimedia"), items);
  EXPECT_TRUE(window->currentWord->idSlowa.IsNull());
  // Counts the imported files by the two underscores at the start of their names. The files from
  // SetUp have other names and are not counted.
  auto drawn = [&] {
    int n = 0;
    for (const char* folder : {"data/obr", "data/zd", "data/lek"})
      for (const auto& entry : fs::directory_iterator(Home() / folder))
        n += entry.path().filename().string().rfind("__", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(drawn(), 0);
  EXPECT_TRUE(window->wordEditorPanel->Visible());
  rivo::test::Exec(**database, L"drop trigger nie");
  // The word still has a null id and the slots still hold their files, so the same save can simply
  // be repeated.
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(drawn(), 3);
  EXPECT_EQ(Count("select count(*) from Slowa"), words + 1);

  // A media file that cannot be stored is no database failure: the box
  // names the folder that is not there.
  fs::rename(Home() / "data/lek", Home() / "lek-gdzie-indziej");
  window->AddWordClicked();
  window->napisEdit->SetText(L"kotka");
  Check(L"Inne")->Toggle();
  EXPECT_EQ(Load(4, SourceFile("glos.wav")), std::vector<UnicodeString>{});
  const auto mediaFailed = Save();
  // Put back before the results are looked at, so the installation is whole again even if a check
  // below ends the test.
  fs::rename(Home() / "lek-gdzie-indziej", Home() / "data/lek");
  ASSERT_EQ(mediaFailed.size(), 1u);
  EXPECT_EQ(mediaFailed[0], UnicodeString(L"Błąd zapisu: ") + manager::kWordMediaSaveError + L"\nFolder \"" +
                                platform::PathToWide(platform::ResolveFileName(L"data\\lek\\")) +
                                L"\" nie istnieje albo nie jest folderem.");
  EXPECT_EQ(Count("select count(*) from Slowa"), words + 1);
  window->CancelWordEdit();

  // A stored word whose save fails after its update gets its columns back.
  rivo::test::Exec(**database, L"create trigger nie before insert on PrzynaleznosciDoGrupy "
                               L"begin select raise(abort, 'nie'); end");
  Open(L"Ssaki", L"kot");
  const UnicodeString edited = window->currentWord->dataEdycji.ToText();
  window->napisEdit->SetTextUnfiltered(L"kotek");
  window->sylabyEdit->SetText(L"");
  window->dostepneCheck->StoreChecked(0);
  Check(L"Inne")->Toggle();
  EXPECT_EQ(Save(), std::vector<UnicodeString>{refused});
  // The object in memory is looked at, not just the row. Undoing the transaction restores the
  // database alone, so the save has to put the fields of the word back itself, the date of editing
  // among them.
  const CSlowo& kot = *window->wordMap->at(1);
  EXPECT_EQ(kot.napis.ToText(), L"kot");
  EXPECT_EQ(kot.nazwa.ToText(), L"kot");
  EXPECT_EQ(kot.przesylabowane.ToText(), L"kot");
  EXPECT_EQ(kot.dostepny.AsInteger(), 1);
  EXPECT_EQ(kot.dataEdycji.ToText(), edited);
  EXPECT_EQ(Text("select napis from Slowa where idSlowa = 1"), "kot");
  window->CancelWordEdit();

  // Removing an item whose file is already gone saves.
  rivo::test::Exec(**database, L"drop trigger nie");
  SelectWord(L"Inne", L"lis");
  EXPECT_EQ(Boxes({kMsgResultOk}, [&] { window->EditWord(); }).size(), 1u);
  EXPECT_EQ(Remove(0, {}), std::vector<UnicodeString>{});
  // Deleting a file that is not there must not count as an error, or such an item could not be got
  // rid of.
  EXPECT_EQ(Save(), std::vector<UnicodeString>{});
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia = 40"), 0);
}

TEST_F(WordEditorTest, DeletingAWord) {
  // Both words share template 40, so the number of its rows, 2, shows whether an attempt touched
  // the mirror.
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 0), (2, 40, 0)"});
  Start();
  EXPECT_EQ(Boxes({kMsgResultOk}, [&] { window->DeleteWordClicked(); })[0].substr(0, 24),
            L"Brak słowa do usunięcia:");
  // No changes nothing.
  SelectWord(L"Ssaki", L"kot");
  const auto asked = Boxes({kMsgResultNo}, [&] { window->DeleteWordClicked(); });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 14), L"Usunąć słowo?:");
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 1"), 1);
  EXPECT_EQ(MirrorRows(40), 2);

  // A failure in the middle of the loop restores everything, no file
  // touched.
  rivo::test::Exec(**database, L"create trigger nie before delete on Multimedia when old.idMultimedia = 13 "
                               L"begin select raise(abort, 'nie'); end");
  // Two boxes appear, the question and then the error; the last one recorded is the error.
  EXPECT_EQ(Boxes({kMsgResultYes, kMsgResultOk}, [&] { window->DeleteWordClicked(); }).back(),
            L"Nie można usunąć słowa: Wystąpił błąd podczas próby usunięcia słowa z bazy danych.");
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia in (11, 12, 13)"), 3);
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idSlowa = 1"), 4);
  EXPECT_EQ(MirrorRows(40), 2);
  // Files cannot be rolled back, so they may be deleted only once the database has taken the
  // change.
  EXPECT_TRUE(fs::exists(Home() / "data/lek/kot.+wav"));
  EXPECT_EQ(window->wordMap->count(1), 1u);
  rivo::test::Exec(**database, L"drop trigger nie");

  // A main commit that SQLite refuses (a deferred check): both stores keep
  // everything, the mirror rows too.
  rivo::test::Exec(**database, L"create table Straz (idSlowa INTEGER REFERENCES Slowa (idSlowa) DEFERRABLE "
                               L"INITIALLY DEFERRED)");
  rivo::test::Exec(**database, L"create trigger straz after delete on Slowa when old.idSlowa = 1 begin "
                               L"insert into Straz values (-5); end");
  EXPECT_EQ(Boxes({kMsgResultYes, kMsgResultOk}, [&] { window->DeleteWordClicked(); }).back(),
            L"Nie można usunąć słowa: Wystąpił błąd podczas próby usunięcia słowa z bazy danych.");
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 1"), 1);
  EXPECT_EQ(MirrorRows(40), 2);
  EXPECT_EQ(Count("select idSzablonu from ZadaniePacjenta where idZadaniaPacjenta = 1"), 40);
  EXPECT_TRUE(fs::exists(Home() / "data/lek/kot.+wav"));
  // The table may stay: its row was undone with the failed commit, and without the trigger nothing
  // is added to it.
  rivo::test::Exec(**database, L"drop trigger straz");

  // Yes: the shared picture stays with its file, the unshared items' five
  // tables and files go, the templates are detached.
  rivo::test::Exec(**database, L"insert into TworcyMultimediow (idMultimedia, idTworcy) values (13, 1)");
  const size_t rows = window->wordList->rows.size();
  EXPECT_EQ(Boxes({kMsgResultYes}, [&] { window->DeleteWordClicked(); }).size(), 1u);
  EXPECT_EQ(Count("select count(*) from Slowa where idSlowa = 1"), 0);
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia = 10"), 1);
  // The remaining link is the one from pies.
  EXPECT_EQ(Count("select count(*) from MultimediaSlowa where idMultimedia = 10"), 1);
  EXPECT_TRUE(fs::exists(Home() / "data/obr/kot.+jpg"));
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia in (11, 12, 13)"), 0);
  EXPECT_EQ(Count("select count(*) from TworcyMultimediow where idMultimedia = 13"), 0);
  EXPECT_FALSE(fs::exists(Home() / "data/lek/kot.+wav"));
  EXPECT_EQ(MirrorRows(40), 0);
  EXPECT_EQ(Count("select idSzablonu is null from ZadaniePacjenta where idZadaniaPacjenta = 1"), 1);
  EXPECT_EQ(window->wordList->rows.size(), rows - 1);
  EXPECT_EQ(window->wordMap->count(1), 0u);
  EXPECT_EQ(window->mediaMap->count(13), 0u);
  // Of the two words that shared the picture, one is left in its list.
  EXPECT_EQ(window->mediaMap->at(10)->slowa.size(), 1u);

  // A file that another row names stays.
  SelectWord(L"Inne", L"mysz");
  // The word is in no template, so the question is the plain one, with another caption than that
  // for kot, which a template used.
  EXPECT_EQ(Boxes({kMsgResultYes}, [&] { window->DeleteWordClicked(); })[0],
            L"Usuwanie słowa: Czy usunąć wybrane słowo?");
  // Items 50 and 51 are different rows with the same uri. The first goes with its word, but szczur
  // still needs the file through the second, so it is the file name that has to be looked up
  // before a file is deleted.
  EXPECT_EQ(Count("select count(*) from Multimedia where idMultimedia = 50"), 0);
  EXPECT_TRUE(fs::exists(Home() / "data/obr/mysz.+jpg"));
}

}  // namespace
