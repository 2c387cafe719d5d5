// The choice of the caption exercise's letter font by pixel size and script
// kind: the sizes the set files hold are the multiples of 10 from 10 to 520.
#pragma once

#include "platform/Text.h"
#include "plugins/caption/TransFont.h"

namespace caption {

inline constexpr char kPrintedFontFile[] = "pislit_ari.tfs";
inline constexpr char kHandwrittenFontFile[] = "pislit.tfs";
inline constexpr char kPrintedFontPrefix[] = "ari";
inline constexpr char kHandwrittenFontPrefix[] = "pislit";
inline constexpr int kSmallestLetterSize = 10;
inline constexpr int kLargestLetterSize = 520;
inline constexpr int kLetterSizeStep = 10;

struct LetterFontChoice {
  AnsiString file;
  AnsiString name;
};

// The size cut down to a multiple of 10 and clamped to 10..520.
int LetterFontSize(int size);
// Script kinds 2 and 3 are handwritten letters; 0, 1 and any other printed.
LetterFontChoice ChooseLetterFont(int size, int scriptKind);
// Reloads `font` from its set file (every call, even for the font already
// loaded). Raises Exception "Nie mogę załadować czcionki" when the font
// cannot be read, and the file-open error unchanged for a missing file.
void LoadLetterFont(CTransFont& font, int size, int scriptKind);

}  // namespace caption
