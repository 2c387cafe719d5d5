// The system's free helper functions for its dealings with the operating
// system and a few text chores: registry values, files and disks, the master
// volume, 32-bit integers on streams, Polish upper case and letter notation,
// letter codes, text splitting and compact unique identifiers. All are
// stateless; key paths, value names and registry texts are 8-bit texts in the
// ANSI code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Stream.h"
#include "platform/Text.h"

// Registry. `root` is always HKEY_LOCAL_MACHINE in the system; the 64-bit view
// flag is accepted and has no effect (there is one store).
bool RegistryCreateKey(HKEY root, const AnsiString& keyPath);
bool RegistryWriteString(HKEY root, const AnsiString& keyPath, const AnsiString& name, const AnsiString& text);
bool RegistryReadString(HKEY root, const AnsiString& keyPath, const AnsiString& name, AnsiString& text,
                        bool view64 = false);
bool RegistryWriteBool(HKEY root, const AnsiString& keyPath, const AnsiString& name, int32_t value);
bool RegistryReadValue(HKEY root, const AnsiString& keyPath, const AnsiString& name, int32_t& value,
                       bool view64 = false);
// Registry value types as the system names them.
enum : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4 };
bool RegistryValueExists(HKEY root, const AnsiString& keyPath, const AnsiString& name, uint32_t* type);

// Files and disks. File names are the system's paths, resolved below the
// current folder with the system's case-insensitive rules
// (platform::ResolveFileName).
UnicodeString IncludeTrailingBackslash(const UnicodeString& path);
bool AnsiFileExists(const UnicodeString& fileName);
bool CreateEmptyFile(const UnicodeString& fileName);
bool RemoveFile(const UnicodeString& fileName);
bool GetDiskSpace(const UnicodeString& path, uint64_t* totalBytes, uint64_t* freeBytes);
// The space this user may still fill on the file system of the folder;
// nothing when it cannot be read.
std::optional<uint64_t> FreeSpace(const std::filesystem::path& folder);
// What every writer says when the disk lacks room: the drive, the free and
// the needed space in megabytes, what is there rounded down and what is
// needed rounded up, so a shortfall of less than one MB never reads as two
// equal numbers.
UnicodeString NotEnoughSpaceText(const UnicodeString& drive, uint64_t available, uint64_t needed);

// Streams: little-endian 32-bit integers; EWriteError / EReadError when the
// stream takes or gives fewer than 4 bytes.
void StreamWriteInt32(TStream& stream, int32_t value);
int32_t StreamReadInt32(TStream& stream);

// Volume of the wave-out master, in percent.
bool GetWaveVolume(int32_t& percent);
bool SetWaveVolume(int32_t percent);

// Texts and numbers.
UnicodeString UpperCasePolish(const UnicodeString& text);
// The letter notation of a word (its `napisBezOgonkow`): each of the 18
// Polish letters replaced by its Latin letter and "^" (ź by "x^", ż by
// "z^"); every other character is kept.
UnicodeString TransliteratePolish(const UnicodeString& text);
int CharPosition(const UnicodeString& text, wchar_t c);
std::vector<UnicodeString> SplitBySpace(const UnicodeString& text);
int HighestBitIndex(int32_t value);
AnsiString NumberToLetterCode(uint32_t value, int minLength);
bool IsLetterCode(const UnicodeString& text, bool atMost8);
UnicodeString NewCompactGuid();
// The 22-character text of NewCompactGuid for 16 given bytes.
UnicodeString CompactGuidText(const uint8_t bytes[16]);
