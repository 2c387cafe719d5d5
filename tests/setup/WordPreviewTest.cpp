// The word preview: its layout over the shown media types (columns, the
// letter strip's shrink and the cells' growth, the sound column, "sm" off,
// a tiny panel, every label whole and no two controls overlapping at both
// screen sizes), and the refresh with real files: a picture decoded, a
// missing or refused file reported with the selection unchanged and its
// path readable, a failed file leaving no picture of the word shown before,
// a letter picture with its own file framed, a clip played to its end, and
// the large views only where something is linked, the virtual letters' one
// at 4/5 of the screen.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/FontStyles.h"
#include "app/shell/MainFormUnit.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/setup/ResourcesTabFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/VideoClip.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

class WordPreview : public ResourcesTabTest {
 protected:
  void SetUp() override {
    ResourcesTabTest::SetUp();
    home = std::getenv("RIVO_HOME");
    previous = fs::current_path();
    // The items' files are named below the program folder, the current one.
    fs::current_path(home);
  }
  void TearDown() override {
    fs::current_path(previous);
    ResourcesTabTest::TearDown();
  }
  // The panel at the size, laid out.
  void Panel(int width, int height) {
    tab->PreviewPanel()->SetBounds(0, 0, width, height);
    tab->LayoutWordPreview();
  }
  static void Jpeg(const fs::path& file, TColor colour) {
    fs::create_directories(file.parent_path());
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    bitmap.Canvas()->Brush.Color = colour;
    bitmap.Canvas()->FillRect({0, 0, 64, 48});
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SaveToFile(file);
  }
  // The word kot listed in mode 2 with its items, selected.
  CSlowoExtended* ListedWord() {
    CSlowoExtended* kot = lib.Word(1, L"kot");
    lib.Link(kot, lib.Media(11, 1, L"kot-obr.jpg"));
    lib.Link(kot, lib.Media(12, 12, L"kot-sce.mpg"));
    lib.Link(kot, lib.Media(13, 4, L"kot-lek.wav"));
    kot->SetCheckState(1);
    ShowPreview();
    EXPECT_EQ(tab->Mode(), 2);
    return kot;
  }
  // A word whose letters are a virtual item, listed in mode 2, selected.
  CSlowoExtended* VirtualLettersWord(const UnicodeString& text) {
    DemoTypes();
    Type(9, L"Litery", 8);
    CSlowoExtended* word = lib.Word(1, text);
    word->napisBezOgonkow.SetString(text);
    CMultimediaExtended* letters = lib.Media(14, 9, L"");
    letters->virtual_.SetInteger(1);
    lib.Link(word, letters);
    word->SetCheckState(1);
    ShowPreview();
    return word;
  }
  // The tab on the words made so far, the chosen words listed in mode 2.
  void ShowPreview() {
    Tab();
    tab->SwitchWordListMode();
    tab->TogglePreview();
  }
  // The main window's boxes over the fixture's window, as the program sets
  // them up; DetachMainMessages and FinaliseMainFormUnit undo it.
  ShowMessagesExtended& MainBoxOverHost() {
    InitialiseMainFormUnit();
    ShowMessagesExtended& box = MainMessages();
    const TPoint at{10, 10};
    const TRect centre{20, 70, 380, 270};
    box.Init(host.get(), form.get(), screen, 0xF6CF6D, skin->messageBackground.get(), centre.Left, centre.Top,
             centre.Right, centre.Bottom, skin->msgok_n.get(), skin->msgok_o.get(), skin->msgok_p.get(),
             skin->msgok_n.get(), skin->msgnie_n.get(), skin->msgnie_o.get(), skin->msgnie_p.get(),
             skin->msgnie_n.get(), skin->msgtak_n.get(), skin->msgtak_o.get(), skin->msgtak_p.get(),
             skin->msgtak_n.get(), skin->msgwroc_n.get(), skin->msgwroc_o.get(), skin->msgwroc_p.get(),
             skin->msgwroc_n.get(), &at, &at, &at, &at, skin->messageCaptionRect.get(), skin->messageTextRect.get(),
             false);
    box.MaxMediaWidth = screen->usableWidth;
    box.MaxMediaHeight = screen->usableHeight;
    host->Show();
    platform::ProcessMessages();
    return box;
  }
  fs::path home;
  fs::path previous;
  MessageRecorder messages;
};

