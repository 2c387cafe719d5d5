// The program's table of named font styles.
#include "app/shell/FontStyles.h"

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/SharedFontStyles.h"

namespace shell {

namespace {

constexpr TColor kOrange = 0x0AA4CB;

// The program's own rows, after the shared ones.
const TFontStyleRow kStyles[] = {
    {L"typyDopasowan.combobox", L"Tahoma", 18, true, clBlack, 0},
    {L"square.label", L"Tahoma", 40, true, clBlack, 0},
    // The about panel is read, not glanced at: its texts stand a size above
    // the labels, readable at 1024×768 too.
    {L"oprogramie.label", L"Tahoma", 20, true, clBlack, fsBold},
    {L"def.listview.header", L"Tahoma", 18, true, clWhite, 0},
    {L"def.treeview", L"Tahoma", 20, true, clBlack, 0},
    {L"multimedia.zasoby.check.label", L"Tahoma", 20, true, clBlack, fsBold},
    {L"multimedia.zasoby.label", L"Tahoma", 20, true, clBlack, fsBold},
    {L"wyniki.label", L"Tahoma", 30, true, clBlack, 0},
    {L"wyniki.orange.label", L"Tahoma", 30, true, kOrange, fsBold},
    {L"wyniki.data.label", L"Tahoma", 24, true, clBlack, 0},
    {L"msg.label.napis", L"Arial", 200, true, clBlack, 0},
    {L"msg.label.napis2", L"Arial", 180, true, clBlack, 0},
    {L"msg.label.napis3", L"Arial", 150, true, clBlack, 0},
    {L"msg.label.napis4", L"Arial", 120, true, clBlack, 0},
    {L"msg.label.napis5", L"Arial", 100, true, clBlack, 0},
    {L"msg.label.napis6", L"Arial", 80, true, clBlack, 0},
    {L"msg.label.napis7", L"Arial", 40, true, clBlack, 0},
    {L"msg.label.napis8", L"Arial", 20, true, clBlack, 0},
    {L"splash.label", L"Tahoma", 14, false, clWhite, fsBold},
    {L"def.videoplayer", L"Tahoma", 40, false, clWhite, 0},
};

}  // namespace

void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen) {
  ::RegisterFontStyles(fonts, screen, SharedFontStyles());
  ::RegisterFontStyles(fonts, screen, kStyles);
}

}  // namespace shell
