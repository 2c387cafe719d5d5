// The panels' shared controls.
#include "app/shell/PanelControls.h"

#include "app/shell/MainMessages.h"
#include "shared/params/MediaFolders.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"

namespace shell {

// Builds and configures the small controls that the settings panels share, and supplies their
// standard media folders and the launch's patient check. MakeOptionGroup stacks the pieces: a
// group on the panel, a check box from MakeSmallCheck inside it, and a label from AddLabelPicture
// inside the box. None of these builders sets a position, so the caller places the controls;
// FrameGroups comes after that, once the groups have their size.
CGraphicCheckRadio* MakeSmallCheck(CGraphicComponent* parent, CAppBitmaps& skin, int radioGroup, bool sized,
                                   const wchar_t* dumpName) {
  auto* control = new CGraphicCheckRadio(parent, radioGroup == 0 ? 0 : 1);
  control->GroupIndex = radioGroup;
  // Kept past the branch because its size becomes the control's size when `sized` is set.
  CTransBitmap* first = nullptr;
  if (radioGroup == 0) {
    first = skin.cbTickUpCheckedSmall.get();
    control->SetBitmaps(true, first, skin.cbTickUpUncheckedSmall.get(), skin.cbTickEnterCheckedSmall.get(),
                        skin.cbTickEnterUncheckedSmall.get(), skin.cbTickDisabledCheckedSmall.get(),
                        skin.cbTickDisabledUncheckedSmall.get(), nullptr, nullptr, nullptr);
  } else {
    first = skin.crUpCheckedSmall.get();
    control->SetBitmaps(true, first, skin.crUpUncheckedSmall.get(), skin.crEnterCheckedSmall.get(),
                        skin.crEnterUncheckedSmall.get(), skin.crDisableCheckedSmall.get(),
                        skin.crDisableUncheckedSmall.get(), nullptr, nullptr, nullptr);
  }
  if (sized) {
    const TSize size = PictureSize(first);
    control->SetBounds(kKeepCoordinate, kKeepCoordinate, size.cx, size.cy);
  }
  SetDumpName(control, dumpName);
  return control;
}

CGraphicImage* MakePicture(CGraphicComponent* parent, CTransBitmap* picture) {
  auto* image = new CGraphicImage(parent);
  image->SetTransparent(true);
  image->SetBitmap(picture);
  return image;
}

// With 40 pixels for the number and an arrow picture 18 pixels wide, the box is 58 wide.
int NumberBoxWidth(const CAppBitmaps& skin, int textRoom) { return textRoom + PictureSize(skin.combo_arrowU.get()).cx; }

CGraphicImage* AddLabelPicture(CGraphicCheckRadio* control, CTransBitmap* picture) {
  CGraphicImage* label = MakePicture(control, picture);
  label->SetEnabled(false);
  return label;
}

CGraphicGroup* MakeOptionGroup(CGraphicComponent* panel, CAppBitmaps& skin, const wchar_t* dumpName,
                               CTransBitmap* label, CGraphicCheckRadio*& box) {
  auto* group = new CGraphicGroup(panel);
  box = MakeSmallCheck(group, skin, 0, true, dumpName);
  AddLabelPicture(box, label);
  return group;
}

// The frame is composed from the group's width and height at this moment, so a group must be sized
// before it is passed here.
void FrameGroups(CAppBitmaps& skin, std::initializer_list<CGraphicGroup*> groups) {
  for (CGraphicGroup* group : groups)
    group->SetBackground(true, skin.ComposeFrame(group->Width(), group->Height()).release(), false, true);
}

void SetStandardMediaFolders(params::TMediaFolders& folders) {
  folders.picture = L"data\\obr\\";
  folders.photo = L"data\\zd\\";
  folders.narrator = L"data\\lek\\";
  folders.surroundings = L"data\\oto\\";
  folders.onomatopoeia = L"data\\ono\\";
}

// True means stop: the caller must return without starting the plug-in. With a patient no box is
// shown.
bool RefuseLaunchWithoutPatient(const CPacjent* patient) {
  if (patient) return false;
  ShowMainMessage(L"Brak pacjenta.", L"Należy wybrać pacjenta na zakładce Pacjent.");
  return true;
}

}  // namespace shell
