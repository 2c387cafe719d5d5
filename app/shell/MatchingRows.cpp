// Building, refilling and laying out the matching-type rows.
#include "app/shell/MatchingRows.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/shell/MatchingTypeCount.h"
#include "app/shell/PanelControls.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/CTInteger.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

namespace {

// Keeps, for each STypyDopasowan registered by BuildMatchingRows, a row-count box and a fixed set
// of rows with a left and a right media-type box. A new count enables the rows below it, and a
// pick in any of the boxes ends in Recount, which works on the index shared by all settings. The
// vectors settings_ and pictures_ run in parallel, and a setting's place in them is its identity
// for the handlers. Building comes first; LayoutMatchingTypes places the result and is needed
// again after FillMatchingTypeComboBoxes, which creates new rows.
constexpr wchar_t kAllTypes[] = L"wszystkie";
constexpr wchar_t kBoxStyle[] = L"typyDopasowan.combobox";

// The box and its open list carry the same name in the component dump.
void NameBox(CGraphicComboBox* box, const UnicodeString& name) {
  SetDumpName(box, name);
  SetDumpName(box->DropDownList, name);
}

}  // namespace

// Two pointers may be null: without mediaTypes no type can be named, so the boxes offer at most
// "wszystkie"; without excluded no type is filtered out.
MatchingRows::MatchingRows(const THmTypyMultimediowExt* mediaTypes, CAppBitmaps& skin, const CScreen& screen,
                           THmParyTypowSlowa& index, const TExcludedMediaTypes* excluded)
    : mediaTypes_(mediaTypes), excluded_(excluded), skin_(skin), screen_(screen), index_(index) {}

CGraphicComboBox* MatchingRows::NewBox(STypyDopasowan& /*setting*/, CGraphicComponent* parent) const {
  auto* box = new CGraphicComboBox(parent);
  box->SetBitmaps(true, skin_.combo_back.get(), skin_.combo_arrowU.get(), skin_.combo_arrowE.get(),
                  skin_.combo_arrowD.get());
  box->Font.SetStyle(kBoxStyle);
  // Done before the box gets its first entry, as FillTypeBox hangs a new CTInteger on each one and
  // nothing here deletes them.
  OwnRowIntegers(box);
  return box;
}

// An entry's place is not its place in types, since hidden and unknown ids are skipped: {3, 5, 8}
// with 5 excluded and "wszystkie" offered gives the values 0, 3, 8. Identify a choice by its
// value, where 0 means every type.
void MatchingRows::FillTypeBox(CGraphicComboBox* box, bool offerAll, const std::vector<int32_t>& types) const {
  if (offerAll) box->AddItem(kAllTypes, new CTInteger(0))->dataValue = 0;
  for (int32_t id : types) {
    // A type the display mode hides has no material in the selection: a
    // row of it could only ever count none.
    if (excluded_ && excluded_->contains(id)) continue;
    const CTypMultimediaExtended* type = mediaTypes_ ? Find(*mediaTypes_, id) : nullptr;
    if (!type) continue;
    box->AddItem(type->nazwaWyswietlana.AsString(), new CTInteger(id))->dataValue = id;
  }
  // The open list shows every entry without scrolling.
  box->DropDownRows = box->ItemCount();
  box->SetItemIndex(0);
}

// Creates all kRowCount rows whatever the chosen count, and appends to rows, leftBoxes and
// rightBoxes in step, so that index i means the same row in all three. That is why the right box
// exists even when it is hidden. The pick handler looks the setting up by index at the time of the
// pick, because on the first build the setting is not yet in settings_.
void MatchingRows::BuildRows(STypyDopasowan& setting, int index) {
  for (int i = 0; i < kRowCount; ++i) {
    auto* row = new CGraphicGroup(setting.labelParent);
    row->SetTransparent(true);
    setting.rows.push_back(row);
    CGraphicComboBox* left = NewBox(setting, row);
    CGraphicComboBox* right = NewBox(setting, row);
    for (CGraphicComboBox* box : {left, right})
      box->OnSelect = [this, index](TObject*) { Recount(*settings_[static_cast<size_t>(index)]); };
    NameBox(left, L"dopa" + std::to_wstring(i + 1));
    NameBox(right, L"dopb" + std::to_wstring(i + 1));
    right->SetVisible(setting.rightSideShown);
    setting.leftBoxes.push_back(left);
    setting.rightBoxes.push_back(right);
    FillTypeBox(left, setting.offerAllLeft, setting.leftMediaTypes);
    FillTypeBox(right, setting.offerAllRight, setting.rightMediaTypes);
  }
}