TEST_F(WordPreview, ColumnsFollowTheShownPicturesAndVideos) {
  struct Case {
    std::vector<int32_t> types;
    int columns;
  };
  for (const Case& c : std::vector<Case>{{{1, 2, 3, 10, 12}, 3}, {{1, 12}, 2}, {{1, 2}, 2}, {{12}, 1}}) {
    lib.types.clear();
    for (int32_t t : c.types) Type(t, L"T" + std::to_wstring(t), t);
    Tab();
    Panel(900, 800);
    const int mh = skin->unitX;
    const int d = tab->MediaChecks().at(c.types.front())->Width();
    // The cells are sized for that many columns: they fit, and are at least
    // the share of one column.
    EXPECT_LE(c.columns * d + (c.columns + 1) * mh, 900) << c.columns;
    EXPECT_GE(d, (900 - (c.columns + 1) * mh) / c.columns) << c.columns;
  }
}

TEST_F(WordPreview, TheLetterStripShrinksTheCellsUntilItFitsAndALowPanelGetsNone) {
  for (int32_t t : {1, 2, 9, 12}) Type(t, L"T", t);
  Tab();
  Panel(900, 700);
  const int strip = static_cast<int>(150 * screen->scaleY);
  EXPECT_TRUE(tab->LettersBox()->Visible());
  EXPECT_GE(tab->LettersBox()->Height(), strip);
  EXPECT_LE(tab->LettersBox()->Top() + tab->LettersBox()->Height(), 700);
  // Too low for any strip: no negative cell, no strip.
  Panel(900, 120);
  EXPECT_FALSE(tab->LettersBox()->Visible());
  EXPECT_GE(tab->PictureBox()->Width(), 4 * skin->unitX);
  EXPECT_GT(tab->PictureBox()->Height(), 0);
  // A tiny panel leaves every control at a size of 0 or more.
  Panel(30, 30);
  for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{tab->PictureBox(), tab->PhotoBox(),
                                                                        tab->LettersBox(), tab->Players()[2].player})
    EXPECT_GE(c->Width(), 0);
}

TEST_F(WordPreview, SoundColumnStandsBesideThePicturesOrVideosOrInTheMiddle) {
  struct Case {
    std::vector<int32_t> types;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{{1, 4, 5, 6}, "pictures"},
                                         {{12, 4, 5, 6}, "videos"},
                                         {{1, 12, 4, 5, 6}, "both"},
                                         {{4, 5, 6}, "neither"}}) {
    lib.types.clear();
    for (int32_t t : c.types) Type(t, L"T", t);
    Tab();
    Panel(900, 800);
    const std::string name = c.name;
    const int X = tab->NarratorButton()->Left();
    CGraphicCheckRadio* picture = tab->MediaChecks().at(1);
    CGraphicCheckRadio* video = tab->MediaChecks().at(12);
    int expected = 2 * 900 / 3;
    if (name == "pictures") expected = picture->Left();
    if (name == "videos") expected = video->Left();
    if (name == "both") expected = static_cast<int>(1.7 * video->Width() + picture->Left() + skin->unitX);
    EXPECT_EQ(X, expected) << name;
    // The three buttons stand one under the other, their boxes to the left.
    EXPECT_LT(tab->NarratorButton()->Top(), tab->SurroundingsButton()->Top()) << name;
    EXPECT_LT(tab->SurroundingsButton()->Top(), tab->OnomatopoeiaButton()->Top()) << name;
    EXPECT_LT(tab->MediaChecks().at(4)->Left(), X) << name;
  }
}

