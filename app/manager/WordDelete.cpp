// Deleting the selected word of the browse screen in both stores: its media
// items that no other word uses (with their files, after the commit), its
// links, its rows, and the templates that held it.
#include <algorithm>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/TwoStoreChange.h"
#include "app/manager/WordSlots.h"
#include "app/manager/Zarzadzanie.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/ui/GraphicListView.h"

namespace manager {

// Works in two stages: inside the try block only the two databases change, while files and loaded
// records are noted for later. What follows the commit can't be rolled back, so it runs only once
// the main database has accepted the deletion.
void TZarzadzanie::DeleteWordClicked() {
  const int index = wordList->selectedIndex;
  CSlowo* word = index >= 0 && wordList->selectedRow ? RecordOf<CSlowo>(wordList->selectedRow->data) : nullptr;
  if (!word) {
    Notice(L"Brak słowa do usunięcia",
           L"Wybierz słowo, które chcesz usunąć a następnie kliknij na przycisk \"Usuń\".");
    return;
  }
  HideHint();
  const int32_t idSlowa = word->idSlowa.AsInteger();
  constexpr wchar_t kCaption[] = L"Nie można usunąć słowa";
  constexpr wchar_t kText[] = L"Wystąpił błąd podczas próby usunięcia słowa z bazy danych.";
  std::vector<CMultimedia*> deleted;
  std::vector<UnicodeString> files;
  UnicodeString notice;
  try {
    // Opened before the question, so both transactions stay open while the user decides. Leaving
    // this block by return or exception destroys the change and rolls back whatever is
    // uncommitted.
    TwoStoreChange change(*database_);
    std::vector<int32_t> ids;
    if (change.Mirror().GetWordTemplateIds(idSlowa, ids) != 0) throw Exception(L"Nie można pobrać szablony słów.");
    const bool yes =
        ids.empty() ? Asked(L"Usuwanie słowa", L"Czy usunąć wybrane słowo?")
                    : Asked(L"Usunąć słowo?",
                            L"Słowo, które usuwasz wykorzystano w zadaniach. Jeżeli je usuniesz nie będzie możliwości "
                            L"przeglądania wyników zadań związanych z tym słowem. Usunąć słowo?");
    if (!yes) return;  // nothing was written; the change rolls back
    for (CMultimedia* item : word->multimedia) {
      const int32_t id = item->idMultimedia.AsInteger();
      // This word's own link counts as one use. At 2 or more another link remains, so only the
      // link goes and the item stays.
      if (database_->CountMultimediaUses(id) >= 2) {
        database_->DeleteWordMultimedia(idSlowa, id, false);
        continue;
      }
      const UnicodeString uri = item->uri.ToText();
      const int slot = SlotOfType(item->idTypu.AsInteger());
      // Asked again for each item, after the earlier deletions. If two items of this word share
      // one file, the first finds the second and keeps the file; the second then finds none and
      // queues it once.
      const bool fileShared = database_->CountSameMediaFile(id, item->idTypu.AsInteger(), uri) > 0;
      database_->DeleteMultimedia(id, false);
      deleted.push_back(item);
      // A queued name must be a plain file name, so joining it to the slot's folder cannot lead
      // elsewhere. Virtual items have no file to remove.
      if (slot >= 0 && !fileShared && item->virtual_.AsInteger() == 0 && platform::IsPlainFileName(uri))
        files.push_back(kWordSlots[slot].folder + uri);
    }
    if (!ids.empty()) database_->DetachTemplate(ids, false, true, &change.Mirror());
    database_->DeleteWord(idSlowa, false);
    // A mirror failure does not throw: the main deletion already stands, so the cleanup below
    // still runs and the notice waits until the end.
    if (change.Commit() == TwoStoreChange::Outcome::kMirrorFailed) notice = kMirrorFailedText;
  } catch (const Exception&) {
    Notice(kCaption, kText);
    return;
  }
  for (CMultimedia* item : word->multimedia)
    item->slowa.erase(std::remove(item->slowa.begin(), item->slowa.end(), word), item->slowa.end());
  for (const UnicodeString& file : files) RemoveFile(file);
  for (const CMultimedia* item : deleted) mediaMap->erase(item->idMultimedia.AsInteger());
  for (CGrupa* group : word->grupy)
    group->slowa.erase(std::remove(group->slowa.begin(), group->slowa.end(), word), group->slowa.end());
  wordList->SetSelectedIndex(-1);
  wordList->DeleteRow(index, nullptr);
  if (currentWord == word) currentWord = nullptr;
  // Erased last, because the steps above still use the word's lists and pointer.
  wordMap->erase(idSlowa);
  if (!notice.empty()) Notice(kSaveErrorCaption, notice);
}

}  // namespace manager
