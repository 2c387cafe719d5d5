// The exercise, test, caption and choose panels on the main window: their
// first-run states, the word-count, choice-count, order and board handlers,
// the independence of the exercise and test panels across a restart, the
// launches into the recording plug-in (with and without a patient or
// enough material), the layout rules at two screen sizes, and the
// feedback-sound folders their builds need.
#include <array>
#include <utility>

#include "app/setup/ResourcesTab.h"
#include "app/shell/CaptionPanel.h"
#include "app/shell/CaptionResultsPanel.h"
#include "app/shell/ChoosePanel.h"
#include "app/shell/ChooseResultsPanel.h"
#include "app/shell/ExercisePanel.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/ResultsTab.h"
#include "app/shell/ShowPanel.h"
#include "app/shell/FeedbackSounds.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicImage.h"
#include "platform/window/DrawnMessageBox.h"
#include "tests/addons/AddOnsFixture.h"
#include "tests/support/PngFile.h"

namespace {

namespace fs = std::filesystem;
using rivo::test::AddOns;

const std::vector<std::string> kFour = {"recording_cwiczenia.so", "recording_test.so", "recording_podpisywanie.so",
                                        "recording_choose.so"};

std::string Text(const CGraphicEdit* edit) { return platform::WideToUtf8(edit->GetText()); }

std::vector<std::string> Entries(const CGraphicComboBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->ItemCount(); ++i)
    texts.push_back(platform::WideToUtf8(CGraphicComboBox::GetRowText(box->GetItem(i))));
  return texts;
}

// What the words block shows: the radios, the edit and its buttons, and the
// required word count.
std::string WordsState(shell::WordsBlock& w, const STypyDopasowan& matching) {
  std::ostringstream out;
  out << "wsz" << w.allWords->Checked() << " nwsz" << w.givenNumber->Checked() << (w.givenNumber->Enabled() ? "e" : "d")
      << " pok" << w.keepOrder->Checked() << " los" << w.randomOrder->Checked() << " lSl=" << Text(w.wordCount)
      << (w.wordCount->Visible() ? "v" : "h") << " buttons" << (w.minus->Enabled() && w.plus->Enabled() ? "e" : "d")
      << " req" << matching.GetRequiredWords();
  return out.str();
}

void Click(CGraphicComponent* control) { control->OnClick(control); }

// A radio chosen by the user: checked, then its click.
void Choose(CGraphicCheckRadio* radio) {
  radio->SetChecked(1);
  Click(radio);
}

class SetupPanels : public AddOns {
 protected:
  shell::ExercisePanel& Exercise() { return *window->CwiczeniaPanel(); }
  shell::ExercisePanel& Test() { return *window->TestPanel(); }
  shell::CaptionPanel& Caption() { return *window->PodpisPanel(); }
  shell::ChoosePanel& Pick() { return *window->SelectPanel(); }

  // The words block and matching setting of the exercise (0), test (1) or
  // caption (2) panel.
  shell::WordsBlock& WordsOf(int panel) {
    return panel == 0 ? Exercise().Words() : panel == 1 ? Test().Words() : Caption().Words();
  }
  STypyDopasowan& MatchingOf(int panel) {
    return panel == 0 ? Exercise().Matching() : panel == 1 ? Test().Matching() : Caption().Matching();
  }

  // Four words in the selection (3, 1, 4, 2), each with a picture and a
  // narrator, and one row of "wszystkie" in use on every panel.
  void FourWords() {
    for (int32_t id : {3, 1, 4, 2}) {
      Word(id)->AppendToSelection();
      SelectionIndex[4][1][Word(id)] = 1;
    }
    for (STypyDopasowan* s : {&Exercise().Matching(), &Test().Matching(), &Caption().Matching(), &Pick().Matching()}) {
      s->rowCountBox->SetItemIndex(0);
      s->leftBoxes[0]->SetItemIndex(0);
      s->rightBoxes[0]->SetItemIndex(0);
    }
    Exercise().Refresh();
    Test().Refresh();
    Caption().RecountCaptionPanel();
    Pick().RecountChoosePanel();
  }
  void TearDown() override {
    CSlowoExtended::ClearSelection();
    SelectionIndex.clear();
    AddOns::TearDown();
  }
};

