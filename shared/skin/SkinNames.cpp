// Skin file names from their parts.
#include "shared/skin/SkinNames.h"

#include "platform/Paths.h"

namespace {

// The plain, full and fixed variants of a folder share one base; SkinFolderText alone decides
// which prefix follows it.
const wchar_t* FolderBase(SkinFolder folder) {
  switch (folder) {
    case SkinFolder::kMain:
    case SkinFolder::kMainFull:
    case SkinFolder::kFixedMain: return L"data\\main\\";
    case SkinFolder::kMbutt: return L"data\\mbutt\\";
    case SkinFolder::kSquare: return L"data\\square\\";
    case SkinFolder::kPImages:
    case SkinFolder::kFixedPImages: return L"data\\pImages\\";
    case SkinFolder::kPCw:
    case SkinFolder::kFixedPCw:
    case SkinFolder::kPCwFull: return L"data\\pCw\\";
    case SkinFolder::kPMem:
    case SkinFolder::kPMemFull:
    case SkinFolder::kFixedPMem: return L"data\\pMem\\";
    case SkinFolder::kPCho: return L"data\\pCho\\";
    case SkinFolder::kPPok:
    case SkinFolder::kPPokFull:
    case SkinFolder::kFixedPPok: return L"data\\pPok\\";
    case SkinFolder::kPPod:
    case SkinFolder::kPPodFull:
    case SkinFolder::kFixedPPod: return L"data\\pPod\\";
    case SkinFolder::kFixedMsg: return L"data\\msg\\";
    case SkinFolder::kFixedPal: return L"data\\pal\\";
    case SkinFolder::kTloFull: return L"data\\tlo\\";
  }
  // Reached only by a value outside the enumeration, because the switch names every enumerator.
  return L"";
}

}  // namespace

bool SkinFolderUsesFullPrefix(SkinFolder folder) {
  return folder == SkinFolder::kMainFull || folder == SkinFolder::kTloFull || folder == SkinFolder::kPMemFull ||
         folder == SkinFolder::kPCwFull || folder == SkinFolder::kPPokFull ||
         folder == SkinFolder::kPPodFull;
}

// The full-prefix folders answer false here too, so no folder answers true to both questions. A
// folder that answers false to both carries no prefix at all.
bool SkinFolderUsesPrefix(SkinFolder folder) {
  switch (folder) {
    case SkinFolder::kFixedMain:
    case SkinFolder::kFixedPImages:
    case SkinFolder::kFixedMsg:
    case SkinFolder::kFixedPal:
    case SkinFolder::kFixedPMem:
    case SkinFolder::kFixedPCw:
    case SkinFolder::kPCwFull:
    case SkinFolder::kPMemFull:
    case SkinFolder::kFixedPPok:
    case SkinFolder::kPPokFull:
    case SkinFolder::kFixedPPod:
    case SkinFolder::kPPodFull:
    case SkinFolder::kMainFull:
    case SkinFolder::kTloFull: return false;
    // An enumerator added without a line above gets the short prefix.
    default: return true;
  }
}

UnicodeString SkinFolderText(SkinFolder folder, const UnicodeString& prefix, const UnicodeString& prefixFull) {
  // With prefix "a_" and full prefix "b_", kPCw gives "data\pCw\a_", kPCwFull "data\pCw\b_" and
  // kFixedPCw just "data\pCw\".
  UnicodeString text = FolderBase(folder);
  if (SkinFolderUsesFullPrefix(folder)) return text + prefixFull;
  if (SkinFolderUsesPrefix(folder)) return text + prefix;
  return text;
}

UnicodeString SkinFileName(const SkinFile& file, const UnicodeString& prefix, const UnicodeString& prefixFull,
                           bool white) {
  UnicodeString name = SkinFolderText(file.folder, prefix, prefixFull) + file.stem;
  switch (file.marker) {
    case SkinMarker::kUnderscore: name += white ? L"_w" : L"_b"; break;
    case SkinMarker::kUpper: name += white ? L"W" : L"B"; break;
    case SkinMarker::kLower: name += white ? L"w" : L"b"; break;
    // Without a marker the value of white has no effect, and both calls name the same file.
    case SkinMarker::kSingle: break;
  }
  switch (file.extension) {
    case SkinExtension::kEncodedBmp: name += L".+bmp"; break;
    case SkinExtension::kPlainBmp: name += L".bmp"; break;
    case SkinExtension::kEncodedJpg: name += L".+jpg"; break;
  }
  return name;
}

UnicodeString SkinProgramFile(const UnicodeString& systemName) {
  return platform::PathToWide(platform::ResolveProgramPath(systemName));
}

// The position is the index LetterFileName takes, so inserting a letter renumbers those after it.
// kLetterCount has to match the list: too few entries would leave null pointers at the end.
const wchar_t* const kLetterNames[kLetterCount] = {
    L"a", L"a^", L"b", L"c", L"c^", L"ch", L"cz", L"d", L"e", L"e^", L"f", L"g", L"h",
    L"i", L"j",  L"k", L"l", L"l^", L"m",  L"n",  L"n^", L"o", L"o^", L"p", L"r", L"rz",
    L"s", L"s^", L"sz", L"t", L"u", L"v", L"x", L"x^", L"y", L"w", L"z", L"z^",
};

// The index must lie in 0 to kLetterCount - 1; it is not checked. Index 1 gives
// "data\pal\_a^.+bmp".
UnicodeString LetterFileName(int index) { return UnicodeString(L"data\\pal\\_") + kLetterNames[index] + L".+bmp"; }

void NominalScreenSize(int resolutionClass, int& width, int& height) {
  switch (resolutionClass) {
    case 1: width = 1024; height = 768; return;
    case 2: width = 1280; height = 1024; return;
    case 3: width = 1600; height = 1200; return;
    // The outputs are set on this path too, so a caller may pass uninitialised variables.
    default: width = 0; height = 0;
  }
}