TEST_F(WordPreview, WithSmOffThePhonogestureSignAndLetterControlsAreHidden) {
  DemoTypes();
  for (int32_t t : {3, 9, 10}) Type(t, L"T", 10 + t);
  excluded = {3, 9, 10};
  Tab();
  Panel(900, 800);
  EXPECT_FALSE(tab->Players()[0].player->Visible());
  EXPECT_FALSE(tab->Players()[1].player->Visible());
  EXPECT_FALSE(tab->Players()[1].play->Visible());
  EXPECT_FALSE(tab->LettersBox()->Visible());
  EXPECT_FALSE(tab->MediaChecks().at(9)->Visible());
  EXPECT_TRUE(tab->Players()[2].player->Visible());
  EXPECT_EQ(tab->TypeColumns().count(10), 0u);
}

TEST_F(WordPreview, ARealPictureIsShownAndItsBoxChecksTheItemForTheWord) {
  DemoTypes();
  Jpeg(home / "data" / "obr" / "kot-obr.jpg", clRed);
  CSlowoExtended* kot = ListedWord();
  EXPECT_EQ(Utf8(tab->PreviewPanel()->Caption), "KOT");
  EXPECT_EQ(tab->PreviewWord(), kot);
  EXPECT_TRUE(tab->PictureBox()->Enabled());
  EXPECT_EQ(tab->LinkOf(tab->PictureBox()), static_cast<TObject*>(kot->mediaItems[0]));
  EXPECT_TRUE(messages.Messages().empty());
  CGraphicCheckRadio* box = tab->MediaChecks().at(1);
  EXPECT_EQ(box->Checked(), 1);
  tab->OnMediaCheckClicked(box);
  EXPECT_EQ(kot->mediaItems[0]->GetStateForWord(kot), 0);
  EXPECT_EQ(box->Checked(), 0);
  EXPECT_EQ(HeaderCell(1 + tab->TypeColumns().at(1))->state, 0);
  // The narrator button has its item; a left press on the picture opens
  // nothing.
  EXPECT_TRUE(tab->NarratorButton()->Enabled());
  tab->OnPreviewPictureMouseDown(tab->PictureBox(), 0);
  // The scene's file is missing: its player stays closed without a word,
  // and its play button is left to report the file.
  EXPECT_EQ(tab->Players()[2].player->State(), 0);
  EXPECT_TRUE(tab->Players()[2].play->Enabled());
}

TEST_F(WordPreview, AMissingOrRefusedPictureIsReportedAndTheSelectionStays) {
  DemoTypes();
  fs::remove(home / "data" / "obr" / "kot-obr.jpg");
  CSlowoExtended* kot = ListedWord();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(Utf8(messages.Messages()[0].caption), "Błąd pliku");
  EXPECT_EQ(kot->GetCheckState(), 1);
  EXPECT_EQ(CSlowoExtended::selectionHead, kot);
  // The refresh failed: no slide, the controls follow the mode at once.
  EXPECT_TRUE(tab->PreviewPanel()->Visible());

  kot->mediaItems[0]->uri.SetString(L"..\\kot-obr.jpg");
  EXPECT_FALSE(tab->RefreshMediaPreview());
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(Utf8(messages.Messages()[1].text), "Niedozwolona nazwa pliku: ..\\kot-obr.jpg");
  EXPECT_EQ(kot->GetCheckState(), 1);
  // Nothing linked to a box that a failed refresh did not reach: the large
  // view does nothing.
  tab->OnPreviewPictureMouseDown(tab->PhotoBox(), 1);
  tab->OnPreviewVideoMouseDown(0, 1);
  EXPECT_EQ(messages.Messages().size(), 2u);
}