TEST_F(SetupPanels, FirstRunStates) {
  Plugins(kFour);
  Start();
  const std::string words = "wsz1 nwsz0d pok1 los0 lSl=10h buttonsd req";
  struct Row {
    const char* panel;
    std::string shown, expected;
  };
  shell::CaptionPanel& c = Caption();
  std::ostringstream caption;
  caption << "ps" << c.PraiseBox()->Checked() << " pa" << c.AdvanceBox()->Checked() << " pod"
          << c.Captioning()->Checked() << " ukl" << c.Arranging()->Checked() << " cwi" << c.ExerciseRadio()->Checked()
          << " tes" << c.TestRadio()->Checked() << " hints";
  for (CGraphicComboBox* box : c.HintBoxes()) caption << box->ItemIndex();
  shell::ChoosePanel& p = Pick();
  std::ostringstream choose;
  choose << "ps" << p.PraiseBox()->Checked() << " board";
  for (CGraphicCheckRadio* radio : p.BoardRadios()) choose << radio->Checked();
  choose << " lini" << Entries(p.OddTiles()).size() << "@" << p.OddTiles()->ItemIndex() << " req"
         << p.Matching().GetRequiredWords() << "/" << p.Matching().GetRequiredCombinations();
  const Row rows[] = {
      {"exercise", WordsState(Exercise().Words(), Exercise().Matching()), words + "2"},
      {"exercise options",
       "poch" + std::to_string(Exercise().PraiseBox()->Checked()) + " aPrz" +
           std::to_string(Exercise().AdvanceBox()->Checked()) + " lWyb=" + Text(Exercise().ChoiceCount()),
       "poch0 aPrz0 lWyb=8"},
      {"test", WordsState(Test().Words(), Test().Matching()), words + "2"},
      {"test options",
       std::string(Test().PraiseBox() ? "praise" : "no praise") + " aPrz" +
           std::to_string(Test().AdvanceBox()->Checked()) + " lWyb=" + Text(Test().ChoiceCount()),
       "no praise aPrz0 lWyb=8"},
      {"caption", WordsState(c.Words(), c.Matching()), words + "1"},
      {"caption options", caption.str(), "ps0 pa0 pod1 ukl0 cwi1 tes0 hints000"},
      {"choose", choose.str(), "ps0 board010000 lini2@-1 req2/0"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.shown, row.expected) << row.panel;
  EXPECT_EQ(Test().PraiseGroup(), nullptr);
  EXPECT_TRUE(Test().Params()->praiseSounds.empty());
  EXPECT_FALSE(Exercise().Params()->praiseSounds.empty());
  EXPECT_EQ(Test().Params()->mode, 1);
  EXPECT_EQ(Exercise().Params()->mode, 0);
  EXPECT_TRUE(c.PraiseBox()->Enabled());
}

TEST_F(SetupPanels, WordCountAndOrderRules) {
  Plugins(kFour);
  Start();
  for (int panel = 0; panel < 3; ++panel) {
    SCOPED_TRACE(panel);
    shell::WordsBlock& w = WordsOf(panel);
    STypyDopasowan& m = MatchingOf(panel);
    const int one = panel == 2 ? 1 : 2;
    // Random order frees the given number; choosing it shows the edit.
    Choose(w.randomOrder);
    EXPECT_TRUE(w.givenNumber->Enabled());
    Choose(w.givenNumber);
    EXPECT_EQ(WordsState(w, m), "wsz0 nwsz1e pok0 los1 lSl=10v buttonse req10");
    struct Step {
      const char* text;
      CGraphicComponent* button;
      std::string shown;
      int required;
    };
    const Step steps[] = {
        {"0", nullptr, "1", one}, {"999", w.plus, "999", 999}, {"1", w.minus, "1", one},
        {"25", w.plus, "26", 26}, {"7", w.minus, "6", 6},      {"1", nullptr, "1", one},
    };
    for (const Step& step : steps) {
      w.wordCount->SetText(platform::Utf8ToWide(step.text));
      if (step.button) Click(step.button);
      EXPECT_EQ(Text(w.wordCount), step.shown) << step.text;
      EXPECT_EQ(m.GetRequiredWords(), step.required) << step.text;
    }
    // Emptied while typing: stays empty; leaving it gives "1".
    w.wordCount->Form()->SetFocusedComponent(w.wordCount);
    w.wordCount->SetText(L"");
    EXPECT_EQ(Text(w.wordCount), "");
    EXPECT_EQ(m.GetRequiredWords(), one);
    w.wordCount->SetText(L"123");
    rivo::test::AddOns::Type(w.wordCount, L"4");
    EXPECT_EQ(Text(w.wordCount), "123");
    w.wordCount->SetText(L"");
    w.wordCount->Form()->SetFocusedComponent(nullptr);
    EXPECT_EQ(Text(w.wordCount), "1");
    // Keeping the order forces all words.
    w.wordCount->SetText(L"40");
    EXPECT_EQ(m.GetRequiredWords(), 40);
    Choose(w.keepOrder);
    EXPECT_EQ(WordsState(w, m), "wsz1 nwsz0d pok1 los0 lSl=40h buttonsd req" + std::to_string(one));
  }
  for (shell::ExercisePanel* e : {&Exercise(), &Test()}) {
    CGraphicEdit* choices = e->ChoiceCount();
    const std::pair<const char*, std::string> cases[] = {{"1", "2"}, {"99", "15"}, {"0", "2"}, {"", "2"}};
    for (const auto& [typed, shown] : cases) {
      choices->SetText(platform::Utf8ToWide(typed));
      EXPECT_EQ(Text(choices), shown) << typed;
    }
    Click(e->ChoiceMinus());
    EXPECT_EQ(Text(choices), "2");
    choices->SetText(L"15");
    Click(e->ChoicePlus());
    EXPECT_EQ(Text(choices), "15");
    choices->SetText(L"8");
    Click(e->ChoicePlus());
    EXPECT_EQ(Text(choices), "9");
    // A "1" typed stays while the edit is focused.
    choices->Form()->SetFocusedComponent(choices);
    choices->SetText(L"1");
    EXPECT_EQ(Text(choices), "1");
    choices->Form()->SetFocusedComponent(nullptr);
    EXPECT_EQ(Text(choices), "2");
  }
}

TEST_F(SetupPanels, CaptionRunKindHintsAndChooseBoard) {
  Plugins(kFour);
  Start();
  shell::CaptionPanel& c = Caption();
  c.PraiseBox()->SetChecked(1);
  c.TestRadio()->SetChecked(1);
  EXPECT_FALSE(c.PraiseBox()->Enabled());
  EXPECT_EQ(c.PraiseBox()->Checked(), 1);
  EXPECT_EQ(c.ExerciseRadio()->Checked(), 0);
  c.ExerciseRadio()->SetChecked(1);
  EXPECT_TRUE(c.PraiseBox()->Enabled());
  for (CGraphicComboBox* box : c.HintBoxes())
    EXPECT_EQ(Entries(box), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

  shell::ChoosePanel& p = Pick();
  auto release = [&](size_t board) {
    CGraphicCheckRadio* radio = p.BoardRadios()[board];
    radio->SetChecked(1);
    radio->OnMouseUp(radio, mbLeft, {}, 0, 0);
  };
  release(5);
  EXPECT_EQ(p.OddTiles()->ItemCount(), 26);
  EXPECT_EQ(Entries(p.OddTiles()).back(), "  26");
  p.OddTiles()->SetItemIndex(20);
  release(0);
  EXPECT_EQ(Entries(p.OddTiles()), (std::vector<std::string>{"  1"}));
  EXPECT_EQ(p.OddTiles()->ItemIndex(), 0);
}

TEST_F(SetupPanels, ExerciseAndTestKeepTheirOwnValues) {
  Plugins(kFour);
  Start();
  shell::ExercisePanel& e = Exercise();
  const std::string testBefore =
      WordsState(Test().Words(), Test().Matching()) + " aPrz" + std::to_string(Test().AdvanceBox()->Checked()) +
      " lWyb=" + Text(Test().ChoiceCount()) + " ldop" + std::to_string(Test().Matching().rowCountBox->ItemIndex());
  auto testNow = [&] {
    return WordsState(Test().Words(), Test().Matching()) + " aPrz" + std::to_string(Test().AdvanceBox()->Checked()) +
           " lWyb=" + Text(Test().ChoiceCount()) + " ldop" + std::to_string(Test().Matching().rowCountBox->ItemIndex());
  };
  e.PraiseBox()->SetChecked(1);
  e.AdvanceBox()->SetChecked(1);
  Choose(e.Words().randomOrder);
  Choose(e.Words().givenNumber);
  e.Words().wordCount->SetText(L"7");
  e.ChoiceCount()->SetText(L"12");
  e.Matching().rowCountBox->SetItemIndex(2);
  EXPECT_EQ(testNow(), testBefore);
  Test().ChoiceCount()->SetText(L"3");
  Stop();

  Start();
  EXPECT_EQ(WordsState(Exercise().Words(), Exercise().Matching()), "wsz0 nwsz1e pok0 los1 lSl=7v buttonse req7");
  EXPECT_EQ(Text(Exercise().ChoiceCount()), "12");
  EXPECT_EQ(Exercise().PraiseBox()->Checked(), 1);
  EXPECT_EQ(Exercise().AdvanceBox()->Checked(), 1);
  EXPECT_EQ(Exercise().Matching().rowCountBox->ItemIndex(), 2);
  EXPECT_EQ(Text(Test().ChoiceCount()), "3");
  EXPECT_EQ(WordsState(Test().Words(), Test().Matching()), "wsz1 nwsz0d pok1 los0 lSl=10h buttonsd req2");
  EXPECT_EQ(Test().AdvanceBox()->Checked(), 0);
}

TEST_F(SetupPanels, LaunchesHandOverAFreePracticeRun) {
  Plugins(kFour);
  Start();
  FourWords();
  CPacjent* patient = window->Patients()->SelectedPatient();
  ASSERT_NE(patient, nullptr);
  const std::string inOrder =
      Address(Word(3)) + ";" + Address(Word(1)) + ";" + Address(Word(4)) + ";" + Address(Word(2)) + ";";

  for (shell::ExercisePanel* e : {&Exercise(), &Test()}) {
    SCOPED_TRACE(e->Params()->mode);
    // A view a continued task left behind goes with the new run.
    e->Params()->SetTaskView(new CZadaniePacjentaCw(nullptr));
    e->Params()->continueFlag = 1;
    e->Params()->taskId = 12;
    fs::remove(report);
    Click(e->StartButton());
    EXPECT_EQ(ReportValue("taskId"), "-1");
    EXPECT_EQ(ReportValue("continueFlag"), "0");
    EXPECT_EQ(ReportValue("taskView.state"), "");
    EXPECT_EQ(e->Params()->taskView, nullptr);
    EXPECT_EQ(ReportValue("selectedWords"), inOrder);
    EXPECT_EQ(ReportValue("patient"), Address(patient));
    EXPECT_EQ(ReportValue("chosenWordCount"), "4");
    EXPECT_EQ(ReportValue("mode"), e == &Exercise() ? "0" : "1");
    EXPECT_NE(ReportValue("wordsByMediaPair").find("4/1:"), std::string::npos);
    EXPECT_EQ(ReportValue("panelRefresh"), "set");
    EXPECT_EQ(ReportValue("taskAdded"), "set");
    // The plug-in's copy of the index stays as it was handed over.
    SelectionIndex[4][1][Word(1)] = 5;
    EXPECT_EQ(e->Params()->wordsByMediaPair[4][1][Word(1)], 1);
    SelectionIndex[4][1][Word(1)] = 1;
  }

  fs::remove(report);
  Caption().Params()->taskId = 9;
  Caption().Params()->noSaveQuestion = true;
  Click(Caption().StartButton());
  EXPECT_EQ(ReportValue("taskId"), "-1");
  EXPECT_EQ(ReportValue("noSaveQuestion"), "0");
  EXPECT_EQ(ReportValue("matchingPairs"), "0;0;");
  EXPECT_EQ(ReportValue("orderedWords"), inOrder);
  EXPECT_EQ(ReportValue("patient"), Address(patient));

  fs::remove(report);
  EXPECT_EQ(Pick().OddTiles()->ItemIndex(), -1);
  Click(Pick().StartButton());
  EXPECT_EQ(Pick().OddTiles()->ItemIndex(), 0);
  EXPECT_EQ(ReportValue("lini"), "1");
  EXPECT_EQ(ReportValue("patient"), Address(patient));
  EXPECT_NE(ReportValue("selectionIndex").find("4/1:"), std::string::npos);
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SetupPanels, LaunchesRefuseWithoutAPatientOrMaterial) {
  Plugins(kFour);
  Start();
  FourWords();
  window->Patients()->List()->SetSelectedIndex(-1);
  const std::vector<CGraphicButton*> starts = {Exercise().StartButton(), Test().StartButton(), Caption().StartButton(),
                                               Pick().StartButton()};
  const UnicodeString refusal = L"Brak pacjenta.|Należy wybrać pacjenta na zakładce Pacjent.";
  for (CGraphicButton* start : starts) {
    AnswerMainBox(kMsgResultOk);
    Click(start);
  }
  EXPECT_EQ(boxTexts, std::vector<UnicodeString>(4, refusal));
  EXPECT_EQ(Report(), "");

  // Too little material: every panel's in the main window's box.
  window->Patients()->List()->SetSelectedIndex(0);
  boxTexts.clear();
  SelectionIndex.clear();
  for (shell::ExercisePanel* e : {&Exercise(), &Test()}) {
    e->Refresh();
    AnswerMainBox(kMsgResultOk);
    Click(e->StartButton());
  }
  Caption().RecountCaptionPanel();
  Pick().RecountChoosePanel();
  for (CGraphicButton* start : {Caption().StartButton(), Pick().StartButton()}) {
    AnswerMainBox(kMsgResultOk);
    Click(start);
  }
  ASSERT_EQ(boxTexts.size(), 4u);
  for (const UnicodeString& text : boxTexts) EXPECT_EQ(text.rfind(L"Mało zasobów.|", 0), 0u);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(Report(), "");
}

// The caption and choose panels' "Mało zasobów." is the main window's box,
// as the other panels' is: it stands on the window, which is locked and
// darkened behind it and takes clicks again once the box is answered.
TEST_F(SetupPanels, TheShortageBoxOfCaptionAndChooseHoldsTheMainWindow) {
  Plugins(kFour);
  Start();
  FourWords();
  window->Patients()->List()->SetSelectedIndex(0);
  SelectionIndex.clear();
  Caption().RecountCaptionPanel();
  Pick().RecountChoosePanel();
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  platform::ProcessMessages();
  // A pixel of the window far from the box, before and while it is up.
  const auto corner = [this] {
    const TColor c = window->GraphicForm()->DisplayManager()->ShownBuffer()->GetPixel(5, 5);
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
  };
  const int light = corner();
  const auto answerNextBox = [&] {
    platform::PostCall(0, {}, [&] {
      ShowMessagesExtended& box = MainMessages();
      if (!box.Showing()) return boxTexts.push_back(L"(no box)");
      boxTexts.push_back(box.CaptionLabel()->Text);
      EXPECT_TRUE(window->GraphicForm()->Locked());
      EXPECT_LT(corner(), light);
      box.CloseMessage(kMsgResultOk);
    });
  };
  for (CGraphicButton* start : {Caption().StartButton(), Pick().StartButton()}) {
    boxTexts.clear();
    answerNextBox();
    Click(start);
    EXPECT_EQ(boxTexts, std::vector<UnicodeString>{L"Mało zasobów."});
    EXPECT_FALSE(window->GraphicForm()->Locked());
    // Answered, the window takes the next click, which asks again.
    answerNextBox();
    Click(start);
    EXPECT_EQ(boxTexts.size(), 2u);
  }
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(Report(), "");
}

struct Size {
  TRect monitor;
  double sx, sy;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.monitor.Right; }

class PanelLayouts : public SetupPanels, public ::testing::WithParamInterface<Size> {};

int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

// The words block's radio captions ("Zachowaj", "Losowo", "Wszystkie",
// "Wartość") stand inside their boxes' frames: each caption's word (its
// picture's rows and columns at least half covered, on the screen) lies in
// the frame's inner rectangle (the box less the frame picture's nine-slice
// corners) with a few pixels to spare on every side.
void ExpectCaptionsInsideTheirFrames(const shell::WordsBlock& w, const CAppBitmaps& skin) {
  const TSize frame = PictureSize(skin.tackab.get());
  const TRect& centre = skin.tackabCentre;
  constexpr int kRoom = 3;
  for (const auto& [box, radios] :
       {std::pair{w.orderBox, std::array{w.keepOrder, w.randomOrder}},
        std::pair{w.countBox, std::array{w.allWords, w.givenNumber}}}) {
    const TRect b = box->AbsoluteRect();
    const TRect inner{b.Left + centre.Left, b.Top + centre.Top, b.Right - (frame.cx - centre.Right),
                      b.Bottom - (frame.cy - centre.Bottom)};
    for (const CGraphicCheckRadio* radio : radios) {
      const auto* label = dynamic_cast<const CGraphicImage*>(radio->Child(0));
      ASSERT_TRUE(label && label->Bitmap() && label->Bitmap()->Alpha());
      const TBitmap& alpha = *label->Bitmap()->Alpha();
      const TRect at = label->AbsoluteRect();
      TRect word{at.Right, at.Bottom, at.Left, at.Top};
      for (int y = 0; y < alpha.Height(); ++y)
        for (int x = 0; x < alpha.Width(); ++x)
          if ((alpha.GetPixel(x, y) & 0xFF) > 128) {
            word.Left = std::min(word.Left, at.Left + x);
            word.Top = std::min(word.Top, at.Top + y);
            word.Right = std::max(word.Right, at.Left + x + 1);
            word.Bottom = std::max(word.Bottom, at.Top + y + 1);
          }
      SCOPED_TRACE(testing::Message() << "caption at " << word.Left << "," << word.Top << " .. " << word.Right << ","
                                      << word.Bottom << " in " << inner.Left << "," << inner.Top << " .. "
                                      << inner.Right << "," << inner.Bottom);
      ASSERT_LT(word.Left, word.Right) << "no word";
      EXPECT_GE(word.Left, inner.Left + kRoom);
      EXPECT_GE(word.Top, inner.Top + kRoom);
      EXPECT_LE(word.Right, inner.Right - kRoom);
      EXPECT_LE(word.Bottom, inner.Bottom - kRoom);
    }
  }
}

TEST_P(PanelLayouts, FollowTheirRules) {
  const Size& size = GetParam();
  Plugins(kFour);
  Start(size.monitor);
  auto X = [&](double n) { return static_cast<int>(n * size.sx); };
  auto Y = [&](double n) { return static_cast<int>(n * size.sy); };

  for (shell::ExercisePanel* e : {&Exercise(), &Test()}) {
    SCOPED_TRACE(e->Params()->mode);
    CGraphicGroup* panel = window->SettingsPanel(e == &Exercise() ? shell::kSlotCwiczenia : shell::kSlotTest);
    CGraphicGroup* words = e->Words().group;
    const int pw = panel->Width();
    EXPECT_EQ(words->Left(), (pw - words->Width()) / 2);
    EXPECT_EQ(e->AdvanceGroup()->Left(), words->Left());
    EXPECT_EQ(Right(e->ChoicesGroup()), Right(words));
    EXPECT_EQ(e->AdvanceGroup()->Top(), Y(30) / 3);
    EXPECT_EQ(words->Top(), Y(30) / 3 + Bottom(e->ChoicesGroup()));
    EXPECT_EQ(e->MatchingGroup()->Top(), Y(30) / 3 + Bottom(words));
    EXPECT_EQ(e->MatchingGroup()->Left(), pw / 2 - e->MatchingGroup()->Width() / 2);
    CGraphicButton* start = e->StartButton();
    EXPECT_EQ(start->Left(), (pw - start->Width()) / 2);
    EXPECT_EQ(Bottom(start), panel->Height() - Y(30) / 2);
    EXPECT_LE(Bottom(e->MatchingGroup()), start->Top());
    if (CGraphicGroup* praise = e->PraiseGroup()) {
      EXPECT_EQ(praise->Left(), words->Left());
      EXPECT_EQ(Bottom(praise), Bottom(e->ChoicesGroup()));
      EXPECT_EQ(praise->Width(), e->AdvanceGroup()->Width());
    }
    // The count box right of the order box, the minus button right of the
    // wider radio.
    shell::WordsBlock& w = e->Words();
    EXPECT_EQ(w.countBox->Left(), Right(w.orderBox));
    EXPECT_EQ(w.minus->Left(), std::max(w.allWords->Width(), w.givenNumber->Width()) + X(30) / 2);
    EXPECT_NE(words->Background(), nullptr);
    // Nothing overlaps: the option column left of the choices, the order
    // radios with their labels inside their box.
    EXPECT_LE(Right(e->AdvanceGroup()) + X(30), e->ChoicesGroup()->Left());
    EXPECT_LE(X(10) + w.keepOrder->Width(), w.orderBox->Width());
    EXPECT_LE(X(10) + w.randomOrder->Width(), w.orderBox->Width());
    ExpectCaptionsInsideTheirFrames(w, *window->Skin());
  }

  shell::CaptionPanel& c = Caption();
  CGraphicGroup* panel = window->SettingsPanel(shell::kSlotPodpisywanie);
  const int pw = panel->Width();
  shell::WordsBlock& w = c.Words();
  const int d = w.group->Left();
  const int g = w.orderBox->Left();
  EXPECT_EQ(w.countBox->Left() - Right(w.orderBox), g);
  const int rightGap = w.group->Width() - Right(w.countBox);
  EXPECT_GE(rightGap, g);
  EXPECT_LT(rightGap, g + 3);
  EXPECT_EQ(w.group->Width(), pw - 2 * d);
  EXPECT_LE(X(10) + w.keepOrder->Width(), w.orderBox->Width());
  ExpectCaptionsInsideTheirFrames(w, *window->Skin());
  EXPECT_EQ(c.TaskKindGroup()->Left(), X(30) / 3 + c.AdvanceGroup()->Width() + d);
  EXPECT_EQ(c.AdvanceGroup()->Left(), d);
  EXPECT_EQ(c.PraiseGroup()->Top(), Y(30) / 3 + Bottom(c.AdvanceGroup()));
  EXPECT_GE(c.PrintedLower()->Top(), Bottom(c.LetterStyleTitle()));
  EXPECT_EQ(c.PrintedLower()->Top(), c.PrintedCapitals()->Top());
  EXPECT_GT(c.Handwritten()->Top(), Bottom(c.PrintedLower()));
  // The captioning labels stand Q off their radio pictures, the run ones H.
  const TSize radio = PictureSize(window->Skin()->crUpCheckedSmall.get());
  EXPECT_EQ(c.Captioning()->Child(0)->Left(), radio.cx + X(30) / 4);
  EXPECT_EQ(c.Arranging()->Child(0)->Left(), radio.cx + X(30) / 4);
  EXPECT_EQ(c.ExerciseRadio()->Child(0)->Left(), radio.cx + X(30) / 2);
  EXPECT_EQ(c.TestRadio()->Child(0)->Left(), radio.cx + X(30) / 2);
  // Right-aligned with the rows: beside the hint group, bottom-aligned with
  // it, or below it when the group reaches under the button.
  EXPECT_EQ(Right(c.StartButton()), pw - d);
  if (Right(c.HintGroup()) + X(10) > c.StartButton()->Left())
    EXPECT_EQ(c.StartButton()->Top(), Y(30) / 3 + Bottom(c.HintGroup()));
  else
    EXPECT_EQ(Bottom(c.StartButton()), Bottom(c.HintGroup()));
  EXPECT_LE(Bottom(c.StartButton()), panel->Height());
  EXPECT_EQ(c.MatchingGroup()->Width(), pw - 2 * d);
  // An options change lays the caption's rows out at that width again.
  EXPECT_EQ(window->MatchingWidth(c.Matching()), pw - 2 * d);
  EXPECT_EQ(window->MatchingWidth(Exercise().Matching()), 0);
  EXPECT_LE(Bottom(c.HintGroup()), panel->Height());
  for (CGraphicComboBox* box : c.HintBoxes()) EXPECT_NE(dynamic_cast<CGraphicImage*>(box->Parent()), nullptr);
  // The hint group is as wide as the rows above it, its three boxes inside.
  EXPECT_EQ(c.HintGroup()->Left(), d);
  EXPECT_EQ(c.HintGroup()->Width(), pw - 2 * d);
  for (CGraphicComboBox* box : c.HintBoxes()) {
    EXPECT_GT(box->Parent()->Left(), 0);
    EXPECT_LT(Right(box->Parent()), c.HintGroup()->Width());
  }

  shell::ChoosePanel& p = Pick();
  const auto& radios = p.BoardRadios();
  for (size_t i = 0; i < radios.size(); ++i) {
    EXPECT_EQ(radios[i]->Height(), 40);
    EXPECT_EQ(radios[i]->Left(), i % 2 == 0 ? X(100) : X(300));
    EXPECT_EQ(radios[i]->Child(0)->Left(), 40);
    EXPECT_EQ(radios[i]->Child(0)->Top(), 20 - radios[0]->Child(0)->Height() / 2);
  }
  EXPECT_EQ(p.BoardGroup()->Width(), p.MatchingGroup()->Width());
  EXPECT_EQ(p.OddTilesGroup()->Top(), Bottom(p.BoardGroup()) + Y(10));
  EXPECT_EQ(p.OddTilesGroup()->Height(), X(100));
  EXPECT_EQ(p.PraiseGroup()->Left(), p.MatchingGroup()->Left());
  EXPECT_EQ(p.OddTiles()->Left(), Right(p.OddTilesLabel()) + X(10));

  // Every number box shows its widest entry whole beside the arrow: the
  // row-count boxes of all matching rows, the hint boxes and the odd tiles
  // of the largest board.
  radios[5]->SetChecked(1);
  p.OnChooseBoardSizeMouseUp();
  std::vector<CGraphicComboBox*> numberBoxes(c.HintBoxes().begin(), c.HintBoxes().end());
  numberBoxes.push_back(p.OddTiles());
  for (STypyDopasowan* s : window->Matching()->Settings()) numberBoxes.push_back(s->rowCountBox);
  EXPECT_EQ(numberBoxes.size(), 3u + 1u + 4u);
  const int arrow = PictureSize(window->Skin()->combo_arrowU.get()).cx;
  TBitmap measure(1, 1, pf24bit);
  for (CGraphicComboBox* box : numberBoxes) {
    measure.Canvas()->Font = box->Font.Font();
    int widest = 0;
    for (const std::string& entry : Entries(box))
      widest = std::max(widest, measure.Canvas()->TextWidth(platform::Utf8ToWide(entry)));
    SCOPED_TRACE(Entries(box).back());
    EXPECT_GT(widest, 0);
    // The text starts one pixel into its room, after the border and margin.
    EXPECT_LE(1 + widest, box->Width() - 2 * (box->BorderWidth() + 2) - arrow);
  }

  // Each panel on the "Dodatki" tab, for review.
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  for (int i = 0; i < List().RowCount(); ++i) {
    List().SetSelectedIndex(i);
    window->GraphicForm()->RepaintNow();
    rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("setup-panels-" + std::to_string(size.monitor.Right) + "-" +
                                                      std::to_string(i) + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayouts,
                         ::testing::Values(Size{{0, 0, 1280, 1024}, 1.0, 1.0}, Size{{0, 0, 1024, 768}, 0.8, 0.75}),
                         [](const auto& p) { return std::to_string(p.param.monitor.Right); });

// The rows of ink (pixels darker than the paper's letters need) in the
// columns of `frame`, from its top to well below its bottom edge: where a
// box's digits stand, or where they run out of it.
struct InkRows {
  int top = -1, bottom = -1;
};
InkRows DarkRows(const TBitmap& shot, const TRect& frame) {
  InkRows ink;
  for (int y = frame.Top; y < std::min(shot.Height(), frame.Bottom + 20); ++y)
    for (int x = frame.Left + 4; x < frame.Right - 4; ++x) {
      const TColor c = shot.GetPixel(x, y);
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) > 150) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      break;
    }
  return ink;
}

TEST_P(PanelLayouts, TheNumberBoxesHoldTheirDigitsInTheMiddle) {
  const Size& size = GetParam();
  Plugins(rivo::test::kAllSix);
  Start(size.monitor);
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  const std::string name = std::to_string(size.monitor.Right);
  // The exercise's choices on the skin's number background (the word count
  // stands on the same background, laid out by the same code), the show's
  // seconds in their frame of the composed picture.
  struct Box {
    int row;
    const char* what;
    CGraphicEdit* edit;
    const CGraphicComponent* frame;
  };
  shell::ShowPanel& show = *window->PokazPanel();
  for (const Box& box : {Box{1, "choices", Exercise().ChoiceCount(), Exercise().ChoiceCount()->Parent()},
                         Box{0, "seconds", show.Seconds().edit, show.Seconds().edit}}) {
    SCOPED_TRACE(box.what);
    List().SetSelectedIndex(box.row);
    show.AutomaticRadio()->SetChecked(1);  // the seconds are shown for the automatic show
    box.edit->SetText(L"10");
    window->GraphicForm()->RepaintNow();
    const TBitmap& shot = *window->GraphicForm()->DisplayManager()->BackBuffer();
    rivo::test::SavePng(shot, rivo::test::ReviewFolder() / ("number-box-" + std::string(box.what) + "-" + name + ".png"));
    const TRect frame = box.frame->AbsoluteRect();
    const InkRows ink = DarkRows(shot, frame);
    ASSERT_GE(ink.top, 0) << "no digits in the box";
    // Whole: a digit is about three quarters of its face high, so a box
    // that cuts them off shows less.
    EXPECT_GE(ink.bottom - ink.top + 1, std::abs(box.edit->Font.Font().Height) * 6 / 10);
    // Inside the frame, its rim included, and about in its middle.
    EXPECT_LE(ink.bottom, frame.Bottom - 3);
    EXPECT_GE(ink.top, frame.Top + 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (frame.Top + frame.Bottom) / 2.0, 3.0);
  }
}

// The panels' combo boxes as a therapist reads them: each closed box a white
// field in its frame with its arrow inside it, and its value (a number of
// types, hints or odd tiles, or a media type) standing in that field in the
// face of its style, Tahoma at 18 design pixels. The frame picture was once
// larger than every box, so none was framed and the values stood bare on
// the panel.
TEST_P(PanelLayouts, TheComboBoxesShowTheirValuesInsideTheirFrames) {
  const Size& size = GetParam();
  Plugins(kFour);
  Start(size.monitor);
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  auto shown = [](const CGraphicComponent* c) {
    for (; c; c = c->Parent())
      if (!c->Visible()) return false;
    return true;
  };
  std::vector<CGraphicComboBox*> boxes(Caption().HintBoxes().begin(), Caption().HintBoxes().end());
  boxes.push_back(Pick().OddTiles());
  for (STypyDopasowan* s : {&Exercise().Matching(), &Test().Matching(), &Caption().Matching(), &Pick().Matching()})
    boxes.insert(boxes.end(), {s->rowCountBox, s->leftBoxes[0], s->rightBoxes[0]});
  const int arrow = PictureSize(window->Skin()->combo_arrowU.get()).cy;
  // Tahoma's digits and small letters with their ascenders are about 0.6 of
  // its cell high.
  const int inkHeight = static_cast<int>(18 * std::min(size.sx, size.sy) * 0.55);
  int looked = 0;
  for (int row = 0; row < List().RowCount(); ++row) {
    List().SetSelectedIndex(row);
    window->GraphicForm()->RepaintNow();
    const TBitmap& shot = *window->GraphicForm()->DisplayManager()->BackBuffer();
    for (CGraphicComboBox* box : boxes) {
      if (!shown(box) || !box->Enabled() || box->ItemIndex() < 0) continue;
      ++looked;
      const std::string value = platform::WideToUtf8(CGraphicComboBox::GetRowText(box->GetItem(box->ItemIndex())));
      SCOPED_TRACE(testing::Message() << "row " << row << " \"" << value << "\"");
      const TRect r = box->AbsoluteRect();
      EXPECT_LE(arrow, r.Height() - 2) << "the arrow stands out of its box";
      // The field: white paper inside the frame's rim, before the value,
      // which the box writes from 4 pixels in.
      const int middle = (r.Top + r.Bottom) / 2;
      for (int x = r.Left + 2; x < r.Left + 4; ++x) {
        const TColor c = shot.GetPixel(x, middle);
        EXPECT_TRUE((c & 0xFF) > 245 && ((c >> 8) & 0xFF) > 245 && ((c >> 16) & 0xFF) > 245)
            << "no white field at x " << x - r.Left << ": " << std::hex << c;
      }
      // The value's ink, in the field left of the arrow, clear of the box's
      // top and bottom rows (a value cut by the box reaches them).
      InkRows ink;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left + 4; x < r.Right - arrow - 2; ++x) {
          const TColor c = shot.GetPixel(x, y);
          if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) > 150) continue;
          if (ink.top < 0) ink.top = y;
          ink.bottom = y;
          break;
        }
      if (ink.top < 0) {
        ADD_FAILURE() << "no value in the box";
        continue;
      }
      EXPECT_GE(ink.top, r.Top + 2);
      EXPECT_LE(ink.bottom, r.Bottom - 3);
      EXPECT_GE(ink.bottom - ink.top + 1, inkHeight);
    }
  }
  // The four matching rows' boxes, the caption's three hint boxes and the
  // choose panel's odd tiles.
  EXPECT_GE(looked, 4 * 2 + 3 + 1);
}

