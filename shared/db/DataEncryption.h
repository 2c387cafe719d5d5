// One media file held in memory, encoded or plain, and the in-place coding of
// video files. Encoded pictures and sounds carry "+" in front of their
// extension (".+bmp", ".+jpg", ".+wav"); a video keeps its name and says its
// state in its first byte. The key text comes from the file's own name, so a
// file and its encoded form share it in whatever folder they lie.
#pragma once

#include <memory>

#include "platform/Stream.h"
#include "platform/Text.h"

// The marker byte of a video file.
inline constexpr uint8_t kVideoMarkerEncoded = 0x10;
inline constexpr uint8_t kVideoMarkerPlain = 0x00;
// At most this many bytes after the marker are encoded.
inline constexpr int64_t kVideoEncodedLength = 50'000'000;

class CDataEncryption {
 public:
  CDataEncryption();
  ~CDataEncryption();
  CDataEncryption(const CDataEncryption&) = delete;
  CDataEncryption& operator=(const CDataEncryption&) = delete;

  // Reads the whole file into the buffer (position 0) and splits its name.
  // An extension starting with "+" marks the file encoded; the encoded state
  // is taken from that only when `takeStateFromName` is set. A file that
  // cannot be opened raises EFOpenError, one that cannot be read EReadError;
  // the buffer is then empty.
  void LoadFromFile(const UnicodeString& fileName, bool takeStateFromName);
  // Writes the buffer, when there is one, to the file (created or replaced).
  void SaveToFile(const UnicodeString& fileName);

  // The key text: the file part of the loaded name with A to Z lowered.
  UnicodeString GetKeyName() const;
  // The name under which the buffer belongs on disk in its current state.
  UnicodeString GetStoredFileName() const;

  void Transform(const UnicodeString& keyText);
  void Encode(const UnicodeString& keyText);
  void Decode(const UnicodeString& keyText);
  void TransformStriped(const UnicodeString& keyText);
  void EncodeStriped(const UnicodeString& keyText);
  void DecodeStriped(const UnicodeString& keyText);
  // Striped for sounds ("WAV", "MP3" in any case), whole otherwise.
  void EncodeByType(const UnicodeString& keyText);
  void DecodeByType(const UnicodeString& keyText);

  void FreeBuffer();
  // Loads a sound and decodes it striped when its name marks it encoded.
  void LoadAndDecodeSound(const UnicodeString& fileName);

  // Brings a video file into the encoded or the plain state. The file is
  // rewritten through a temporary file beside it that replaces it, so it is
  // never left half-coded; it keeps its mode and last-write time. An empty
  // key text takes the key from the file's name.
  static void VideoFileEncodeDecode(const UnicodeString& fileName, const UnicodeString& keyText, bool encode);
  // Reads the marker byte of a video file: true for encoded, false for plain.
  static bool IsVideoFileEncoded(const UnicodeString& fileName);

  // The loaded bytes; null before the first load and after FreeBuffer.
  TMemoryStream* Buffer() const { return buffer_.get(); }
  bool IsEncoded() const { return encoded_; }
  // The loaded path without its extension (the folder stays).
  const UnicodeString& Name() const { return name_; }
  // The loaded extension without "." and "+".
  const UnicodeString& Extension() const { return extension_; }

 private:
  void ChangeState(bool encode, bool striped, const UnicodeString& keyText);

  std::unique_ptr<TMemoryStream> buffer_;
  bool encoded_ = false;
  UnicodeString name_;
  UnicodeString extension_;
};

// The key text of a file name: without folder and extension, A to Z lowered.
// The video reader derives the key of an encoded video with it.
UnicodeString MediaKeyText(const UnicodeString& fileName);

// A sound's extension ("WAV", "MP3" in any case, without "." and "+"): its
// file is coded striped, any other whole.
bool IsSoundExtension(const UnicodeString& extension);
