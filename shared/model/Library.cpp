// The start-up load of the library in its fixed order, the release at exit,
// and the two changes the main window makes to the loaded library later.
#include "shared/model/Library.h"

#include "shared/model/PredefTemplate.h"

#include <exception>
#include <utility>

#include "shared/db/DBFExtended.h"
#include "shared/db/ScopedPageCache.h"
#include "shared/model/Badanie.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/Tworca.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/model/Zadanie.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/ui/Counter.h"

namespace model {

namespace {

template <class Map>
std::unique_ptr<Map> OrEmpty(std::unique_ptr<Map> map) {
  return map ? std::move(map) : std::make_unique<Map>();
}

// The previous run's selection: the "predef" of kind 3 with the lowest id
// (other kind-3 templates belong to the plug-ins). A load that raises ends
// the start-up like any other loader: going on without "predef" would store
// this run's selection in a new row at exit, which the next start passes
// over for the older one, and the therapist's selection would be lost.
std::unique_ptr<CSzablonExtended> LoadPredef(const TemplateLoader& templates) {
  std::unique_ptr<THmSzablonyExt> predefs = templates(kPredefKind, 0);
  if (!predefs) return nullptr;
  return TakePredefTemplate(*predefs);
}

}  // namespace

Library::Library() = default;

Library::~Library() { Release(); }

void Library::Release() {
  ReleaseOccurrenceIndex();
  // The selection list, the selection index and the counter refer to the
  // words about to go.
  if (words && CSlowoExtended::selectionHead) {
    auto head = words->find(CSlowoExtended::selectionHead->idSlowa.AsInteger());
    if (head != words->end() && head->second.get() == CSlowoExtended::selectionHead) {
      CSlowoExtended::selectionHead = nullptr;
      CSlowoExtended::selectionTail = nullptr;
      SelectionIndex.clear();
    }
  }
  if (CSlowoExtended::selectionCounter && CSlowoExtended::selectionCounter == selectionCounter.get())
    CSlowoExtended::selectionCounter = nullptr;
  if (CurrentMediaTypes && CurrentMediaTypes == mediaTypes.get()) CurrentMediaTypes = nullptr;
  if (templates) CSzablonExtended::checkedTemplates = 0;
  authors.reset();
  mediaTypes.reset();
  media.reset();
  words.reset();
  groups.reset();
  patients.reset();
  templates.reset();
  predef.reset();
  examinations.reset();
  tasks.reset();
  selectionCounter.reset();
}

void Library::ChangeExcludedMediaTypes(TExcludedMediaTypes excluded) {
  excludedMediaTypes = std::move(excluded);
  if (words) CDBFExtended::RebuildWordMultimediaByType(*words, excludedMediaTypes);
}

void Library::SelectPatient(CDBFExtended& database, int32_t idPacjenta) {
  ReleaseOccurrenceIndex();
  std::unique_ptr<THmLiczbyWystapienExt> counts = database.LoadOccurrenceCounts(idPacjenta);
  if (!words) words = std::make_unique<THmSlowaExt>();
  occurrenceIndex =
      CDBFExtended::BuildOccurrenceIndex(*words, counts ? std::move(*counts) : THmLiczbyWystapienExt{}, idPacjenta);
}

void Library::ReleaseOccurrenceIndex() { CDBFExtended::ReleaseOccurrenceIndex(std::move(occurrenceIndex)); }

std::unique_ptr<Library> LoadLibrary(CDBFExtended& database, TExcludedMediaTypes excluded, const LoadStatus& status,
                                     const TemplateLoader& templates) {
  auto show = [&status](const wchar_t* text) {
    if (status) status(text);
  };
  auto library = std::make_unique<Library>();
  Library& l = *library;
  const db::ScopedPageCache cache(database, Library::kLoadCacheKiB);

  show(L"Ładowanie zasobów z bazy. Multimedia.");
  // One choice of the words' first media items serves the media load and
  // the word-media linking.
  const db::FirstMedia firstMedia =
      database.SelectFirstMedia(Library::kPriorityLimit, Library::kMediaPerType, Library::kAvailable);
  l.media = OrEmpty(database.LoadMultimedia(firstMedia));
  show(L"Ładowanie zasobów z bazy. Słowa.");
  l.words = OrEmpty(database.LoadWords(Library::kAvailable));
  show(L"Ładowanie zasobów z bazy. Typy multimediów.");
  l.mediaTypes = OrEmpty(database.LoadMediaTypes());
  l.selectionCounter = std::make_unique<CCounter>(4, 0, 0, 0, 0, 0, 0);
  CSlowoExtended::selectionCounter = l.selectionCounter.get();
  show(L"Ładowanie zasobów z bazy. Pacjenci.");
  l.patients = OrEmpty(database.LoadPatients());
  show(L"Ładowanie zasobów z bazy. Badania.");
  l.examinations = OrEmpty(database.LoadExaminations());
  show(L"Ładowanie zasobów z bazy. Grupy");
  l.groups = OrEmpty(database.LoadGroups(Library::kAvailable));
  show(L"Ładowanie zasobów z bazy. Twórcy");
  l.authors = OrEmpty(database.LoadAuthors());
  show(L"Ładowanie zasobów z bazy. Szablony");
  if (templates) {
    l.templates = templates(0, 0);
    l.predef = LoadPredef(templates);
  }
  l.templates = OrEmpty(std::move(l.templates));
  show(L"Ładowanie zasobów z bazy. Zadania");
  l.tasks = OrEmpty(database.LoadTasks());

  show(L"Generowanie powiązań (1/4).");
  l.excludedMediaTypes = std::move(excluded);
  CDBFExtended::LinkWordsToMultimedia(*l.words, *l.media, l.excludedMediaTypes, firstMedia);
  show(L"Kontynuacja generowania powiązań (2/4).");
  CDBFExtended::LinkGroupTree(*l.groups, false);
  database.LinkWordsToGroups(*l.words, *l.groups, 0);
  show(L"Generowanie powiązań (3/4).");
  CDBFExtended::LinkGroupsToAuthors(*l.authors, *l.groups);
  database.LinkMultimediaToAuthors(*l.media, *l.authors, 0);
  show(L"Kontynuacja generowania powiązań (4/4).");
  CDBFExtended::LinkMultimediaToTypes(*l.media, *l.mediaTypes);
  return library;
}

}  // namespace model
