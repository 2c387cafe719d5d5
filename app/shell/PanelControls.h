// The controls every exercise settings panel builds alike: check boxes and
// radios from the skin's small tick and radio sets, the label picture a
// check box or radio carries as a disabled child (so a click on the label
// reaches the control), and the launch's refusal without a patient.
#pragma once

#include <initializer_list>

#include "platform/Text.h"

class CAppBitmaps;
class CGraphicCheckRadio;
class CGraphicComponent;
class CGraphicGroup;
class CGraphicImage;
class CPacjent;
class CTransBitmap;

namespace params {
struct TMediaFolders;
}

namespace shell {

// The base key of every settings object; each adds its own subkey.
inline constexpr wchar_t kOptionsKey[] = L"SOFTWARE\\Vantrel\\Rivo.Zenara\\Options";

// A check box (radioGroup 0) or a radio of that group, drawn from the small
// set; `sized` gives it its first picture's size, else it keeps the
// toolkit's default. It carries `dumpName` in the component dump.
CGraphicCheckRadio* MakeSmallCheck(CGraphicComponent* parent, CAppBitmaps& skin, int radioGroup, bool sized,
                                   const wchar_t* dumpName);
// The label picture as a transparent, disabled child of the control.
CGraphicImage* AddLabelPicture(CGraphicCheckRadio* control, CTransBitmap* picture);
// A transparent picture sized to itself.
CGraphicImage* MakePicture(CGraphicComponent* parent, CTransBitmap* picture);
// The width of a number box drawn with the skin's combo pictures that keeps
// `textRoom` pixels for its number: the arrow takes room of its own beside
// them, however wide the skin draws it.
int NumberBoxWidth(const CAppBitmaps& skin, int textRoom);

// A group on the panel holding one small check box (out in `box`) with its
// label picture.
CGraphicGroup* MakeOptionGroup(CGraphicComponent* panel, CAppBitmaps& skin, const wchar_t* dumpName,
                               CTransBitmap* label, CGraphicCheckRadio*& box);
// Each group gets a new opaque "tackab" frame at its present size, owned by
// it, without resizing it.
void FrameGroups(CAppBitmaps& skin, std::initializer_list<CGraphicGroup*> groups);

// The media folders every exercise's settings object gets: pictures,
// photos, narrator, surroundings and onomatopoeia; the third stays empty.
void SetStandardMediaFolders(params::TMediaFolders& folders);

// True, after showing "Należy wybrać pacjenta na zakładce Pacjent." under
// "Brak pacjenta." in the main window's box, when there is no patient: a
// launch that records results needs one.
bool RefuseLaunchWithoutPatient(const CPacjent* patient);

}  // namespace shell
