// The choice of the words' first media items in one pass over their links.
//
// The engine delivers the links word by word in the order of the link
// table's index of word, priority and item, so it sorts nothing and reads
// no link row; the few links of one word are
// ranked here. Links tie on their word, type and priority only rarely, and
// only those ties compare `uri`s, with the very collation the connection
// registers.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/PolishCollation.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/FirstMedia.h"
#include "shared/db/LibrarySql.h"
#include "shared/db/Statement.h"

namespace {

// One row of the media-link statement, for the word being read.
struct WordLink {
  int32_t idMultimedia = 0;
  int32_t idTypu = 0;
  // Within the priority limit: competes for the first places.
  bool ranked = false;
  // The priority of a ranked link: always a number within the limit.
  double piorytet = 0;
  // The priority of a link that is not ranked, as the engine writes it
  // (NULL, a number above the limit, or a text), which tells two links of
  // one item apart as DISTINCT does.
  bool piorytetNull = true;
  UnicodeString piorytetText;
  // Of ranked links only, as the engine holds it; NULL sorts first.
  bool uriNull = true;
  std::string uri;
};

class WordPicker {
 public:
  WordPicker(int32_t count, int32_t minIdMultimedia) : count_(count), minIdMultimedia_(minIdMultimedia) {}

  // Adds the word's chosen links to `first`, in the order of `links`.
  void Pick(int32_t idSlowa, const std::vector<WordLink>& links, db::FirstMedia& first) {
    ranked_.clear();
    for (const WordLink& link : links) {
      if (link.ranked) ranked_.push_back(&link);
    }
    std::sort(ranked_.begin(), ranked_.end(), [this](const WordLink* a, const WordLink* b) { return Before(*a, *b); });
    chosen_.clear();
    int32_t taken = 0;
    for (size_t i = 0; i < ranked_.size(); ++i) {
      if (i > 0 && ranked_[i]->idTypu != ranked_[i - 1]->idTypu) taken = 0;
      if (count_ > 0 && taken >= count_) continue;
      ++taken;
      chosen_.push_back(ranked_[i]->idMultimedia);
    }
    for (size_t i = 0; i < links.size(); ++i) {
      const WordLink& link = links[i];
      if (std::find(chosen_.begin(), chosen_.end(), link.idMultimedia) == chosen_.end()) continue;
      if (minIdMultimedia_ > 0 && link.idMultimedia < minIdMultimedia_) continue;
      if (std::any_of(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(i),
                      [&link](const WordLink& earlier) { return SameLink(earlier, link); }))
        continue;
      first.links.push_back({idSlowa, link.idMultimedia});
      first.items.insert(link.idMultimedia);
    }
  }

 private:
  // Within one media type: `piorytet`, `uri` in Polish order, the item's id.
  bool Before(const WordLink& a, const WordLink& b) const {
    if (a.idTypu != b.idTypu) return a.idTypu < b.idTypu;
    if (a.piorytet != b.piorytet) return a.piorytet < b.piorytet;
    if (a.uriNull != b.uriNull) return a.uriNull;
    if (!a.uriNull) {
      const int c = polish_.Compare(a.uri, b.uri);
      if (c != 0) return c < 0;
    }
    return a.idMultimedia < b.idMultimedia;
  }

  // The same item with the same priority. A ranked priority never equals
  // one that is not ranked.
  static bool SameLink(const WordLink& a, const WordLink& b) {
    if (a.idMultimedia != b.idMultimedia || a.ranked != b.ranked) return false;
    if (a.ranked) return a.piorytet == b.piorytet;
    return a.piorytetNull == b.piorytetNull && a.piorytetText == b.piorytetText;
  }

  const int32_t count_;
  const int32_t minIdMultimedia_;
  platform::PolishCollator polish_;
  std::vector<const WordLink*> ranked_;
  std::vector<int32_t> chosen_;
};

}  // namespace

db::FirstMedia CDBFExtended::SelectFirstMedia(int32_t priorityLimit, int32_t count, int32_t available,
                                              int32_t minIdSlowa, int32_t minIdMultimedia) {
  db::FirstMedia first;
  if (!IsConnected()) return first;
  std::unique_ptr<TADODataSet> rows =
      db::Rows::Query(db::sql::MediaLinksOfWords(minIdSlowa),
                      {db::Binding::Integer(L"piorytet", priorityLimit), db::Binding::Integer(L"dostepny", available)})
          .Open(*Database());
  const TField& idSlowa = rows->FieldByName(L"idSlowa");
  const TField& idMultimedia = rows->FieldByName(L"idMultimedia");
  const TField& piorytet = rows->FieldByName(L"piorytet");
  const TField& ranked = rows->FieldByName(L"ranked");
  const TField& idTypu = rows->FieldByName(L"idTypu");
  const TField& uri = rows->FieldByName(L"uri");
  WordPicker picker(count, minIdMultimedia);
  std::vector<WordLink> links;
  int32_t word = 0;
  for (; !rows->Eof(); rows->Next()) {
    const TFieldValue wordValue = idSlowa.Value();
    // A link without a word belongs to none.
    if (wordValue.IsNull()) continue;
    if (!links.empty() && wordValue.AsInteger() != word) {
      picker.Pick(word, links, first);
      links.clear();
    }
    word = wordValue.AsInteger();
    WordLink& link = links.emplace_back();
    link.idMultimedia = idMultimedia.AsInteger();
    link.idTypu = idTypu.AsInteger();
    // NULL reads as 0: not ranked.
    link.ranked = ranked.AsInteger() != 0;
    const TFieldValue priority = piorytet.Value();
    if (link.ranked) {
      link.piorytet = priority.AsFloat();
      const TFieldValue name = uri.Value();
      link.uriNull = name.IsNull();
      if (!link.uriNull) link.uri = name.AsUtf8();
    } else {
      link.piorytetNull = priority.IsNull();
      if (!link.piorytetNull) link.piorytetText = priority.AsString();
    }
  }
  if (!links.empty()) picker.Pick(word, links, first);
  return first;
}
