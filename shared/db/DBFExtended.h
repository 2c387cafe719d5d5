// The system's database object: the table layer with the operations that
// load whole records with their relations, templates and occurrence counts.
// It adds no members, so its layout is that of CDBF.
//
// The main window's start-up loads the library with the loaders below and
// joins the records with the linking passes; the passes that need no table
// are static, as are the two operations that keep the loaded library in step
// with a later change without reading the database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/db/FirstMedia.h"
#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"

class CDBFSQLite;

class CDBFExtended : public CDBF {
 public:
  using CDBF::CDBF;

  // --- The library's loaders: a new map of the selection-aware records,
  // null when not connected; database errors pass to the caller.
  // The words whose `dostepny` is the availability.
  std::unique_ptr<THmSlowaExt> LoadWords(int32_t available);
  // The media items that words use: for each word and media type the first
  // `count` items (every one for 0 or less) among its links up to the
  // priority limit, over items of the availability and available types.
  std::unique_ptr<THmMultimediaExt> LoadMultimedia(int32_t priorityLimit, int32_t count, int32_t available);
  // The same from a choice made before: exactly its items.
  std::unique_ptr<THmMultimediaExt> LoadMultimedia(const db::FirstMedia& first);
  // That choice, made once so the media load and the word-media linking
  // share it (FirstMedia.h); lower bounds above 0 keep only the links of
  // the words, and of the items, from those ids on. Nothing when not
  // connected.
  db::FirstMedia SelectFirstMedia(int32_t priorityLimit, int32_t count, int32_t available, int32_t minIdSlowa = 0,
                                  int32_t minIdMultimedia = 0);
  std::unique_ptr<THmGrupyExt> LoadGroups(int32_t available);
  // The available media types.
  std::unique_ptr<THmTypyMultimediowExt> LoadMediaTypes();

  // --- The linking passes. A pass run twice links twice (the group tree
  // with clearing excepted); a lower bound of 0 means none.
  // Words and the media items LoadMultimedia selects with the same
  // arguments, both ways; items of an excluded type go to the word's
  // second list and into no media-by-type entry. Not connected: nothing.
  void LinkWordsToMultimedia(THmSlowaExt& words, THmMultimediaExt& media, const TExcludedMediaTypes& excluded,
                             int32_t priorityLimit, int32_t count, int32_t available, int32_t minIdSlowa,
                             int32_t minIdMultimedia);
  // The same over the links of a choice made before.
  static void LinkWordsToMultimedia(THmSlowaExt& words, THmMultimediaExt& media, const TExcludedMediaTypes& excluded,
                                    const db::FirstMedia& first);
  // Parents, subgroups and descendants from `nadGrupa`. A parent chain that
  // returns to itself is cut: the group whose parent would close the cycle
  // becomes a top-level group.
  static void LinkGroupTree(THmGrupyExt& groups, bool clearFirst);
  // The memberships, in the order of the written words; the tree must be
  // linked first. Not connected: nothing.
  void LinkWordsToGroups(THmSlowaExt& words, THmGrupyExt& groups, int32_t minIdSlowa);
  // A group whose author is not loaded keeps the author it had.
  static void LinkGroupsToAuthors(THmTworcy& authors, THmGrupyExt& groups);
  // Not connected: nothing.
  void LinkMultimediaToAuthors(THmMultimediaExt& media, THmTworcy& authors, int32_t minIdMultimedia);
  // Also makes `types` the current media-type map.
  static void LinkMultimediaToTypes(THmMultimediaExt& media, THmTypyMultimediowExt& types);

  // --- The loaded library kept in step, without the database.
  // Moves the words' media items between their media items and their
  // second lists so that both follow the new excluded media types.
  static void RebuildWordMultimediaByType(THmSlowaExt& words, const TExcludedMediaTypes& excluded);
  // Takes the patient's records, attaches each to its word if loaded, gives
  // every other word a new record with the count 0, and returns them all
  // by count. The words must hold no record of another patient.
  static std::unique_ptr<THmSortedLiczbyWystapienExt> BuildOccurrenceIndex(THmSlowaExt& words,
                                                                           THmLiczbyWystapienExt counts,
                                                                           int32_t idPacjenta);
  // Detaches the index's records from their words, then frees the index.
  static void ReleaseOccurrenceIndex(std::unique_ptr<THmSortedLiczbyWystapienExt> index);

