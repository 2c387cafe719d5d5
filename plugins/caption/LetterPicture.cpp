// Letter pictures of the caption window.
#include "plugins/caption/LetterPicture.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/graphics/Canvas.h"
#include "plugins/caption/TransFont.h"

namespace caption {

// Clamps the size, paints a blank bitmap white, converts the letter to ANSI and draws it at the
// offset its measured size gives. The caller owns the returned bitmap.
std::unique_ptr<CTransBitmap> LetterPicture(const CTransFont& font, int width, int height, wchar_t letter) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width, height, 255);
  TCanvas* canvas = picture->Color()->Canvas();
  canvas->Brush.Color = clWhite;
  canvas->FillRect(TRect{0, 0, width, height});
  const AnsiString text = platform::WideToAnsi(std::wstring_view(&letter, 1));
  int textWidth = 0, textHeight = 0;
  font.MeasureText(text, &textWidth, &textHeight);
  // Half of each size is taken separately: a 41-pixel card and 18-pixel text give 20 - 9 = 11.
  // Text larger than the card gets a negative offset.
  const int left = width / 2 - textWidth / 2;
  const int top = height / 2 - textHeight / 2;
  font.DrawText(picture->Color(), TRect{left, top, width, height}, text, clBlack, 255);
  return picture;
}

}  // namespace caption
