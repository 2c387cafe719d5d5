// Bringing what an import committed into the library the main window
// loaded at start-up, in place and in eleven steps, so that the library
// then equals a fresh start-up load of the same database: new groups and
// authors join the main maps, the imported words and media items are linked
// as the start-up links them and pass into the main maps, and the group
// tree of the "Zasoby" tab is filled again.
#pragma once

#include <functional>

#include "app/manager/PackageImport.h"

class CDBFExtended;

namespace model {
class Library;
}

namespace manager {

struct RefreshHooks {
  // Shows each step's text ("Aktualizacja danych w programie 3/11.").
  std::function<void(const UnicodeString&)> status;
  // Step 11: fills the group tree again and selects its first own top group.
  std::function<void()> fillGroupTree;
  // Runs before each step with its number; tests raise here.
  std::function<void(int)> beforeStep;
};

// Moves the records of `imported` into the library. Returns false when a
// step raised; the steps done stay done. Imported words that are not
// available (as the start-up load reads them) and items no word links are
// freed instead, linked to nothing.
bool RefreshLibrary(CDBFExtended& database, model::Library& library, ImportedData& imported,
                    const RefreshHooks& hooks) noexcept;

}  // namespace manager