TEST_F(WordPreview, NoSelectedRowShowsPlaceholdersAndClearsTheItemsBoxes) {
  DemoTypes();
  Jpeg(home / "data" / "obr" / "kot-obr.jpg", clRed);
  CSlowoExtended* kot = ListedWord();
  EXPECT_EQ(kot->mediaItems[0]->previewCheckBox, tab->MediaChecks().at(1));
  tab->WordList()->ClearSelection();
  EXPECT_TRUE(tab->RefreshMediaPreview());
  EXPECT_EQ(kot->mediaItems[0]->previewCheckBox, nullptr);
  EXPECT_FALSE(tab->PictureBox()->Enabled());
  EXPECT_FALSE(tab->NarratorButton()->Enabled());
  EXPECT_EQ(tab->PreviewWord(), nullptr);
}

TEST_F(WordPreview, AClipPlaysToItsEndWithPlayShownAgainAndStopDisabled) {
  DemoTypes();
  Jpeg(home / "data" / "obr" / "kot-obr.jpg", clRed);
  fs::create_directories(home / "data" / "sce");
  ASSERT_TRUE(MakeColourClip(home / "data" / "sce" / "kot-sce.mpg", 10, false));
  ListedWord();
  const setup::ResourcesTab::PreviewPlayer& scene = tab->Players()[2];
  EXPECT_TRUE(scene.play->Enabled());
  EXPECT_FALSE(scene.stop->Enabled());
  // Before it plays, the scene stands stopped on its first frame.
  EXPECT_EQ(scene.player->State(), 1);
  EXPECT_EQ(scene.player->Position(), 1);
  EXPECT_TRUE(scene.player->VideoShown());
  tab->OnVideoPlayClick(2);
  EXPECT_EQ(scene.player->State(), 2);
  EXPECT_FALSE(scene.play->Visible());
  EXPECT_TRUE(scene.pause->Visible());
  EXPECT_TRUE(scene.stop->Enabled());
  platform::headless::RunFor(2000);
  EXPECT_TRUE(scene.play->Visible());
  EXPECT_TRUE(scene.play->Enabled());
  EXPECT_FALSE(scene.pause->Visible());
  EXPECT_FALSE(scene.stop->Enabled());
  // Stopping the previews closes the player and leaves play ready.
  tab->OnVideoPlayClick(2);
  tab->StopOtherVideoPlayers(nullptr);
  EXPECT_EQ(scene.player->State(), 0);
  EXPECT_TRUE(scene.play->Visible());
}


TEST_F(WordPreview, AFilePathInTheErrorIsBrokenAtItsSeparatorsSoTheNameStaysWhole) {
  DemoTypes();
  fs::remove(home / "data" / "obr" / "kot-obr.jpg");
  ListedWord();
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string text = Utf8(messages.Messages()[0].text);
  // The box wraps at spaces only: no word holding a path is longer than a
  // line of the box, and the file's name stands whole in one of them.
  bool named = false;
  std::string word;
  for (const char c : text + " ") {
    if (c != ' ' && c != '\n') {
      word += c;
      continue;
    }
    if (word.find('/') != std::string::npos) {
      EXPECT_LE(platform::Utf8ToWide(word).size(), 36u) << word;
    }
    if (word.find("/kot-obr.jpg") != std::string::npos) named = true;
    word.clear();
  }
  EXPECT_TRUE(named) << text;
  // Only line breaks were added: the path is the file's path.
  std::string joined;
  for (char c : text)
    if (c != '\n') joined += c;
  EXPECT_NE(joined.find((home / "data" / "obr" / "kot-obr.jpg").string()), std::string::npos) << text;
}

