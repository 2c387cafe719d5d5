// What the run tests share: the exercise panel's option controls bound to a
// settings object of either mode, a small library in memory whose checked
// items fill the selection index, a draw source that gives scripted values
// first (and records every draw), and the recording window that owns the
// run.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "tests/params/ParamsFixture.h"
#include "tests/plugins/exercise/RecordingWindow.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/common/ZasobZadania.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

// The run's steps read field by field, for comparing them whole.
inline std::vector<int32_t> StepWordIds(const CCwRun& run) {
  std::vector<int32_t> ids;
  for (const CCwStep& step : run.steps) ids.push_back(step.wordId);
  return ids;
}
inline std::vector<bool> CompletedSteps(const CCwRun& run) {
  std::vector<bool> done;
  for (const CCwStep& step : run.steps) done.push_back(step.completed);
  return done;
}
inline std::vector<int32_t> ChosenCandidates(const CCwRun& run) {
  std::vector<int32_t> chosen;
  for (const CCwStep& step : run.steps) chosen.push_back(step.chosen);
  return chosen;
}
// Per step, one field of each candidate.
template <typename Field>
auto CandidateFields(const CCwRun& run, Field field) {
  std::vector<std::vector<std::decay_t<decltype(CCwCandidate{}.*field)>>> all;
  for (const CCwStep& step : run.steps) {
    all.emplace_back();
    for (const CCwCandidate& c : step.candidates) all.back().push_back(c.*field);
  }
  return all;
}
inline std::vector<std::vector<int32_t>> CandidateWordIds(const CCwRun& run) {
  return CandidateFields(run, &CCwCandidate::wordId);
}
inline std::vector<std::vector<bool>> TriedCandidates(const CCwRun& run) {
  return CandidateFields(run, &CCwCandidate::tried);
}
inline std::vector<std::vector<CMultimediaExtended*>> CandidateMedia(const CCwRun& run) {
  return CandidateFields(run, &CCwCandidate::media);
}
inline std::vector<std::vector<CSlowoExtended*>> CandidateWords(const CCwRun& run) {
  return CandidateFields(run, &CCwCandidate::word);
}

// One stored step: the question's word and its candidates' (word, stan);
// every word shows its first item (idSlowa * 10).
struct StoredStep {
  int32_t word;
  std::vector<std::pair<int32_t, int32_t>> candidates;
};

// The draws of a run: the scripted values first, then a seeded generator.
struct ScriptedDraws {
  std::deque<int32_t> script;
  std::mt19937 fallback{1};
  std::vector<std::pair<int32_t, int32_t>> drawn;  // (n, value)
  int32_t operator()(int32_t n) {
    int32_t v = 0;
    if (!script.empty()) {
      v = script.front();
      script.pop_front();
    } else {
      v = std::uniform_int_distribution<int32_t>(0, n - 1)(fallback);
    }
    EXPECT_TRUE(v >= 0 && v < n) << "draw " << v << " below " << n;
    drawn.emplace_back(n, v);
    return v;
  }
};

class ExerciseTest : public ParamsTest {
 protected:
  void SetUp() override {
    ParamsTest::SetUp();
    library = std::make_unique<MemoryLibrary>();
    // The words are made without files: each counts as there unless a
    // test names it missing.
    plugin::CMediaFileCheck::SetProbe(
        [this](const CMultimediaExtended& item) { return missingMedia.count(item.idMultimedia.AsInteger()) == 0; });
  }
  void TearDown() override {
    plugin::CMediaFileCheck::SetProbe({});
    window.reset();
    settings.reset();
    storedTask.reset();
    db.reset();
    library.reset();
    ParamsTest::TearDown();
  }

