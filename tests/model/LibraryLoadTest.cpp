// The start-up load of the library: which media item each word gets (link
// priority, Polish order of the file names, ids), the words' media lists
// following the excluded media types, a cyclic group tree, the steps
// reported, the templates kept, and the release at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shared/db/Database.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/ui/Counter.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/LibraryGenerator.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Exec;
using rivo::test::LibraryBuilder;

using Names = std::set<std::wstring>;

// The media items of the words by their written word, each item named by
// its file name.
std::map<std::wstring, Names> MediaOfWords(const THmSlowaExt& words) {
  std::map<std::wstring, Names> result;
  for (const auto& [id, word] : words) {
    Names& names = result[word->napis.AsString()];
    for (const CMultimediaExtended* item : word->mediaItems) names.insert(item->uri.AsString());
  }
  return result;
}

Names UrisOf(const std::vector<CMultimediaExtended*>& items) {
  Names names;
  for (const CMultimediaExtended* item : items) names.insert(item->uri.AsString());
  return names;
}

std::vector<int32_t> IdsOf(const std::vector<CMultimediaExtended*>& items) {
  std::vector<int32_t> ids;
  for (const CMultimediaExtended* item : items) ids.push_back(item->idMultimedia.AsInteger());
  return ids;
}

Names Keys(const THmMultimediaExtRefs& items) {
  Names names;
  for (const auto& [id, item] : items) names.insert(item->uri.AsString());
  return names;
}

CSlowoExtended* WordNamed(const THmSlowaExt& words, const std::wstring& napis) {
  for (const auto& [id, word] : words) {
    if (word->napis.AsString() == napis) return word.get();
  }
  return nullptr;
}

// Words whose media items tie on priority, on file name, or only on id, an
// unavailable media type, an unavailable item and an unavailable word.
struct TieLibrary {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> dbf = fixture.Open();
  // The two pictures of "mysz" that share their name.
  int32_t older = 0;
  int32_t newer = 0;

  TieLibrary() {
    LibraryBuilder b(*dbf);
    Exec(*dbf, L"update TypyMultimediow set dostepny = 0 where idTypu = 11");
    // The file name decides between equal priorities, in Polish order: "ćma"
    // before "dom" (byte order has them the other way round). "dom" is the
    // first picture of "bąk", so it is loaded, but only for that word.
    const int32_t kot = b.Word(L"kot");
    const int32_t dom = b.Media(1, L"dom.+bmp");
    const int32_t cma = b.Media(1, L"ćma.+bmp");
    b.Link(kot, dom, 1).Link(kot, cma, 1).Link(kot, b.Media(4, L"kot.+wav"), 2);
    b.Link(b.Word(L"bąk"), dom, 1);
    // The priority comes before the file name.
    const int32_t pies = b.Word(L"pies");
    b.Link(pies, b.Media(1, L"a.+bmp"), 2).Link(pies, b.Media(1, L"z.+bmp"), 1);
    // Equal priorities and names: the smaller id.
    const int32_t mysz = b.Word(L"mysz");
    older = b.Media(1, L"mysz.+bmp");
    newer = b.Media(1, L"mysz.+bmp");
    b.Link(mysz, newer, 1).Link(mysz, older, 1);
    // Above the priority limit of 10.
    const int32_t lis = b.Word(L"lis");
    b.Link(lis, b.Media(2, L"lis11.+jpg"), 11).Link(lis, b.Media(1, L"lis10.+bmp"), 10);
    // An unavailable media type is skipped; the photo is the first of its own type.
    const int32_t sowa = b.Word(L"sowa");
    b.Link(sowa, b.Media(11, L"sowa.+bmp"), 1).Link(sowa, b.Media(2, L"sowa.+jpg"), 2);
    // An unavailable item is skipped.
    const int32_t zuk = b.Word(L"żuk");
    b.Link(zuk, b.Media(1, L"żuk0.+bmp", 0), 1).Link(zuk, b.Media(1, L"żuk.+bmp"), 2);
    // The item of an unavailable word is loaded, and linked to no word.
    b.Link(b.Word(L"osa", 0), b.Media(1, L"osa.+bmp"), 1);
  }
};

