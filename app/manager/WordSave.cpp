// Saving the word editor's word, all or nothing: the fields are normalised
// and checked, the free space is checked, then one transaction (for a stored
// word in both stores) writes the word, its groups and its media; only after
// the commit do the in-memory maps follow and the removed items' files go.
#include <algorithm>
#include <optional>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/MediaCopy.h"
#include "app/manager/MediaImport.h"
#include "app/manager/MediaJournal.h"
#include "app/manager/TwoStoreChange.h"
#include "app/manager/WordRules.h"
#include "app/manager/WordSlots.h"
#include "app/manager/Zarzadzanie.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/model/Tworca.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

namespace {

// A media file of the word that could not be stored: the database is not
// at fault, and the box says so.
class EMediaSaveError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EMediaSaveError"; }
};

UnicodeString FailedWordSaveText(const Exception& error) {
  const bool media = dynamic_cast<const EMediaSaveError*>(&error) != nullptr;
  return SaveErrorText(media ? kWordMediaSaveError : kWordSaveError, error.Message());
}

// The eight columns a failed stored-word save puts back.
struct WordValues {
  CDBField napis, przesylabowane, liczbaSylab, nazwa, napisBezOgonkow, opis, dostepny, dataEdycji;
  explicit WordValues(const CSlowo& w)
      : napis(w.napis), przesylabowane(w.przesylabowane), liczbaSylab(w.liczbaSylab), nazwa(w.nazwa),
        napisBezOgonkow(w.napisBezOgonkow), opis(w.opis), dostepny(w.dostepny), dataEdycji(w.dataEdycji) {}
  void Restore(CSlowo& w) const {
    w.napis = napis;
    w.przesylabowane = przesylabowane;
    w.liczbaSylab = liczbaSylab;
    w.nazwa = nazwa;
    w.napisBezOgonkow = napisBezOgonkow;
    w.opis = opis;
    w.dostepny = dostepny;
    w.dataEdycji = dataEdycji;
  }
};

void SetText(CDBField& field, const UnicodeString& text) {
  if (text.empty()) field.SetNull();
  else field.SetString(text);
}

bool IsChecked(const CGraphicListRow* row) {
  auto* cell = row->CellCount() > 0 ? dynamic_cast<CGraphicListCellCheck*>(row->Cell(0)) : nullptr;
  return cell && cell->state == 1;
}

// The last item of the type in the word's list, or null.
CMultimedia* LastOfType(const CSlowo& word, int32_t idTypu) {
  CMultimedia* found = nullptr;
  for (CMultimedia* item : word.multimedia)
    if (item->idTypu.AsInteger() == idTypu) found = item;
  return found;
}

template <class T>
void Erase(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// What one save reads from the editor and what it changes: the fields as
// checked, the imported files (listed on disk, so that a kill before the
// commit leaves nothing at the next start) and the new items, undone
// together when the save fails, and what the committed change leaves for
// memory and the files to follow.
struct TZarzadzanie::WordSaveWork {
  explicit WordSaveWork(const std::filesystem::path& home_) : home(home_), journal(home_) {}
  UnicodeString napis, sylaby;
  int syllables = 0;
  std::filesystem::path home;
  TDateTime now = 0;
  MediaJournal journal;
  std::vector<std::unique_ptr<CMultimedia>> items;
  std::vector<CGrupa*> added, removed;
  std::vector<CMultimedia*> deleted;
  std::vector<UnicodeString> filesToDelete;
  UnicodeString notice;
};

void TZarzadzanie::SaveWord() {
  WordSaveWork work(platform::ProgramFolder());
  if (!ReadWordFields(work) || !CheckWordSpace(work)) return;
  work.now = platform::Now();
  if (!(currentWord->idSlowa.IsNull() ? WriteNewWord(work) : WriteStoredWord(work))) return;
  ApplySavedWord(work);
}

// Stage 1: the fields.
bool TZarzadzanie::ReadWordFields(WordSaveWork& work) {
  bool anyChecked = false;
  for (const auto& row : groupChoiceTree->rows) anyChecked = anyChecked || IsChecked(row.get());
  // A text the normalisation leaves as it is is not set again: the word
  // field's filter would ask about templates for a change that is none.
  for (auto [edit, normalize] : {std::pair{sylabyEdit, &NormalizeSyllableText}, std::pair{napisEdit, &NormalizeWordText}}) {
    const UnicodeString normalized = normalize(edit->GetText());
    if (normalized != edit->GetText()) edit->SetText(normalized);
  }
  work.napis = napisEdit->GetText();
  work.sylaby = sylabyEdit->GetText();
  work.syllables = CountSyllables(work.sylaby, work.napis);
  if (work.syllables < 0) {
    Notice(L"Błąd", L"Słowo zostało źle przesylabizowane.");
    return false;
  }
  if (work.napis.empty() || !anyChecked) {
    Notice(L"Brak wymaganych danych",
           L"Słowo musi posiadać nazwę oraz mieć przypisaną grupę, do której ma należeć. Uzupełnij dane i spróbuj "
           L"zapisać ponownie.");
    return false;
  }
  return true;
}

// Stage 2: the free space of the program folder's file system.
bool TZarzadzanie::CheckWordSpace(const WordSaveWork& work) {
  int64_t needed = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    int64_t size = 0;
    int code = 0;
    if (newFile[s]) {
      if (!ReadFileSize(slotPaths[s], size, code)) {
        Notice(L"Błąd", ReadErrorText(slotPaths[s], code));
        return false;
      }
      needed += size;
    }
    if (removeStored[s] && slotItems[s]) {
      int32_t uses = 0;
      try {
        uses = database_->CountMultimediaUses(slotItems[s]->idMultimedia.AsInteger());
      } catch (const Exception& error) {
        Notice(kSaveErrorCaption, SaveErrorText(kWordSaveError, error.Message()));
        return false;
      }
      const UnicodeString file = kWordSlots[i].folder + slotItems[s]->uri.ToText();
      // A file already gone frees nothing, and must not stop the removal.
      if (uses == 1 && AnsiFileExists(file)) {
        if (!ReadFileSize(file, size, code)) {
          Notice(L"Błąd", ReadErrorText(file, code));
          return false;
        }
        needed -= size;
      }
    }
  }
  const uint64_t free = (freeSpace ? freeSpace() : FreeSpace(work.home)).value_or(0);
  if (needed > 0 && static_cast<int64_t>(std::min<uint64_t>(free, INT64_MAX)) < needed) {
    Notice(L"Za mało miejsca",
           NotEnoughSpaceText(platform::PathToWide(work.home), free, static_cast<uint64_t>(needed)));
    return false;
  }
  return true;
}

