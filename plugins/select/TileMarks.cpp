// The tile highlight of the odd-one-out exercise: the members of the shared
// card that only this module defines. A marked tile shows its picture with
// the click mark (or, without one, the hover mark) blended over it and the
// marked tile mask as its alpha, so that the mark's rim is not cut away.
#include "plugins/common/Card.h"
#include "plugins/select/ChooseModule.h"
#include "shared/skin/Blend.h"
#include "shared/skin/TransBitmap.h"

namespace {

void ShowByState(CCard* tile) {
  if (tile->state == CCard::kFaceShown) tile->ShowFace();
  else tile->ShowBack();
}

}  // namespace

void CCard::DrawMark() {
  TTileMarks& marks = ChooseModule().marks;
  CTransBitmap* mark = marks.click ? marks.click : marks.hover;
  if (!mark) return;
  ShowByState(this);
  CTransBitmap* picture = Bitmap();
  if (picture && picture->Color() && mark->Color()) {
    BlendTransparent(picture->Color(), 0, 0, mark->Color(), mark->Alpha(), nullptr, picture->Color(), 0, 0, 255);
    if (marks.markedMask) picture->SetAlphaCopy(marks.markedMask.get());
  }
  Invalidate();
}

void CCard::RemoveMark() {
  ShowByState(this);
  ChooseModule().marks.click = nullptr;
}

void CCard::FitMark() {
  CTransBitmap* mark = ChooseModule().marks.click;
  if (!mark || !mark->Color() || Width() <= 0 || Height() <= 0) return;
  if (mark->Color()->Width() == Width() && mark->Color()->Height() == Height()) return;
  CTransBitmap scaled;
  scaled.AssignScaled(mark, Width(), Height());
  mark->Assign(&scaled);
}
