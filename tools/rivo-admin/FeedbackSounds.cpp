// The feedback sounds of the drills (praise in data\pPop\, the try-again
// ones in data\pBla\), spoken by espeak-ng in Polish and written coded.
#include "tools/rivo-admin/FeedbackSounds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Stream.h"
#include "tools/rivo-admin/MediaWriter.h"
#include "tools/rivo-admin/ProcessPool.h"
#include "tools/rivo-admin/WorkFolder.h"

namespace admin {

int WriteFeedbackSounds(MediaWriter& out) {
  const struct {
    const wchar_t* folder;
    const char* name;
    const char* words;
  } kSounds[] = {
      {L"data\\pPop\\", "brawo", "Brawo!"},        {L"data\\pPop\\", "dobrze", "Dobrze!"},
      {L"data\\pPop\\", "super", "Super!"},        {L"data\\pBla\\", "sprobuj", "Spróbuj jeszcze raz"},
      {L"data\\pBla\\", "jeszcze", "Jeszcze raz"},
  };
  WorkFolder work;
  std::vector<ExternalCommand> commands;
  for (const auto& s : kSounds)
    commands.push_back(
        {{"espeak-ng", "-v", "pl", "-w", (work / (std::string(s.name) + ".wav")).string(), s.words}, s.name});
  const std::vector<std::string> failed = RunAll(commands, static_cast<int>(std::size(kSounds)));
  int written = 0;
  for (const auto& s : kSounds) {
    // A sound espeak-ng could not make is left out.
    if (std::find(failed.begin(), failed.end(), s.name) != failed.end()) continue;
    TMemoryStream sound;
    sound.LoadFromFile(work / (std::string(s.name) + ".wav"));
    out.Encoded(UnicodeString(s.folder) + platform::Utf8ToWide(s.name) + L".+wav", std::move(sound.Bytes()));
    ++written;
  }
  return written;
}

}  // namespace admin