// Stage 3, the writes: the pieces both kinds of save share.
void TZarzadzanie::AddWordItem(WordSaveWork& work, int32_t idTypu, const UnicodeString& uri) {
  auto item = std::make_unique<CMultimedia>();
  item->idTypu.SetInteger(idTypu);
  SetText(item->uri, uri);
  item->predefiniowana.SetInteger(0);
  item->dataDodania.SetDateTime(work.now);
  item->dataEdycji.SetDateTime(work.now);
  item->dostepny.SetInteger(1);
  item->virtual_.SetInteger(uri.empty() ? 1 : 0);
  database_->InsertMultimedia(item.get(), true, false);
  const int32_t id = item->idMultimedia.AsInteger();
  database_->InsertWordMultimedia(currentWord->idSlowa.AsInteger(), id, 1, false);
  database_->InsertAuthorMultimedia(id, localAuthor->idTworcy.AsInteger(), false);
  work.items.push_back(std::move(item));
}

void TZarzadzanie::ImportNewMedia(WordSaveWork& work) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (!newFile[static_cast<size_t>(i)]) continue;
    UnicodeString failure;
    const UnicodeString name =
        ImportMediaFile(slotPaths[static_cast<size_t>(i)], kWordSlots[i].folder, &work.journal, &failure);
    if (name.empty()) throw EMediaSaveError(failure);
    AddWordItem(work, kWordSlots[i].idTypu, name);
  }
}

void TZarzadzanie::FillWordFields(const WordSaveWork& work) {
  CSlowo& word = *currentWord;
  SetText(word.napis, work.napis);
  SetText(word.przesylabowane, work.sylaby);
  if (work.syllables == 0) word.liczbaSylab.SetNull();
  else word.liczbaSylab.SetInteger(work.syllables);
  SetText(word.nazwa, work.napis);
  SetText(word.napisBezOgonkow, TransliteratePolish(work.napis));
  SetText(word.opis, opisEdit->GetText());
  word.dostepny.SetInteger(dostepneCheck->Checked() != 0 ? 1 : 0);
}

// A new word: its row, its groups, its files and the letters and caption
// every word has, in the shared transaction.
bool TZarzadzanie::WriteNewWord(WordSaveWork& work) {
  CSlowo& word = *currentWord;
  try {
    db::TSharedTransaction transaction(*database_);
    FillWordFields(work);
    word.dataDodania.SetDateTime(work.now);
    word.dataEdycji.SetDateTime(work.now);
    word.idTworcy = localAuthor->idTworcy;
    word.predefiniowane.SetInteger(0);
    database_->InsertWord(&word, true, false);
    for (const auto& row : groupChoiceTree->rows) {
      CGrupa* group = RecordOf<CGrupa>(row->data);
      if (!group || !IsChecked(row.get())) continue;
      database_->AddWordToGroup(word.idSlowa.AsInteger(), group->idGrupy.AsInteger(), false);
      work.added.push_back(group);
    }
    ImportNewMedia(work);
    AddWordItem(work, kTypeLetters, L"");
    AddWordItem(work, kTypeCaption, L"");
    transaction.Commit();
    work.journal.Commit();
  } catch (const Exception& error) {
    word.idSlowa.SetNull();
    Notice(kSaveErrorCaption, FailedWordSaveText(error));
    return false;
  }
  return true;
}