TEST(LibraryLoad, EachWordGetsTheFirstItemOfEachMediaType) {
  TieLibrary lib;
  TADOConnection& connection = *lib.dbf->Database()->Connection();
  const int cache = connection.CacheSize();
  auto library = model::LoadLibrary(*lib.dbf, {}, nullptr);
  // The larger page cache of the load is given back.
  EXPECT_EQ(connection.CacheSize(), cache);

  const std::map<std::wstring, Names> expected = {
      {L"kot", {L"ćma.+bmp", L"kot.+wav"}}, {L"bąk", {L"dom.+bmp"}},    {L"pies", {L"z.+bmp"}},
      {L"mysz", {L"mysz.+bmp"}},           {L"lis", {L"lis10.+bmp"}}, {L"sowa", {L"sowa.+jpg"}},
      {L"żuk", {L"żuk.+bmp"}},
  };
  EXPECT_EQ(MediaOfWords(*library->words), expected);
  EXPECT_EQ(IdsOf(WordNamed(*library->words, L"mysz")->mediaItems), std::vector<int32_t>{lib.older});
  Names loaded;
  for (const auto& [id, item] : *library->media) loaded.insert(item->uri.AsString());
  EXPECT_EQ(loaded, (Names{L"ćma.+bmp", L"dom.+bmp", L"kot.+wav", L"z.+bmp", L"mysz.+bmp", L"lis10.+bmp",
                           L"sowa.+jpg", L"żuk.+bmp", L"osa.+bmp"}));

  // Both ways, and by type: the entry 0 holds every item of the word.
  for (const auto& [id, item] : *library->media) {
    for (const CSlowoExtended* word : item->words) {
      EXPECT_NE(std::find(word->mediaItems.begin(), word->mediaItems.end(), item.get()), word->mediaItems.end());
    }
  }
  const CSlowoExtended* kot = WordNamed(*library->words, L"kot");
  EXPECT_EQ(Keys(kot->mediaByType.at(1)), Names{L"ćma.+bmp"});
  EXPECT_EQ(Keys(kot->mediaByType.at(4)), Names{L"kot.+wav"});
  EXPECT_EQ(Keys(kot->mediaByType.at(0)), UrisOf(kot->mediaItems));
  for (const auto& [id, item] : *library->media) {
    if (item->uri.AsString() == L"osa.+bmp") {
      EXPECT_TRUE(item->words.empty());
    }
    if (item->uri.AsString() == L"dom.+bmp") {
      EXPECT_EQ(item->words.size(), 1u);
    }
    ASSERT_NE(item->typMultimedia, nullptr);
    EXPECT_EQ(item->typMultimedia->idTypu.AsInteger(), item->idTypu.AsInteger());
  }
  EXPECT_EQ(WordNamed(*library->words, L"osa"), nullptr);
  EXPECT_FALSE(library->mediaTypes->contains(11));
}

TEST(LibraryLoad, ACountOfZeroTakesEveryItemWithinTheLimits) {
  TieLibrary lib;
  auto media = lib.dbf->LoadMultimedia(10, 0, 1);
  auto words = lib.dbf->LoadWords(1);
  lib.dbf->LinkWordsToMultimedia(*words, *media, {}, 10, 0, 1, 0, 0);

  const std::map<std::wstring, Names> expected = {
      {L"kot", {L"ćma.+bmp", L"dom.+bmp", L"kot.+wav"}},
      {L"bąk", {L"dom.+bmp"}},
      {L"pies", {L"a.+bmp", L"z.+bmp"}},
      {L"mysz", {L"mysz.+bmp"}},
      {L"lis", {L"lis10.+bmp"}},
      {L"sowa", {L"sowa.+jpg"}},
      {L"żuk", {L"żuk.+bmp"}},
  };
  EXPECT_EQ(MediaOfWords(*words), expected);
  EXPECT_EQ(WordNamed(*words, L"mysz")->mediaItems.size(), 2u);
  EXPECT_EQ(media->size(), 11u);
}

