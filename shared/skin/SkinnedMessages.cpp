// The message boxes set up from the host's skin.
#include "shared/skin/SkinnedMessages.h"

#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ShowMessages.h"

namespace {

constexpr int kBoxDarkening = -25;

}  // namespace

void InitSkinnedMessages(ShowMessages& box, TForm* window, CGraphicForm* form, CScreen* screen, CAppBitmaps& s,
                         TColor pageColor) {
  // The picture set keeps ownership of all the bitmaps; the box receives plain pointers. Without a
  // background both sizes count as 0 and the positions are computed from that.
  TBitmap* background = s.messageBackground.get();
  const int width = background ? background->Width() : 0;
  const int height = background ? background->Height() : 0;
  // The buttons stand half their height above the bottom edge; two shown
  // together meet at the middle, one alone is centred.
  auto top = [height](const CTransBitmap* b) { return static_cast<int>(height - 1.5 * PictureSize(b).cy); };
  // On a 400 × 300 background an 80 × 40 picture gets left 160 and top 240, which leaves 20 pixels
  // below it.
  const TPoint ok{width / 2 - PictureSize(s.msgok_n.get()).cx / 2, top(s.msgok_n.get())};
  // "Nie" ends where "Tak" begins: with the same sizes it covers 120 to 200 and "Tak" starts at
  // 200. A missing picture measures 0 × 0, so the arithmetic still holds.
  const TPoint no{width / 2 - PictureSize(s.msgnie_n.get()).cx, top(s.msgnie_n.get())};
  const TPoint yes{width / 2, top(s.msgtak_n.get())};
  const TPoint back{width / 2 - PictureSize(s.msgwroc_n.get()).cx / 2, top(s.msgwroc_n.get())};
  // Each button passes its _n picture twice, in the first and the last of its four places.
  box.Init(window, form, screen, pageColor, background, kMessageBoxCentre.Left, kMessageBoxCentre.Top,
           kMessageBoxCentre.Right, kMessageBoxCentre.Bottom, s.msgok_n.get(), s.msgok_o.get(), s.msgok_p.get(),
           s.msgok_n.get(), s.msgnie_n.get(), s.msgnie_o.get(), s.msgnie_p.get(), s.msgnie_n.get(), s.msgtak_n.get(),
           s.msgtak_o.get(), s.msgtak_p.get(), s.msgtak_n.get(), s.msgwroc_n.get(), s.msgwroc_o.get(),
           s.msgwroc_p.get(), s.msgwroc_n.get(), &ok, &no, &yes, &back, s.messageCaptionRect.get(),
           s.messageTextRect.get(), false);
  box.SetCaptionStyle(L"msg.label.caption");
  box.SetMessageStyle(L"msg.label.msg");
  box.MaxMediaWidth = screen->usableWidth;
  box.MaxMediaHeight = screen->usableHeight;
  box.MessageBrightness = kBoxDarkening;
}
