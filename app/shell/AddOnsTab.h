// The "Dodatki" tab: the list of the loaded exercise plug-ins, one row per
// occupied slot in slot order with its task kind's name and description,
// and the settings panel of the selected row to the right of the list. A
// row carries its slot's panel only when the plug-in is initialised and
// ready with its database; the row of one whose task registration failed
// says so and opens nothing. The selected row is kept in the main setting
// "d" and selected again at the next start; each visit of the tab selects
// it anew, so its panel recounts what the selection offers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "app/shell/PluginHost.h"
#include "shared/model/Forward.h"

class CAppBitmaps;
class CGraphicGroup;
class CGraphicListView;
class CScreen;

namespace shell {

inline constexpr wchar_t kNotReadySuffix[] = L"( Błędna inicializacja bazy danych )";

class AddOnsTab {
 public:
  struct Hooks {
    // The help page of the shown panel.
    std::function<void(int context)> setHelpContext;
    // Where "d" lives (the main settings); null keeps nothing.
    std::function<int32_t*()> selectedRow;
  };

  // Creates the list on the page with the standard look, its two columns
  // and header texts.
  AddOnsTab(CGraphicGroup* page, CAppBitmaps& skin, const CScreen& screen, Hooks hooks);
  AddOnsTab(const AddOnsTab&) = delete;
  AddOnsTab& operator=(const AddOnsTab&) = delete;

  // The row of a loaded slot; `panel` is linked only when the plug-in is
  // initialised and ready. `tasks` names the row (null or no kind: one
  // empty cell).
  void AddRow(int slot, CGraphicGroup* panel, bool initialised, bool ready, const THmZadania* tasks);
  // What the slot's panel recounts when it is shown, and how it lays
  // itself out once placed; unset does nothing.
  void SetPanelRefresh(int slot, std::function<void()> refresh);
  void SetPanelLayout(int slot, std::function<void()> layout);

  // Row "d", or row 0 (and "d" 0) when the list has fewer rows; what the
  // selection raises is swallowed.
  void RestoreSelection();
  // The list at the patient list's place, 500 design units wide.
  void PlaceList();
  // Each linked panel from the list's right edge to the page's, then laid out.
  void PlacePanels();
  // The tab became current: no row, then the row selected before.
  void Reselect();

  CGraphicListView* List() const { return list_; }
  CGraphicGroup* ShownPanel() const { return shown_; }
  // The help context a slot's panel sets; 0 leaves it unchanged.
  static int HelpContextOfSlot(int slot);

 private:
  void OnAddOnSelect();

  CGraphicGroup* page_;
  const CScreen& screen_;
  Hooks hooks_;
  CGraphicListView* list_ = nullptr;
  CGraphicGroup* shown_ = nullptr;
  std::array<CGraphicGroup*, kPluginSlotCount> linked_{};
  std::array<std::function<void()>, kPluginSlotCount> refresh_;
  std::array<std::function<void()>, kPluginSlotCount> layout_;
};

}  // namespace shell
