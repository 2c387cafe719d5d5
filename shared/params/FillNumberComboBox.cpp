// Rows are added or deleted at the end only, so a selection within 1..n
// stays where it is; a selected row that goes hands the selection to row 0.
#include "shared/params/FillNumberComboBox.h"

#include <string>

#include "shared/ui/CTInteger.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

void OwnRowIntegers(CGraphicComboBox* box) {
  CGraphicListView* list = box->DropDownList;
  // The numbers go with their rows, however the rows go (deleted, cleared,
  // or with the box).
  if (!list->OnRowDeleted)
    list->OnRowDeleted = [](CGraphicListRow* row) {
      delete static_cast<CTInteger*>(row->data);
      row->data = nullptr;
    };
}

void FillNumberComboBox(CGraphicComboBox* box, int n) {
  if (!box) return;
  OwnRowIntegers(box);
  if (n <= 0) {
    box->Clear();
    return;
  }
  const int count = box->ItemCount();
  for (int i = count + 1; i <= n; ++i) {
    CGraphicListRow* row = box->AddItem(L"  " + std::to_wstring(i), new CTInteger(i));
    row->dataValue = i;
  }
  for (int i = count - 1; i >= n; --i) {
    if (box->ItemIndex() == i) box->SetItemIndex(0);
    box->DeleteItem(i, nullptr);
  }
}
