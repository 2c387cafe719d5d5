// The drills' table of named font styles.
#include "plugins/common/DrillFontStyles.h"

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace plugin {

namespace {

struct StyleRow {
  const wchar_t* name;
  const wchar_t* face;
  bool scaled;  // false: the same pixel height on every screen
  int height;
  TColor color;
  TFontStyles style;
};

const StyleRow kStyles[] = {
    {L"pacjent.label", L"Tekton Pro Ext", true, 30, clBlack, 0},
    {L"pacjent.edit", L"Tekton Pro Ext", true, 30, clBlack, 0},
    {L"liczba.label", L"Times New Roman", true, 25, clBlack, fsBold},
    {L"pacjent.naglowek.label", L"Tahoma", true, 22, clBlack, 0},
    {L"def.label", L"Tahoma", true, 18, clBlack, 0},
    {L"def.edit", L"Tahoma", true, 18, clBlack, 0},
    {L"def.button", L"Tahoma", true, 20, clBlack, 0},
    {L"def.radiobutton", L"Tahoma", true, 18, clBlack, 0},
    {L"def.group", L"Tahoma", true, 18, clBlack, 0},
    {L"def.tabcontrol", L"Tahoma", true, 18, clBlack, 0},
    {L"def.combobox", L"Tahoma", true, 18, clBlack, 0},
    {L"pokaz.edit.sekundy", L"Tahoma", true, 40, clBlack, 0},
    {L"wyniki.label", L"Tahoma", true, 80, clBlack, 0},
    {L"def.listview.header", L"Tahoma", true, 18, static_cast<TColor>(0x2F2F2F), fsBold},
    {L"def.listview.row", L"Tahoma", true, 18, clBlack, 0},
    {L"msg.label.caption", L"Tahoma", false, 24, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", false, 19, clBlack, 0},
};

}  // namespace

void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen) {
  for (const StyleRow& row : kStyles)
    fonts.PutStyle(row.name, row.face, row.scaled ? ScaledFontHeight(row.height, screen) : row.height, row.color,
                   row.style);
}

}  // namespace plugin
