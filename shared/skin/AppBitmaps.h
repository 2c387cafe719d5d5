// The skin of the main program: the one store of every picture the main
// window, its tabs, its message boxes and the exercise settings panels draw,
// loaded once at start-up from the pairs of files named in MainSkinSet.inc
// and PluginSkinSets.inc, plus the pictures composed from them (frames,
// result panels, placeholder tiles, letter tiles).
//
// The plug-ins read the store in place, so it is a plain class with one
// member layout in every deliverable. Screens borrow its pictures and never
// free them; every picture stays one object for the life of the store.
// Files are resolved below the program folder, never the current folder.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "shared/skin/Bound.h"
#include "shared/skin/SkinNames.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListCell.h"

class CScreen;

// Cells of a text in the finger alphabet: one letter picture per cell, null
// for a separator; and the number of cells of each word.
struct LetterSequence {
  std::vector<TBitmap*> cells;
  std::vector<int> wordLengths;
};

class CAppBitmaps {
 public:
  using Picture = std::unique_ptr<CTransBitmap>;
  // One picture of a set: the member it fills and the file it comes from.
  struct Entry {
    int step;
    Picture CAppBitmaps::*member;
    SkinFile file;
  };

  explicit CAppBitmaps(const CScreen* screen);
  ~CAppBitmaps();
  CAppBitmaps(const CAppBitmaps&) = delete;
  CAppBitmaps& operator=(const CAppBitmaps&) = delete;

  // The main set. The first missing or mismatched file stops it with its
  // error; what was loaded before stays loaded.
  void Load();
  // A new picture of "bSt_" + n from folderMain; the caller owns it.
  Picture LoadStateButton(int n) const;

  void LoadPlusMinusButtons();
  void LoadShowBitmaps();
  void LoadPairsBitmaps();
  void LoadCaptionBitmaps();
  void LoadExerciseBitmaps();
  void LoadTestBitmaps();

  // The switch-scanning settings panel (design values), kept in the store.
  CTransBitmap* ComposeScanningPanel(int panelHeight, int boxHeight, int boxTop, int titleTop, int firstRowTop,
                                     int secondRowTop);
  // The result-details backgrounds, built once; the value boxes are appended
  // to `bounds` by the call that builds the picture.
  CTransBitmap* ComposeResultLabels(int width, std::vector<TBound>& bounds);
  CTransBitmap* ComposeResultLabelsWithTaskCount(int width, std::vector<TBound>& bounds);
  Picture ComposeFrame(int width, int height) const;
  // An opaque blank of that size framed with `borderlb`: the background of
  // the patient register's and the patient dialog's groups.
  Picture ComposeGroupFrame(int width, int height) const;
  Picture ComposeFramedPicture(int boxWidth, int boxHeight, TBitmap* picture, TColor background,
                               bool transparentBackground, bool framed, bool fillBox) const;
  CTransBitmap* GetResourceDeletedLabel();
  Picture ComposeMissingTile(int width, int height) const;
  CTransBitmap* GetMissingImageTile(int width, int height, bool rebuild);
  CTransBitmap* GetMissingVideoTile(int width, int height, bool rebuild);
  CTransBitmap* GetMissingImageTile2(int width, int height, bool rebuild);

  // Letter tiles. Null when the text cannot be drawn or the box is too small
  // for a tile.
  Picture ComposeLetterTiles(int boxWidth, int boxHeight, const UnicodeString& text, TColor background,
                             bool severalRows, bool transparentBackground, bool framed, bool fillBox) const;
  LetterSequence BuildLetterSequence(const UnicodeString& text) const;
  // How ComposeLetterTiles would lay the text out in the box, before
  // composing: tile width and height (with the frame's margins when framed),
  // columns and rows; all 0 for a text without tiles or without a
  // reference letter.
  struct LetterMeasure {
    int tileWidth = 0;
    int tileHeight = 0;
    int columns = 0;
    int rows = 0;
  };
  LetterMeasure MeasureLetterTiles(int boxWidth, int boxHeight, bool severalRows, const UnicodeString& text,
                                   bool framed) const;
  // Returns the cell count of the widest row.
  static int BreakLetterRows(bool severalRows, const std::vector<int>& wordLengths, int cellCount,
                             std::vector<int>& rows, int& rowCount);
  int GetLetterTileHeight() const;
  int GetLetterTileWidth() const;