TEST(LibraryLoad, ExcludedMediaTypesMoveBetweenTheWordsTwoLists) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder b(*dbf);
  const int32_t kot = b.Word(L"kot");
  const int32_t pies = b.Word(L"pies");
  for (int32_t type : {1, 3, 2, 9, 10}) {
    b.Link(kot, b.Media(type, L"kot" + std::to_wstring(type) + L".+bmp"));
    b.Link(pies, b.Media(type, L"pies" + std::to_wstring(type) + L".+bmp"));
  }
  const TExcludedMediaTypes sign = CMainParams::ExcludedMediaTypesFor(0);
  ASSERT_EQ(sign, (TExcludedMediaTypes{3, 9, 10}));

  auto library = model::LoadLibrary(*dbf, CMainParams::ExcludedMediaTypesFor(1), nullptr);
  CSlowoExtended* word = library->words->at(kot).get();
  const std::vector<CMultimediaExtended*> loaded = word->mediaItems;
  ASSERT_EQ(loaded.size(), 5u);
  auto ofTypes = [&](const std::set<int32_t>& types) {
    std::vector<CMultimediaExtended*> items;
    for (CMultimediaExtended* item : loaded) {
      if (types.contains(item->idTypu.AsInteger())) items.push_back(item);
    }
    return items;
  };

  library->ChangeExcludedMediaTypes(sign);
  EXPECT_EQ(word->mediaItems, ofTypes({1, 2}));
  EXPECT_EQ(word->excludedMediaItems, ofTypes({3, 9, 10}));
  for (int32_t type : {3, 9, 10}) {
    ASSERT_TRUE(word->mediaByType.contains(type));
    EXPECT_TRUE(word->mediaByType.at(type).empty());
  }
  EXPECT_EQ(Keys(word->mediaByType.at(0)), UrisOf(ofTypes({1, 2})));
  for (CMultimediaExtended* item : loaded) EXPECT_EQ(item->words, std::vector<CSlowoExtended*>{word});
  // The same as loading with the set from the start.
  {
    auto direct = model::LoadLibrary(*dbf, sign, nullptr);
    for (auto& [id, w] : *direct->words) {
      const CSlowoExtended& rebuilt = *library->words->at(id);
      EXPECT_EQ(UrisOf(w->mediaItems), UrisOf(rebuilt.mediaItems));
      EXPECT_EQ(UrisOf(w->excludedMediaItems), UrisOf(rebuilt.excludedMediaItems));
      EXPECT_EQ(Keys(w->mediaByType.at(0)), Keys(rebuilt.mediaByType.at(0)));
    }
  }
  library->ChangeExcludedMediaTypes(sign);  // the same set again changes nothing
  EXPECT_EQ(word->mediaItems, ofTypes({1, 2}));

  library->ChangeExcludedMediaTypes({});
  std::vector<CMultimediaExtended*> back = ofTypes({1, 2});
  for (CMultimediaExtended* item : ofTypes({3, 9, 10})) back.push_back(item);
  EXPECT_EQ(word->mediaItems, back);
  EXPECT_TRUE(word->excludedMediaItems.empty());
  EXPECT_EQ(Keys(word->mediaByType.at(0)), UrisOf(loaded));
  for (CMultimediaExtended* item : loaded)
    EXPECT_EQ(Keys(word->mediaByType.at(item->idTypu.AsInteger())), Names{item->uri.AsString()});
}

TEST(LibraryLoad, ACycleOfParentGroupsLoadsAsATree) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder b(*dbf);
  const int32_t a = b.Group(L"A");
  const int32_t bb = b.Group(L"B", a);
  const int32_t c = b.Group(L"C", bb);
  const int32_t d = b.Group(L"D");
  const int32_t e = b.Group(L"E", bb);
  Exec(*dbf, L"update Grupy set nadGrupa = " + std::to_wstring(c) + L" where idGrupy = " + std::to_wstring(a));
  Exec(*dbf, L"update Grupy set nadGrupa = idGrupy where idGrupy = " + std::to_wstring(d));
  b.Member(b.Word(L"kot"), e).Member(b.Word(L"pies"), a);

  auto library = model::LoadLibrary(*dbf, {}, nullptr);
  auto group = [&](int32_t id) { return library->groups->at(id).get(); };
  // Walking up from A, the lowest id (A, C, B), the parent of B would close
  // the cycle.
  EXPECT_EQ(group(bb)->parentGroup, nullptr);
  EXPECT_EQ(group(a)->parentGroup, group(c));
  EXPECT_EQ(group(c)->parentGroup, group(bb));
  EXPECT_EQ(group(e)->parentGroup, group(bb));
  EXPECT_EQ(group(d)->parentGroup, nullptr);
  EXPECT_TRUE(group(d)->subgroups.empty());
  EXPECT_EQ(std::set<CGrupaExtended*>(group(bb)->descendants.begin(), group(bb)->descendants.end()),
            (std::set<CGrupaExtended*>{group(a), group(c), group(e)}));
  EXPECT_EQ(group(bb)->allWords.size(), 2u);
  EXPECT_EQ(group(a)->allWords.size(), 1u);
  EXPECT_EQ(group(c)->allWords.size(), 1u);

  // Selecting walks down and up the tree and comes back.
  group(bb)->SetCheckState(1);
  group(bb)->SetCheckState(0);
}