TEST_F(WordPreview, VirtualLettersEnlargeToAtMostFourFifthsOfTheScreenInTheMiddle) {
  CSlowoExtended* kot = VirtualLettersWord(L"kot");
  ASSERT_EQ(tab->LinkOf(tab->LettersBox()), static_cast<TObject*>(kot));
  ShowMessagesExtended& box = MainBoxOverHost();

  bool seen = false;
  platform::PostCall(0, {}, [&] {
    platform::ProcessMessages();
    seen = true;
    TForm* shownBox = box.BoxForm();
    ASSERT_TRUE(shownBox->Visible());
    // The tiles fill the screen's width and 4/5 of its height as far as
    // their proportions let them.
    const int most = screen->usableHeight * 4 / 5;
    const int width = shownBox->Width(), height = shownBox->Height();
    EXPECT_LE(width, screen->usableWidth);
    EXPECT_LE(height, most);
    EXPECT_TRUE(width >= screen->usableWidth - 8 || height >= most - 8) << width << " x " << height;
    // Centred on the main window.
    EXPECT_EQ(shownBox->Left(), host->Left() + host->Width() / 2 - width / 2);
    EXPECT_EQ(shownBox->Top(), host->Top() + host->Height() / 2 - height / 2);
    // It draws the letter tiles, not an empty picture: the middle row
    // crosses the tiles and their letters in several colours.
    CGraphicImage* picture = box.Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), width);
    EXPECT_EQ(picture->Height(), height);
    const TBitmap* drawn = picture->Bitmap() ? picture->Bitmap()->Color() : nullptr;
    ASSERT_NE(drawn, nullptr);
    std::set<TColor> colours;
    for (int x = 0; x < drawn->Width(); x += 4) colours.insert(drawn->GetPixel(x, drawn->Height() / 2));
    EXPECT_GT(colours.size(), 3u);
    box.CloseMessage(0);
  });
  tab->OnPreviewPictureMouseDown(tab->LettersBox(), 1);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(box.BoxForm()->Visible());
  // A left press enlarges nothing.
  seen = false;
  tab->OnPreviewPictureMouseDown(tab->LettersBox(), 0);
  EXPECT_FALSE(box.BoxForm()->Visible());
  DetachMainMessages();
  FinaliseMainFormUnit();
}

// Whether two pictures hold the same planes, pixel by pixel.
bool SamePicture(const CTransBitmap* a, const CTransBitmap* b) {
  if (!a || !b || !a->Color() || !b->Color()) return false;
  const auto same = [](const TBitmap* x, const TBitmap* y) {
    if (!x || !y) return x == y;
    if (x->Width() != y->Width() || x->Height() != y->Height()) return false;
    for (int py = 0; py < x->Height(); ++py)
      for (int px = 0; px < x->Width(); ++px)
        if (x->GetPixel(px, py) != y->GetPixel(px, py)) return false;
    return true;
  };
  return same(a->Color(), b->Color()) && same(a->Alpha(), b->Alpha());
}

// The letters of a virtual item of several words: the box composes them with
// all four flags (rows broken at the words, transparent, framed, filling the
// box), and the enlarged view breaks its rows at the words as well.
TEST_F(WordPreview, VirtualLettersOfSeveralWordsAreBrokenIntoRowsInTheBoxAndTheLargeView) {
  const UnicodeString text = L"ala ma kota";
  CSlowoExtended* word = VirtualLettersWord(text);
  ASSERT_EQ(tab->LinkOf(tab->LettersBox()), static_cast<TObject*>(word));
  const int w = tab->LettersBox()->Width(), h = tab->LettersBox()->Height();
  const CAppBitmaps::Picture expected = skin->ComposeLetterTiles(w, h, text, 0xB2B2B2, true, true, true, true);
  const CAppBitmaps::Picture oneRow = skin->ComposeLetterTiles(w, h, text, 0xB2B2B2, false, false, false, true);
  ASSERT_TRUE(expected && oneRow);
  ASSERT_FALSE(SamePicture(expected.get(), oneRow.get())) << "the flags must make a difference here";
  EXPECT_TRUE(SamePicture(tab->LettersBox()->Bitmap(), expected.get()));

  ShowMessagesExtended& box = MainBoxOverHost();
  const int largeWidth = screen->usableWidth, largeHeight = screen->usableHeight * 4 / 5;
  const CAppBitmaps::Picture rows =
      skin->ComposeLetterTiles(largeWidth, largeHeight, text, 0xB2B2B2, true, false, false, false);
  const CAppBitmaps::Picture row =
      skin->ComposeLetterTiles(largeWidth, largeHeight, text, 0xB2B2B2, false, false, false, false);
  ASSERT_TRUE(rows && row);
  ASSERT_NE(rows->Color()->Height(), row->Color()->Height());
  bool seen = false;
  platform::PostCall(0, {}, [&] {
    platform::ProcessMessages();
    seen = true;
    CGraphicImage* picture = box.Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(SamePicture(picture->Bitmap(), rows.get()));
    box.CloseMessage(0);
  });
  tab->OnPreviewPictureMouseDown(tab->LettersBox(), 1);
  EXPECT_TRUE(seen);
  DetachMainMessages();
  FinaliseMainFormUnit();
}