  // The tables the loaders walk and the skin generator draws.
  static std::span<const Entry> MainSet();
  static std::span<const Entry> PluginSets();
  // Pictures read only while composing: scanning-panel, show-panel and
  // result-panel labels and the resource-deleted label.
  static std::span<const SkinFile> ComposedLabelFiles();

  // ---- fields, in the order the plug-ins rely on ----
  Picture resourceDeletedLabel;
  bool pairsLoaded = false;
  int32_t unitX = 0;
  int32_t unitY = 0;
  UnicodeString prefix, prefixFull;
  UnicodeString folderMain, folderMainFull, folderMbutt, folderSquare, folderPImages, folderPCw, folderPMem,
      folderPCho, folderPPok, folderPPod;

#define SKIN_PAIR(step, member, stem, folder, marker) Picture member;
#define SKIN_PLAIN(step, member, stem, folder, marker) Picture member;
#define SKIN_JPEG(step, member, stem, folder) Picture member;
#include "shared/skin/MainSkinSet.inc"
#include "shared/skin/PluginSkinSets.inc"
#undef SKIN_PAIR
#undef SKIN_PLAIN
#undef SKIN_JPEG

  // Derived and composed pictures.
  Picture suwak1light, suwak2light, suwak3light, suwak1hlight, suwak2hlight, suwak3hlight;
  Picture patientNameBackground, valueBox75, valueBox100, valueBox200;
  Picture scanningPanel;
  Picture optionsBox1, optionsBox2;
  Picture showPanelBackground;
  Picture resultLabels, resultLabelsWithTaskCount;

  std::unique_ptr<TBitmap> background, messageBackground;
  std::array<std::unique_ptr<TBitmap>, kLetterCount> letterPictures;

  // Picture sets of check cells; their pointers are borrowed from the
  // members above, so freeing a set leaves its pictures alone.
  using CheckSet = std::unique_ptr<CGraphicListCellCheck::CCheckBitmaps>;
  CheckSet sortArrows, checkCells, checkCellsLight, treeToggle, treeToggleReversed;

  // Nine-slice centre cells of the unprefixed frame pictures.
  TRect tackabCentre, tloEditCentre1, tloEditCentre2, tackabordergrCentre, borderlbCentre, dymeklbCentre,
      halfDymeklbCentre, halfDymeklbBottomCentre;
  int32_t balloonOffset = 0;
  std::unique_ptr<TRect> messageCaptionRect, messageTextRect;
  const CScreen* screen = nullptr;
  Picture missingImageTile, missingVideoTile, missingImageTile2;

 private:
  int ScaleX(double v) const;
  int ScaleY(double v) const;
  UnicodeString FileName(const SkinFile& file, bool white) const;
  void LoadEntry(const Entry& entry);
  void LoadSet(std::span<const Entry> set, int step);
  void LoadPairInto(CTransBitmap* target, const SkinFile& file) const;
  Picture LoadLabel(const SkinFile& file) const;
  void LoadExerciseOptionLabels();
  void FitBackground();
  void BuildCheckSets();
  Picture FramedBlank(int width, int height, const CTransBitmap* frame, const TRect& centre) const;
  CTransBitmap* ComposeResultPanel(int width, std::vector<TBound>& bounds, bool withTaskCount);
  CTransBitmap* CachedTile(Picture& member, int width, int height, bool rebuild);
};

// The store of the running main program.
extern CAppBitmaps* AppBit;

// Blends the picture's colour and alpha onto the target's colour plane at
// (x, y), fully opaque, the target's colour plane as background.
void BlendOnto(CTransBitmap* target, const CTransBitmap* picture, int x, int y);
// Alpha 255 over the rectangle, clipped to the plane.
void MakeAlphaOpaque(TBitmap* alpha, const TRect& rect);
// A check-cell picture set of the pictures in the cells' state order (a null
// entry leaves that state without a picture); the pictures stay the store's.
std::unique_ptr<CGraphicListCellCheck::CCheckBitmaps> MakeCheckSet(
    std::initializer_list<const std::unique_ptr<CTransBitmap>*> pictures);
// The pointer-over twin of a scroll-bar picture: a copy 60 brighter, clamped.
void MakeLightTwin(CTransBitmap* light, const CTransBitmap* picture);
