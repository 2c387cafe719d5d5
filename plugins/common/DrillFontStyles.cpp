// The drills' tables of named font styles and the registration of a
// window's table.
#include "plugins/common/DrillFontStyles.h"

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/SharedFontStyles.h"

namespace plugin {

namespace {

// The small drills' own rows, after the shared ones: the seconds field, and
// the results and list header drawn otherwise than the program's.
const TFontStyleRow kStyles[] = {
    {L"pokaz.edit.sekundy", L"Tahoma", 40, true, clBlack, 0},
    {L"wyniki.label", L"Tahoma", 80, true, clBlack, 0},
    {L"def.listview.header", L"Tahoma", 18, true, static_cast<TColor>(0x2F2F2F), fsBold},
};

// The enlarged caption's heights, largest first.
constexpr int kEnlargedCaptionHeights[] = {200, 180, 150, 120, 100, 80, 40, 20};

}  // namespace

void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen) {
  RegisterFontStyles(fonts, screen, SharedFontStyles());
  RegisterFontStyles(fonts, screen, kStyles);
}

std::vector<UnicodeString> RegisterEnlargedCaptionStyles(CFontsContainer& fonts, const CScreen& screen,
                                                         const UnicodeString& prefix) {
  std::vector<UnicodeString> names;
  for (int height : kEnlargedCaptionHeights) {
    names.push_back(prefix + UnicodeString(std::to_wstring(names.size() + 1)));
    fonts.PutStyle(names.back(), L"Arial", ScaledFontHeight(height, screen), clBlack, 0);
  }
  return names;
}

}  // namespace plugin
