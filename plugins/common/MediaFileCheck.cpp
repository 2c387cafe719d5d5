// Whether a media item's file is on disk, below the program folder as the
// item's type places it; a test's probe in its place when one is set.
#include "plugins/common/MediaFileCheck.h"

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"
#include "plugins/common/MediaKind.h"
#include "shared/model/MultimediaExtended.h"

namespace plugin {

namespace {

CMediaFileCheck::TProbe& Probe() {
  static CMediaFileCheck::TProbe probe;
  return probe;
}

bool OnDisk(const CMultimediaExtended& item) {
  const std::wstring path = item.GetFilePath();
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(platform::ResolveProgramPath(path), error);
}

}  // namespace

bool CMediaFileCheck::Present(const CMultimediaExtended* item) {
  if (!item || item->GetFolder().empty()) return true;
  const int32_t kind = MediaKindOfType(item->idTypu.AsInteger());
  if (kind != kMediaSound && kind != kMediaPicture && kind != kMediaVideo) return true;
  return Probe() ? Probe()(*item) : OnDisk(*item);
}

void CMediaFileCheck::SetProbe(TProbe probe) { Probe() = std::move(probe); }

}  // namespace plugin
