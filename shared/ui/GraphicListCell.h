// The cells a list row holds: the plain text cell and the check-box cell
// with its picture set. Cells draw themselves into the rectangle their
// column gives them; the check cell also reacts to the mouse and keeps a
// two- or three-state mark that the selection-aware records push into it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Text.h"
#include "platform/graphics/Canvas.h"
#include "shared/ui/Alignment.h"
#include "shared/ui/Forward.h"

class CGraphicListRow;
class CGraphicListView;
class CTransBitmap;

class CGraphicListCell {
 public:
  CGraphicListCell() = default;
  virtual ~CGraphicListCell() = default;
  CGraphicListCell(const CGraphicListCell&) = delete;
  CGraphicListCell& operator=(const CGraphicListCell&) = delete;

  // The records of the data model recognise check cells by this name.
  virtual UnicodeString ClassName() const { return L"CGraphicListCell"; }

  virtual UnicodeString GetText() const { return text; }
  virtual void SetText(const UnicodeString& value);
  // The word-wrap bit (kAlignWordWrap), once set, stays.
  virtual void SetAlignment(unsigned flags);
  virtual bool MouseDown(int button, unsigned shift, int x, int y);
  virtual void MouseMove(unsigned shift, int x, int y);
  virtual bool MouseUp(int button, unsigned shift, int x, int y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void Click() {}
  virtual int GetWidth() const;
  virtual void Draw(CGraphicCanvas& canvas, const TRect& rect);

  CGraphicListView* GetListView() const;
  CGraphicFont* GetFont() const;
  int GetColumnWidth(int index) const;
  void InvalidateRow();
  bool IsHovered() const;
  // Draws the borders in the border colour (when not -1) and shrinks r by
  // their widths either way.
  void DrawBorders(CGraphicCanvas& canvas, TRect& r);

  CGraphicListRow* row = nullptr;
  int columnIndex = -1;
  CGraphicFont* font = nullptr;
  UnicodeString text;
  unsigned alignment = kAlignCenter | kAlignMiddle;
  TColor backgroundColor = -1;
  uint8_t leftBorder = 0;
  uint8_t topBorder = 0;
  uint8_t rightBorder = 0;
  uint8_t bottomBorder = 0;
  TColor borderColor = -1;
  void* data = nullptr;
  // The text as the cell last drew it, cut where it did not fit.
  UnicodeString shown;

 protected:
  // Steps shared by both cells: nothing for an empty rectangle, the
  // background, the borders. False when nothing is to be drawn.
  bool DrawFrame(CGraphicCanvas& canvas, const TRect& rect, TRect& r);
};

class CGraphicListCellCheck : public CGraphicListCell {
 public:
  // The six pictures: checked, unchecked, both hovered, partly checked and
  // partly checked hovered. Not owned.
  struct CCheckBitmaps {
    CTransBitmap* pictures[6] = {};
  };

  enum : unsigned {
    fThreeState = 1,
    fBoxOnly = 2,
    fPictures = 4,
    fHovered = 0x10,
  };
  static constexpr int kGapFromText = static_cast<int>(0x80000001u);

  UnicodeString ClassName() const override { return L"CGraphicListCellCheck"; }

  bool MouseDown(int button, unsigned shift, int x, int y) override;
  void MouseMove(unsigned shift, int x, int y) override;
  bool MouseUp(int button, unsigned shift, int x, int y) override;
  void MouseEnter() override {}
  void MouseLeave() override;
  void Draw(CGraphicCanvas& canvas, const TRect& rect) override;

  void SetChecked(uint8_t value);
  void SetCheckBitmaps(CCheckBitmaps* pictures);
  void Toggle();
  void DrawBox(CGraphicCanvas& canvas, const TRect& r);
  int BoxWidth() const;
  // The height the text's wrapped lines take in a cell `width` wide, laid
  // out as Draw sets them; the canvas holds the cell's font.
  int WrappedTextHeight(TCanvas& canvas, int width);
  // The width of a cell that shows its text whole on one line.
  int OneLineWidth(TCanvas& canvas);

  uint8_t state = 0;
  unsigned flags = 0;
  int gap = kGapFromText;
  int boxSide = 13;
  CCheckBitmaps* bitmaps = nullptr;
  std::function<void(CGraphicListCellCheck*)> OnChange;
  std::function<void(CGraphicListCellCheck*)> OnCheckClick;

 private:
  // With flag 2 only the box reacts; x is relative to the cell.
  bool InReactingPart(int x) const;
  // How far right of the cell's left edge its text starts: the border, the
  // margin, the box and the gap after it.
  int TextInset(TCanvas& canvas);
};