// kaczka's picture is missing: after "Błąd pliku" the panel shows nothing
// of kogut, shown before: each box the failed refresh did not fill keeps its
// placeholder.
TEST_F(WordPreview, AFailedFileLeavesNoPictureOfThePreviousWord) {
  DemoTypes();
  Type(9, L"Litery", 8);
  Jpeg(home / "data" / "obr" / "kogut-obr.jpg", clRed);
  Jpeg(home / "data" / "zd" / "kogut-zd.jpg", clBlue);
  Jpeg(home / "data" / "zd" / "kaczka-zd.jpg", clGreen);
  CSlowoExtended* kogut = lib.Word(1, L"kogut");
  CSlowoExtended* kaczka = lib.Word(2, L"kaczka");
  for (CSlowoExtended* word : {kogut, kaczka}) {
    const int32_t id = word->idSlowa.AsInteger();
    const std::wstring name = word->napis.AsString();
    word->napisBezOgonkow.SetString(name);
    lib.Link(word, lib.Media(id * 10 + 1, 1, name + L"-obr.jpg"));
    lib.Link(word, lib.Media(id * 10 + 2, 2, name + L"-zd.jpg"));
    CMultimediaExtended* letters = lib.Media(id * 10 + 4, 9, L"");
    letters->virtual_.SetInteger(1);
    lib.Link(word, letters);
    word->SetCheckState(1);
  }
  ShowPreview();
  auto select = [&](CSlowoExtended* word) {
    for (int r = 0; r < tab->WordList()->RowCount(); ++r)
      if (tab->WordList()->GetRow(r)->data == static_cast<TObject*>(word)) {
        tab->WordList()->SetSelectedIndex(r);
        return;
      }
    ADD_FAILURE() << "no row";
  };
  select(kogut);
  ASSERT_EQ(Utf8(tab->PreviewPanel()->Caption), "KOGUT");
  ASSERT_TRUE(messages.Messages().empty());
  CAppBitmaps& k = *skin;
  ASSERT_NE(tab->PictureBox()->Bitmap(),
            k.GetMissingImageTile(tab->PictureBox()->Width(), tab->PictureBox()->Height(), false));
  select(kaczka);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(Utf8(messages.Messages()[0].caption), "Błąd pliku");
  EXPECT_EQ(Utf8(tab->PreviewPanel()->Caption), "KACZKA");
  EXPECT_EQ(tab->PictureBox()->Bitmap(),
            k.GetMissingImageTile(tab->PictureBox()->Width(), tab->PictureBox()->Height(), false));
  EXPECT_EQ(tab->PhotoBox()->Bitmap(),
            k.GetMissingImageTile(tab->PhotoBox()->Width(), tab->PhotoBox()->Height(), false));
  EXPECT_EQ(tab->LettersBox()->Bitmap(),
            k.GetMissingImageTile2(tab->LettersBox()->Width(), tab->LettersBox()->Height(), false));
  // Nothing of it opens large either.
  for (CGraphicImage* box : {tab->PictureBox(), tab->PhotoBox(), tab->LettersBox()}) EXPECT_FALSE(box->Enabled());
}

