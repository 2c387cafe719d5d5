// The self-drawn file chooser.
#include "shared/ui/OpenDialog.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace fs = std::filesystem;

namespace {

// The folder the last chooser of the process was closed with a file in.
fs::path& LastFolder() {
  static fs::path folder;
  return folder;
}

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/");
}

// "*" any run, "?" any one character; letters compare as file names do.
bool GlobMatches(const UnicodeString& pattern, const UnicodeString& name) {
  size_t p = 0, n = 0, star = UnicodeString::npos, mark = 0;
  auto same = [](wchar_t a, wchar_t b) { return platform::FoldCase(a) == platform::FoldCase(b); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = n;
    } else if (star != UnicodeString::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// The edit of the path field: Up and Down move through the entries, so the
// keys work wherever the focus is.
class PathEdit : public CGraphicEdit {
 public:
  PathEdit(CGraphicComponent* parent, CGraphicListView* list) : CGraphicEdit(parent), list_(list) {}
  void KeyDown(uint16_t& key, TShiftState shift) override {
    if (key == platform::VK_UP || key == platform::VK_DOWN) {
      list_->KeyDown(key, shift);
      return;
    }
    CGraphicEdit::KeyDown(key, shift);
  }

 private:
  CGraphicListView* list_;
};

}  // namespace

std::function<fs::path()> TOpenDialog::startFolder;

TOpenDialog::TOpenDialog(TForm* owner, CGraphicForm* host, const CScreen& screen)
    : owner_(owner), host_(host), screen_(screen) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Matches(const UnicodeString& name) const {
  // The first patterns of the filter: the part after its first "|".
  UnicodeString patterns = Filter;
  if (const size_t bar = Filter.find(L'|'); bar != UnicodeString::npos) {
    patterns = Filter.substr(bar + 1);
    if (const size_t next = patterns.find(L'|'); next != UnicodeString::npos) patterns.resize(next);
  }
  if (patterns.empty()) return true;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(L';', start);
    if (end == UnicodeString::npos) end = patterns.size();
    if (GlobMatches(patterns.substr(start, end - start), name)) return true;
    start = end + 1;
  }
  return false;
}

void TOpenDialog::Build() {
  const float sx = screen_.scaleX > 0 ? screen_.scaleX : 1.0f;
  const float sy = screen_.scaleY > 0 ? screen_.scaleY : 1.0f;
  auto X = [sx](int v) { return static_cast<int>(static_cast<float>(v) * sx); };
  auto Y = [sy](int v) { return static_cast<int>(static_cast<float>(v) * sy); };
  const int width = X(760);
  const int height = Y(560);
  const int left = screen_.screenLeft + (screen_.screenWidth - width) / 2;
  const int top = screen_.screenTop + (screen_.screenHeight - height) / 2;
  // A chooser shown again builds a new window: the previous form goes
  // first, since it unhooks itself from the window it draws on.
  form_.reset();
  window_ = std::make_unique<TForm>(owner_, platform::WindowOptions{L"Rivo Otwórz", TRect{left, top, left + width, top + height}, false, true});
  form_ = std::make_unique<CGraphicForm>(window_.get());
  form_->SetBackgroundColor(static_cast<TColor>(0xF0F0F0));
  SetDumpName(form_.get(), L"OpenDialog");

  const int m = X(12);
  folderLabel_ = new CGraphicLabel(form_.get());
  folderLabel_->SetBounds(m, Y(10), width - 2 * m, Y(28));
  folderLabel_->SetTransparent(true);
  SetDumpName(folderLabel_, L"OpenDialog.folder");

  list_ = new CGraphicListView(form_.get());
  list_->AddColumn(width - 2 * m - X(24), L"");
  list_->SetHeaderHeight(0);
  list_->SetBounds(m, Y(44), width - 2 * m, height - Y(44) - Y(110));
  list_->OnDblClick = [this](CGraphicListView*) { OpenCurrent(); };
  SetDumpName(list_, L"OpenDialog.list");

  pathField_ = new PathEdit(form_.get(), list_);
  pathField_->SetBounds(m, height - Y(100), width - 2 * m, Y(30));
  pathField_->SetBackgroundColor(clWhite);
  SetDumpName(pathField_, L"OpenDialog.path");

  openButton_ = new CGraphicButton(form_.get(), L"Otwórz");
  cancelButton_ = new CGraphicButton(form_.get(), L"Anuluj");
  openButton_->SetBounds(width - 2 * (X(140) + m), height - Y(55), X(140), Y(40));
  cancelButton_->SetBounds(width - X(140) - m, height - Y(55), X(140), Y(40));
  for (CGraphicButton* button : {openButton_, cancelButton_}) button->SetBackgroundColor(static_cast<TColor>(0xC8B49B));
  openButton_->OnClick = [this](TObject*) { OpenCurrent(); };
  cancelButton_->OnClick = [this](TObject*) { Cancel(); };
  SetDumpName(openButton_, L"OpenDialog.open");
  SetDumpName(cancelButton_, L"OpenDialog.cancel");

  form_->OnKeyPreview = [this](CGraphicForm*, wchar_t& key) {
    if (key == L'\r') {
      key = 0;
      OpenCurrent();
    } else if (key == 27) {
      key = 0;
      Cancel();
    }
  };
}

