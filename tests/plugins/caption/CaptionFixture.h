// A caption run without its window: the caption panel's controls bound to a
// settings object, words in memory with the same ids in a real database
// (patient 1, words 1 to 6), the module's drawing state seeded, and helpers
// that answer words as the word screen would leave them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plugins/caption/PoRun.h"
#include "plugins/common/MediaFileCheck.h"
#include "shared/db/DBFExtended.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ControlValues.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PodpisParams.h"
#include "tests/params/ParamsFixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

// A run that counts the boxes for words passed over for a missing file.
class CountingRun : public CPoRun {
 public:
  CountingRun(TDrawingModule& drawing, int32_t& boxes) : CPoRun(drawing), boxes_(boxes) {}
  void MissingMediaFile() override { ++boxes_; }

 private:
  int32_t& boxes_;
};

class CaptionRunTest : public ParamsTest {
 protected:
  static constexpr int32_t kPatient = 1;

  void SetUp() override {
    ParamsTest::SetUp();
    // The words are made without files: each counts as there unless a
    // test names it missing.
    plugin::CMediaFileCheck::SetProbe(
        [this](const CMultimediaExtended& item) { return missingMedia.count(item.idMultimedia.AsInteger()) == 0; });
    library = std::make_unique<MemoryLibrary>();
    database = std::make_unique<DatabaseFixture>();
    dbf = database->Open();
    SeedPatientAndWords(*dbf, kPatient, 6);
    patient = std::make_unique<CPacjent>();
    patient->idPacjenta.SetInteger(kPatient);
    NewPanel();
    settings = std::make_unique<CPodpisParams>(&mainParams);
    controls = CaptionControls(rows);
    settings->Bind(&library->words, settings->screen, {1, 2, 13}, &library->types, controls, dbf.get(),
                   kOptionsKey);
    settings->patient = patient.get();
    settings->taskId = -1;
    settings->wordPosition = -1;
    controls.captioning->SetChecked(1);
    controls.exercise->SetChecked(1);
    controls.printedLower->SetChecked(1);
    controls.keepOrder->SetChecked(1);
    controls.allWords->SetChecked(1);
    Rows({2});
    for (CGraphicComboBox* box : {controls.hintStart, controls.hintMiddle, controls.hintEnd}) box->SetItemIndex(0);
    settings->saveSelectionAsTemplate = {[](void* self, const UnicodeString&, int32_t flag) {
                                           auto* t = static_cast<CaptionRunTest*>(self);
                                           ++t->templatesSaved;
                                           t->templateFlag = flag;
                                           if (t->templateResult == -1) return -1;
                                           // Each template row goes into the save's transaction, as
                                           // the main window's does.
                                           const int32_t id = t->templateResult + t->templatesSaved - 1;
                                           Exec(*t->dbf, L"insert into Szablony (idSzablonu, typ) values (" +
                                                             std::to_wstring(id) + L", 4)");
                                           return id;
                                         },
                                         this};
    settings->taskAdded = {[](void* self, CZadaniePacjenta* task) {
                             static_cast<CaptionRunTest*>(self)->added.emplace_back(task);
                           },
                           this};
  }
  void TearDown() override {
    plugin::CMediaFileCheck::SetProbe({});
    run.reset();
    added.clear();
    settings.reset();
    dbf.reset();
    database.reset();
    library.reset();
    ParamsTest::TearDown();
  }

  // The matching rows in use, each (v, v); 0 "wszystkie".
  void Rows(const std::vector<int32_t>& types) {
    params::SelectRowWithValue(controls.matchingCount, static_cast<int32_t>(types.size()));
    for (size_t i = 0; i < 4; ++i) rows[i]->SetEnabled(i < types.size());
    for (size_t i = 0; i < types.size(); ++i) params::SelectRowWithValue(rows[i], types[i]);
  }
  // A word of the caption with items of the types given, each checked
  // unless negative; items get ids idSlowa * 10 + n.
  CSlowoExtended* AddWord(int32_t idSlowa, const UnicodeString& caption, const std::vector<int32_t>& types) {
    CSlowoExtended* w = library->Word(idSlowa, caption);
    w->napis.SetString(caption);
    int32_t n = 0;
    for (int32_t t : types) {
      CMultimediaExtended* item = library->Media(idSlowa * 10 + n++, t < 0 ? -t : t);
      library->Link(w, item);
      if (t > 0) item->SetChecked(1, w);
    }
    return w;
  }
  // The host's launch: the word lists from the selection, the module's word
  // map a copy of the selection index, and a fresh run.
  CPoRun& Launch() {
    settings->PrepareWords(true);
    settings->selectionIndex = SelectionIndex;
    module.wordIndex = settings->selectionIndex;
    module.mediaTypes = &library->types;
    run = std::make_unique<CountingRun>(module, missingBoxes);
    run->params = settings.get();
    run->Clock = [this] { return now; };
    run->startTime = std::make_unique<TDateTime>(now);
    return *run;
  }

  // Word i's state as the word screen leaves it when first shown: one slot
  // per letter, none a hint, the board the alphabet.
  CPoRun::CZadanieState& ShowNew(size_t i) {
    while (run->wordStates.size() <= i) run->wordStates.push_back(std::make_unique<CPoRun::CZadanieState>());
    CPoRun::CZadanieState& s = *run->wordStates[i];
    const UnicodeString answer = run->AnswerText(run->WordAt(i));
    int32_t tile = 0;
    for (wchar_t c : answer) {
      if (c == L' ') continue;
      auto slot = std::make_unique<CLiterkiData>();
      slot->expected = c;
      slot->current = run->emptyChar;
      slot->tileIndex = tile++;
      s.slots.push_back(std::move(slot));
    }
    s.openSlots = tile;
    for (const wchar_t* c = CPoRun::kAlphabet; *c; ++c) s.letterOrder.push_back(*c);
    return s;
  }
  // Fills word i's row: right, or with its first letter wrong.
  static void Fill(CPoRun::CZadanieState& s, bool right) {
    for (size_t j = 0; j < s.slots.size(); ++j) {
      CLiterkiData& slot = *s.slots[j];
      slot.current = (!right && j == 0) ? L'x' : slot.expected;
      slot.shown = slot.current == slot.expected ? 1 : 2;
    }
    s.openSlots = 0;
    s.completed = true;
    if (right) s.solved = true;
    else ++s.errors;
  }

  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<DatabaseFixture> database;
  std::unique_ptr<CDBFExtended> dbf;
  std::unique_ptr<CPacjent> patient;
  std::vector<CGraphicComboBox*> rows;
  CPodpisParams::Controls controls;
  std::unique_ptr<CPodpisParams> settings;
  TDrawingModule module{{}, nullptr, TRandomGenerator(7)};
  std::unique_ptr<CPoRun> run;
  // The ids of the items whose files are missing, and the boxes shown.
  std::set<int32_t> missingMedia;
  int32_t missingBoxes = 0;
  TDateTime now = 46000.5;
  int32_t templateResult = 41;
  int32_t templatesSaved = 0;
  int32_t templateFlag = 0;
  std::vector<std::unique_ptr<CZadaniePacjenta>> added;
};

}  // namespace rivo::test
