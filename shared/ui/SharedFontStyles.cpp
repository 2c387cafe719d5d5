// The font styles shared by the program and the drills.
#include "shared/ui/SharedFontStyles.h"

namespace {

// Styles are found by name: the message box sets "msg.label.caption" and "msg.label.msg" on its
// labels, so renaming a row here needs the same change there. Those two rows alone have false in
// the fourth column.
const TFontStyleRow kSharedStyles[] = {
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
    {L"def.listview.row", L"Tahoma", 18, true, clBlack, 0},
    {L"msg.label.caption", L"Tahoma", 24, false, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", 19, false, clBlack, 0},
};

}  // namespace

// The span views the static table without copying it, and its length follows the array.
std::span<const TFontStyleRow> SharedFontStyles() { return kSharedStyles; }
