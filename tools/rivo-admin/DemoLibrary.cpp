// The demo library's rows.
#include "tools/rivo-admin/DemoLibrary.h"

#include <map>

#include "platform/DateTime.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"
#include "shared/model/Szablon.h"
#include "shared/model/Tworca.h"

namespace admin {
namespace {

// Counts the commas and adds one, so L"trus,kaw,ka" gives 3 and L"kot" gives 1. An empty string
// also gives 1.
int SyllableCount(const UnicodeString& syllables) {
  int n = 1;
  for (wchar_t c : syllables) n += c == L',';
  return n;
}

// Author() has to run first: Group, Word and Medium stamp their rows with `author_`, which is 0
// until then. The methods read the new id back from the record after its insert, so later rows can
// refer to it. Nothing here commits; the caller's transaction decides whether the rows stay.
class LibraryWriter {
 public:
  LibraryWriter(CDBF& database, DemoCounts& counts) : db_(database), counts_(counts), now_(platform::Now()) {}

  int32_t Author() {
    CTworca author;
    author.imie.SetString(L"Rivo");
    author.nazwisko.SetString(L"Demo");
    author.instytucja.SetString(L"Biblioteka przykładowa");
    author.uwagi.SetString(L"Autor słów i multimediów instalacji przykładowej.");
    author.dataDodania.SetDateTime(now_);
    author.dataEdycji.SetDateTime(now_);
    author.predefiniowany.SetInteger(0);
    // When no identifier could be made, the field is left unset instead of being stored as an
    // empty string.
    const UnicodeString guid = NewCompactGuid();
    if (!guid.empty()) author.uniqueId.SetString(guid);
    // The local author: the resource manager adds its own words under it.
    author.lokalny.SetInteger(-1);
    db_.InsertAuthor(&author, true, false);
    ++counts_.authors;
    return author_ = author.idTworcy.AsInteger();
  }

  int32_t Group(const DemoGroup& g) {
    CGrupa group;
    group.idTworcy.SetInteger(author_);
    group.nazwa.SetString(g.name);
    group.nazwaWyswietlana.SetString(g.name);
    group.opis.SetString(g.description);
    group.predefiniowana.SetInteger(0);
    group.dataDodania.SetDateTime(now_);
    group.dataEdycji.SetDateTime(now_);
    group.dostepny.SetInteger(1);
    db_.InsertGroup(&group, true, false);
    ++counts_.groups;
    return group.idGrupy.AsInteger();
  }

  // The group's row must exist already, since its id is used for the link. The link is made after
  // the insert because the word's own id is known only then.
  int32_t Word(const DemoWord& w, int32_t idGrupy) {
    CSlowo word;
    word.idTworcy.SetInteger(author_);
    word.nazwa.SetString(w.napis);
    word.napis.SetString(w.napis);
    // The letter tiles draw this column: each Polish letter as its Latin
    // letter and "^", as the resource manager stores it (the plain file stem
    // would show "koń" as "k o n").
    word.napisBezOgonkow.SetString(TransliteratePolish(w.napis));
    // Count and text come from the same string, so the two columns agree: L"kro,wa" is stored with
    // the count 2.
    word.liczbaSylab.SetInteger(SyllableCount(w.syllables));
    word.przesylabowane.SetString(w.syllables);
    word.predefiniowane.SetInteger(0);
    word.dataDodania.SetDateTime(now_);
    word.dataEdycji.SetDateTime(now_);
    word.dostepny.SetInteger(1);
    db_.InsertWord(&word, true, false);
    db_.AddWordToGroup(word.idSlowa.AsInteger(), idGrupy, false);
    ++counts_.words;
    return word.idSlowa.AsInteger();
  }

  // A media item of the word; an item with a file shared by several words
  // (a synthesised sound) is made once and linked to each of them.
  int32_t Medium(int32_t idSlowa, int32_t type, const UnicodeString& uri) {
    // The type is part of the key, so one file name used under two types gives two items. The
    // sound "brum" of three vehicles has one type and one name: one item, three links, and
    // `counts_.media` grows by one.
    const auto key = std::make_pair(type, uri);
    int32_t id = 0;
    if (auto it = shared_.find(key); !uri.empty() && it != shared_.end()) {
      id = it->second;
    } else {
      CMultimedia item;
      item.idTypu.SetInteger(type);
      if (!uri.empty()) item.uri.SetString(uri);
      item.predefiniowana.SetInteger(0);
      item.dataDodania.SetDateTime(now_);
      item.dataEdycji.SetDateTime(now_);
      item.dostepny.SetInteger(1);
      // An item without a file is marked virtual. It is also never put into `shared_`, so each
      // word gets letter and caption items of its own.
      item.virtual_.SetInteger(uri.empty() ? 1 : 0);
      db_.InsertMultimedia(&item, true, false);
      id = item.idMultimedia.AsInteger();
      db_.InsertAuthorMultimedia(id, author_, false);
      if (!uri.empty()) shared_[key] = id;
      ++counts_.media;
    }
    // Runs for a reused item as well as a new one; without it the second word with a shared sound
    // would have no link to it.
    db_.InsertWordMultimedia(idSlowa, id, 1, false);
    return id;
  }

