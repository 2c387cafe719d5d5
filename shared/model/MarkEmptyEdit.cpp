// The empty-field marking of the patient dialog.
#include "shared/model/MarkEmptyEdit.h"

#include "shared/ui/GraphicEdit.h"

bool MarkEmptyEdit(CGraphicEdit* edit, bool& flag) {
  if (!edit->GetText().empty()) return false;
  // Stores the fill colour and queues the edit for repainting (a colour it
  // already has needs no repaint).
  edit->SetBackgroundColor(kEmptyEditColor);
  flag = true;
  return true;
}