// A letter-sign item with a file of its own (a package's, old data's) is
// framed into the strip with its aspect kept, on the box's own background,
// not stretched over the whole strip.
TEST_F(WordPreview, ALetterPictureWithItsOwnFileIsFramedWithItsAspectKept) {
  DemoTypes();
  Type(9, L"Litery", 8);
  TBitmap plain;
  plain.SetSize(60, 40);
  plain.Canvas()->Brush.Color = clRed;
  plain.Canvas()->FillRect({0, 0, 60, 40});
  fs::create_directories(home / "data" / "pal");
  plain.SaveToFile(home / "data" / "pal" / "kot-pal.bmp");
  CSlowoExtended* kot = lib.Word(1, L"kot");
  lib.Link(kot, lib.Media(14, 9, L"kot-pal.bmp"));
  kot->SetCheckState(1);
  ShowPreview();
  ASSERT_TRUE(messages.Messages().empty());
  CGraphicImage* box = tab->LettersBox();
  const CAppBitmaps::Picture framed =
      skin->ComposeFramedPicture(box->Width(), box->Height(), &plain, 0xB2B2B2, true, true, true);
  ASSERT_TRUE(framed);
  EXPECT_TRUE(SamePicture(box->Bitmap(), framed.get()));
  EXPECT_TRUE(box->Transparent());
  EXPECT_TRUE(box->Enabled());
  EXPECT_TRUE(tab->MediaChecks().at(9)->Enabled());
  SavePng(*box->Bitmap()->Color(), ReviewFolder() / "preview-letters-own-file.png");
}