  // The one `town` fills both the patient's town and the institution's.
  void Patient(const wchar_t* imie, const wchar_t* nazwisko, bool woman, platform::DateTimeParts born,
               const wchar_t* town, const wchar_t* institution, const wchar_t* notes) {
    CPacjent patient;
    patient.imie.SetString(imie);
    patient.nazwisko.SetString(nazwisko);
    patient.miejscowosc.SetString(town);
    patient.placowkaNazwa.SetString(institution);
    patient.placowkaMiejscowosc.SetString(town);
    patient.dataUrodzenia.SetDateTime(platform::EncodeDateTime(born));
    patient.opis.SetString(notes);
    patient.kobieta.SetInteger(woman ? 1 : 0);
    db_.InsertPatient(&patient, true, false);
    ++counts_.patients;
  }

 private:
  CDBF& db_;
  DemoCounts& counts_;
  // Read once in the constructor, so the author, groups, words and media of a run carry the same
  // added and edited time.
  TDateTime now_;
  int32_t author_ = 0;
  // Filled only by this writer, so items are shared within one run and never with rows already in
  // the database.
  std::map<std::pair<int32_t, UnicodeString>, int32_t> shared_;
};

// A template of the demo: its name and the pairs it selects, words in order.
struct DemoTemplate {
  UnicodeString name;
  db::TTemplatePairs pairs;
};

// `entry` points into the caller's list, which must outlive this record.
struct WrittenWord {
  const DemoEntry* entry;
  int32_t idSlowa;
  std::map<int32_t, int32_t> items;  // type to idMultimedia
};

// A word gives up to two pairs, in the order of the add calls: a word of L"Zwierzęta" adds its
// picture, then its narrator. Words of L"Dom" add none. Both templates are returned even when
// their pairs are empty.
std::vector<DemoTemplate> Templates(const std::vector<WrittenWord>& words) {
  DemoTemplate animals{L"Zwierzęta: obrazki i lektor", {}};
  DemoTemplate photos{L"Owoce i pojazdy: zdjęcia i podpisy", {}};
  for (const WrittenWord& w : words) {
    const UnicodeString group = w.entry->group->name;
    auto add = [&](DemoTemplate& t, int32_t type) {
      // A type the word has no item of is skipped, so no pair carries a made-up id.
      if (auto it = w.items.find(type); it != w.items.end()) t.pairs.push_back({w.idSlowa, it->second});
    };
    // The names are compared as text with those in DemoGroups(); renaming a group there without
    // changing it here leaves its words out of the template.
    if (group == L"Zwierzęta") {
      add(animals, kPicture);
      add(animals, kNarrator);
    } else if (group == L"Owoce" || group == L"Pojazdy") {
      add(photos, kPhoto);
      add(photos, kCaption);
    }
  }
  return {animals, photos};
}

// A therapist's template (kind 0, shown on the resources tab) with its file
// and, since every demo item is the user's own, all its pairs mirrored.
void StoreDemoTemplate(CDBF& database, const DemoTemplate& demoTemplate) {
  CSzablon record;
  record.nazwa.SetString(demoTemplate.name);
  record.typ.SetInteger(0);
  record.opis.SetString(L"Szablon przykładowy.");
  record.wpisano.SetInteger(3);
  db::StoreTemplate(database, record, demoTemplate.pairs, &demoTemplate.pairs);
}

}  // namespace

// `files.words` must run parallel to `entries`, because both are read with the same index. The
// templates come last, as they need the ids of the written words and items.
DemoCounts WriteDemoLibrary(CDBF& database, const std::vector<DemoEntry>& entries, const DemoFiles& files) {
  DemoCounts counts;
  db::TSharedTransaction transaction(database);
  LibraryWriter out(database, counts);
  out.Author();
  std::map<const DemoGroup*, int32_t> groups;
  std::vector<WrittenWord> written;
  for (size_t i = 0; i < entries.size(); ++i) {
    const DemoEntry& e = entries[i];
    auto g = groups.find(e.group);
    // Groups are told apart by address, not by name, and a row is made at the first word that
    // needs it. A group with no word in `entries` is therefore not written.
    if (g == groups.end()) g = groups.emplace(e.group, out.Group(*e.group)).first;
    WrittenWord w{&e, out.Word(*e.word, g->second), {}};
    for (const auto& [type, uri] : files.words[i]) w.items[type] = out.Medium(w.idSlowa, type, uri);
    // Every word has its letters and its caption, which have no file.
    w.items[kLetters] = out.Medium(w.idSlowa, kLetters, L"");
    w.items[kCaption] = out.Medium(w.idSlowa, kCaption, L"");
    written.push_back(std::move(w));
  }
  out.Patient(L"Ala", L"Nowak", true, {2020, 3, 14}, L"Kraków", L"Przedszkole nr 7 w Krakowie",
              L"Pacjentka przykładowa. Ćwiczenia słownika i głoski [r].");
  out.Patient(L"Tomek", L"Kowalski", false, {2019, 9, 2}, L"Poznań", L"Szkoła Podstawowa nr 3 w Poznaniu",
              L"Pacjent przykładowy. Ćwiczenia słuchowe i rozumienia słów.");
  for (const DemoTemplate& t : Templates(written)) {
    StoreDemoTemplate(database, t);
    ++counts.templates;
  }
  // The last step that can fail; an exception before it leaves the function with the transaction
  // uncommitted.
  transaction.Commit();
  return counts;
}

}  // namespace admin
