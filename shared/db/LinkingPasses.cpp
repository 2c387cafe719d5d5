// The linking passes that join the loaded maps of the library into one
// object graph: words with media items and groups, the group tree, groups
// and media items with their authors, media items with their types. Each
// pass that reads a link table reads it once, with every record looked up in
// its map by id; a link whose record is not loaded is skipped.
//
// Media records keep their fixed 64-byte fields, which the plug-ins read in
// place; the passes that touch one field of each record ask for the records
// a few links ahead (__builtin_prefetch), as waiting for memory is most of
// their cost. The memberships come unsorted and the words-groups pass puts
// them in Polish order with the connection's collation (equal words in the
// table's order, as the engine's sort gives them).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PolishCollation.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/FirstMedia.h"
#include "shared/db/LibrarySql.h"
#include "shared/db/ParentCycles.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Tworca.h"
#include "shared/model/TypMultimediaExtended.h"

void CDBFExtended::LinkWordsToMultimedia(THmSlowaExt& words, THmMultimediaExt& media,
                                         const TExcludedMediaTypes& excluded, int32_t priorityLimit, int32_t count,
                                         int32_t available, int32_t minIdSlowa, int32_t minIdMultimedia) {
  if (!IsConnected()) return;
  LinkWordsToMultimedia(words, media, excluded,
                        SelectFirstMedia(priorityLimit, count, available, minIdSlowa, minIdMultimedia));
}

void CDBFExtended::LinkWordsToMultimedia(THmSlowaExt& words, THmMultimediaExt& media,
                                         const TExcludedMediaTypes& excluded, const db::FirstMedia& first) {
  // The items are looked up first. A media record is large and the pass
  // touches only its type and its word list, each link a different record
  // far from the last, so waiting for memory is most of the pass: the
  // records a few links ahead are asked for while the current one is linked.
  const size_t count = first.links.size();
  std::vector<CMultimediaExtended*> items(count);
  for (size_t i = 0; i < count; ++i) items[i] = Find(media, first.links[i].idMultimedia);
  constexpr size_t kAhead = 8;
  // The links come word by word: each word is looked up once, and its list
  // and its media by type are sized once for the links of its run.
  CSlowoExtended* word = nullptr;
  int32_t wordId = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      if (const CMultimediaExtended* ahead = items[i + kAhead]) {
        __builtin_prefetch(&ahead->idTypu);
        __builtin_prefetch(&ahead->words);
      }
    }
    const db::MediaLink& link = first.links[i];
    if (i == 0 || link.idSlowa != wordId) {
      word = Find(words, link.idSlowa);
      wordId = link.idSlowa;
      auto end = std::find_if(first.links.begin() + static_cast<std::ptrdiff_t>(i), first.links.end(),
                              [wordId](const db::MediaLink& l) { return l.idSlowa != wordId; });
      if (word) {
        const auto run = static_cast<size_t>(end - first.links.begin()) - i;
        word->mediaItems.reserve(word->mediaItems.size() + run);
        // At most one entry per type of the run, and the entry for all.
        word->mediaByType.reserve(word->mediaByType.size() + run + 1);
      }
    }
    CMultimediaExtended* item = items[i];
    if (!word || !item) continue;
    const int32_t type = item->idTypu.AsInteger();
    if (excluded.contains(type)) {
      word->excludedMediaItems.push_back(item);
    } else {
      word->mediaItems.push_back(item);
      word->IndexMedia(item);
    }
    item->words.push_back(word);
  }
}

void CDBFExtended::LinkGroupTree(THmGrupyExt& groups, bool clearFirst) {
  if (clearFirst) {
    for (auto& [id, group] : groups) {
      group->parentGroup = nullptr;
      group->subgroups.clear();
      group->descendants.clear();
    }
  }
  for (auto& [id, group] : groups) group->parentGroup = Find(groups, group->nadGrupa.AsInteger());
  db::CutParentCycles(groups, &CGrupaExtended::parentGroup);
  for (auto& [id, group] : groups) {
    if (group->parentGroup) group->parentGroup->subgroups.push_back(group.get());
  }
  for (auto& [id, group] : groups) {
    for (CGrupaExtended* above = group->parentGroup; above; above = above->parentGroup)
      above->descendants.push_back(group.get());
  }
}

