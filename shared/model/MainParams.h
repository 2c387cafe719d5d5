// CMainParams: the main program's own settings (switch scanning, praise, the
// media-type mode, and what was selected last), kept in the settings store
// under "Options\main". While the program runs the option controls of the
// main window are the settings; this object binds to them and reads or
// writes their states. The plug-ins read it in place through the pointer
// every settings object receives, so the member order below is a layout
// shared by all deliverables and must not change.
#pragma once

#include <cstdint>

#include "platform/Text.h"
#include "shared/model/Forward.h"
#include "shared/params/IParams.h"

class CAppBitmaps;
class CGraphicCheckRadio;
class CGraphicListCellCheck;
class CGraphicListView;

class CMainParams : public IParams {
 public:
  // The key below the local-machine hive that holds the values.
  static const AnsiString kRegistryKey;

  // All references null, the numbers and bytes 0, the current folder empty.
  CMainParams();
  ~CMainParams() override;
  CMainParams(const CMainParams&) = delete;
  CMainParams& operator=(const CMainParams&) = delete;

  // Writes every value into the settings store; store failures are
  // swallowed.
  void Save() override;
  // Refused with Exception "Don't use this function.": loading needs the
  // bound controls, so it goes through LoadMenuOptions and LoadOptions.
  void Load() override;

  // The media-type mode and the reserved-group flag, read before any control
  // exists.
  void LoadMenuOptions();
  // Sets the defaults, then reads the stored values into the bound controls
  // and the members. A value whose control is not bound yet is kept as read,
  // and Save writes it back unchanged.
  void LoadOptions();
  // Binds the header check cells of the groups tree and the templates tree.
  void SetStateCells(CGraphicListCellCheck* groupsCell, CGraphicListCellCheck* templatesCell);
  // Gives the bound header cells the states LoadOptions read (through
  // SetChecked, so their change closures learn of them).
  void ApplyStateCells();
  // Binds the controls of the options panel and shows the media-type mode
  // on its radio pair without firing their change closures. A null radio of
  // the pair keeps the one bound before.
  void BindControls(CGraphicListView* patients, CGraphicCheckRadio* scanningBox, CGraphicCheckRadio* mode1,
                    CGraphicCheckRadio* mode2, CGraphicCheckRadio* variantA, CGraphicCheckRadio* variantB,
                    CGraphicCheckRadio* allTypes, CGraphicCheckRadio* restrictedTypes, CGraphicCheckRadio* sound,
                    CGraphicCheckRadio* picture);

  // 1 when every media type is offered: read from the radio pair once both
  // are bound, else the member.
  uint8_t MediaTypeMode() const;
  TExcludedMediaTypes ExcludedMediaTypes() const { return ExcludedMediaTypesFor(MediaTypeMode()); }
  // Empty for mode 1; sign-language videos, letter pictures and
  // phonogesture videos (3, 9, 10) for mode 0.
  static TExcludedMediaTypes ExcludedMediaTypesFor(uint8_t mode);

  // --- The shared layout, in its fixed order.
  // The current folder when LoadOptions ran; the help panel builds its page
  // path from it.
  UnicodeString currentFolder;
  CAppBitmaps* skin = nullptr;  // the global skin, not owned
  CGraphicListCellCheck* groupsHeaderCell = nullptr;     // "gState"
  CGraphicListCellCheck* templatesHeaderCell = nullptr;  // "sState"
  CGraphicListView* patientList = nullptr;               // read for "selPac"
  int32_t selectedPatient = 0;                           // "selPac", -1 for none
  int32_t scanningStep = 0;                              // "ssek", seconds
  int32_t exerciseRow = 0;                               // "d"
  CGraphicCheckRadio* scanningMode1 = nullptr;           // "p1s", radio paired with mode 2
  CGraphicCheckRadio* scanningMode2 = nullptr;           // "p2s"
  CGraphicCheckRadio* scanVariantA = nullptr;            // "wss", radio paired with variant B
  CGraphicCheckRadio* scanVariantB = nullptr;            // "zss"
  CGraphicCheckRadio* scanning = nullptr;                // "ss", check box
  CGraphicCheckRadio* allMediaTypes = nullptr;           // first radio of the media-type pair
  CGraphicCheckRadio* restrictedMediaTypes = nullptr;    // second radio of that pair
  CGraphicCheckRadio* praiseSound = nullptr;             // "pdzw", check box
  CGraphicCheckRadio* praisePicture = nullptr;           // "pwiz", check box
  uint8_t mediaTypeMode = 0;                             // "sm"
  uint8_t reservedGroupShown = 0;                         // "guzy"
};

// The one instance: created by the main window's constructor and freed by
// its destructor after a last save.
extern CMainParams* MainParams;