TEST_P(PanelLayouts, TheTemplateNotesStandInAFrameUnderTheirHeading) {
  const Size& size = GetParam();
  Plugins({});
  Start(size.monitor);
  setup::ResourcesTab& tab = *window->Resources();
  tab.OpenTemplatePanel();
  window->GraphicForm()->RepaintNow();
  rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                      rivo::test::ReviewFolder() / ("template-panel-" + std::to_string(size.monitor.Right) + ".png"));
  const CGraphicGroup* frame = tab.TemplateNotesFrame();
  ASSERT_TRUE(frame && frame->Visible() && frame->Background());
  EXPECT_EQ(tab.TemplateNotes()->Parent(), frame);
  // The heading says what the field is for; both stand inside the frame.
  EXPECT_EQ(tab.TemplateNotesHeading()->Bitmap(), window->Skin()->lVertUwagi.get());
  for (const CGraphicComponent* c : {static_cast<const CGraphicComponent*>(tab.TemplateNotesHeading()),
                                     static_cast<const CGraphicComponent*>(tab.TemplateNotes())}) {
    EXPECT_GT(c->Left(), 0);
    EXPECT_GT(c->Top(), 0);
    EXPECT_LT(Right(c), frame->Width());
    EXPECT_LT(Bottom(c), frame->Height());
  }
  EXPECT_LT(Right(tab.TemplateNotesHeading()), tab.TemplateNotes()->Left());
  tab.CloseTemplatePanel();
}

