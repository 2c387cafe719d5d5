// The combo box: a closed box showing the selected item's text that opens a
// drop-down list below itself as the form's popup. The items are the rows
// of a list view the box owns (one text cell each, plus the screen's data
// pointer); the box is drawn from a stretched frame picture and arrow
// pictures, or without pictures as a framed field with a drawn arrow in
// shades of its parent's colour. Keys do nothing while the box is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CGraphicListRow;
class CGraphicListView;
class CTransBitmap;

class CGraphicComboBox : public CGraphicComponent {
 public:
  // Colours from the parent's background: the frame 64 darker, the box 24
  // lighter; the list is made here and lives as long as the box.
  explicit CGraphicComboBox(CGraphicComponent* parent);
  // An open list is taken back from the form first, so that nothing the
  // form does later reaches this box.
  ~CGraphicComboBox() override;

  // A left press on the hovered box opens the list.
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  void MouseLeave(int reason) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void KeyPress(wchar_t& key) override;
  void FocusEnter() override;
  void EnabledChanged() override;
  void Paint(CGraphicCanvas& canvas) override;
  // Height kAutoCoordinate: one text line with the frame.
  bool SetBounds(int left, int top, int width, int height) override;

  // Appends a row with one left-aligned text cell; no repaint, no closure.
  CGraphicListRow* AddItem(const UnicodeString& text, void* data);
  // The row given, or the one at index; OnChange when the selected row went.
  void DeleteItem(int index, CGraphicListRow* row);
  // Out of range means no selection. OnChange when the index changes.
  void SetItemIndex(int index);
  int ItemIndex() const;
  int ItemCount() const;
  // Raises EArgumentOutOfRangeException "Index wiersza poza zakresem!".
  CGraphicListRow* GetItem(int index) const;
  // Every item goes, the list's column stays; no closure.
  void Clear();
  void SetListScrollBar(int width, TColor colour, TColor frameColour, int borderWidth,
                        CTransBitmap* const bitmaps[6]);
  // frame is stretched to the box; the arrows are borrowed. A null frame
  // keeps the drawn look.
  void SetBitmaps(bool transparent, CTransBitmap* frame, CTransBitmap* arrow, CTransBitmap* arrowHover,
                  CTransBitmap* arrowOpen);
  // The text of the row's first cell, empty without cells.
  static UnicodeString GetRowText(const CGraphicListRow* row);
  bool IsOpen() const;

  // Read and written in place by the screens and the plug-ins: the order of
  // the members below is kept.
  CGraphicFont Font{L"def.combobox"};
  CGraphicListView* DropDownList = nullptr;

 private:
  void UpdateSkin(bool force);
  // The disabled look: the skin picture grey and a little lighter.
  void GrayOutSkin();
  void SetHover(bool value);
  void FontChanged();
  void ListClicked();
  void ListClosed();
  void PaintArrow(CGraphicCanvas& canvas);

  std::unique_ptr<CTransBitmap> skinImage_;
  CTransBitmap* arrow_ = nullptr;
  CTransBitmap* arrowHover_ = nullptr;
  CTransBitmap* arrowOpen_ = nullptr;
  CTransBitmap* framePicture_ = nullptr;
  TRect textRect_{};
  bool pressed_ = false;
  bool hover_ = false;

 public:
  // The most rows the open list shows.
  int32_t DropDownRows = 8;

 private:
  int32_t indexAtOpening_ = -1;
  int32_t textHeight_ = 0;

 public:
  // After the selected item changed.
  TNotifyEvent OnChange;
  // After OnChange, when the user picked another item in the open list.
  TNotifyEvent OnSelect;

 private:
  platform::LifeWatch listAlive_;
};
