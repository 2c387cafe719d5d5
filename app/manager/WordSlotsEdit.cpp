// The word editor's media slots: the size limits, loading a file into a slot
// with its checks, removing a slot's item, and previewing what a slot holds.
// Nothing here touches the database or the media folders; the save does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/WordSlots.h"
#include "app/manager/Zarzadzanie.h"
#include "platform/ErrorTexts.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/SoundPlayer.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"

namespace manager {

namespace {

const AnsiString kManageKey = AnsiString(db::kProductKey) + "\\Options\\manage";
constexpr wchar_t kUnsupportedText[] = L"Format pliku nie jest obsługiwany przez program.";

// What a slot takes: the one kind its chooser lists. The stored name keeps
// the extension, and what reads the file back goes by it: only "mpg" is
// stored as a video (any other name is ciphered whole and never plays), and
// the drills read only "jpg" as a JPEG picture.
struct SlotFiles {
  const wchar_t* filter;
  const wchar_t* extension;
  const wchar_t* takes;     // for the refusal of another kind of file
  const wchar_t* unplayed;  // for the refusal of a file of the kind whose content cannot be read
  const wchar_t* asked;     // the chooser's line under its title, after the slot's caption
};

const SlotFiles& FilesOf(SlotKind kind) {
  static constexpr SlotFiles kPictures{L"*jpg|*jpg", L".jpg", L"obrazy JPEG (*.jpg)",
                                       L"Plik nie jest obrazem JPEG, który program umie odczytać.",
                                       L": wybierz obraz JPEG (*.jpg)."};
  static constexpr SlotFiles kVideos{L"*mpg|*mpg", L".mpg", L"filmy MPEG (*.mpg)",
                                     L"Kodowanie tego filmu nie jest obsługiwane, więc nie można go odtworzyć.",
                                     L": wybierz film MPEG (*.mpg)."};
  static constexpr SlotFiles kSounds{L"*wav|*wav", L".wav", L"dźwięki WAV (*.wav)",
                                     L"Kodowanie tego dźwięku nie jest obsługiwane, więc nie można go odtworzyć.",
                                     L": wybierz dźwięk WAV (*.wav)."};
  return kind == SlotKind::kPicture ? kPictures : kind == SlotKind::kVideo ? kVideos : kSounds;
}

// The refusal names the file and what the slot takes. The name alone: the
// box cuts a word wider than its line, and a whole path is one such word.
UnicodeString UnsupportedText(const UnicodeString& path, SlotKind kind, bool ofTheKind = false) {
  const UnicodeString name = platform::PathToWide(platform::WideToPath(path).filename());
  const SlotFiles& files = FilesOf(kind);
  return UnicodeString(kUnsupportedText) + L"\nPlik: \"" + name + L"\"\n" +
         (ofTheKind ? UnicodeString(files.unplayed)
                    : L"W tym miejscu można wczytać tylko " + UnicodeString(files.takes) + L".");
}

// A video the import can store: its first byte is a plain or an encoded
// marker (the cipher refuses any other).
bool HasVideoMarker(const UnicodeString& path) {
  try {
    CDataEncryption::IsVideoFileEncoded(path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

UnicodeString LowerExtension(const UnicodeString& path) {
  UnicodeString ext = platform::WideToPath(path).extension().wstring();
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return ext;
}

}  // namespace

bool ReadFileSize(const UnicodeString& path, int64_t& size, int& error) {
  // Opened for reading, as the save will read it: a file that is there but
  // cannot be read is refused here, not after the word was half stored. Not
  // blocking, so a FIFO chosen by mistake does not hang the window.
  const int fd = ::open(platform::ResolveFileName(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat info {};
  const bool stated = ::fstat(fd, &info) == 0;
  error = stated ? 0 : errno;
  ::close(fd);
  if (!stated) return false;
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  size = static_cast<int64_t>(info.st_size);
  return true;
}

UnicodeString ReadErrorText(const UnicodeString& path, int error) {
  return L"Błąd odczytu pliku \"" + platform::ShownPath(path) + L"\". Nr błędu: " + std::to_wstring(error) + L" (" +
         platform::SystemErrorText(error) + L").";
}

void TZarzadzanie::LoadSizeLimits() {
  maxv = 50;
  maxs = 10;
  maxi = 4;
  RegistryCreateKey(HKEY_LOCAL_MACHINE, kManageKey);
  const std::pair<const char*, int32_t*> limits[] = {{"maxv", &maxv}, {"maxs", &maxs}, {"maxi", &maxi}};
  for (const auto& [name, limit] : limits) {
    uint32_t type = REG_NONE;
    if (RegistryValueExists(HKEY_LOCAL_MACHINE, kManageKey, name, &type)) {
      int32_t value = 0;
      if (RegistryReadValue(HKEY_LOCAL_MACHINE, kManageKey, name, value)) *limit = value;
    } else {
      RegistryWriteBool(HKEY_LOCAL_MACHINE, kManageKey, name, *limit);
    }
  }
}

void TZarzadzanie::LoadMediaSlot(CGraphicComponent* sender) {
  const int slot = SlotOf(sender);
  if (slot < 0 || sender != slotControls[static_cast<size_t>(slot)].load) return;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  UnicodeString path;
  const SlotFiles& files = FilesOf(kWordSlots[slot].kind);
  if (!chooseMediaFile || !chooseMediaFile(files.filter, kWordSlots[slot].caption + UnicodeString(files.asked), path))
    return;
  if (!error) std::filesystem::current_path(folder, error);
  LoadSlotFile(slot, path);
}

bool TZarzadzanie::LoadSlotFile(int slot, const UnicodeString& path) {
  const WordSlot& kind = kWordSlots[slot];
  MediaSlotControls& c = slotControls[static_cast<size_t>(slot)];
  const int32_t limit = kind.kind == SlotKind::kPicture ? maxi : kind.kind == SlotKind::kVideo ? maxv : maxs;
  int64_t size = 0;
  int code = 0;
  if (!ReadFileSize(path, size, code)) {
    Notice(L"Błąd", ReadErrorText(path, code));
    return false;
  }
  if (size > static_cast<int64_t>(limit) * 1024 * 1024) {
    Notice(L"Błąd", L"Wielkość wczytywanego pliku jest za duża. Maksymalny rozmiar dla tego typu pliku wynosi " +
                        std::to_wstring(limit) + L" MB.");
    return false;
  }
  const auto refuse = [&] {
    Notice(L"Błąd", UnsupportedText(path, kind.kind));
    return false;
  };
  // A file of the slot's kind by its name whose content cannot be read.
  const auto unplayable = [&](const UnicodeString& reason = {}) {
    Notice(L"Błąd", UnsupportedText(path, kind.kind, true) + (reason.empty() ? UnicodeString() : L"\n" + reason));
    return false;
  };
  if (LowerExtension(path) != FilesOf(kind.kind).extension) return refuse();
  switch (kind.kind) {
    case SlotKind::kPicture: {
      std::unique_ptr<TBitmap> picture;
      UnicodeString reason;
      try {
        picture = LoadJpegBitmap(path);
      } catch (const Exception& e) {
        reason = e.Message();
      }
      // The reader's reason after the refusal.
      if (!picture || picture->Width() <= 0) return unplayable(reason);
      TBitmap shown(c.preview->Width(), c.preview->Height(), pf24bit);
      ResampleBitmap(&shown, picture.get());
      c.preview->SetTBitmap(&shown);
      break;
    }
    case SlotKind::kVideo: {
      for (int other : {2, 3, 7})
        if (other != slot && slotPaths[static_cast<size_t>(other)] == path) {
          Notice(L"Błąd", L"Film, który chcesz dodać został już wykorzystany w tym słowie.");
          return false;
        }
      if (!HasVideoMarker(path)) return unplayable();
      try {
        c.player->UseVideoManagerAndFileEncryptio(false);
        c.player->Open(path);
        c.player->Play();
      } catch (const Exception&) {
        c.player->Close();
        return unplayable();
      }
      break;
    }
    case SlotKind::kSound:
      // Played once here, and by the drills later: a file the device cannot
      // read would be stored silent.
      if (!IsPlayableSoundFile(path)) return unplayable();
      PlaySoundFile(path);
      break;
  }
  SetSlotShown(slot, true);
  newFile[static_cast<size_t>(slot)] = true;
  slotPaths[static_cast<size_t>(slot)] = path;
  return true;
}

void TZarzadzanie::RemoveMediaSlot(CGraphicComponent* sender) {
  const int slot = SlotOf(sender);
  if (slot < 0 || sender != slotControls[static_cast<size_t>(slot)].remove) return;
  const size_t i = static_cast<size_t>(slot);
  if (newFile[i]) {
    newFile[i] = false;
  } else if (CMultimedia* item = slotItems[i]) {
    std::vector<int32_t> ids;
    int32_t status = 0;
    try {
      std::unique_ptr<CDBFSQLite> mirror = db::OpenTemplateMirror();
      status = mirror->GetWordMultimediaTemplateIds(currentWord->idSlowa.AsInteger(),
                                                    item->idMultimedia.AsInteger(), ids);
    } catch (const Exception&) {
      status = -1;
    }
    // A failed query must not read as "no template uses it".
    if (status != 0) {
      Notice(L"Błąd", L"Wystąpił błąd podczas próby odczytu z bazy danych.");
      return;
    }
    if (!ids.empty() &&
        !Asked(L"Usunąć multimedium?",
               L"Multimedium, które usuwasz wykorzystano już w zadaniach. Jeżeli je usuniesz nie będzie możliwości "
               L"przeglądania wyników zadań związanych z tym multimedium. Usunąć multimedium?"))
      return;
    removeStored[i] = true;
  }
  slotPaths[i].clear();
  MediaSlotControls& c = slotControls[i];
  if (c.preview) c.preview->TakeBitmap(nullptr);
  if (c.player && c.player->State() != 0) c.player->Close();
  SetSlotShown(slot, false);
}

void TZarzadzanie::PlayVideoPreview(CGraphicComponent* sender) {
  const int slot = SlotOf(sender);
  if (slot < 0 || sender != slotControls[static_cast<size_t>(slot)].play) return;
  CGraphicVideoPlayer* player = slotControls[static_cast<size_t>(slot)].player;
  if (!player) return;
  StopOtherVideoPlayers(player);
  try {
    if (player->State() != 0) player->Stop();
    else player->Open(slotPaths[static_cast<size_t>(slot)]);
    player->Play();
  } catch (const Exception& error) {
    Notice(L"Błąd", error.Message());
  }
}

void TZarzadzanie::StopVideoPreview(CGraphicComponent* sender) {
  const int slot = SlotOf(sender);
  if (slot < 0 || sender != slotControls[static_cast<size_t>(slot)].stop) return;
  CGraphicVideoPlayer* player = slotControls[static_cast<size_t>(slot)].player;
  if (player && player->State() != 0) player->Stop();
}

void TZarzadzanie::PlaySoundSlot(CGraphicComponent* sender) {
  const int slot = SlotOf(sender);
  if (slot < 0 || sender != slotControls[static_cast<size_t>(slot)].play || kWordSlots[slot].kind != SlotKind::kSound)
    return;
  PlaySoundFile(slotPaths[static_cast<size_t>(slot)]);
}

}  // namespace manager
