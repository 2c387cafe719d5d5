// The eleven steps of the refresh after an import.
#include "app/manager/LibraryRefresh.h"

#include <string>

#include "shared/db/DBFExtended.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Tworca.h"

namespace manager {

namespace {

// Merges freshly imported records into an already loaded library. Words that are not available go
// first, then groups and authors join the library's maps, since the linking steps need them there.
// Words and media stay in the import's own maps while they are linked and change owner only near
// the end, before the tree is filled. An exception at any step leads to one handler that hands
// over whatever is left.
constexpr int kSteps = 11;

// Leaves out the words the start-up load would not load.
void DropUnavailableWords(THmSlowaExt& words) {
  for (auto it = words.begin(); it != words.end();) {
    const CDBField& available = it->second->dostepny;
    // A null field counts as unavailable, and testing it first keeps AsInteger from reading a
    // null.
    if (available.IsNull() || available.AsInteger() != model::Library::kAvailable)
      it = words.erase(it);
    else
      ++it;
  }
}

// Leaves out the items no imported word took, as the start-up loads only
// the items its words use.
void DropUnlinkedMedia(THmMultimediaExt& media) {
  for (auto it = media.begin(); it != media.end();) {
    if (it->second->words.empty())
      it = media.erase(it);
    else
      ++it;
  }
}

}  // namespace

bool RefreshLibrary(CDBFExtended& database, model::Library& library, ImportedData& imported,
                    const RefreshHooks& hooks) noexcept {
  int step = 0;
  // Announces a step before its work begins, so a hook that raises leaves that step undone and
  // lands in the handler below.
  auto next = [&] {
    ++step;
    if (hooks.status)
      hooks.status(L"Aktualizacja danych w programie " + std::to_wstring(step) + L"/" + std::to_wstring(kSteps) +
                   L".");
    if (hooks.beforeStep) hooks.beforeStep(step);
  };
  try {
    THmSlowaExt& words = *imported.words;
    THmMultimediaExt& media = *imported.media;
    // Runs before any linking, so no link made below can point to an erased word.
    DropUnavailableWords(words);

    next();
    if (std::unique_ptr<THmGrupyExt> groups = database.LoadGroups(model::Library::kAvailable))
      for (auto& [id, group] : *groups)
        if (!library.groups->contains(id)) library.groups->emplace(id, std::move(group));

    next();
    for (auto& author : imported.newAuthors) {
      const int32_t id = author->idTworcy.AsInteger();
      library.authors->emplace(id, std::move(author));
    }
    imported.newAuthors.clear();

    next();
    if (!words.empty() && !media.empty())
      database.LinkWordsToMultimedia(words, media, library.excludedMediaTypes, model::Library::kPriorityLimit,
                                     model::Library::kMediaPerType, model::Library::kAvailable, imported.firstWord,
                                     imported.firstMedia);
    // Outside the condition on purpose: with no words left, unlinked items must still go, and
    // before authors and types are linked to them.
    DropUnlinkedMedia(media);

    next();
    CDBFExtended::LinkGroupTree(*library.groups, true);

    next();
    if (!words.empty() && !library.groups->empty())
      database.LinkWordsToGroups(words, *library.groups, imported.firstWord);

    next();
    CDBFExtended::LinkGroupsToAuthors(*library.authors, *library.groups);

    next();
    if (!media.empty() && !library.authors->empty())
      database.LinkMultimediaToAuthors(media, *library.authors, imported.firstMedia);

    next();
    if (!media.empty()) CDBFExtended::LinkMultimediaToTypes(media, *library.mediaTypes);

    next();
    for (auto& [id, word] : words) {
      // The check state is set before the move, which leaves this pointer empty.
      word->SetCheckState(1);
      word->SetCheckState(0);
      library.words->emplace(id, std::move(word));
    }
    words.clear();

    next();
    for (auto& [id, item] : media) library.media->emplace(id, std::move(item));
    // Emptied so that the handler has nothing left to move if filling the tree raises.
    media.clear();

    next();
    if (hooks.fillGroupTree) hooks.fillGroupTree();
    return true;
  } catch (...) {
    // The records linked so far belong with the library from now on, so
    // that nothing is left pointing into a map that goes first.
    for (auto& [id, word] : *imported.words) library.words->emplace(id, std::move(word));
    for (auto& [id, item] : *imported.media) library.media->emplace(id, std::move(item));
    for (auto& author : imported.newAuthors)
      if (author) library.authors->emplace(author->idTworcy.AsInteger(), std::move(author));
    imported = ImportedData();
    return false;
  }
}

}  // namespace manager
