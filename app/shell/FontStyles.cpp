// The program's table of named font styles.
#include "app/shell/FontStyles.h"

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace shell {

namespace {

struct StyleRow {
  const wchar_t* name;
  const wchar_t* face;
  bool scaled;  // false: the height is the same on every screen
  int height;   // design height (scaled) or pixel height (fixed)
  TColor color;
  TFontStyles style;
};

constexpr TColor kOrange = 0x0AA4CB;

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
    {L"typyDopasowan.combobox", L"Tahoma", true, 18, clBlack, 0},
    {L"square.label", L"Tahoma", true, 40, clBlack, 0},
    {L"oprogramie.label", L"Tahoma", true, 18, clBlack, fsBold},
    {L"msg.label.caption", L"Tahoma", false, 24, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", false, 19, clBlack, 0},
    {L"def.listview.header", L"Tahoma", true, 18, clWhite, 0},
    {L"def.listview.row", L"Tahoma", true, 18, clBlack, 0},
    {L"def.treeview", L"Tahoma", true, 20, clBlack, 0},
    {L"multimedia.zasoby.check.label", L"Tahoma", true, 20, clBlack, fsBold},
    {L"multimedia.zasoby.label", L"Tahoma", true, 20, clBlack, fsBold},
    {L"wyniki.label", L"Tahoma", true, 30, clBlack, 0},
    {L"wyniki.orange.label", L"Tahoma", true, 30, kOrange, fsBold},
    {L"wyniki.data.label", L"Tahoma", true, 24, clBlack, 0},
    {L"msg.label.napis", L"Arial", true, 200, clBlack, 0},
    {L"msg.label.napis2", L"Arial", true, 180, clBlack, 0},
    {L"msg.label.napis3", L"Arial", true, 150, clBlack, 0},
    {L"msg.label.napis4", L"Arial", true, 120, clBlack, 0},
    {L"msg.label.napis5", L"Arial", true, 100, clBlack, 0},
    {L"msg.label.napis6", L"Arial", true, 80, clBlack, 0},
    {L"msg.label.napis7", L"Arial", true, 40, clBlack, 0},
    {L"msg.label.napis8", L"Arial", true, 20, clBlack, 0},
    {L"splash.label", L"Tahoma", false, 14, clWhite, fsBold},
    {L"def.videoplayer", L"Tahoma", false, 40, clWhite, 0},
};

}  // namespace

void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen) {
  for (const StyleRow& row : kStyles)
    fonts.PutStyle(row.name, row.face, row.scaled ? ScaledFontHeight(row.height, screen) : row.height, row.color,
                   row.style);
}

}  // namespace shell
