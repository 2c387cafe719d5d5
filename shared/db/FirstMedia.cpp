// The choice of the words' first media items in one pass over their links.
//
// Two plain scans feed it, and neither makes the engine seek a row for
// another: the media items that may be chosen (those with the availability
// asked for and an available media type), kept in a table ordered by id;
// then the links, word by word in the order of the link table's index of
// word, priority and item, read from that index alone. Each link finds its
// item in the table; the few links of one word are ranked here. Links tie on
// their word, type and priority only rarely, and only those ties compare
// `uri`s, with the very collation the connection registers.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PolishCollation.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/FirstMedia.h"
#include "shared/db/LibrarySql.h"
#include "shared/db/Statement.h"

namespace {

// A media item that may be chosen.
struct Candidate {
  int32_t idMultimedia = 0;
  int32_t idTypu = 0;
  // Its `uri` as the engine holds it, in the table's text store; NULL sorts
  // first.
  bool uriNull = true;
  uint32_t uriStart = 0;
  uint32_t uriLength = 0;
};

// The items that may be chosen, by id.
class Candidates {
 public:
  Candidates(CDatabase& database, int32_t available) {
    std::vector<int32_t> types;
    std::unique_ptr<TADODataSet> typeRows = db::Rows::Query(db::sql::kSelectAvailableMediaTypeIds).Open(database);
    const TField& idTypu = typeRows->FieldByName(L"idTypu");
    for (; !typeRows->Eof(); typeRows->Next()) types.push_back(idTypu.AsInteger());
    std::sort(types.begin(), types.end());

    Reserve(database);
    std::unique_ptr<TADODataSet> rows =
        db::Rows::Query(db::sql::kSelectMediaCandidates, {db::Binding::Integer(L"dostepny", available)})
            .Open(database);
    const TField& id = rows->FieldByName(L"idMultimedia");
    const TField& type = rows->FieldByName(L"idTypu");
    const TField& uri = rows->FieldByName(L"uri");
    for (; !rows->Eof(); rows->Next()) {
      const TFieldValue typeValue = type.Value();
      if (typeValue.IsNull() || !std::binary_search(types.begin(), types.end(), typeValue.AsInteger())) continue;
      Candidate& item = items_.emplace_back();
      item.idMultimedia = id.AsInteger();
      item.idTypu = typeValue.AsInteger();
      const TFieldValue name = uri.Value();
      item.uriNull = name.IsNull();
      if (!item.uriNull) {
        const std::string_view text = name.AsUtf8();
        item.uriStart = static_cast<uint32_t>(uris_.size());
        item.uriLength = static_cast<uint32_t>(text.size());
        uris_.append(text);
      }
    }
    // A table scan comes by id already; only then is this free.
    if (!std::is_sorted(items_.begin(), items_.end(), ById)) std::stable_sort(items_.begin(), items_.end(), ById);
    IndexById();
  }

  // Null when the item may not be chosen.
  const Candidate* Find(int32_t idMultimedia) const {
    if (!slots_.empty()) {
      const int64_t offset = static_cast<int64_t>(idMultimedia) - items_.front().idMultimedia;
      if (offset < 0 || offset >= static_cast<int64_t>(slots_.size())) return nullptr;
      const uint32_t slot = slots_[static_cast<size_t>(offset)];
      return slot == 0 ? nullptr : &items_[slot - 1];
    }
    auto found = std::lower_bound(items_.begin(), items_.end(), idMultimedia,
                                  [](const Candidate& c, int32_t id) { return c.idMultimedia < id; });
    return found != items_.end() && found->idMultimedia == idMultimedia ? &*found : nullptr;
  }

  std::string_view Uri(const Candidate& item) const { return {uris_.data() + item.uriStart, item.uriLength}; }
  // Every candidate, by id; a found item's place among them.
  const std::vector<Candidate>& Items() const { return items_; }
  size_t PlaceOf(const Candidate* item) const { return static_cast<size_t>(item - items_.data()); }

 private:
  static bool ById(const Candidate& a, const Candidate& b) { return a.idMultimedia < b.idMultimedia; }

  // Grown row by row, the table would be copied at every doubling into
  // fresh memory, about as costly as filling it. The highest id, read from the
  // key's end, bounds the rows of a table keyed from 1, so the table is
  // sized once; ids far apart reserve no more than a start.
  void Reserve(CDatabase& database) {
    std::unique_ptr<TADODataSet> last = db::Rows::Query(db::sql::kSelectLastMediaId).Open(database);
    if (last->Eof()) return;
    const int32_t highest = last->FieldByName(L"last").AsInteger();
    if (highest <= 0) return;
    items_.reserve(static_cast<size_t>(std::min(highest, kReserveCap)));
    // The `uri`s too, at the length of a usual file name.
    uris_.reserve(items_.capacity() * kUsualUriBytes);
  }

  static constexpr int32_t kReserveCap = 1 << 18;
  static constexpr size_t kUsualUriBytes = 16;

  // Ids are handed out in sequence, so they mostly fill their range: each
  // link then finds its item by its offset in the range. A range much wider
  // than the items keeps the search by id.
  void IndexById() {
    if (items_.empty()) return;
    const int64_t range = static_cast<int64_t>(items_.back().idMultimedia) - items_.front().idMultimedia + 1;
    if (range > 4 * static_cast<int64_t>(items_.size()) + 1024) return;
    slots_.assign(static_cast<size_t>(range), 0);
    for (size_t i = 0; i < items_.size(); ++i) {
      // A repeated id (never in a table keyed by it) keeps its first item, as the search would.
      uint32_t& slot = slots_[static_cast<size_t>(items_[i].idMultimedia - items_.front().idMultimedia)];
      if (slot == 0) slot = static_cast<uint32_t>(i + 1);
    }
  }

