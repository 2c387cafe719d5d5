// The letter-font choice of the caption exercise.
#include "plugins/caption/LetterFont.h"

#include <algorithm>
#include <string>

#include "platform/Exception.h"

namespace caption {

// Turns a pixel size and script kind into a set file and font name, then loads that font. The name
// is the script's prefix followed by the rounded size.
int LetterFontSize(int size) {
  // Integer division drops the remainder: 57 becomes 50, while 7 becomes 0 and is raised to 10.
  return std::clamp(size / kLetterSizeStep * kLetterSizeStep, kSmallestLetterSize, kLargestLetterSize);
}

LetterFontChoice ChooseLetterFont(int size, int scriptKind) {
  const bool handwritten = scriptKind == 2 || scriptKind == 3;
  const std::string number = std::to_string(LetterFontSize(size));
  if (handwritten) return {kHandwrittenFontFile, kHandwrittenFontPrefix + number};
  return {kPrintedFontFile, kPrintedFontPrefix + number};
}

void LoadLetterFont(CTransFont& font, int size, int scriptKind) {
  const LetterFontChoice choice = ChooseLetterFont(size, scriptKind);
  if (!font.LoadFromSet(choice.file, choice.name)) throw Exception(L"Nie mogę załadować czcionki");
}

}  // namespace caption