// To be called once for each setting, with labelParent and rightSideShown already filled in. The
// setting's address is stored, so it must neither move nor die while these rows are in use.
void MatchingRows::BuildMatchingRows(STypyDopasowan& setting, bool offerAllLeft, const std::vector<int32_t>& leftTypes,
                                     const std::vector<int32_t>& rightTypes, bool offerAllRight) {
  setting.leftMediaTypes = leftTypes;
  setting.rightMediaTypes = rightTypes;
  setting.offerAllLeft = offerAllLeft;
  setting.offerAllRight = offerAllRight;
  setting.listRows = -1;
  // The place the push_back below will give this setting: with two registered already it is 2.
  // Nothing else may be registered in between.
  const int index = static_cast<int>(settings_.size());
  setting.rowCountBox = NewBox(setting, setting.labelParent);
  NameBox(setting.rowCountBox, L"ldop");
  FillNumberComboBox(setting.rowCountBox, kRowCount);
  BuildRows(setting, index);
  setting.rowCountBox->SetItemIndex(0);
  CGraphicComboBox* countBox = setting.rowCountBox;
  // Whoever sets the count (the user, a restored setting, a continued
  // task's options), the rows in use follow it: the plug-ins read which
  // rows are enabled.
  countBox->OnChange = [this, countBox](TObject*) { EnableMatchingRows(countBox); };
  countBox->OnSelect = [this, countBox](TObject*) { ShowMatchingRows(countBox); };
  settings_.push_back(&setting);
  // Grows together with settings_, because NewPicture and the layout use the same index for both.
  pictures_.emplace_back();
  // Called directly because the count was set to its first entry before OnChange was attached.
  EnableRows(setting);
}

void MatchingRows::BuildSymmetricMatchingRows(STypyDopasowan& setting, bool offerAll,
                                              const std::vector<int32_t>& types) {
  BuildMatchingRows(setting, offerAll, types, types, offerAll);
}

// Rebuilds the rows from the type lists now held in the setting, so the caller changes those
// first. The count box is kept, and its value decides again which of the new rows are enabled. A
// setting that was never built is ignored.
void MatchingRows::FillMatchingTypeComboBoxes(STypyDopasowan& setting) {
  const int index = IndexOf(setting);
  if (index < 0) return;
  // The therapist's choice outlives the refill: each box's media type, which
  // its settings object saves as the entry's place in the new list.
  std::vector<std::optional<int32_t>> kept;
  for (auto* list : {&setting.leftBoxes, &setting.rightBoxes}) {
    for (CGraphicComboBox* box : *list) {
      kept.push_back(params::SelectedValue(box));
      // Boxes are deleted before the rows that are their parents; a parent owns its children, so
      // the other order would delete each box twice.
      delete box;
    }
    list->clear();
  }
  for (CGraphicGroup* row : setting.rows) delete row;
  setting.rows.clear();
  BuildRows(setting, index);
  // The values were collected as all left boxes, then all right ones, and are given back in that
  // order: with 4 rows, kept[4] belongs to the first right box. A box that had no selection stays
  // on its first entry.
  size_t k = 0;
  for (auto* list : {&setting.leftBoxes, &setting.rightBoxes}) {
    for (CGraphicComboBox* box : *list) {
      if (k < kept.size() && kept[k]) params::SelectRowWithValue(box, *kept[k]);
      ++k;
    }
  }
  EnableRows(setting);
}

