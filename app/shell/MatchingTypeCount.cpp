// Counting the combinations and the words a selection offers.
#include "app/shell/MatchingTypeCount.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "shared/model/STypyDopasowan.h"
#include "shared/ui/CTInteger.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

namespace {

// The entry tags of a box's type entries ("wszystkie", tag 0, left out), in
// entry order.
std::vector<int32_t> TypeTags(const CGraphicComboBox* box) {
  std::vector<int32_t> tags;
  if (!box) return tags;
  for (const auto& row : box->DropDownList->rows)
    if (row->dataValue != 0) tags.push_back(row->dataValue);
  return tags;
}

// Pairs already counted in this recount, the larger type first.
class VisitedPairs {
 public:
  bool Insert(int32_t a, int32_t b) { return pairs_[a].insert(b).second; }

 private:
  std::unordered_map<int32_t, std::unordered_set<int32_t>> pairs_;
};

}  // namespace

int SelectedBoxValue(const CGraphicComboBox* box) {
  if (!box) return -1;
  const CGraphicListRow* row = box->DropDownList->selectedRow;
  if (!row || !row->data) return -1;
  return static_cast<const CTInteger*>(row->data)->GetValue();
}

void RecountMatchingTypes(STypyDopasowan& setting, THmParyTypowSlowa& index) {
  VisitedPairs visited;
  std::unordered_set<const CSlowoExtended*> words;
  int32_t sum = 0;

  auto count = [&](int32_t x, int32_t y) {
    const int32_t a = std::max(x, y);
    const int32_t b = std::min(x, y);
    if (!visited.Insert(a, b)) return;
    for (const auto& [word, combinations] : index[a][b]) {
      sum += combinations;
      words.insert(word);
    }
  };

  const int built = static_cast<int>(std::min(setting.leftBoxes.size(), setting.rightBoxes.size()));
  const int used = std::min(SelectedBoxValue(setting.rowCountBox), built);
  for (int i = 0; i < used; ++i) {
    const CGraphicComboBox* leftBox = setting.leftBoxes[static_cast<size_t>(i)];
    const CGraphicComboBox* rightBox = setting.rightBoxes[static_cast<size_t>(i)];
    const int left = SelectedBoxValue(leftBox);
    const int right = setting.rightSideShown ? SelectedBoxValue(rightBox) : 0;
    // A side without a selection names no type: nothing to look up.
    if (left < 0 || right < 0) continue;
    const std::vector<int32_t> lefts = left == 0 ? TypeTags(leftBox) : std::vector<int32_t>{left};
    const std::vector<int32_t> rights = right == 0 ? TypeTags(rightBox) : std::vector<int32_t>{right};
    for (int32_t x : lefts)
      for (int32_t y : rights) count(x, y);
  }
  setting.SetChosenCombinations(sum);
  setting.SetChosenWords(static_cast<int32_t>(words.size()));
}

}  // namespace shell
