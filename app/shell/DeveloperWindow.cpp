// The developers' tool window: the media copy and the workgroup membership.
#include "app/shell/DeveloperWindow.h"

#include <map>
#include <system_error>

#include "platform/Paths.h"
#include "shared/db/DBF.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Copies the media files of the selected words into a folder and builds the tool window that
// starts the copy. The copy is a free function that takes words and folders and returns a message
// for each item it could not copy, so it shows nothing itself. The window reads the folder and the
// structure box, runs the copy from the current folder and passes the messages to the callback it
// was given. The form is made first and then the controls on it, whose handlers call back into the
// window.
constexpr int kMargin = 10;
constexpr int kBackgroundColor = 0xF6CF6D;

UnicodeString NotCopied(const CMultimediaExtended& item) {
  return L"Nie skopiowano multimedium: " + item.uri.AsString() + L" ( " + item.idMultimedia.AsString() + L" ) ";
}

}  // namespace

// One failing item adds a message and the loop goes on, so the rest is still copied. The word
// pointers and their items are used without a null check.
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
        // An item may have no type, and then the message ends after the colon.
        const UnicodeString type = item->typMultimedia ? item->typMultimedia->nazwa.AsString() : UnicodeString();
        messages.push_back(L"Brak zdefiniowanej ścieżki dla typu multimedia: " + type);
        continue;
      }
      const fs::path from = platform::ResolvePath(source, relative);
      // A flat copy drops the folders of the relative path, so items from different folders can
      // get the same destination.
      const fs::path to = keepStructure ? platform::ResolvePath(target, relative, true)
                                        : target / platform::WideToPath(item->uri.AsString());
      if (!keepStructure) {
        // emplace leaves an existing entry alone, so a second item of the same name sees the first
        // one's source. With "x/a.wav" and "y/a.wav" the first takes "a.wav" and the second is
        // reported. The same source met again, as when two words share a file, is simply copied
        // once more.
        const auto [at, fresh] = written.emplace(to, from);
        if (!fresh && at->second != from) {
          messages.push_back(NotCopied(*item));
          continue;
        }
      }
      ec.clear();
      // With ec passed, a missing source or a refused write comes back as an error instead of an
      // exception that would end the loop.
      if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || ec)
        messages.push_back(NotCopied(*item));
    }
  }
  return messages;
}

TDevel::TDevel(CDBF* database, const CScreen& screen, CAppBitmaps& skin, ShowMessageFn showMessage)
    : TForm(nullptr, platform::WindowOptions{L"Devel", {}, false, false}),
      database_(database),
      showMessage_(std::move(showMessage)),
      graphicForm_(std::make_unique<CGraphicForm>(this)) {
  graphicForm_->SetBackgroundColor(static_cast<TColor>(kBackgroundColor));
  Build(screen, skin);
}

TDevel::~TDevel() { graphicForm_.reset(); }