TEST(LibraryLoad, ReportsItsStepsAndKeepsTheTemplates) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  auto templatesOfKind = [](int32_t kind, int32_t count) {
    auto map = std::make_unique<THmSzablonyExt>();
    for (int32_t id = 1; id <= count; ++id) {
      auto t = std::make_unique<CSzablonExtended>();
      t->idSzablonu.SetInteger(kind * 10 + id);
      t->typ.SetInteger(kind);
      if (kind == 3) t->nazwa.SetString(L"predef");
      map->emplace(kind * 10 + id, std::move(t));
    }
    return map;
  };
  std::vector<std::wstring> steps;
  std::vector<int32_t> asked;
  auto library = model::LoadLibrary(
      *dbf, {}, [&](const UnicodeString& text) { steps.push_back(text); },
      [&](int32_t kind, int32_t limit) {
        asked.push_back(kind);
        EXPECT_EQ(limit, 0);
        return templatesOfKind(kind, kind == 0 ? 2 : 1);
      });
  EXPECT_EQ(steps, (std::vector<std::wstring>{
                       L"Ładowanie zasobów z bazy. Multimedia.",
                       L"Ładowanie zasobów z bazy. Słowa.",
                       L"Ładowanie zasobów z bazy. Typy multimediów.",
                       L"Ładowanie zasobów z bazy. Pacjenci.",
                       L"Ładowanie zasobów z bazy. Badania.",
                       L"Ładowanie zasobów z bazy. Grupy",
                       L"Ładowanie zasobów z bazy. Twórcy",
                       L"Ładowanie zasobów z bazy. Szablony",
                       L"Ładowanie zasobów z bazy. Zadania",
                       L"Generowanie powiązań (1/4).",
                       L"Kontynuacja generowania powiązań (2/4).",
                       L"Generowanie powiązań (3/4).",
                       L"Kontynuacja generowania powiązań (4/4).",
                   }));
  EXPECT_EQ(asked, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(library->templates->size(), 2u);
  ASSERT_NE(library->predef, nullptr);
  EXPECT_EQ(library->predef->idSzablonu.AsInteger(), 31);
  EXPECT_EQ(library->tasks->size(), 6u);
  EXPECT_EQ(library->mediaTypes->size(), 13u);
  EXPECT_EQ(CurrentMediaTypes, library->mediaTypes.get());
  EXPECT_EQ(CSlowoExtended::selectionCounter, library->selectionCounter.get());
  EXPECT_EQ(library->selectionCounter->mask, 4);

  // No "predef" when its load finds none; the templates stay.
  auto none = model::LoadLibrary(*dbf, {}, nullptr,
                                 [&](int32_t kind, int32_t) { return templatesOfKind(kind, kind == 0 ? 1 : 0); });
  EXPECT_EQ(none->predef, nullptr);
  EXPECT_EQ(none->templates->size(), 1u);
  // A load that raises ends the start-up as any loader does: carried on
  // without it, the exit would store the selection where the next start
  // does not look.
  EXPECT_THROW(model::LoadLibrary(*dbf, {}, nullptr,
                                  [&](int32_t kind, int32_t) -> std::unique_ptr<THmSzablonyExt> {
                                    if (kind == 3) throw EDatabase(L"brak tabeli");
                                    return templatesOfKind(kind, 1);
                                  }),
               EDatabase);
}

