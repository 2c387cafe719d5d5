// The word templates on the material selection: saving the selection list
// as a template, and applying, removing and listing a template's pairs.
// The selection is kept per word, so every pair works through its word: the
// item's state for that word and the item's template references for it.
#include <algorithm>

#include "shared/db/DBFExtended.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Forward.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Szablon.h"
#include "shared/params/EReadSzablon.h"

namespace {

// The item in the word's media list: a pair stored when the item was linked
// to the word may outlive that link (the library was edited, or another
// priority now comes first), and the item is then loaded for other words
// only. Checking it for this word would count it among the word's checked
// media that the word does not show.
bool ShownWith(const CSlowoExtended& word, const CMultimediaExtended* item) {
  return std::find(word.mediaItems.begin(), word.mediaItems.end(), item) != word.mediaItems.end();
}

// The item of a pair that the selection may use for the word, or null.
CMultimediaExtended* UsableItem(CSlowoExtended& word, THmMultimediaExt& media, const TExcludedMediaTypes& excluded,
                                int32_t idMultimedia) {
  CMultimediaExtended* item = Find(media, idMultimedia);
  if (!item || excluded.contains(item->idTypu.AsInteger()) || !ShownWith(word, item)) return nullptr;
  return item;
}

// Calls `pair` for every pair of the template's file. Whatever goes wrong
// while the file is read or a pair is handled (a missing file, a last record
// shorter than 8 bytes, an error of the selection) is the template's read
// error; the pairs handled until then keep their effect.
template <class Pair>
void ReadPairs(int32_t idSzablonu, Pair pair) {
  try {
    db::TTemplateFileReader reader(idSzablonu);
    db::TTemplatePair p;
    while (reader.Next(p)) pair(p);
  } catch (const Exception&) {
    throw EReadSzablon();
  }
}

}  // namespace

void CDBFExtended::SaveTemplate(CSzablon& record, CSlowoExtended* firstWord, bool mirror) {
  db::TTemplatePairs pairs;
  db::TTemplatePairs mirrored;
  for (CSlowoExtended* word = firstWord; word; word = word->next) {
    const int32_t idSlowa = word->idSlowa.AsInteger();
    for (const CMultimediaExtended* item : word->mediaItems) {
      if (item->GetStateForWord(word) != 1) continue;
      const db::TTemplatePair p{idSlowa, item->idMultimedia.AsInteger()};
      pairs.push_back(p);
      // A NULL `predefiniowana` counts as not predefined.
      if (mirror && !item->predefiniowana.AsBool()) mirrored.push_back(p);
    }
  }
  db::StoreTemplate(*this, record, pairs, mirror ? &mirrored : nullptr);
}

CSlowoExtended* CDBFExtended::ApplyTemplate(int32_t idSzablonu, THmSlowaExt& words, THmMultimediaExt& media,
                                            const TExcludedMediaTypes& excluded, bool clearFirst,
                                            bool deleteOnError) {
  if (!IsConnected()) return nullptr;
  if (clearFirst) CSlowoExtended::ClearSelection();
  CSlowoExtended* first = nullptr;
  CSlowoExtended* last = nullptr;
  try {
    ReadPairs(idSzablonu, [&](const db::TTemplatePair& p) {
      CSlowoExtended* word = Find(words, p.idSlowa);
      if (!word) return;
      // A word is listed even when none of its pairs selects an item (all
      // excluded or gone); it then stays listed with state 0, and is no
      // new word for the next apply.
      if (word->GetCheckState() == 0 && word != last) {
        const bool listed = word->IsInSelection();
        word->AppendToSelection();
        if (!first && !listed) first = word;
        last = word;
      }
      CMultimediaExtended* item = UsableItem(*word, media, excluded, p.idMultimedia);
      if (!item) return;
      item->SetChecked(1, word);  // nothing when already checked for the word
      item->AddWordRef(word);
    });
  } catch (const EReadSzablon&) {
    if (deleteOnError) DeleteTemplateRow(idSzablonu);
    throw;
  }
  return first;
}

void CDBFExtended::RemoveTemplate(int32_t idSzablonu, THmSlowaExt& words, THmMultimediaExt& media,
                                  const TExcludedMediaTypes& excluded) {
  if (!IsConnected()) return;
  ReadPairs(idSzablonu, [&](const db::TTemplatePair& p) {
    CSlowoExtended* word = Find(words, p.idSlowa);
    if (!word) return;
    CMultimediaExtended* item = UsableItem(*word, media, excluded, p.idMultimedia);
    if (!item) return;
    // Another applied template that lists the pair keeps the item selected.
    if (item->ReleaseWordRef(word) == 0 && item->GetStateForWord(word) == 1) item->SetChecked(0, word);
  });
}

void CDBFExtended::ForEachTemplateWord(int32_t idSzablonu, THmSlowaExt& words, bool clearFirst,
                                       const std::function<void(CSlowoExtended*)>& word) {
  if (!IsConnected()) return;
  if (clearFirst) CSlowoExtended::ClearSelection();
  CSlowoExtended* reported = nullptr;
  ReadPairs(idSzablonu, [&](const db::TTemplatePair& p) {
    CSlowoExtended* found = Find(words, p.idSlowa);
    if (!found || found == reported) return;
    reported = found;
    word(found);
  });
}