void TDevel::Build(const CScreen& screen, CAppBitmaps& skin) {
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  auto X = [sx](double n) { return static_cast<int>(n * sx); };
  auto Y = [sy](double n) { return static_cast<int>(n * sy); };
  const int m = X(kMargin);
  // At scale 1 the margin is 10, which gives a window of 1070 by 510.
  const int width = static_cast<int>(1040 * sx + 3 * m);
  const int height = static_cast<int>(490 * sy + 2 * m);
  SetBounds(0, 0, width, height);
  graphicForm_->SetBounds(0, 0, width, height);

  auto group = [&](int top, int groupHeight) {
    auto* g = new CGraphicGroup(graphicForm_.get());
    // release() gives the composed frame up to the group. The group's size is then left alone, and
    // the next group is placed from its height.
    g->SetBackground(true, skin.ComposeGroupFrame(X(800), Y(groupHeight)).release(), true, true);
    g->SetBounds(m, top, kKeepCoordinate, kKeepCoordinate);
    return g;
  };
  auto box = [&](CGraphicGroup* parent, const wchar_t* caption, int top) {
    auto* b = new CGraphicCheckRadio(parent, 0);
    b->SetTransparent(true);
    b->Caption = caption;
    b->SetBounds(m, top, X(300), Y(25));
    return b;
  };
  auto button = [&](CGraphicComponent* parent, const wchar_t* caption, int left, int top, int buttonWidth) {
    auto* b = new CGraphicButton(parent, caption);
    b->SetBounds(left, top, X(buttonWidth), Y(30));
    return b;
  };

  CGraphicGroup* onTopGroup = group(m, 80);
  onTopBox_ = box(onTopGroup, L"On Top", m);
  onTopBox_->OnChange = [this](TObject*) { OnStayOnTopChange(); };

  CGraphicGroup* copyGroup = group(onTopGroup->Top() + onTopGroup->Height() + m, 160);
  keepStructureBox_ = box(copyGroup, L"Zachowaj strukturę", m);
  keepStructureBox_->StoreChecked(1);
  // At scale 1 the text row starts at 10 + 25 + 10 = 45 and the buttons at 45 + 25 + 10 = 80, so
  // they end at 110 within the group's 160.
  const int row = m + Y(25) + m;
  auto* label = new CGraphicLabel(copyGroup);
  label->SetTransparent(true);
  label->Text = L"Kopiuj do: ";
  label->SetBounds(m, row, X(100), Y(25));
  targetEdit_ = new CGraphicEdit(copyGroup);
  targetEdit_->SetBounds(label->Left() + label->Width(), row, X(200), Y(25));
  targetEdit_->SetText(L"devel\\");
  CGraphicButton* choose =
      button(copyGroup, L"Wybierz katalog", targetEdit_->Left() + targetEdit_->Width() + m, row, 150);
  choose->OnClick = [this](TObject*) { OnChooseFolderClick(); };
  const int buttons = row + Y(25) + m;
  copyButton_ = button(copyGroup, L"Kopiuj", m, buttons, 100);
  copyButton_->OnClick = [this](TObject*) { CopySelectedMedia(); };
  addUserButton_ = button(copyGroup, L"Zmień hasło", copyButton_->Left() + copyButton_->Width() + m, buttons, 100);
  addUserButton_->OnClick = [this](TObject*) { OnAddUserClick(); };

  closeButton_ = button(graphicForm_.get(), L"Zamknij", (width - X(100)) / 2, 0, 100);
  // The top is set in a second step because it is measured up from the bottom by the button's own
  // height: 510 - 30 - 10 = 470 at scale 1.
  closeButton_->SetBounds(kKeepCoordinate, height - closeButton_->Height() - m, kKeepCoordinate, kKeepCoordinate);
  closeButton_->OnClick = [this](TObject*) { OnCloseClick(); };
}

void TDevel::OnStayOnTopChange() { onTop_ = onTopBox_->Checked() != 0; }

UnicodeString TDevel::GetTargetFolder() const { return targetEdit_->GetText(); }

// The selection, the folder and the box are read at the click. Messages appear only after the
// whole copy, since their captions need the total, as in "Komunikat 1 z 3"; with no callback they
// are dropped.
void TDevel::CopySelectedMedia() {
  const fs::path source = fs::current_path();
  const fs::path target = platform::ResolveFileName(GetTargetFolder());
  const std::vector<UnicodeString> messages =
      CopyMediaFiles(CSlowoExtended::GetSelectedWords(), source, target, keepStructureBox_->Checked() != 0);
  const size_t n = messages.size();
  for (size_t i = 0; i < n; ++i)
    if (showMessage_)
      showMessage_(L"Komunikat " + std::to_wstring(i + 1) + L" z " + std::to_wstring(n), messages[i]);
}

void TDevel::OnAddUserClick() { database_->AddUserToGroup(L"application1", L"Administratorzy", true); }

}  // namespace shell
