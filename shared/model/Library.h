// model::Library: everything the main window loads from the database at
// start-up and keeps until exit: the word library (media items, words,
// media types, groups, linked to each other), the patients, examinations,
// authors, templates and task kinds, the set of excluded media types the
// words' lists follow, the selection counter, and the occurrence index of
// the selected patient.
//
// LoadLibrary runs the start-up load in its fixed order, reporting each
// step; the library owns every map and record, and releasing it (or
// destroying it) frees them all and forgets the program-wide references
// into them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Text.h"
#include "shared/model/Forward.h"

class CCounter;
class CDBFExtended;

namespace model {

// Shows one step's text on the start-up window.
using LoadStatus = std::function<void(const UnicodeString&)>;
// The templates of a kind (0 the therapist's templates, 3 the previous
// run's selection "predef") with a row limit (0 none); what it raises
// passes on.
using TemplateLoader = std::function<std::unique_ptr<THmSzablonyExt>(int32_t kind, int32_t rowLimit)>;

class Library {
 public:
  // What the start-up and the refresh after an import load and link with:
  // links up to priority 10, the first media item of each type per word,
  // available records only.
  static constexpr int32_t kPriorityLimit = 10;
  static constexpr int32_t kMediaPerType = 1;
  // The engine's page cache while the library loads: room for the tables of
  // a library of tens of thousands of words.
  static constexpr int kLoadCacheKiB = 32 * 1024;
  static constexpr int32_t kAvailable = 1;

  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Frees the occurrence index (detaching it from the words) and then every
  // map with its records; the selection list, the selection index, the
  // selection counter and the current media-type map forget them. The maps
  // are left null.
  void Release();

  // The main setting "sm" changed: the words' media lists follow the new
  // set at once, without reading the database.
  void ChangeExcludedMediaTypes(TExcludedMediaTypes excluded);

  // A patient was selected: the previous index is released, the patient's
  // counts are loaded and every loaded word gets its record. Database
  // errors pass on with no index left.
  void SelectPatient(CDBFExtended& database, int32_t idPacjenta);
  void ReleaseOccurrenceIndex();

  // Never null once loaded: a loader that finds no connection leaves an
  // empty map.
  std::unique_ptr<THmMultimediaExt> media;
  std::unique_ptr<THmSlowaExt> words;
  std::unique_ptr<THmTypyMultimediowExt> mediaTypes;
  std::unique_ptr<THmPacjenci> patients;
  std::unique_ptr<THmBadania> examinations;
  std::unique_ptr<THmGrupyExt> groups;
  std::unique_ptr<THmTworcy> authors;
  std::unique_ptr<THmSzablonyExt> templates;
  // The previous run's selection; null when there is none.
  std::unique_ptr<CSzablonExtended> predef;
  std::unique_ptr<THmZadania> tasks;
  // The set the words' media lists were built with.
  TExcludedMediaTypes excludedMediaTypes;
  // The counter of selected words (counter3 in use), installed as the
  // words' selection counter.
  std::unique_ptr<CCounter> selectionCounter;
  // The selected patient's records by count; null before the first
  // selection.
  std::unique_ptr<THmSortedLiczbyWystapienExt> occurrenceIndex;
};

// The start-up load: every loader, then the four linking steps, each step's
// text shown through `status` before it runs. The words' media lists leave
// out the excluded media types. Without a template loader no template is
// loaded. What a loader or a pass raises passes on, and nothing loaded so
// far is kept.
std::unique_ptr<Library> LoadLibrary(CDBFExtended& database, TExcludedMediaTypes excluded,
                                     const LoadStatus& status, const TemplateLoader& templates = {});

}  // namespace model
