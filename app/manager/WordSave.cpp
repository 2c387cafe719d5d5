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

// What one save creates: the imported files (listed on disk, so that a
// kill before the commit leaves nothing at the next start) and the new
// items, undone together when the save fails.
struct CreatedMedia {
  explicit CreatedMedia(const std::filesystem::path& home) : journal(home) {}
  MediaJournal journal;
  std::vector<std::unique_ptr<CMultimedia>> items;
};

}  // namespace

void TZarzadzanie::SaveWord() {
  CSlowo& word = *currentWord;
  // Stage 1: the fields.
  bool anyChecked = false;
  for (const auto& row : groupChoiceTree->rows) anyChecked = anyChecked || IsChecked(row.get());
  // A text the normalisation leaves as it is is not set again: the word
  // field's filter would ask about templates for a change that is none.
  for (auto [edit, normalize] : {std::pair{sylabyEdit, &NormalizeSyllableText}, std::pair{napisEdit, &NormalizeWordText}}) {
    const UnicodeString normalized = normalize(edit->GetText());
    if (normalized != edit->GetText()) edit->SetText(normalized);
  }
  const UnicodeString napis = napisEdit->GetText();
  const UnicodeString sylaby = sylabyEdit->GetText();
  const int syllables = CountSyllables(sylaby, napis);
  if (syllables < 0) {
    Notice(L"Błąd", L"Słowo zostało źle przesylabizowane.");
    return;
  }
  if (napis.empty() || !anyChecked) {
    Notice(L"Brak wymaganych danych",
           L"Słowo musi posiadać nazwę oraz mieć przypisaną grupę, do której ma należeć. Uzupełnij dane i spróbuj "
           L"zapisać ponownie.");
    return;
  }

  // Stage 3: the free space of the program folder's file system.
  int64_t needed = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    int64_t size = 0;
    int code = 0;
    if (newFile[s]) {
      if (!ReadFileSize(slotPaths[s], size, code)) return Notice(L"Błąd", ReadErrorText(slotPaths[s], code));
      needed += size;
    }
    if (removeStored[s] && slotItems[s]) {
      int32_t uses = 0;
      try {
        uses = database_->CountMultimediaUses(slotItems[s]->idMultimedia.AsInteger());
      } catch (const Exception& error) {
        return Notice(kSaveErrorCaption, SaveErrorText(kWordSaveError, error.Message()));
      }
      const UnicodeString file = kWordSlots[i].folder + slotItems[s]->uri.ToText();
      // A file already gone frees nothing, and must not stop the removal.
      if (uses == 1 && AnsiFileExists(file)) {
        if (!ReadFileSize(file, size, code)) return Notice(L"Błąd", ReadErrorText(file, code));
        needed -= size;
      }
    }
  }
  const std::filesystem::path home = platform::ProgramFolder();
  const uint64_t free = (freeSpace ? freeSpace() : FreeSpace(home)).value_or(0);
  if (needed > 0 && static_cast<int64_t>(std::min<uint64_t>(free, INT64_MAX)) < needed) {
    Notice(L"Za mało miejsca", NotEnoughSpaceText(platform::PathToWide(home), free, static_cast<uint64_t>(needed)));
    return;
  }

  // Stage 4: the writes.
  const TDateTime now = platform::Now();
  CreatedMedia created(home);
  auto addItem = [&](int32_t idTypu, const UnicodeString& uri) {
    auto item = std::make_unique<CMultimedia>();
    item->idTypu.SetInteger(idTypu);
    SetText(item->uri, uri);
    item->predefiniowana.SetInteger(0);
    item->dataDodania.SetDateTime(now);
    item->dataEdycji.SetDateTime(now);
    item->dostepny.SetInteger(1);
    item->virtual_.SetInteger(uri.empty() ? 1 : 0);
    database_->InsertMultimedia(item.get(), true, false);
    const int32_t id = item->idMultimedia.AsInteger();
    database_->InsertWordMultimedia(word.idSlowa.AsInteger(), id, 1, false);
    database_->InsertAuthorMultimedia(id, localAuthor->idTworcy.AsInteger(), false);
    created.items.push_back(std::move(item));
  };
  auto importNew = [&] {
    for (int i = 0; i < kSlotCount; ++i) {
      if (!newFile[static_cast<size_t>(i)]) continue;
      UnicodeString failure;
      const UnicodeString name =
          ImportMediaFile(slotPaths[static_cast<size_t>(i)], kWordSlots[i].folder, &created.journal, &failure);
      if (name.empty()) throw EMediaSaveError(failure);
      addItem(kWordSlots[i].idTypu, name);
    }
  };
  auto fill = [&] {
    SetText(word.napis, napis);
    SetText(word.przesylabowane, sylaby);
    if (syllables == 0) word.liczbaSylab.SetNull();
    else word.liczbaSylab.SetInteger(syllables);
    SetText(word.nazwa, napis);
    SetText(word.napisBezOgonkow, TransliteratePolish(napis));
    SetText(word.opis, opisEdit->GetText());
    word.dostepny.SetInteger(dostepneCheck->Checked() != 0 ? 1 : 0);
  };

  std::vector<CGrupa*> added, removed;
  std::vector<CMultimedia*> deleted;
  std::vector<UnicodeString> filesToDelete;
  UnicodeString notice;
  if (word.idSlowa.IsNull()) {
    try {
      db::TSharedTransaction transaction(*database_);
      fill();
      word.dataDodania.SetDateTime(now);
      word.dataEdycji.SetDateTime(now);
      word.idTworcy = localAuthor->idTworcy;
      word.predefiniowane.SetInteger(0);
      database_->InsertWord(&word, true, false);
      for (const auto& row : groupChoiceTree->rows) {
        CGrupa* group = RecordOf<CGrupa>(row->data);
        if (!group || !IsChecked(row.get())) continue;
        database_->AddWordToGroup(word.idSlowa.AsInteger(), group->idGrupy.AsInteger(), false);
        added.push_back(group);
      }
      importNew();
      addItem(kTypeLetters, L"");
      addItem(kTypeCaption, L"");
      transaction.Commit();
      created.journal.Commit();
    } catch (const Exception& error) {
      word.idSlowa.SetNull();
      Notice(kSaveErrorCaption, FailedWordSaveText(error));
      return;
    }
  } else {
    const WordValues backup(word);
    fill();
    word.dataEdycji.SetDateTime(now);
    for (const auto& row : groupChoiceTree->rows) {
      CGrupa* group = RecordOf<CGrupa>(row->data);
      if (!group) continue;
      const bool member = std::any_of(word.grupy.begin(), word.grupy.end(), [group](const CGrupa* g) {
        return g->idGrupy.AsInteger() == group->idGrupy.AsInteger();
      });
      if (IsChecked(row.get()) && !member) added.push_back(group);
      if (!IsChecked(row.get()) && member) removed.push_back(group);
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
      for (const CGrupa* g : removed) removeIds.push_back(g->idGrupy.AsInteger());
      for (const CGrupa* g : added) addIds.push_back(g->idGrupy.AsInteger());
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
          deleted.push_back(item);
          if (!fileShared && item->virtual_.AsInteger() == 0 && platform::IsPlainFileName(uri))
            filesToDelete.push_back(kWordSlots[i].folder + uri);
        }
        detach(templatesOf(id));
      }
      importNew();
      const TwoStoreChange::Outcome outcome = change.Commit();
      created.journal.Commit();
      if (outcome == TwoStoreChange::Outcome::kMirrorFailed) notice = kMirrorFailedText;
    } catch (const Exception& error) {
      backup.Restore(word);
      Notice(kSaveErrorCaption, FailedWordSaveText(error));
      return;
    }
  }

  // Stage 5: memory and files follow the committed change.
  for (int i = 0; i < kSlotCount; ++i) {
    CMultimedia* item = slotItems[static_cast<size_t>(i)];
    if (!removeStored[static_cast<size_t>(i)] || !item) continue;
    Erase(word.multimedia, item);
    Erase(item->slowa, &word);
  }
  for (const CMultimedia* item : deleted) mediaMap->erase(item->idMultimedia.AsInteger());
  for (const UnicodeString& file : filesToDelete) RemoveFile(file);
  for (auto& item : created.items) {
    item->slowa.push_back(&word);
    word.multimedia.push_back(item.get());
    const int32_t id = item->idMultimedia.AsInteger();
    (*mediaMap)[id] = std::move(item);
  }
  if (newWord) (*wordMap)[word.idSlowa.AsInteger()] = std::move(newWord);
  for (CGrupa* group : removed) {
    Erase(word.grupy, group);
    Erase(group->slowa, &word);
  }
  for (CGrupa* group : added) {
    group->slowa.push_back(&word);
    word.grupy.push_back(group);
  }
  slotItems.fill(nullptr);
  groupTree->SetSelectedIndex(-1);
  LeaveWordEditor();
  if (!notice.empty()) Notice(kSaveErrorCaption, notice);
}

}  // namespace manager