std::vector<UnicodeString> TOpenDialog::Entries() const {
  std::vector<UnicodeString> shown;
  for (const Entry& e : entries_) shown.push_back(e.shown);
  return shown;
}

void TOpenDialog::ShowFolder(const fs::path& folder) {
  std::error_code ec;
  folder_ = fs::weakly_canonical(folder, ec);
  if (ec) folder_ = folder;
  entries_.clear();
  std::vector<Entry> folders;
  std::vector<Entry> files;
  for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    const UnicodeString name = platform::PathToWide(it->path().filename());
    std::error_code statError;
    if (it->is_directory(statError))
      folders.push_back({it->path(), true, name + L"/"});
    else if (it->is_regular_file(statError) && Matches(name))
      files.push_back({it->path(), false, name});
  }
  auto byName = [](const Entry& a, const Entry& b) { return a.shown < b.shown; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (folder_.has_parent_path() && folder_ != folder_.root_path()) entries_.push_back({folder_.parent_path(), true, L".."});
  entries_.insert(entries_.end(), folders.begin(), folders.end());
  entries_.insert(entries_.end(), files.begin(), files.end());

  if (!list_) return;
  folderLabel_->Text = platform::PathToWide(folder_);
  folderLabel_->Invalidate();
  list_->DeleteAllRows();
  for (const Entry& e : entries_) {
    CGraphicListRow* row = list_->AddRow();
    auto* cell = new CGraphicListCell();
    cell->SetAlignment(kAlignLeft | kAlignMiddle);
    cell->SetText(e.shown);
    row->AddCell(cell);
  }
  if (!entries_.empty()) list_->SetSelectedIndex(0);
  list_->Invalidate();
}

bool TOpenDialog::OpenPath(const UnicodeString& typed) {
  fs::path path = platform::WideToPath(typed);
  if (path.is_relative()) path = folder_ / path;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    ShowFolder(path);
    return true;
  }
  if (!path.has_extension() && !DefaultExt.empty() && !fs::exists(path, ec))
    path += platform::WideToPath(L"." + DefaultExt);
  if (fs::is_regular_file(path, ec)) {
    Choose(path);
    return true;
  }
  return false;
}

void TOpenDialog::OpenCurrent() {
  if (pathField_ && !pathField_->GetText().empty()) {
    const UnicodeString typed = pathField_->GetText();
    if (OpenPath(typed) && !chosen_) pathField_->SetText(UnicodeString());
    return;
  }
  const int index = list_ ? list_->selectedIndex : -1;
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const Entry entry = entries_[static_cast<size_t>(index)];
  if (entry.folder)
    ShowFolder(entry.path);
  else
    Choose(entry.path);
}

void TOpenDialog::Choose(const fs::path& file) {
  std::error_code ec;
  const fs::path full = fs::absolute(file, ec);
  FileName = platform::PathToWide(ec ? file : full);
  LastFolder() = (ec ? file : full).parent_path();
  End(true);
}

void TOpenDialog::Cancel() { End(false); }

void TOpenDialog::End(bool chosen) {
  chosen_ = chosen;
  if (loop_ && loop_->Running()) loop_->End(chosen ? 1 : 2);
}

bool TOpenDialog::Execute() {
  chosen_ = false;
  Build();
  fs::path start = LastFolder();
  std::error_code ec;
  if (start.empty() || !fs::is_directory(start, ec)) start = startFolder ? startFolder() : HomeFolder();
  ShowFolder(start);
  platform::ModalLoop loop;
  loop_ = &loop;
  window_->Show();
  form_->SetFocusedComponent(pathField_);
  form_->RepaintNow();
  loop.Run();
  loop_ = nullptr;
  window_->Hide();
  return chosen_;
}
