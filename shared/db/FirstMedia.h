// The first media items of the words, the choice behind both the start-up's
// media load and its word-media linking. For each word and media type it
// takes the first `count` of the word's links (every one for a count of 0
// or less) whose `piorytet` is within the priority limit, whose item has
// the availability asked for and whose media type is available, ordered by
// `piorytet`, the item's `uri` in Polish order, then the item's id.
//
// CDBFExtended::SelectFirstMedia makes the choice once, in one pass over the
// links; the media load builds exactly the items it names and the linking
// walks exactly its links, so the two can never disagree.
//
// The pass is unsorted: the links come in word-index order from the integer
// index IX_MultimediaSlowa_idSlowa_piorytet_idMultimedia alone and are
// ranked in code with the connection's own Polish collation
// (platform/PolishCollation), so no index needs the collation and the data
// file stays usable with the sqlite3 tool. The item table is read once (ids,
// types, `uri`s, availability; its table sized once from the highest media
// id) and joined to the links in code by id; the chosen items are read off
// the candidate table in id order. The media load then reads only the chosen
// rows, through a TIdSelection (platform/ado/IdSelection.h).
#pragma once

#include <cstdint>
#include <vector>

namespace db {

struct MediaLink {
  int32_t idSlowa;
  int32_t idMultimedia;
};

struct FirstMedia {
  // Every link of a chosen item with its word, whatever its priority (a
  // link given twice with the same priority once): word by word in the
  // order of their ids, each word's links by `piorytet` and then by item
  // (the order in which the engine walks the links of the defining
  // statement too).
  std::vector<MediaLink> links;
  // The items of those links, each once, by id.
  std::vector<int32_t> items;
};

}  // namespace db
