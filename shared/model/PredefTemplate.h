// The template "predef", which carries the material selection from one run
// of the program to the next: the main window finds it at start-up,
// re-applies it once the lists are filled, and stores the selection in it
// at exit.
//
// Start-up (the library takes it from the loaded templates of its kind,
// then the lists are filled):
//   predef_ = model::TakePredefTemplate(*db.LoadTemplates(model::kPredefKind, 0));
//   model::ApplyPreviousSelection(db, predef_.get(), words, media, excluded);
//   RefreshSelectionLists();
// Exit (after the settings are saved):
//   model::StoreSelection(db, predef_);               // then predef_.reset()
#pragma once

#include <memory>

#include "shared/db/DBFExtended.h"
#include "shared/model/SzablonExtended.h"

namespace model {

// The kind of "predef" and its name and description.
inline constexpr int32_t kPredefKind = 3;
inline constexpr wchar_t kPredefName[] = L"predef";

// A new, unsaved "predef" record: name and description "predef", kind 3,
// `wpisano` 3, no id.
std::unique_ptr<CSzablonExtended> NewPredefTemplate();

// Of the loaded templates of kind 3, the "predef" with the lowest id, taken
// out of the map; null when there is none. Other templates of kind 3 (a
// plug-in may store its tasks' material under that kind) are left alone.
std::unique_ptr<CSzablonExtended> TakePredefTemplate(THmSzablonyExt& kind3);

// Re-applies the previous run's selection: the whole selection is unselected
// first, items of excluded types are skipped, and a template whose file
// cannot be read is not deleted. True when the whole template was applied;
// false when there is no stored "predef" (null or no id) or reading it
// failed, after the pairs read until then were applied: the selection may
// have changed either way. A failure keeps the record, so the exit rewrites
// that template's file instead of adding a new row.
bool ApplyPreviousSelection(CDBFExtended& db, const CSzablonExtended* predef, THmSlowaExt& words,
                            THmMultimediaExt& media, const TExcludedMediaTypes& excluded);

// Stores the current selection list in "predef", made first when `predef`
// is null: a record without an id is inserted as a new row (and keeps the
// new id), one with an id has its row and file replaced; no mirror rows.
// Raises nothing, since it runs while the program ends: false, with the
// error's message in `error` when given, when storing failed, in which case
// the previous "predef" is kept as it was.
bool StoreSelection(CDBFExtended& db, std::unique_ptr<CSzablonExtended>& predef, UnicodeString* error = nullptr);

}  // namespace model
