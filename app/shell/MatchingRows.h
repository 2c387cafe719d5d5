// The matching-type rows that the pairs, exercise, test, caption and choose
// panels share: on a setting's host group a row-count box (1 to 4) with its
// title, the headings, and four rows of a left and a right type box; the
// boxes list "wszystkie" (when the side offers it) and then the panel's
// media types that the loaded media-type map holds and the display mode
// shows, in the panel's order.
//
// The main window keeps one list of these settings, in the order their rows
// were built; a setting's place in it is the index every one of its boxes'
// closures carries. The pick of a type box recounts its setting; the pick of
// a row-count box enables that many rows and recounts. A count the program
// sets (a settings object restoring its saved entries, a continued task's
// options) enables the rows too, without a recount, and so do building and
// refilling; other entries selected by the program run nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"

class CAppBitmaps;
class CGraphicComboBox;
class CGraphicComponent;
class CGraphicImage;
class CTransBitmap;
class CScreen;
class STypyDopasowan;

namespace shell {

class MatchingRows {
 public:
  static constexpr int kRowCount = 4;

  // Borrowed: the media types stay loaded, the skin and the screen record
  // outlive the main screen; `index` is the selection's media-pair index;
  // `excluded` the types the display mode hides (null: none), read at each
  // build and refill.
  MatchingRows(const THmTypyMultimediowExt* mediaTypes, CAppBitmaps& skin, const CScreen& screen,
               THmParyTypowSlowa& index, const TExcludedMediaTypes* excluded = nullptr);
  MatchingRows(const MatchingRows&) = delete;
  MatchingRows& operator=(const MatchingRows&) = delete;

  // Builds the row-count box and the four rows on the setting's host group
  // and appends the setting to the list. The right boxes are built on every
  // setting and hidden when its right side is not in use.
  void BuildMatchingRows(STypyDopasowan& setting, bool offerAllLeft, const std::vector<int32_t>& leftTypes,
                         const std::vector<int32_t>& rightTypes, bool offerAllRight);
  // The same list and "wszystkie" flag on both sides.
  void BuildSymmetricMatchingRows(STypyDopasowan& setting, bool offerAll, const std::vector<int32_t>& types);
  // Deletes the rows and builds them again from the lists and flags the
  // setting keeps; the row-count box keeps its entries and its choice, every
  // type box keeps its media type where it still offers it, else shows its
  // first entry; the rows in use stay enabled.
  void FillMatchingTypeComboBoxes(STypyDopasowan& setting);
  // Places the title, the headings and the rows on the host group for the
  // width (0: 580 design units) and frames the group; the pictures of an
  // earlier pass are replaced.
  void LayoutMatchingTypes(STypyDopasowan& setting, int width);
  // Enables the rows up to the box's count (no count: none) and recounts
  // the box's setting; a box of no setting does nothing.
  void ShowMatchingRows(CGraphicComboBox* countBox);
  // The same without the recount; the box's setting, or null.
  STypyDopasowan* EnableMatchingRows(CGraphicComboBox* countBox);
  // The pick of a type box.
  void OnMatchingTypePick(CGraphicComboBox* typeBox);
  void Recount(STypyDopasowan& setting);

  const std::vector<STypyDopasowan*>& Settings() const { return settings_; }
  // The setting whose row-count or type box this is, or null.
  STypyDopasowan* SettingOfBox(const CGraphicComboBox* box) const;

 private:
  CGraphicComboBox* NewBox(STypyDopasowan& setting, CGraphicComponent* parent) const;
  void BuildRows(STypyDopasowan& setting, int index);
  // The rows up to the setting's count enabled, the others disabled.
  void EnableRows(STypyDopasowan& setting);
  void FillTypeBox(CGraphicComboBox* box, bool offerAll, const std::vector<int32_t>& types) const;
  int IndexOf(const STypyDopasowan& setting) const;
  CGraphicImage* NewPicture(STypyDopasowan& setting, CTransBitmap* picture);

  const THmTypyMultimediowExt* mediaTypes_;
  const TExcludedMediaTypes* excluded_;
  CAppBitmaps& skin_;
  const CScreen& screen_;
  THmParyTypowSlowa& index_;
  std::vector<STypyDopasowan*> settings_;
  // Per setting, the pictures of its last layout pass (owned by the host
  // group), deleted by the next pass.
  std::vector<std::vector<CGraphicImage*>> pictures_;
};

// The pairs board's requirement: columns × rows / 2 combinations and as
// many words.
void SetBoardRequirement(STypyDopasowan& setting, int32_t columns, int32_t rows);

}  // namespace shell
