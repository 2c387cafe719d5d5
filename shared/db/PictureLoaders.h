// The picture loaders through which every screen reads a picture file,
// encoded (".+bmp", ".+jpg": "+" in front of the extension) or plain, into a
// bitmap or a transparent picture. File names are the system's paths,
// resolved below the current folder.
#pragma once

#include "platform/Text.h"

class TBitmap;
class CTransBitmap;

// Picture kinds: 0 reads a BMP in the format it stores, 1 a JPEG (24-bit),
// 2 a JPEG when the extension without "." and "+" is exactly "jpg" and a BMP
// otherwise; any other kind reads a JPEG. An empty file leaves the target as
// it was. EFOpenError for a file that cannot be opened, EInvalidGraphic for
// a damaged picture. A JPEG to be shown shrunk to fitWidth × fitHeight is
// decoded at the smallest half, quarter or eighth of its size that still
// covers that size (the decoder's own reduction, far cheaper than decoding
// it whole) and then comes out area-averaged to exactly fitWidth ×
// fitHeight; one that no reduction fits, or 0 × 0, comes out whole.
void LoadPictureFile(TBitmap* target, const UnicodeString& fileName, int kind, int fitWidth = 0, int fitHeight = 0);
// Raises what LoadPictureFile raises for the JPEG file (kind 1) when its
// header cannot be read or its data ends before its last line
// (TJPEGImage::CheckComplete), without making the picture's pixels where
// that can be told without them.
void CheckJpegFile(const UnicodeString& fileName);
// The target becomes the opaque picture of the file (colour plane only); on
// an exception it stays empty.
void LoadTransBitmap(CTransBitmap* target, const UnicodeString& fileName, int kind, int fitWidth = 0,
                     int fitHeight = 0);
// The target becomes the transparent picture derived from the file drawn over
// black and the one drawn over white. Besides the loading errors, ETransBitmap
// when the two differ in size or are not both 24-bit; the target stays empty.
void LoadTransBitmapPair(CTransBitmap* target, const UnicodeString& onBlackFile, const UnicodeString& onWhiteFile,
                         int kind);