// Compares addresses, not contents, so a copy of a registered setting is not found and gives -1.
int MatchingRows::IndexOf(const STypyDopasowan& setting) const {
  const auto it = std::find(settings_.begin(), settings_.end(), &setting);
  return it == settings_.end() ? -1 : static_cast<int>(it - settings_.begin());
}

STypyDopasowan* MatchingRows::SettingOfBox(const CGraphicComboBox* box) const {
  for (STypyDopasowan* setting : settings_) {
    if (setting->rowCountBox == box) return setting;
    for (const auto* list : {&setting->leftBoxes, &setting->rightBoxes})
      if (std::find(list->begin(), list->end(), box) != list->end()) return setting;
  }
  return nullptr;
}

void MatchingRows::ShowMatchingRows(CGraphicComboBox* countBox) {
  if (STypyDopasowan* setting = EnableMatchingRows(countBox)) Recount(*setting);
}

STypyDopasowan* MatchingRows::EnableMatchingRows(CGraphicComboBox* countBox) {
  STypyDopasowan* setting = SettingOfBox(countBox);
  // SettingOfBox also finds a setting by its type boxes; this check lets only the count box
  // through.
  if (!setting || setting->rowCountBox != countBox) return nullptr;
  EnableRows(*setting);
  return setting;
}

// A count of 3 enables rows 0 to 2 and disables the rest, which stay visible. A count above the
// number of rows is capped, and the comparison is made in int so that a negative one disables
// every row.
void MatchingRows::EnableRows(STypyDopasowan& setting) {
  const int shown = std::min(SelectedBoxValue(setting.rowCountBox), static_cast<int>(setting.rows.size()));
  for (size_t i = 0; i < setting.rows.size(); ++i) {
    const bool enabled = static_cast<int>(i) < shown;
    setting.rows[i]->SetEnabled(enabled);
    setting.leftBoxes[i]->SetEnabled(enabled);
    setting.rightBoxes[i]->SetEnabled(enabled);
  }
}

void MatchingRows::OnMatchingTypePick(CGraphicComboBox* typeBox) {
  if (STypyDopasowan* setting = SettingOfBox(typeBox)) Recount(*setting);
}

void MatchingRows::Recount(STypyDopasowan& setting) { RecountMatchingTypes(setting, index_); }

// The setting must be registered, since an index of -1 would fall outside pictures_; the layout
// checks this before its first call. The picture is recorded so that the next layout can remove
// it.
CGraphicImage* MatchingRows::NewPicture(STypyDopasowan& setting, CTransBitmap* picture) {
  CGraphicImage* image = MakePicture(setting.labelParent, picture);
  pictures_[static_cast<size_t>(IndexOf(setting))].push_back(image);
  return image;
}