// The caption and choose result panels on a page, list and container the
// test makes in place of the results tab's.
TEST_P(PanelLayouts, ResultPanelsSitBesideTheList) {
  const Size& size = GetParam();
  Plugins({});
  Start(size.monitor);
  auto X = [&](double n) { return static_cast<int>(n * size.sx); };
  CGraphicGroup* page = window->Frame()->Page(0);
  auto* list = new CGraphicGroup(page);
  list->SetBounds(X(20), 30, X(500), page->Height() - 60);
  int clicks = 0;
  const shell::ResultButtonHandlers handlers{[&](TObject*) { ++clicks; }, [&](TObject*) { clicks += 10; }};
  const int m = X(10);

  for (const int height : {0, 200}) {
    SCOPED_TRACE(height);
    auto* container = new CGraphicGroup(page);
    if (height) list->SetBounds(kKeepCoordinate, kKeepCoordinate, kKeepCoordinate, height);
    const shell::CaptionResultsPanel p =
        shell::BuildCaptionResultsPanel(container, list, page, *window->Skin(), *screen, handlers);
    EXPECT_EQ(container->Left(), Right(list) + 2 * m);
    EXPECT_EQ(container->Top(), list->Top());
    EXPECT_EQ(container->Width(), page->Width() - list->Width() - 3 * m);
    EXPECT_EQ(container->Height(), list->Height());
    EXPECT_EQ(p.background->Width(), container->Width());
    EXPECT_EQ(p.background->Height(), container->Height());
    EXPECT_EQ(p.sheet->Top(), p.background->Height() / 2 - p.sheet->Height() / 2);
    if (height) {
      EXPECT_LT(p.sheet->Top(), 0);
    }
    EXPECT_EQ(p.continueButton->Left(), p.previewButton->Left());
    EXPECT_EQ(p.continueButton->Top(), p.previewButton->Top());
    EXPECT_EQ(p.deleteButton->Top(), Bottom(p.continueButton) + static_cast<int>(5 * size.sy));
    // The rows start at X(20), the answers X(50) further; each label fills
    // its box.
    EXPECT_EQ(p.done->Parent()->Left(), X(20) + X(268));
    EXPECT_EQ(p.correct->Parent()->Left(), X(20) + X(50) + X(425));
    EXPECT_EQ(p.duration->Parent()->Left(), X(20) + X(268));
    EXPECT_EQ(p.startTime->Parent()->Top(), p.startDate->Parent()->Top());
    for (CGraphicLabel* label : {p.done, p.noAnswer, p.endTime}) {
      EXPECT_EQ(label->Width(), label->Parent()->Width());
      EXPECT_EQ(label->Height(), label->Parent()->Height());
    }
    EXPECT_EQ(p.finished->Width(), container->Width());
    EXPECT_EQ(p.finished->Top(), p.unfinished->Top());
    p.previewButton->OnClick(p.previewButton);
    p.deleteButton->OnClick(p.deleteButton);
  }
  EXPECT_EQ(clicks, 22);

  // The skin hands the composed choose picture's boxes out once: the
  // choose panel is the one the results tab built beside its own list.
  shell::ResultsTab& results = *window->Results();
  CGraphicGroup* group = results.PanelContainer(shell::ResultPanelKind::kChoose);
  const shell::ChooseResultsPanel& c = results.Choose();
  const CGraphicComponent* resultsList = results.List();
  EXPECT_EQ(group->Left(), Right(resultsList) + 2 * m);
  EXPECT_EQ(group->Top(), resultsList->Top() + resultsList->Height() / 2 - group->Height() / 2);
  EXPECT_EQ(group->Width(), window->Frame()->Page(shell::kTabWyniki)->Width() - resultsList->Width() - 3 * m);
  for (size_t i = 1; i < c.values.size(); ++i) EXPECT_GT(c.values[i]->Top() + c.values[i]->Left(), 0);
  EXPECT_EQ(c.deleteButton->Left(), (group->Width() - c.deleteButton->Width()) / 2);
  EXPECT_EQ(c.deleteButton->Top(), Bottom(c.values[7]) + m);
}

// An empty sound folder (the other one full) stops the exercise, caption
// and choose builds; the test panel builds all the same.
TEST_F(SetupPanels, AnEmptySoundFolderStopsTheBuildsButTheTest) {
  struct Case {
    const char* plugin;
    bool stops;
  };
  const Case cases[] = {{"recording_cwiczenia.so", true},
                        {"recording_podpisywanie.so", true},
                        {"recording_choose.so", true},
                        {"recording_test.so", false}};
  for (const char* folder : {"pBla", "pPop"}) {
    const fs::path sounds = Root() / "data" / folder;
    const fs::path kept = installation->Path() / folder;
    fs::rename(sounds, kept);
    fs::create_directories(sounds);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(folder) + " " + c.plugin);
      Plugins({c.plugin});
      try {
        Start();
        EXPECT_FALSE(c.stops) << "the main window was built";
      } catch (const Exception& error) {
        EXPECT_TRUE(c.stops);
        EXPECT_EQ(error.Message(), shell::kMissingResourcesMessage);
      }
      Stop();
    }
    fs::remove_all(sounds);
    fs::rename(kept, sounds);
  }
}

}  // namespace
