// The caption exercise's task kind 5 in `Zadania` and its catalogue of
// options 28 to 41 in `OpcjeZadania`, as the plug-in registers them.
#pragma once

#include <cstdint>

#include "plugins/common/SmallPlugin.h"

class CDBFExtended;

namespace caption {

inline constexpr plugin::TTaskKind kCaptionTaskKind{
    kTaskCaption, L"Podpisywanie", L"Podpisywanie", L"Podpisywanie lub układanie.", L"", 5};

struct TTaskOptionEntry {
  int32_t idOpcjiZadania;
  const wchar_t* nazwa;
  const wchar_t* opis;
};
inline constexpr int32_t kCatalogueSize = 14;
extern const TTaskOptionEntry kCatalogue[kCatalogueSize];

// Writes the catalogue unless kind 5 has an option row already: the
// fourteen rows in one transaction of the database object, all or none.
// Raises the database's error after the rollback.
void RegisterTaskOptions(CDBFExtended& db);

}  // namespace caption