// Can be run repeatedly: the pictures of the last run are deleted and drawn anew, while the boxes
// are only moved. A width of 0 stands for 580 design units. The variable y carries the top of the
// next line downwards and ends as the host's height.
void MatchingRows::LayoutMatchingTypes(STypyDopasowan& setting, int width) {
  const int index = IndexOf(setting);
  CGraphicGroup* host = setting.labelParent;
  if (index < 0 || !host) return;
  for (CGraphicImage* old : pictures_[static_cast<size_t>(index)]) delete old;
  pictures_[static_cast<size_t>(index)].clear();

  const double sx = screen_.scaleX;
  const double sy = screen_.scaleY;
  auto cut = [](double v) { return static_cast<int>(v); };
  const int W = width != 0 ? width : cut(580 * sx);
  host->SetBounds(kKeepCoordinate, kKeepCoordinate, W, kKeepCoordinate);
  int y = cut(20 * sy);
  const int h = cut(30 * sy);

  // Title line: the picture and the row-count box, centred together.
  CGraphicImage* title = NewPicture(setting, skin_.lLiczbTypDop.get());
  CGraphicComboBox* count = setting.rowCountBox;
  count->SetBounds(kKeepCoordinate, kKeepCoordinate, NumberBoxWidth(skin_, cut(40 * sx)), h);
  // Needs the box's size, set just above. With W = 580, a title 200 wide and a box 60 wide, the
  // title starts at 157 and the box at 362, leaving 158 free on the right.
  title->SetBounds(cut((W - title->Width() - count->Width() - 5 * sx) * 0.5),
                   y + (count->Height() - title->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
  count->SetBounds(cut(title->Left() + title->Width() + 5 * sx), y, kKeepCoordinate, kKeepCoordinate);
  y = cut(count->Top() + count->Height() + 5 * sy);

  // Headings.
  CGraphicImage* kinds = NewPicture(setting, skin_.lTypyEle.get());
  CGraphicImage* pattern = NewPicture(setting, skin_.lWzor.get());
  if (setting.rightSideShown) {
    CGraphicImage* match = NewPicture(setting, skin_.lDopa.get());
    kinds->SetBounds((W - kinds->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
    y = cut(kinds->Top() + kinds->Height() + 5 * sy);
    // Centres each heading over its 150-unit column beside the middle. With W = 580 at scale 1, a
    // 50-wide heading lands at 190, so its centre is 215 = 290 - 75; the other one is centred on
    // 365.
    pattern->SetBounds(cut(W / 2 - (150 * sx - pattern->Width()) * 0.5 - pattern->Width()), y, kKeepCoordinate,
                       kKeepCoordinate);
    match->SetBounds(cut(W / 2 + (150 * sx - match->Width()) * 0.5), y, kKeepCoordinate, kKeepCoordinate);
  } else {
    kinds->SetBounds((W - kinds->Width() - pattern->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
    pattern->SetBounds(kinds->Left() + kinds->Width(), y, kKeepCoordinate, kKeepCoordinate);
  }
  y = cut(pattern->Top() + pattern->Height() + 5 * sy);

  // Rows: one to a line with both sides, else two to a line.
  const int rowHeight = cut(h + 10 * sy);
  const int boxWidth = cut(150 * sx - 10 * sx);
  for (size_t i = 0; i < setting.rows.size(); ++i) {
    CGraphicGroup* row = setting.rows[i];
    if (setting.rightSideShown) {
      // The size is set first so that Width() can be used for the position. At scale 1 and W = 580
      // a two-sided row starts at 140, with its boxes at 5 and 155 inside it.
      row->SetBounds(kKeepCoordinate, kKeepCoordinate, cut(300 * sx), rowHeight);
      row->SetBounds((W - row->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
    } else {
      row->SetBounds(kKeepCoordinate, kKeepCoordinate, cut(150 * sx), rowHeight);
      row->SetBounds(i % 2 == 0 ? W / 2 - row->Width() : W / 2, y, kKeepCoordinate, kKeepCoordinate);
    }
    setting.leftBoxes[i]->SetBounds(cut(5 * sx), cut(5 * sy), boxWidth, h);
    setting.rightBoxes[i]->SetBounds(cut(155 * sx), cut(5 * sy), boxWidth, h);
    // With one side shown, rows 0 and 1 share a line at 140 and 290, and y moves on only after the
    // odd one. A last row without a partner would not move it, so this relies on an even
    // kRowCount.
    if (setting.rightSideShown || i % 2 == 1) y = cut(h + 10 * sy + y);
  }
  y = cut(y + 15 * sy);
  host->SetBounds(kKeepCoordinate, kKeepCoordinate, kKeepCoordinate, y);
  // Comes last because the frame is composed for the final height; release() gives up this
  // function's ownership of the bitmap.
  host->SetBackground(true, skin_.ComposeFrame(W, y).release(), true, true);
}

// Each combination takes two fields of the board: 4 by 3 needs 6, and 5 by 3 needs 7 with one
// field left over by the integer division. The word count is read back from the combinations, so
// they must be set first.
void SetBoardRequirement(STypyDopasowan& setting, int32_t columns, int32_t rows) {
  setting.SetRequiredCombinations(columns * rows / 2);
  setting.SetRequiredWords(setting.GetRequiredCombinations());
}

}  // namespace shell
