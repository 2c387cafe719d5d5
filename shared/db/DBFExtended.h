// The system's database object: the table layer with the operations that
// load whole records with their relations, templates and occurrence counts.
// It adds no members, so its layout is that of CDBF.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/model/MainParams.h"

class CDBFSQLite;

class CDBFExtended : public CDBF {
 public:
  using CDBF::CDBF;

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
  // Takes the templates out of the patient tasks that use them and, with
  // `mirror`, deletes their mirror rows: in the own transaction or in the
  // shared one, on `openMirror` inside its owner's transaction or on a
  // mirror of its own. A mirror that refuses raises "Nie mogę NULL'ować
  // idSzablonu.". The rows of `Szablony` and the files are not touched.
  void DetachTemplate(std::vector<int32_t> ids, bool ownTransaction, bool mirror, CDBFSQLite* openMirror);
};

static_assert(sizeof(CDBFExtended) == sizeof(CDBF), "CDBFExtended adds no members");
