// Turning and matching on the headless clock, as one table of scripted
// presses, help clicks and ticks, each step with what must hold after it:
// the error rule and the score, how long a pair stays up and what it plays,
// presses that cut a turn short, the feedback faces with the scanner
// paused, the help reveals, and the faults mended (help on a found pair, a
// sound type without a folder).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/pairs/PairsFixture.h"

namespace rivo::test {
namespace {

// The cards a script names: the first cards of the three pairs in board
// order and their partners, the board's first cell and its partner, the
// card of the sound type without a folder; kNobody for no card.
enum Who { kNobody, kA, kAp, kB, kBp, kC, kCp, kFirst, kFirstP, kSilent };

enum Op { kCheck, kPress, kRun, kHelp };

// What a card must show: its state, whether it is shown, takes presses,
// was missed or seen, and whether it kept the size it was dealt with.
enum Prop { kState, kVisible, kEnabled, kMissed, kSeen, kSizeKept };
struct CardCheck {
  Who who;
  Prop prop;
  int value;
};

// A sound started: a card's own recording, or a file of the settings.
struct Sound {
  Who who = kNobody;
  const wchar_t* file = nullptr;
};

enum Face { kGood, kBad };

// Each member left out of a step is not checked after it.
struct Expect {
  std::optional<int32_t> points = {};
  std::optional<int32_t> errors = {};
  std::optional<int32_t> pairsLeft = {};
  std::optional<Who> firstCard = {};
  std::optional<Who> currentCard = {};
  std::vector<CardCheck> cards = {};
  std::optional<std::vector<Sound>> sounds = {};  // every sound started so far
  const wchar_t* lastSound = nullptr;
  std::optional<bool> feedbackMade = {};
  std::optional<bool> feedbackShown = {};
  std::optional<bool> scannerPaused = {};
  std::optional<Face> face = {};
  bool resultsOpen = false;
};

struct Step {
  Op op;
  Who who = kNobody;
  uint64_t ms = 0;
  Expect expect = {};
};

Step PressOn(Who who, Expect e = {}) { return Step{kPress, who, 0, std::move(e)}; }
Step Tick(uint64_t ms, Expect e = {}) { return Step{kRun, kNobody, ms, std::move(e)}; }
Step HelpOn(Expect e = {}) { return Step{kHelp, kNobody, 0, std::move(e)}; }
Step Holds(Expect e) { return Step{kCheck, kNobody, 0, std::move(e)}; }

// How a game is set up before its launch.
struct GameSetup {
  bool soundBox = false;
  bool praiseSound = false;
  bool praisePicture = false;
  uint64_t soundMs = 1000;
  // Without a folder: one silent type (7) beside the narrator.
  bool silentType = false;
};

struct Case {
  const char* name;
  GameSetup setup;
  std::vector<Step> steps;
};

constexpr int kBack = CCard::kBackShown;
constexpr int kFace = CCard::kFaceShown;
const wchar_t* const kPraise = L"data\\pPop\\brawo.+wav";
const wchar_t* const kMissSound = L"data\\pBla\\jeszcze.+wav";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a miss counts only once the partner was seen, and a pair after it scores one",
       {},
       {
           PressOn(kA),
           // a's partner never turned: no error.
           PressOn(kB, {.errors = 0, .cards = {{kA, kMissed, 0}, {kB, kMissed, 0}}}),
           Tick(4000, {.firstCard = kNobody, .cards = {{kA, kState, kBack}, {kB, kState, kBack}}}),
           PressOn(kAp),
           // a was seen: one error, a and its partner missed.
           PressOn(kC, {.errors = 1, .cards = {{kA, kMissed, 1}, {kAp, kMissed, 1}}}),
           // Cuts the wrong pair short and opens a.
           PressOn(kA, {.firstCard = kA, .cards = {{kAp, kState, kBack}, {kC, kState, kBack}}}),
           PressOn(kAp, {.points = 1, .pairsLeft = 2}),
           // Resolves the found pair first: it leaves the board.
           PressOn(kB, {.cards = {{kA, kVisible, 0}, {kA, kEnabled, 0}, {kAp, kVisible, 0}}}),
           PressOn(kBp, {.points = 3, .errors = 1}),
       }},
      {"a found pair stays up until its sounds end, and at least the budget",
       {.soundBox = true, .praiseSound = true, .soundMs = 3000},
       {
           PressOn(kA),
           Tick(200, {.sounds = std::vector<Sound>{{kA}}}),
           // Cuts a's sound: the partner's, then praise.
           PressOn(kAp),
           // Two sounds of 3000 ms: still up at 6200 ms.
           Tick(6000, {.cards = {{kA, kVisible, 1}}, .sounds = std::vector<Sound>{{kA}, {kAp}, {kNobody, kPraise}}}),
           Tick(400, {.points = 2, .pairsLeft = 2, .cards = {{kA, kVisible, 0}}}),
       }},
      {"short sounds keep the wrong pair up for the whole budget",
       {.soundBox = true, .praiseSound = true, .soundMs = 100},
       {
           PressOn(kA),
           PressOn(kB),
           Tick(3800, {.cards = {{kB, kState, kFace}}}),
           Tick(300, {.cards = {{kB, kState, kBack}}, .lastSound = kMissSound}),
       }},
      {"pressing the open second card does nothing",
       {},
       {
           PressOn(kA),
           PressOn(kB),
           PressOn(kB, {.firstCard = kA, .currentCard = kB, .cards = {{kB, kState, kFace}}}),
       }},
      {"with feedback off nothing is queued but the score is the same",
       {.praiseSound = true},
       {
           PressOn(kA),
           Tick(500),
           PressOn(kAp),
           Tick(5000, {.points = 2, .sounds = std::vector<Sound>{{kA}, {kAp}}, .feedbackMade = false}),
       }},
      {"the smiley comes after 2000 ms for 2000 ms with the scanner paused",
       {.soundBox = true, .praisePicture = true},
       {
           Holds({.feedbackMade = true}),
           PressOn(kA),
           PressOn(kAp),
           Tick(1900, {.feedbackShown = false}),
           Tick(200, {.feedbackShown = true, .scannerPaused = true, .face = kGood}),
           // Up from 2000 ms to 4000 ms after the press.
           Tick(1800, {.feedbackShown = true}),
           Tick(200, {.feedbackShown = false, .scannerPaused = false}),
           PressOn(kB),
           PressOn(kC),
           Tick(2100, {.feedbackShown = true, .face = kBad}),
           // A press while the face is up takes it away at once.
           PressOn(kBp, {.feedbackShown = false, .scannerPaused = false}),
       }},
      {"help reveals the first pair, or the open card's partner, for 2000 ms",
       {},
       {
           HelpOn({.cards = {{kFirst, kState, kFace}, {kFirstP, kState, kFace}}}),
           Tick(2100, {.cards = {{kFirst, kState, kBack}, {kFirstP, kState, kBack}}}),
           PressOn(kB),
           // b settles as the open first card.
           Tick(4100),
           HelpOn({.cards = {{kBp, kState, kFace}}}),
           // Help marks nothing.
           Tick(2100, {.points = 0, .cards = {{kBp, kState, kBack}, {kB, kState, kFace}, {kBp, kSeen, 0}}}),
       }},
      {"help on a face-up wrong second card keeps the turn's timer and its error sound",
       {.soundBox = true, .praiseSound = true, .soundMs = 100},
       {
           PressOn(kA),
           Tick(500),
           PressOn(kB),
           HelpOn({.firstCard = kNobody, .currentCard = kNobody, .cards = {{kB, kState, kBack}, {kAp, kState, kFace}}}),
           Tick(1000, {.sounds = std::vector<Sound>{{kA}, {kB}, {kNobody, kMissSound}}}),
           Tick(1100, {.cards = {{kA, kState, kBack}, {kAp, kState, kBack}}}),
       }},
      {"help while a found pair is still up takes the pair off first",
       {},
       {
           PressOn(kA),
           PressOn(kAp, {.pairsLeft = 2}),
           HelpOn({.points = 2, .pairsLeft = 2, .cards = {{kA, kVisible, 0}, {kAp, kVisible, 0}}}),
           Tick(2100, {.cards = {{kA, kVisible, 0}}}),
       }},
      {"a sound type without a folder keeps its size and plays nothing",
       {.silentType = true},
       {
           PressOn(kSilent),
           Tick(4100, {.firstCard = kSilent, .cards = {{kSilent, kSizeKept, 1}}, .sounds = std::vector<Sound>{}}),
       }},
      {"the last pair opens the results",
       {},
       {
           PressOn(kA),
           PressOn(kAp),
           Tick(4100),
           PressOn(kB),
           PressOn(kBp),
           Tick(4100),
           PressOn(kC),
           PressOn(kCp),
           Tick(4100, {.pairsLeft = 0, .resultsOpen = true}),
       }},
  };
  return cases;
}