TEST(LibraryLoad, ReleaseFreesEverythingAndForgetsTheSelection) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder b(*dbf);
  const int32_t kot = b.Word(L"kot");
  b.Link(kot, b.Media(1, L"kot.+bmp")).Link(kot, b.Media(2, L"kot.+jpg"));
  b.Member(kot, b.Group(L"Zwierzęta"));
  const int32_t patient = b.Patient(L"Anna", L"Nowak");

  auto library = model::LoadLibrary(*dbf, {}, nullptr);
  library->words->at(kot)->SetCheckState(1);
  library->SelectPatient(*dbf, patient);
  ASSERT_EQ(CSlowoExtended::GetSelectedWords().size(), 1u);
  ASSERT_FALSE(SelectionIndex.empty());

  library->Release();
  EXPECT_EQ(CSlowoExtended::selectionHead, nullptr);
  EXPECT_TRUE(SelectionIndex.empty());
  EXPECT_EQ(CSlowoExtended::selectionCounter, nullptr);
  EXPECT_EQ(CurrentMediaTypes, nullptr);
  EXPECT_EQ(library->words, nullptr);
  EXPECT_EQ(library->occurrenceIndex, nullptr);
}

TEST(LibraryLoad, WithoutAConnectionEveryMapIsEmpty) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder b(*dbf);
  b.Link(b.Word(L"kot"), b.Media(1, L"kot.+bmp"));
  dbf->Database()->Close();
  auto library = model::LoadLibrary(*dbf, {}, nullptr);
  EXPECT_TRUE(library->words->empty());
  EXPECT_TRUE(library->media->empty());
  EXPECT_TRUE(library->groups->empty());
  EXPECT_TRUE(library->mediaTypes->empty());
  EXPECT_TRUE(library->templates->empty());
}

// A generated library against a pick made here from the raw links: its file
// names differ only in their last digit, so the names sort as the ids do.
TEST(LibraryLoad, AGeneratedLibraryLinksWhatAnIndependentPickSelects) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  rivo::test::LibraryShape shape;
  shape.words = 60;
  shape.groups = 12;
  shape.authors = 3;
  const rivo::test::LibraryTotals made = rivo::test::GenerateLibrary(*dbf, shape);
  // (idSlowa, idTypu) to the (piorytet, idMultimedia) of its first link.
  std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> first;
  for (const auto& row : rivo::test::Query(
           *dbf, L"select ms.idSlowa, m.idTypu, ms.piorytet, m.idMultimedia from MultimediaSlowa ms, Multimedia m "
                 L"where ms.idMultimedia = m.idMultimedia")) {
    const std::pair<int32_t, int32_t> key{std::stoi(row[0]), std::stoi(row[1])};
    const std::pair<int32_t, int32_t> link{std::stoi(row[2]), std::stoi(row[3])};
    auto [it, added] = first.emplace(key, link);
    if (!added) it->second = std::min(it->second, link);
  }
  std::map<std::pair<int32_t, int32_t>, int32_t> expected;
  for (const auto& [key, link] : first) expected[key] = link.second;

  auto library = model::LoadLibrary(*dbf, {}, nullptr);
  std::map<std::pair<int32_t, int32_t>, int32_t> linked;
  size_t members = 0;
  for (const auto& [id, word] : *library->words) {
    for (const CMultimediaExtended* item : word->mediaItems)
      EXPECT_TRUE(linked.emplace(std::pair{id, item->idTypu.AsInteger()}, item->idMultimedia.AsInteger()).second);
    members += word->groups.size();
  }
  EXPECT_EQ(linked, expected);
  EXPECT_EQ(members, static_cast<size_t>(made.memberships));
  size_t top = 0;
  size_t below = 0;
  for (const auto& [id, group] : *library->groups) {
    if (!group->parentGroup) top += group->allWords.size();
    below += group->directWords.size();
  }
  EXPECT_EQ(top, static_cast<size_t>(made.words));
  EXPECT_EQ(below, static_cast<size_t>(made.memberships));

  library->SelectPatient(*dbf, made.patient);
  EXPECT_EQ(library->occurrenceIndex->size(), static_cast<size_t>(made.words));
}

}  // namespace