  std::vector<Candidate> items_;
  std::string uris_;
  // By offset from the first id: 1 + the item's place, 0 for none.
  std::vector<uint32_t> slots_;
};

// One row of the link statement whose item may be chosen, for the word
// being read.
struct WordLink {
  const Candidate* item = nullptr;
  // Within the priority limit: competes for the first places.
  bool ranked = false;
  // The priority of a ranked link: always a number within the limit.
  double piorytet = 0;
  // The priority of a link that is not ranked, as the engine writes it
  // (NULL, a number above the limit, or a text), which tells two links of
  // one item apart as DISTINCT does.
  bool piorytetNull = true;
  UnicodeString piorytetText;
};

class WordPicker {
 public:
  WordPicker(const Candidates& candidates, int32_t count, int32_t minIdMultimedia)
      : candidates_(candidates),
        count_(count),
        minIdMultimedia_(minIdMultimedia),
        picked_(candidates.Items().size(), 0) {}

  // The items of the links picked so far, each once, by id: the candidates
  // come by id, so they are read off in order.
  std::vector<int32_t> PickedItems() const {
    std::vector<int32_t> items;
    const std::vector<Candidate>& all = candidates_.Items();
    for (size_t i = 0; i < all.size(); ++i)
      if (picked_[i]) items.push_back(all[i].idMultimedia);
    return items;
  }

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
      if (i > 0 && ranked_[i]->item->idTypu != ranked_[i - 1]->item->idTypu) taken = 0;
      if (count_ > 0 && taken >= count_) continue;
      ++taken;
      chosen_.push_back(ranked_[i]->item);
    }
    for (size_t i = 0; i < links.size(); ++i) {
      const WordLink& link = links[i];
      const int32_t id = link.item->idMultimedia;
      if (std::find(chosen_.begin(), chosen_.end(), link.item) == chosen_.end()) continue;
      if (minIdMultimedia_ > 0 && id < minIdMultimedia_) continue;
      if (std::any_of(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(i),
                      [&link](const WordLink& earlier) { return SameLink(earlier, link); }))
        continue;
      first.links.push_back({idSlowa, id});
      picked_[candidates_.PlaceOf(link.item)] = 1;
    }
  }

 private:
  // Within one media type: `piorytet`, `uri` in Polish order, the item's id.
  bool Before(const WordLink& a, const WordLink& b) const {
    const Candidate& x = *a.item;
    const Candidate& y = *b.item;
    if (x.idTypu != y.idTypu) return x.idTypu < y.idTypu;
    if (a.piorytet != b.piorytet) return a.piorytet < b.piorytet;
    if (x.uriNull != y.uriNull) return x.uriNull;
    if (!x.uriNull) {
      const int c = polish_.Compare(candidates_.Uri(x), candidates_.Uri(y));
      if (c != 0) return c < 0;
    }
    return x.idMultimedia < y.idMultimedia;
  }

  // The same item with the same priority. A ranked priority never equals
  // one that is not ranked.
  static bool SameLink(const WordLink& a, const WordLink& b) {
    if (a.item != b.item || a.ranked != b.ranked) return false;
    if (a.ranked) return a.piorytet == b.piorytet;
    return a.piorytetNull == b.piorytetNull && a.piorytetText == b.piorytetText;
  }

  const Candidates& candidates_;
  const int32_t count_;
  const int32_t minIdMultimedia_;
  platform::PolishCollator polish_;
  std::vector<const WordLink*> ranked_;
  std::vector<const Candidate*> chosen_;
  // By the candidate's place: 1 once a link of it is picked.
  std::vector<uint8_t> picked_;
};

}  // namespace

db::FirstMedia CDBFExtended::SelectFirstMedia(int32_t priorityLimit, int32_t count, int32_t available,
                                              int32_t minIdSlowa, int32_t minIdMultimedia) {
  db::FirstMedia first;
  if (!IsConnected()) return first;
  const Candidates candidates(*Database(), available);
  std::unique_ptr<TADODataSet> rows = db::Rows::Query(db::sql::MediaLinksOfWords(minIdSlowa)).Open(*Database());
  const TField& idSlowa = rows->FieldByName(L"idSlowa");
  const TField& idMultimedia = rows->FieldByName(L"idMultimedia");
  const TField& piorytet = rows->FieldByName(L"piorytet");
  WordPicker picker(candidates, count, minIdMultimedia);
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
    const Candidate* item = candidates.Find(idMultimedia.AsInteger());
    if (!item) continue;
    WordLink& link = links.emplace_back();
    link.item = item;
    // As the engine compares: NULL, a text or a blob is never within the limit.
    const TFieldValue priority = piorytet.Value();
    link.ranked = priority.IsNumber() && priority.AsFloat() <= priorityLimit;
    if (link.ranked) {
      link.piorytet = priority.AsFloat();
    } else {
      link.piorytetNull = priority.IsNull();
      if (!link.piorytetNull) link.piorytetText = priority.AsString();
    }
  }
  if (!links.empty()) picker.Pick(word, links, first);
  first.items = picker.PickedItems();
  return first;
}
