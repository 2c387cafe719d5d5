// The demo library's words and sounds.
#include "tools/rivo-admin/DemoWords.h"

#include <cstring>

namespace admin {

// Built on the first call and kept until the program ends. The DemoEntry pointers and the group
// map in WriteDemoLibrary, which is keyed by address, rely on the words and groups staying where
// they are, so the lists must not be copied for that use or changed later.
const std::vector<DemoGroup>& DemoGroups() {
  using M = SceneMotion;
  // A group lists its name, description, sky, ground and words. Members left out at the end of a
  // word take their defaults: "gruszka" has no sounds and no scene, so it gets only its pictures
  // and the narrator. A word marked small must also spell out the members before that flag, which
  // is why "krowa" has M::kNone. The second string of a word names its files, so it must be unique
  // across all groups, or one word's files would take the other's names. A sound name must match
  // an entry of DemoSounds().
  static const std::vector<DemoGroup> groups = {
      {L"Zwierzęta", L"Zwierzęta domowe i z wiejskiego podwórka.", {0.55f, 0.78f, 0.95f}, {0.36f, 0.62f, 0.25f},
       {
           {L"kot", L"kot", L"kot", 0x1F408, "miau", nullptr, M::kBounce, true},
           {L"pies", L"pies", L"pies", 0x1F415, "hau", nullptr},
           {L"krowa", L"krowa", L"kro,wa", 0x1F404, "muu", "podworko", M::kNone, true},
           {L"koń", L"kon", L"koń", 0x1F40E, "ihaha", "podworko"},
           {L"świnia", L"swinia", L"świ,nia", 0x1F416, "chrum", "podworko"},
           {L"owca", L"owca", L"ow,ca", 0x1F411, "bee", "podworko"},
           {L"kogut", L"kogut", L"ko,gut", 0x1F413, "kukuryku", "podworko"},
           {L"kaczka", L"kaczka", L"kacz,ka", 0x1F986, "kwa", "staw"},
           {L"ryba", L"ryba", L"ry,ba", 0x1F41F, nullptr, "staw"},
       }},
      {L"Owoce", L"Owoce z sadu, ogrodu i sklepu.", {0.93f, 0.88f, 0.78f}, {0.62f, 0.43f, 0.27f},
       {
           {L"jabłko", L"jablko", L"jabł,ko", 0x1F34E, nullptr, nullptr, M::kNone, true},
           {L"gruszka", L"gruszka", L"grusz,ka", 0x1F350},
           {L"banan", L"banan", L"ba,nan", 0x1F34C},
           {L"wiśnie", L"wisnie", L"wiś,nie", 0x1F352},
           {L"truskawka", L"truskawka", L"trus,kaw,ka", 0x1F353},
           {L"winogrona", L"winogrona", L"wi,no,gro,na", 0x1F347},
           {L"cytryna", L"cytryna", L"cy,try,na", 0x1F34B},
           {L"pomarańcza", L"pomarancza", L"po,ma,rań,cza", 0x1F34A},
           {L"arbuz", L"arbuz", L"ar,buz", 0x1F349},
           {L"ananas", L"ananas", L"a,na,nas", 0x1F34D},
       }},
      {L"Dom", L"Rzeczy, które są w domu.", {0.92f, 0.86f, 0.72f}, {0.55f, 0.40f, 0.30f},
       {
           {L"dom", L"dom", L"dom", 0x1F3E0},
           {L"krzesło", L"krzeslo", L"krze,sło", 0x1FA91},
           {L"łóżko", L"lozko", L"łóż,ko", 0x1F6CF},
           {L"świeca", L"swieca", L"świe,ca", 0x1F56F},
           {L"klucz", L"klucz", L"klucz", 0x1F511},
           {L"zegar", L"zegar", L"ze,gar", 0x23F0, "tiktak", nullptr},
           {L"telefon", L"telefon", L"te,le,fon", 0x260E, "dzwonek", nullptr},
           {L"książka", L"ksiazka", L"książ,ka", 0x1F4D6},
           {L"parasol", L"parasol", L"pa,ra,sol", 0x2602, nullptr, "deszcz"},
           {L"kubek", L"kubek", L"ku,bek", 0x2615},
       }},
      {L"Pojazdy", L"Pojazdy na drodze, na torach, na wodzie i w powietrzu.", {0.62f, 0.80f, 0.96f},
       {0.45f, 0.45f, 0.48f},
       {
           {L"samochód", L"samochod", L"sa,mo,chód", 0x1F697, "brum", "ulica", M::kAcross, true},
           {L"autobus", L"autobus", L"au,to,bus", 0x1F68C, "klakson", "ulica"},
           {L"rower", L"rower", L"ro,wer", 0x1F6B2, "dzwonek", nullptr, M::kAcross},
           {L"pociąg", L"pociag", L"po,ciąg", 0x1F682, "czuch", nullptr},
           {L"samolot", L"samolot", L"sa,mo,lot", 0x2708, nullptr, nullptr, M::kAcross},
           {L"statek", L"statek", L"sta,tek", 0x1F6A2, "tuut", "staw"},
           {L"motocykl", L"motocykl", L"mo,to,cykl", 0x1F3CD, "brum", "ulica"},
           {L"traktor", L"traktor", L"trak,tor", 0x1F69C, "brum", "podworko"},
           {L"rakieta", L"rakieta", L"ra,kie,ta", 0x1F680, nullptr, nullptr, M::kUp},
           {L"helikopter", L"helikopter", L"he,li,kop,ter", 0x1F681},
       }},
  };
  return groups;
}

namespace {

// Each string is one sox argument, starting with the length in seconds and the wave or noise type;
// waves then take a frequency, where "300-160" is a sweep. The effects run in the written order.
// The second number of a fade is where the sound stops, so it repeats the length, and the two must
// change together. A fade placed before pad and repeat shapes each repetition. "repeat" counts the
// extra plays: "tiktak" is 0.03 s of noise and 0.47 s of silence, repeated 5 times, so six ticks
// in 3 seconds.
const std::vector<DemoSound>& DemoSounds() {
  // Each chain lowers the level first, so no filter clips.
  static const std::vector<DemoSound> sounds = {
      {"miau", {"0.8", "sawtooth", "520", "gain", "-12", "lowpass", "1800", "bend", "0,700,0.35", "0,-900,0.4",
                "tremolo", "6", "30", "fade", "q", "0.05", "0.8", "0.3"}},
      {"hau", {"0.16", "square", "300-160", "gain", "-14", "lowpass", "1200", "fade", "0.01", "0.16", "0.08", "pad",
               "0", "0.2", "repeat", "1"}},
      {"muu", {"1.4", "sawtooth", "110-95", "gain", "-10", "lowpass", "600", "tremolo", "5", "20", "fade", "0.2",
               "1.4", "0.4"}},
      {"ihaha", {"1.2", "sawtooth", "700-400", "gain", "-14", "lowpass", "2000", "tremolo", "14", "80", "fade", "0.05",
                 "1.2", "0.3"}},
      {"chrum", {"0.3", "brownnoise", "gain", "-6", "lowpass", "400", "tremolo", "30", "90", "fade", "0.02", "0.3",
                 "0.1", "pad", "0", "0.15", "repeat", "1"}},
      {"bee", {"0.9", "sawtooth", "300", "gain", "-12", "lowpass", "1500", "tremolo", "12", "70", "fade", "0.05",
               "0.9", "0.2"}},
      {"kukuryku", {"1.4", "square", "500", "gain", "-16", "lowpass", "2500", "bend", "0,300,0.2", "0,400,0.2",
                    "0,-200,0.2", "0,600,0.4", "fade", "0.02", "1.4", "0.3"}},
      {"kwa", {"0.2", "sawtooth", "350", "gain", "-12", "lowpass", "900", "fade", "0", "0.2", "0.1", "pad", "0",
               "0.15", "repeat", "1"}},
      {"tiktak", {"0.03", "whitenoise", "gain", "-10", "highpass", "2000", "fade", "0", "0.03", "0.02", "pad", "0",
                  "0.47", "repeat", "5"}},
      {"dzwonek", {"1.2", "sine", "1400", "gain", "-8", "tremolo", "20", "100", "fade", "0", "1.2", "0.3"}},
      {"brum", {"1.5", "sawtooth", "70-90", "gain", "-14", "lowpass", "500", "tremolo", "8", "40", "fade", "0.1",
                "1.5", "0.3"}},
      {"klakson", {"0.6", "square", "420", "gain", "-16", "lowpass", "1500", "fade", "0.02", "0.6", "0.05", "pad", "0",
                   "0.15", "repeat", "1"}},
      {"czuch", {"0.25", "pinknoise", "gain", "-8", "lowpass", "1500", "fade", "0", "0.25", "0.2", "pad", "0", "0.1",
                 "repeat", "3"}},
      {"tuut", {"1.6", "sawtooth", "110", "gain", "-12", "lowpass", "800", "fade", "0.1", "1.6", "0.3"}},
      {"podworko", {"4", "brownnoise", "gain", "-16", "lowpass", "500", "tremolo", "0.3", "60", "fade", "0.5", "4",
                    "0.8"}},
      {"staw", {"4", "brownnoise", "gain", "-16", "highpass", "300", "lowpass", "3000", "tremolo", "3", "60", "fade",
                "0.5", "4", "0.8"}},
      {"ulica", {"4", "pinknoise", "gain", "-16", "lowpass", "1200", "tremolo", "0.5", "40", "fade", "0.5", "4",
                 "0.8"}},
      {"deszcz", {"4", "pinknoise", "gain", "-18", "highpass", "1500", "fade", "0.5", "4", "0.8"}},
  };
  return sounds;
}

}  // namespace

// The result points into the static list, so it stays valid for the rest of the run and the caller
// must not free it.
const DemoSound* FindDemoSound(const char* name) {
  // Words without a sound pass null here, and strcmp must not be given a null pointer.
  if (!name) return nullptr;
  // Compares the text, since equal literals in the two tables need not share an address. Names
  // match exactly, including case, and the first match wins.
  for (const DemoSound& s : DemoSounds())
    if (std::strcmp(s.name, name) == 0) return &s;
  // An unknown name looks the same to the caller as no sound: MakeDemoMedia skips it without an
  // error. A misspelt name in DemoGroups() therefore shows only as a word that lacks its sound.
  return nullptr;
}

}  // namespace admin
