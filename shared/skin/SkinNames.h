// How a skin picture file is named: folder (with or without a resolution
// prefix), stem, black/white marker and extension. The skin stores load by
// these descriptions and the skin generator writes by the same ones, so the
// two can never name a file differently.
#pragma once

#include <string_view>

#include "platform/Text.h"

enum class SkinFolder {
  kMain,        // "data\main\" + prefix
  kMainFull,    // "data\main\" + full prefix
  kMbutt,       // "data\mbutt\" + prefix
  kSquare,      // "data\square\" + prefix
  kPImages,     // "data\pImages\" + prefix
  kPCw,         // "data\pCw\" + prefix
  kPMem,        // "data\pMem\" + prefix
  kPCho,        // "data\pCho\" + prefix
  kPPok,        // "data\pPok\" + prefix
  kPPod,        // "data\pPod\" + prefix
  kFixedMain,   // "data\main\"
  kFixedPImages,
  kFixedMsg,
  kFixedPal,
  kTloFull,     // "data\tlo\" + full prefix
  kPMemFull,    // "data\pMem\" + full prefix
  kFixedPMem,   // "data\pMem\"
  kFixedPCw,    // "data\pCw\"
  kPCwFull,     // "data\pCw\" + full prefix
  kPPokFull,    // "data\pPok\" + full prefix
  kFixedPPok,   // "data\pPok\"
  kPPodFull,    // "data\pPod\" + full prefix
  kFixedPPod,   // "data\pPod\"
};

// kSingle names one file with no marker; the others a black/white pair.
enum class SkinMarker { kUnderscore, kUpper, kLower, kSingle };

enum class SkinExtension { kEncodedBmp, kPlainBmp, kEncodedJpg };

struct SkinFile {
  SkinFolder folder;
  const wchar_t* stem;
  SkinMarker marker;
  SkinExtension extension;
};

// The folder text, e.g. "data\mbutt\1024_".
UnicodeString SkinFolderText(SkinFolder folder, const UnicodeString& prefix, const UnicodeString& prefixFull);
// Whether the folder's text carries the prefix, the full prefix, or neither.
bool SkinFolderUsesPrefix(SkinFolder folder);
bool SkinFolderUsesFullPrefix(SkinFolder folder);
// The system name of the file (the black one of a pair unless `white`).
UnicodeString SkinFileName(const SkinFile& file, const UnicodeString& prefix, const UnicodeString& prefixFull,
                           bool white);
// The system name resolved below the program folder, as an absolute name:
// loads do not depend on the current folder, which the plug-in host changes.
UnicodeString SkinProgramFile(const UnicodeString& systemName);

// The 38 letter pictures of the letter tiles, in load order ("y" before "w").
inline constexpr int kLetterCount = 38;
extern const wchar_t* const kLetterNames[kLetterCount];
// "data\pal\_" + letter + ".+bmp".
UnicodeString LetterFileName(int index);
inline const SkinFile kBackgroundFile{SkinFolder::kTloFull, L"tlo", SkinMarker::kSingle, SkinExtension::kEncodedBmp};
inline const SkinFile kMessageBackgroundFile{SkinFolder::kFixedMsg, L"msg", SkinMarker::kSingle,
                                             SkinExtension::kEncodedJpg};
// The praise faces the drills show after a right and after a wrong answer.
inline const SkinFile kSmileFaceFile{SkinFolder::kFixedMain, L"usmiech_g", SkinMarker::kUnderscore,
                                     SkinExtension::kEncodedBmp};
inline const SkinFile kSadFaceFile{SkinFolder::kFixedMain, L"usmiech_b", SkinMarker::kUnderscore,
                                   SkinExtension::kEncodedBmp};
// Nominal background size of a resolution class (1024 × 768, 1280 × 1024,
// 1600 × 1200); 0 × 0 for any other class.
void NominalScreenSize(int resolutionClass, int& width, int& height);