  // The panel of the mode with its defaults: one matching row (1, 1), three
  // choices, all words in list order.
  CCwiczeniaParams& Panel(int32_t mode) {
    NewPanel();
    count = Combo({1, 2, 3, 4});
    left.clear();
    right.clear();
    for (int i = 0; i < 4; ++i) {
      left.push_back(Combo({0, 1, 2, 4}));
      right.push_back(Combo({0, 1, 2, 4}));
    }
    choices = Edit();
    allWords = Radio(1);
    givenNumber = Radio(1);
    wordCount = Edit();
    keepOrder = Radio(2);
    randomOrder = Radio(2);
    praise = mode == 0 ? Check() : nullptr;
    advance = Check();
    choices->SetText(L"3");
    allWords->SetChecked(1);
    keepOrder->SetChecked(1);
    settings = std::make_unique<CCwiczeniaParams>(&mainParams);
    settings->mode = mode;
    settings->Bind(screen, nullptr, nullptr, count, &left, &right, choices, allWords, givenNumber, wordCount,
                   keepOrder, randomOrder, praise, advance, kOptionsKey);
    Rows({{1, 1}});
    settings->taskId = -1;
    return *settings;
  }
  // The matching rows in use, (question, answer) type each; 0 "wszystkie".
  void Rows(const std::vector<std::pair<int32_t, int32_t>>& rows) {
    if (rows.empty()) count->SetItemIndex(-1);
    else params::SelectRowWithValue(count, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      params::SelectRowWithValue(left[i], rows[i].first);
      params::SelectRowWithValue(right[i], rows[i].second);
    }
  }
  // A word with items of the types given, each checked unless its type is
  // negative; items get ids idSlowa * 10 + n.
  CSlowoExtended* AddWord(int32_t idSlowa, const std::vector<int32_t>& types) {
    CSlowoExtended* w = library->Word(idSlowa, L"s" + std::to_wstring(idSlowa));
    int32_t n = 0;
    for (int32_t t : types) {
      CMultimediaExtended* item = library->Media(idSlowa * 10 + n++, t < 0 ? -t : t);
      library->Link(w, item);
      if (t > 0) item->SetChecked(1, w);
    }
    return w;
  }
  // n words, each with one checked item of type 1.
  void Words(int32_t n) {
    for (int32_t i = 1; i <= n; ++i) AddWord(i, {1});
  }
  // The launch's share: the selection, its index and the usable count.
  void Launch(int32_t chosen = 1000) {
    settings->selectedWords = CSlowoExtended::GetSelectedWords();
    settings->SetWordMap(SelectionIndex);
    settings->chosenWordCount = chosen;
  }
  // The window (and its run) of the build, drawing from draws.
  CCwRun& Run(int32_t versionCtl) {
    window = std::make_unique<RecordingWindow>(versionCtl, [this](int32_t n) { return draws(n); });
    window->Run().PrepareRun(settings.get());
    return window->Run();
  }

  // A stored task of the build's kind with these step rows; the settings
  // object continues it.
  int32_t StoreTask(int32_t versionCtl, const std::vector<StoredStep>& steps, int32_t col2 = 0) {
    if (!db) db = fixture.Open();
    auto task = std::make_unique<CZadaniePacjenta>();
    task->idZadania.SetInteger(versionCtl == 1 ? 4 : 3);
    task->col2.SetInteger(col2);
    task->dataRozpoczecia.SetDateTime(46000.5);
    db->SavePatientTask(task.get(), true, true);
    const int32_t id = task->idZadaniaPacjenta.AsInteger();
    for (size_t s = 0; s < steps.size(); ++s) {
      auto row = [&](int32_t word, int32_t kolejnosc, const int32_t* stan) {
        CZasobZadania r;
        r.idZadaniaPacjenta.SetInteger(id);
        r.idSlowa.SetInteger(word);
        r.idMultimedia.SetInteger(word * 10);
        r.krok.SetInteger(static_cast<int32_t>(s) + 1);
        r.kolejnosc.SetInteger(kolejnosc);
        if (stan) r.stan.SetInteger(*stan);
        db->InsertTaskResource(&r, false, true);
      };
      row(steps[s].word, 1, nullptr);
      int32_t k = 2;
      for (const auto& [word, stan] : steps[s].candidates) row(word, k++, &stan);
    }
    Continue(id, std::move(task));
    return id;
  }
  // The settings object continues the stored task.
  void Continue(int32_t id, std::unique_ptr<CZadaniePacjenta> record) {
    storedTask = std::move(record);
    settings->database = db.get();
    settings->continueFlag = 1;
    settings->taskId = id;
    settings->SetTaskView(new CZadaniePacjentaCw(storedTask.get()));
  }

  // The ids of the items whose files are missing.
  std::set<int32_t> missingMedia;
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db;
  std::unique_ptr<CZadaniePacjenta> storedTask;
  CScreen screen;
  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<CCwiczeniaParams> settings;
  std::unique_ptr<RecordingWindow> window;
  ScriptedDraws draws;
  CGraphicComboBox* count = nullptr;
  std::vector<CGraphicComboBox*> left, right;
  CGraphicEdit *choices = nullptr, *wordCount = nullptr;
  CGraphicCheckRadio *allWords = nullptr, *givenNumber = nullptr, *keepOrder = nullptr, *randomOrder = nullptr,
                     *praise = nullptr, *advance = nullptr;
};

}  // namespace rivo::test