// The preview of an installation with every media type, laid out by the tab
// on the page of a screen size, with the program's real font styles: each
// check box holds its whole label, and no two shown controls overlap.
class PreviewLabels : public WordPreview {
 protected:
  // The program's styles for this suite's screen, whichever screen's
  // styles an earlier suite of the program registered.
  static void UseFonts() { shell::RegisterFontStyles(GetFontsContainer(), *screen); }
  static void SetUpTestSuite() {
    WordPreview::SetUpTestSuite();
    UseFonts();
  }
  // In the groups mode the word list's columns (the demo's eight listed
  // types, as the e2e shows them) stand whole in its client area, and each
  // tree's rows are as wide as its header's column.
  void CheckColumns(const TRect& pageBounds) {
    const std::pair<int32_t, const wchar_t*> types[] = {{1, L"Obr."}, {2, L"Zdj."}, {4, L"Lek."}, {5, L"Oto."},
                                                         {6, L"Ono."}, {10, L"Fon."}, {3, L"Mig."}, {12, L"Sce."}};
    int place = 1;
    for (auto [id, name] : types) Type(id, name, place++);
    page->SetBounds(pageBounds.Left, pageBounds.Top, pageBounds.Width(), pageBounds.Height());
    Tab();
    ASSERT_EQ(tab->WordList()->columns.size(), 9u);
    const CGraphicListView& list = *tab->WordList();
    int right = list.rowsArea.Left;
    for (size_t i = 0; i < list.columns.size(); ++i) {
      right += list.GetColumnWidth(static_cast<int>(i));
      EXPECT_LE(right, list.rowsArea.Right) << "column " << i << " " << Utf8(list.headerRow->Cell(static_cast<int>(i))->text)
                                            << " is cut";
    }
    for (const CGraphicTreeView* tree : {tab->GroupTree(), tab->TemplateTree()})
      EXPECT_EQ(tree->rowsArea.Width(), tree->GetColumnWidth(0)) << Utf8(DumpName(tree));
  }
  void AllTypes() {
    const std::pair<int32_t, const wchar_t*> types[] = {
        {13, L"Podpis"}, {1, L"Obrazek"}, {2, L"Zdjęcie"}, {4, L"Lektor"}, {5, L"Otoczenie"},
        {6, L"Onomatopeja"}, {10, L"Fonogest"}, {3, L"J. migowy"}, {12, L"Scenka"}, {9, L"Litery"}};
    int place = 1;
    for (auto [id, name] : types) Type(id, name, place++);
  }
  void Check(const TRect& pageBounds) {
    AllTypes();
    page->SetBounds(pageBounds.Left, pageBounds.Top, pageBounds.Width(), pageBounds.Height());
    Tab();
    tab->TogglePreview();
    platform::headless::RunFor(100);
    CGraphicGroup* panel = tab->PreviewPanel();
    ASSERT_TRUE(panel->Visible());
    TBitmap probe(4, 4, pf24bit);
    std::vector<std::pair<std::string, const CGraphicComponent*>> shown;
    for (auto [type, box] : tab->MediaChecks()) {
      if (!box->Visible()) continue;
      probe.Canvas()->Font = box->Font.Font();
      EXPECT_GE(box->Width(), box->Height() + box->Gap() + probe.Canvas()->TextWidth(box->Caption))
          << Utf8(box->Caption) << " is cut";
      shown.emplace_back(Utf8(box->Caption), box);
    }
    for (const CGraphicComponent* c : std::initializer_list<const CGraphicComponent*>{
             tab->CaptionLabel(), tab->PictureBox(), tab->PhotoBox(), tab->LettersBox(), tab->NarratorButton(),
             tab->SurroundingsButton(), tab->OnomatopoeiaButton()})
      if (c->Visible()) shown.emplace_back(Utf8(DumpName(c)), c);
    for (const setup::ResourcesTab::PreviewPlayer& p : tab->Players())
      for (const CGraphicComponent* c : std::initializer_list<const CGraphicComponent*>{p.player, p.play, p.stop})
        if (c->Visible()) shown.emplace_back("player " + std::to_string(p.type) + " " + Utf8(DumpName(c)), c);
    ASSERT_EQ(shown.size(), 10u + 7u + 9u);
    auto rect = [](const CGraphicComponent* c) {
      return TRect{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
    };
    auto Text = [](const TRect& r) {
      return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
             std::to_string(r.Bottom);
    };
    for (size_t i = 0; i < shown.size(); ++i) {
      const TRect a = rect(shown[i].second);
      EXPECT_TRUE(a.Left >= 0 && a.Top >= 0 && a.Right <= panel->Width() && a.Bottom <= panel->Height())
          << shown[i].first << " leaves the panel";
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_TRUE(a.Intersect(rect(shown[j].second)).IsEmpty())
            << shown[i].first << " " << Text(a) << " overlaps " << shown[j].first << " " << Text(rect(shown[j].second));
    }
  }
};

TEST_F(PreviewLabels, AtTheDesignSizeEveryLabelIsWholeAndNothingOverlaps) { Check(TRect{0, 76, 1260, 976}); }

TEST_F(PreviewLabels, AtTheDesignSizeEveryListColumnIsWholeAndTreeRowsMatchTheirHeader) {
  CheckColumns(TRect{0, 76, 1260, 976});
}

// The same on the small screen's skin and fonts.
class PreviewLabelsSmallScreen : public PreviewLabels {
 protected:
  static void SetUpTestSuite() {
    ResourcesTabTest::SetUpTestSuite();
    delete skin;
    delete screen;
    platform::headless::SetMonitors({TRect{0, 0, 1024, 768}});
    screen = new CScreen;
    skin = new CAppBitmaps(screen);
    skin->Load();
    UseFonts();
  }
};

TEST_F(PreviewLabelsSmallScreen, At1024By768EveryLabelIsWholeAndNothingOverlaps) {
  ASSERT_EQ(screen->usableWidth, 1024);
  Check(TRect{0, 61, 1008, 720});
}

TEST_F(PreviewLabelsSmallScreen, At1024By768EveryListColumnIsWholeAndTreeRowsMatchTheirHeader) {
  ASSERT_EQ(screen->usableWidth, 1024);
  CheckColumns(TRect{0, 61, 1008, 720});
}

}  // namespace
}  // namespace rivo::test
