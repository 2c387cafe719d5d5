// The developers' tool window: the media copy and the workgroup membership.
#include "app/shell/DeveloperWindow.h"

#include <map>
#include <system_error>

#include "platform/Paths.h"
#include "shared/db/DBF.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/ui/GraphicForm.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr int kMargin = 10;
constexpr int kBackgroundColor = 0xF6CF6D;

UnicodeString NotCopied(const CMultimediaExtended& item) {
  return L"Nie skopiowano multimedium: " + item.uri.AsString() + L" ( " + item.idMultimedia.AsString() + L" ) ";
}

}  // namespace

std::vector<UnicodeString> CopyMediaFiles(const std::vector<CSlowoExtended*>& words, const fs::path& source,
                                          const fs::path& target, bool keepStructure) {
  std::vector<UnicodeString> messages;
  std::error_code ec;
  fs::create_directories(keepStructure ? platform::ResolvePath(target, L"data") : target, ec);
  // A flat copy's destinations and the sources they were written from.
  std::map<fs::path, fs::path> written;
  for (CSlowoExtended* word : words) {
    for (CMultimediaExtended* item : word->mediaItems) {
      if (item->virtual_.AsInteger() == 1) continue;
      const std::wstring relative = item->GetFilePath();
      if (relative.empty()) {
        const UnicodeString type = item->typMultimedia ? item->typMultimedia->nazwa.AsString() : UnicodeString();
        messages.push_back(L"Brak zdefiniowanej ścieżki dla typu multimedia: " + type);
        continue;
      }
      const fs::path from = platform::ResolvePath(source, relative);
      const fs::path to = keepStructure ? platform::ResolvePath(target, relative, true)
                                        : target / platform::WideToPath(item->uri.AsString());
      if (!keepStructure) {
        const auto [at, fresh] = written.emplace(to, from);
        if (!fresh && at->second != from) {
          messages.push_back(NotCopied(*item));
          continue;
        }
      }
      ec.clear();
      if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || ec)
        messages.push_back(NotCopied(*item));
    }
  }
  return messages;
}

TDevel::TDevel(CDBF* database, ShowMessageFn showMessage)
    : TForm(nullptr, platform::WindowOptions{L"Devel", {0, 0, 1040 + 3 * kMargin, 490 + 2 * kMargin}, false, false}),
      database_(database),
      showMessage_(std::move(showMessage)),
      graphicForm_(std::make_unique<CGraphicForm>(this)) {
  graphicForm_->SetBackgroundColor(kBackgroundColor);
}

TDevel::~TDevel() = default;

void TDevel::OnStayOnTopChange(bool onTop) { onTop_ = onTop; }

void TDevel::CopySelectedMedia() {
  const fs::path source = fs::current_path();
  const fs::path target = platform::ResolveFileName(targetFolder_);
  const std::vector<UnicodeString> messages =
      CopyMediaFiles(CSlowoExtended::GetSelectedWords(), source, target, keepStructure_);
  const size_t n = messages.size();
  for (size_t i = 0; i < n; ++i)
    if (showMessage_)
      showMessage_(L"Komunikat " + std::to_wstring(i + 1) + L" z " + std::to_wstring(n), messages[i]);
}

void TDevel::OnAddUserClick() { database_->AddUserToGroup(L"application1", L"Administratorzy", true); }

}  // namespace shell
