// The ids (`idOpcjiZadania`) of the options stored with a patient task in
// `OpcjeZadaniaPacjenta`, and their fixed values: the exercise and test
// tasks use 1 to 27, the caption tasks 28 to 41. The program reads them back
// when a task is continued; the plug-ins write them at the end of a run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Text.h"
#include "shared/model/Forward.h"

class CDBFExtended;

namespace params {

// The options stored with the task, by option id; empty without a
// database object. Database errors pass to the caller.
std::unique_ptr<THmOpcjeZadaniaPacjenta> LoadTaskOptions(CDBFExtended* database, int32_t idZadaniaPacjenta);
// The value of the option as text; nothing when the task has none.
std::optional<UnicodeString> OptionText(const THmOpcjeZadaniaPacjenta& options, int32_t id);

// One mode of the question-and-answer exercise (0 exercise, 1 test).
struct ExerciseOptionIds {
  int32_t left[4];   // matching rows 1 to 4, left media type
  int32_t right[4];  // the same rows, right media type
  int32_t answerCount;
  int32_t order;
  int32_t words;
  int32_t autoAdvance;
  int32_t praise;  // 0: not stored in this mode
};

inline constexpr ExerciseOptionIds kExerciseOptionIds[2] = {
    {{1, 3, 5, 7}, {2, 4, 6, 8}, 9, 11, 12, 13, 14},
    {{15, 17, 19, 21}, {16, 18, 20, 22}, 23, 25, 26, 27, 0},
};

// The caption task's options.
enum CaptionOptionId : int32_t {
  kTypDop1A = 28,  // matching rows 1 to 4: 28 to 31
  kTypDop2A = 29,
  kTypDop3A = 30,
  kTypDop4A = 31,
  kLiczbaWyb = 32,
  kKolejnoscSlow = 33,
  kLiczbaSlow = 34,
  kPrzejscieAuto = 35,
  kPochwalyDzw = 36,
  kRodzajZadania = 37,
  kRodzajPisma = 38,
  kPodpowiedzPoczatek = 39,
  kPodpowiedzSrodek = 40,
  kPodpowiedzKoniec = 41,
};

// The stored values of the text options.
inline constexpr const wchar_t* kOptionAllWords = L"ALL";
inline constexpr const wchar_t* kOptionRandomOrder = L"L";
inline constexpr const wchar_t* kOptionListOrder = L"P";
inline constexpr const wchar_t* kOptionYes = L"Y";
inline constexpr const wchar_t* kOptionNo = L"N";
// A caption task's kind and script value when the stored one is not four
// characters long: captioning and exercise, printed capitals.
inline constexpr const wchar_t* kOptionDefaultFlags = L"cucu";

}  // namespace params