class Play : public PairsTest {
 protected:
  void Prepare(const GameSetup& s) {
    if (s.silentType) {
      settings->mediaTypes = {7, 4};
      Rows({{7, 4}});
      Words(3, {7, 4});
    } else {
      Words(3);
    }
    settings->soundBox->SetChecked(s.soundBox ? 1 : 0);
    mainParams.praiseSound->SetChecked(s.praiseSound ? 1 : 0);
    mainParams.praisePicture->SetChecked(s.praisePicture ? 1 : 0);
    sound.defaultMs = s.soundMs;
    if (s.praisePicture) {
      for (auto* face : {&Form().Skin()->goodFace, &Form().Skin()->badFace}) {
        *face = std::make_unique<CTransBitmap>();
        (*face)->CreateBlank(65, 65, 255);
      }
    }
  }
  void Deal() {
    Launch();
    CCard* a = PairCard(0);
    CCard* b = PairCard(1);
    CCard* c = PairCard(2);
    CCard* first = Cards().front();
    CCard* silent = a->ownItem->idTypu.AsInteger() == 7 ? a : a->partner;
    cards_ = {{kNobody, nullptr}, {kA, a},          {kAp, a->partner},          {kB, b},
              {kBp, b->partner},  {kC, c},          {kCp, c->partner},          {kFirst, first},
              {kFirstP, first->partner}, {kSilent, silent}};
    for (const auto& [who, card] : cards_)
      if (card) dealtSize_[who] = TSize{card->Width(), card->Height()};
  }
  CCard* Card(Who who) const { return cards_.at(who); }
  UnicodeString SoundOf(const Sound& s) const {
    if (s.file) return s.file;
    const CMultimediaExtended* item = Card(s.who)->ownItem;
    const int32_t t = item->idTypu.AsInteger();
    return UnicodeString(t == 4 ? L"data\\lek\\" : L"data\\ono\\") + item->uri.AsString();
  }
  void Do(const Step& step) {
    switch (step.op) {
      case kCheck: break;
      case kPress: Press(Card(step.who)); break;
      case kRun: Run(step.ms); break;
      case kHelp: form->HelpClick(); break;
    }
  }
  void Check(const Expect& e) {
    TMForm& f = *form;
    if (e.points) {
      EXPECT_EQ(MemoryModule().points, *e.points);
    }
    if (e.errors) {
      EXPECT_EQ(MemoryModule().errors, *e.errors);
    }
    if (e.pairsLeft) {
      EXPECT_EQ(f.PairsLeft(), *e.pairsLeft);
    }
    if (e.firstCard) {
      EXPECT_EQ(f.FirstCard(), Card(*e.firstCard));
    }
    if (e.currentCard) {
      EXPECT_EQ(f.CurrentCard(), Card(*e.currentCard));
    }
    for (const CardCheck& c : e.cards) {
      SCOPED_TRACE("card " + std::to_string(c.who) + " property " + std::to_string(c.prop));
      const CCard* card = Card(c.who);
      switch (c.prop) {
        case kState: EXPECT_EQ(card->state, c.value); break;
        case kVisible: EXPECT_EQ(card->Visible(), c.value != 0); break;
        case kEnabled: EXPECT_EQ(card->Enabled(), c.value != 0); break;
        case kMissed: EXPECT_EQ(card->missed, c.value != 0); break;
        case kSeen: EXPECT_EQ(card->seen, c.value != 0); break;
        case kSizeKept:
          EXPECT_EQ(card->Width(), dealtSize_.at(c.who).cx);
          EXPECT_EQ(card->Height(), dealtSize_.at(c.who).cy);
          break;
      }
    }
    if (e.sounds) {
      std::vector<UnicodeString> expected;
      for (const Sound& s : *e.sounds) expected.push_back(SoundOf(s));
      EXPECT_EQ(sound.started, expected);
    }
    if (e.lastSound) {
      ASSERT_FALSE(sound.started.empty());
      EXPECT_EQ(sound.started.back(), e.lastSound);
    }
    if (e.feedbackMade) {
      ASSERT_EQ(f.FeedbackImage() != nullptr, *e.feedbackMade);
    }
    if (e.feedbackShown) {
      EXPECT_EQ(f.FeedbackImage()->Visible(), *e.feedbackShown);
    }
    if (e.face) {
      EXPECT_EQ(f.FeedbackImage()->Bitmap(), *e.face == kGood ? f.Skin()->goodFace.get() : f.Skin()->badFace.get());
    }
    if (e.scannerPaused) {
      EXPECT_EQ(f.Scanner()->MouseSuspended, *e.scannerPaused);
    }
    if (e.resultsOpen) {
      EXPECT_TRUE(f.ResultsGroup()->Visible());
      EXPECT_FALSE(f.BoardGroup()->Visible());
      EXPECT_TRUE(f.ResultTask());
      EXPECT_TRUE(asked.empty());
    }
  }

 private:
  std::map<Who, CCard*> cards_;
  std::map<Who, TSize> dealtSize_;
};

// Each case in a fresh game of three pairs on the 3 × 2 board (seed 1).
TEST_F(Play, ScriptedTurnsGiveTheScoreTheFacesTheSoundsAndTheTimes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    form.reset();
    sound.Stop();
    sound.started.clear();
    asked.clear();
    library = std::make_unique<MemoryLibrary>();
    SelectionIndex.clear();
    settings->mediaTypeMap = &library->types;
    settings->mediaTypes = {1, 4, 2, 6, 5};
    Rows({{4, 6}});
    Prepare(c.setup);
    Deal();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      Do(c.steps[i]);
      Check(c.steps[i].expect);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace rivo::test
