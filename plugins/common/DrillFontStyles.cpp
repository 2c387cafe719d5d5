// The drills' tables of named font styles and the registration of a
// window's table.
#include "plugins/common/DrillFontStyles.h"

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace plugin {

namespace {

const TFontStyleRow kStyles[] = {
    {L"pacjent.label", L"Tekton Pro Ext", 30, true, clBlack, 0},
    {L"pacjent.edit", L"Tekton Pro Ext", 30, true, clBlack, 0},
    {L"liczba.label", L"Times New Roman", 25, true, clBlack, fsBold},
    {L"pacjent.naglowek.label", L"Tahoma", 22, true, clBlack, 0},
    {L"def.label", L"Tahoma", 18, true, clBlack, 0},
    {L"def.edit", L"Tahoma", 18, true, clBlack, 0},
    {L"def.button", L"Tahoma", 20, true, clBlack, 0},
    {L"def.radiobutton", L"Tahoma", 18, true, clBlack, 0},
    {L"def.group", L"Tahoma", 18, true, clBlack, 0},
    {L"def.tabcontrol", L"Tahoma", 18, true, clBlack, 0},
    {L"def.combobox", L"Tahoma", 18, true, clBlack, 0},
    {L"pokaz.edit.sekundy", L"Tahoma", 40, true, clBlack, 0},
    {L"wyniki.label", L"Tahoma", 80, true, clBlack, 0},
    {L"def.listview.header", L"Tahoma", 18, true, static_cast<TColor>(0x2F2F2F), fsBold},
    {L"def.listview.row", L"Tahoma", 18, true, clBlack, 0},
    {L"msg.label.caption", L"Tahoma", 24, false, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", 19, false, clBlack, 0},
};

// The enlarged caption's heights, largest first.
constexpr int kEnlargedCaptionHeights[] = {200, 180, 150, 120, 100, 80, 40, 20};

}  // namespace

void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen) {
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