  // The patient's occurrence counts, one record per word (the first row of
  // a word and patient wins); null when not connected. Database errors pass
  // to the caller.
  std::unique_ptr<THmLiczbyWystapienExt> LoadOccurrenceCounts(int32_t idPacjenta);

  // Word templates: a row of `Szablony`, the file "Data\sh\<id>" of the
  // (word, media item) pairs, and for some callers the pairs of the items
  // that are not predefined in the mirror "Data\sh\szablony.de".
  //
  // The templates of a kind (-1: all kinds), at most `top` rows (0 or less:
  // all), each with check state 0; null when not connected.
  std::unique_ptr<THmSzablonyExt> LoadTemplates(int32_t kind, int32_t top);
  // --- Templates. These members live in shared/model/WordTemplates.cpp,
  // beside the word records they walk.
  // Stores the selection list from `firstWord` on (null: an empty template):
  // each word with the media items fully selected for it, in the order of
  // its media list; with `mirror` also those pairs whose item is not
  // predefined. A record without an id becomes a new row and gets its id;
  // one with an id has its row and file replaced. All or nothing: on
  // failure the old row, file and mirror rows stay and the error passes on.
  void SaveTemplate(CSzablon& record, CSlowoExtended* firstWord, bool mirror);
  // Selects a template's pairs: each word that is not selected joins the end
  // of the selection list, each of its loaded media items whose type is not
  // excluded is checked for it and holds one more template reference.
  // `clearFirst` unselects the whole selection before. Returns the first
  // word this call added to the list; null when none, or when not
  // connected. An unreadable file raises EReadSzablon, with `deleteOnError`
  // after the template's row was deleted; the pairs read until then keep
  // their effect.
  CSlowoExtended* ApplyTemplate(int32_t idSzablonu, THmSlowaExt& words, THmMultimediaExt& media,
                                const TExcludedMediaTypes& excluded, bool clearFirst, bool deleteOnError);
  // Releases a template's references; an item that nothing holds any more
  // is unchecked for its word. EReadSzablon as above.
  void RemoveTemplate(int32_t idSzablonu, THmSlowaExt& words, THmMultimediaExt& media,
                      const TExcludedMediaTypes& excluded);
  // Calls `word` for each loaded word of the template in file order, once
  // for each run of its pairs. EReadSzablon as above.
  void ForEachTemplateWord(int32_t idSzablonu, THmSlowaExt& words, bool clearFirst,
                           const std::function<void(CSlowoExtended*)>& word);
  // Deletes a stored template's row and, with `mirror`, its mirror rows,
  // then its file; nothing for a record without an id. A mirror that
  // refuses raises "Nie można usunąć szablonu słów".
  void DeleteTemplate(const CSzablon& record, bool mirror);
  // Deletes the row alone; the file and the mirror rows stay.
  void DeleteTemplateRow(int32_t idSzablonu);
  // Stores a stored template's name, kind and description in its row, in
  // one transaction; the file and the mirror rows stay. Nothing for a
  // record without an id; errors pass to the caller, the row unchanged.
  void UpdateTemplateRow(const CSzablon& record);
  // Takes the templates out of the patient tasks that use them and, with
  // `mirror`, deletes their mirror rows: in the own transaction or in the
  // shared one, on `openMirror` inside its owner's transaction or on a
  // mirror of its own. A mirror that refuses raises "Nie mogę NULL'ować
  // idSzablonu.". The rows of `Szablony` and the files are not touched.
  void DetachTemplate(std::vector<int32_t> ids, bool ownTransaction, bool mirror, CDBFSQLite* openMirror);
  // Sets the count of every word of the set that carries a record to the
  // value, in the table and then in memory: one transaction, so all rows
  // change or none, and the records change only once it has committed. The
  // rows go in statements of a bounded number of words each, since the
  // engine refuses a condition of thousands of terms. Nothing happens for a
  // set without records.
  void ResetOccurrenceCounts(const TSlowoExt1Wymiar& words, int32_t value);
};

static_assert(sizeof(CDBFExtended) == sizeof(CDBF), "CDBFExtended adds no members");
