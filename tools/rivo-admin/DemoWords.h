// The words of the demo library: a few groups of everyday Polish words, each
// with the colour-emoji character its pictures are drawn from and the
// sounds and scene it has besides its narrator recording.
#pragma once

#include <vector>

#include "tools/rivo-admin/Art.h"

namespace admin {

// How the scene video of a word moves its picture.
enum class SceneMotion { kNone, kAcross, kUp, kBounce };

struct DemoWord {
  const wchar_t* napis;
  const wchar_t* plain;      // without Polish letters: the file names' stem
  const wchar_t* syllables;  // "ko,tek"
  char32_t emoji;
  const char* onomatopoeia = nullptr;  // a sound FindDemoSound knows, or none
  const char* surroundings = nullptr;  // likewise
  SceneMotion scene = SceneMotion::kNone;
  bool small = false;  // also in the small demo
};

struct DemoGroup {
  const wchar_t* name;
  const wchar_t* description;
  Rgb sky, ground;  // the backdrop of the photos and scenes
  std::vector<DemoWord> words;
};

const std::vector<DemoGroup>& DemoGroups();

// A synthesised sound: sox's effect chain after "synth".
struct DemoSound {
  const char* name;
  std::vector<const char*> effects;
};
// The sound of that name, or null (also for a null name).
const DemoSound* FindDemoSound(const char* name);

}  // namespace admin