// A stored word: its row, the groups it joins and leaves, the templates a
// changed text or a word made unavailable no longer fit, the media removed
// and the new files, in both stores.
bool TZarzadzanie::WriteStoredWord(WordSaveWork& work) {
  CSlowo& word = *currentWord;
  const WordValues backup(word);
  FillWordFields(work);
  word.dataEdycji.SetDateTime(work.now);
  for (const auto& row : groupChoiceTree->rows) {
    CGrupa* group = RecordOf<CGrupa>(row->data);
    if (!group) continue;
    const bool member = std::any_of(word.grupy.begin(), word.grupy.end(), [group](const CGrupa* g) {
      return g->idGrupy.AsInteger() == group->idGrupy.AsInteger();
    });
    if (IsChecked(row.get()) && !member) work.added.push_back(group);
    if (!IsChecked(row.get()) && member) work.removed.push_back(group);
  }
  const int32_t idSlowa = word.idSlowa.AsInteger();
  try {
    TwoStoreChange change(*database_);
    CDBFSQLite& mirror = change.Mirror();
    auto templatesOf = [&](int32_t idMultimedia) {
      std::vector<int32_t> ids;
      if (mirror.GetWordMultimediaTemplateIds(idSlowa, idMultimedia, ids) != 0)
        throw Exception(L"Nie można pobrać szablony słów.");
      return ids;
    };
    auto detach = [&](std::vector<int32_t> ids) {
      if (!ids.empty()) database_->DetachTemplate(std::move(ids), false, true, &mirror);
    };
    database_->UpdateWord(&word, false);
    std::vector<int32_t> removeIds, addIds;
    for (const CGrupa* g : work.removed) removeIds.push_back(g->idGrupy.AsInteger());
    for (const CGrupa* g : work.added) addIds.push_back(g->idGrupy.AsInteger());
    database_->RemoveWordFromGroups(idSlowa, removeIds, false);
    database_->AddWordToGroups(idSlowa, addIds, false);
    if (backup.napis.ToText() != word.napis.ToText()) {
      for (int32_t type : {kTypeLetters, kTypeCaption})
        if (const CMultimedia* item = LastOfType(word, type)) detach(templatesOf(item->idMultimedia.AsInteger()));
    }
    if (backup.dostepny.AsInteger() != 0 && word.dostepny.AsInteger() == 0) {
      std::vector<int32_t> ids;
      if (mirror.GetWordTemplateIds(idSlowa, ids) != 0) throw Exception(L"Nie można pobrać szablony słów.");
      detach(std::move(ids));
    }
    for (int i = 0; i < kSlotCount; ++i) {
      CMultimedia* item = slotItems[static_cast<size_t>(i)];
      if (!removeStored[static_cast<size_t>(i)] || !item) continue;
      const int32_t id = item->idMultimedia.AsInteger();
      const bool shared = database_->CountMultimediaUses(id) >= 2;
      database_->DeleteWordMultimedia(idSlowa, id, false);
      if (!shared) {
        // A package may give two items one file: the file goes only
        // with the last item that names it.
        const UnicodeString uri = item->uri.ToText();
        const bool fileShared = database_->CountSameMediaFile(id, item->idTypu.AsInteger(), uri) > 0;
        database_->DeleteMultimedia(id, false);
        work.deleted.push_back(item);
        if (!fileShared && item->virtual_.AsInteger() == 0 && platform::IsPlainFileName(uri))
          work.filesToDelete.push_back(kWordSlots[i].folder + uri);
      }
      detach(templatesOf(id));
    }
    ImportNewMedia(work);
    const TwoStoreChange::Outcome outcome = change.Commit();
    work.journal.Commit();
    if (outcome == TwoStoreChange::Outcome::kMirrorFailed) work.notice = kMirrorFailedText;
  } catch (const Exception& error) {
    backup.Restore(word);
    Notice(kSaveErrorCaption, FailedWordSaveText(error));
    return false;
  }
  return true;
}

// Stage 4: memory and files follow the committed change.
void TZarzadzanie::ApplySavedWord(WordSaveWork& work) {
  CSlowo& word = *currentWord;
  for (int i = 0; i < kSlotCount; ++i) {
    CMultimedia* item = slotItems[static_cast<size_t>(i)];
    if (!removeStored[static_cast<size_t>(i)] || !item) continue;
    Erase(word.multimedia, item);
    Erase(item->slowa, &word);
  }
  for (const CMultimedia* item : work.deleted) mediaMap->erase(item->idMultimedia.AsInteger());
  for (const UnicodeString& file : work.filesToDelete) RemoveFile(file);
  for (auto& item : work.items) {
    item->slowa.push_back(&word);
    word.multimedia.push_back(item.get());
    const int32_t id = item->idMultimedia.AsInteger();
    (*mediaMap)[id] = std::move(item);
  }
  if (newWord) (*wordMap)[word.idSlowa.AsInteger()] = std::move(newWord);
  for (CGrupa* group : work.removed) {
    Erase(word.grupy, group);
    Erase(group->slowa, &word);
  }
  for (CGrupa* group : work.added) {
    group->slowa.push_back(&word);
    word.grupy.push_back(group);
  }
  slotItems.fill(nullptr);
  groupTree->SetSelectedIndex(-1);
  LeaveWordEditor();
  if (!work.notice.empty()) Notice(kSaveErrorCaption, work.notice);
}

}  // namespace manager