void CDBFExtended::LinkWordsToGroups(THmSlowaExt& words, THmGrupyExt& groups, int32_t minIdSlowa) {
  if (!IsConnected()) return;
  // The memberships are read first, so that every group's word index is
  // sized once for the words it and the groups below it get, then linked in
  // the Polish order of their written words; those read before an engine
  // error still are.
  struct Membership {
    CSlowoExtended* word;
    CGrupaExtended* group;
    // The written word as the engine holds it, in `texts`; NULL sorts first.
    bool napisNull;
    uint32_t napisStart;
    uint32_t napisLength;
  };
  std::vector<Membership> memberships;
  std::string texts;
  const platform::PolishCollator polish;
  auto link = [&memberships, &texts, &groups, &polish]() {
    // Sorted here rather than by the engine, which re-reads both records at
    // every comparison: the comparison is the connection's collation all the
    // same, and equal words keep the order of the table, as in the engine's
    // sort.
    auto napis = [&texts](const Membership& m) {
      return std::string_view(texts.data() + m.napisStart, m.napisLength);
    };
    std::stable_sort(memberships.begin(), memberships.end(), [&](const Membership& a, const Membership& b) {
      if (a.napisNull || b.napisNull) return a.napisNull && !b.napisNull;
      return polish.Compare(napis(a), napis(b)) < 0;
    });
    std::unordered_map<CGrupaExtended*, size_t> direct;
    for (const Membership& m : memberships) ++direct[m.group];
    std::unordered_map<CGrupaExtended*, size_t> below;
    for (const auto& [group, n] : direct) {
      below[group] += n;
      // A climb no longer than the map, should the parents still form a cycle.
      size_t steps = 0;
      for (CGrupaExtended* above = group->parentGroup; above && above != group && steps++ < groups.size();
           above = above->parentGroup)
        below[above] += n;
    }
    for (const auto& [group, n] : below) group->wordIndex.reserve(group->wordIndex.size() + n);
    for (const Membership& m : memberships) {
      m.word->groups.push_back(m.group);
      // Refuses a word that is already selected; that ends the pass.
      m.group->AddWord(m.word);
    }
  };
  try {
    std::unique_ptr<TADODataSet> rows = db::Rows::Query(db::sql::GroupMemberships(minIdSlowa)).Open(*Database());
    TField& idSlowa = rows->FieldByName(L"idSlowa");
    TField& idGrupy = rows->FieldByName(L"idGrupy");
    TField& napis = rows->FieldByName(L"napis");
    for (; !rows->Eof(); rows->Next()) {
      CSlowoExtended* word = Find(words, idSlowa.AsInteger());
      CGrupaExtended* group = Find(groups, idGrupy.AsInteger());
      if (!word || !group) continue;
      const TFieldValue text = napis.Value();
      const std::string_view bytes = text.AsUtf8();
      memberships.push_back({word, group, text.IsNull(), static_cast<uint32_t>(texts.size()),
                             static_cast<uint32_t>(bytes.size())});
      texts.append(bytes);
    }
  } catch (...) {
    link();
    throw;
  }
  link();
}

void CDBFExtended::LinkGroupsToAuthors(THmTworcy& authors, THmGrupyExt& groups) {
  for (auto& [id, group] : groups) {
    if (CTworca* author = Find(authors, group->idTworcy.AsInteger())) group->tworca = author;
  }
}

void CDBFExtended::LinkMultimediaToAuthors(THmMultimediaExt& media, THmTworcy& authors, int32_t minIdMultimedia) {
  if (!IsConnected()) return;
  // The pairs are read first and linked after, the media records a few
  // pairs ahead asked for while the current one is linked (see the
  // word-media pass); those read before an engine error still are linked.
  std::vector<std::pair<CTworca*, CMultimediaExtended*>> pairs;
  auto link = [&pairs]() {
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) __builtin_prefetch(&pairs[i + kAhead].second->tworcy);
      auto [author, item] = pairs[i];
      author->multimedia.push_back(item);
      item->tworcy.push_back(author);
    }
  };
  try {
    std::unique_ptr<TADODataSet> rows =
        db::Rows::Query(db::sql::MultimediaAuthors(minIdMultimedia)).Open(*Database());
    TField& idTworcy = rows->FieldByName(L"idTworcy");
    TField& idMultimedia = rows->FieldByName(L"idMultimedia");
    for (; !rows->Eof(); rows->Next()) {
      CTworca* author = Find(authors, idTworcy.AsInteger());
      CMultimediaExtended* item = Find(media, idMultimedia.AsInteger());
      if (author && item) pairs.emplace_back(author, item);
    }
  } catch (...) {
    link();
    throw;
  }
  link();
}

void CDBFExtended::LinkMultimediaToTypes(THmMultimediaExt& media, THmTypyMultimediowExt& types) {
  CurrentMediaTypes = &types;
  // The records a few items ahead are asked for while the current one is
  // linked (see the word-media pass).
  constexpr int kAhead = 8;
  auto ahead = media.begin();
  for (int i = 0; i < kAhead && ahead != media.end(); ++i) ++ahead;
  for (auto& [id, item] : media) {
    if (ahead != media.end()) {
      __builtin_prefetch(&ahead->second->idTypu);
      __builtin_prefetch(&ahead->second->typMultimedia);
      ++ahead;
    }
    CTypMultimediaExtended* type = Find(types, item->idTypu.AsInteger());
    if (!type) continue;
    item->typMultimedia = type;
    type->mediaItems.push_back(item.get());
  }
}
