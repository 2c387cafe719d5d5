// The self-drawn file chooser.
#include "shared/ui/OpenDialog.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "platform/forms/Form.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/KeyColor.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace fs = std::filesystem;

namespace {

// How dark the host turns behind a chooser without a box's look, as the
// program's windows darken it behind their boxes.
constexpr int kHostDarkening = -25;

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

std::unique_ptr<TOpenDialog> TOpenDialog::AmongBoxes(TForm* owner, CGraphicForm* host, const CScreen& screen,
                                                     ShowMessages& box, const UnicodeString& title) {
  auto dialog = std::make_unique<TOpenDialog>(owner, host, screen);
  dialog->Title = title;
  dialog->BoxLook = &box;
  return dialog;
}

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
  // An earlier Execute's window goes, its toolkit form and scanning first.
  scanner_.reset();
  form_.reset();
  window_.reset();
  const int left = screen_.screenLeft + (screen_.screenWidth - width) / 2;
  const int top = screen_.screenTop + (screen_.screenHeight - height) / 2;
  window_ = std::make_unique<TForm>(owner_, platform::WindowOptions{L"Rivo Otwórz", TRect{left, top, left + width, top + height}, false, true});
  form_ = std::make_unique<CGraphicForm>(window_.get());
  form_->SetBackgroundColor(static_cast<TColor>(0xF0F0F0));
  SetDumpName(form_.get(), L"OpenDialog");

  // Inside the paper's rim; the title takes the place the box gives its
  // caption.
  const int m = X(20);
  const CGraphicLabel* boxCaption = BoxLook ? BoxLook->CaptionLabel() : nullptr;
  titleLabel_ = new CGraphicLabel(form_.get());
  titleLabel_->Font.SetStyle(L"msg.label.caption");
  titleLabel_->SetAlignment(kAlignCenter | kAlignMiddle);
  if (boxCaption)
    titleLabel_->SetBounds(boxCaption->Left(), boxCaption->Top(), width - 2 * boxCaption->Left(),
                           boxCaption->Height());
  else
    titleLabel_->SetBounds(m, Y(10), width - 2 * m, Y(30));
  titleLabel_->Text = Title;
  // A face taller than the box's caption place still shows its title whole.
  TSize titleSize{titleLabel_->Width(), titleLabel_->Height()};
  titleLabel_->MeasureText(Title, false, titleSize, false);
  if (titleSize.cy > titleLabel_->Height())
    titleLabel_->SetBounds(kKeepCoordinate, kKeepCoordinate, kKeepCoordinate, titleSize.cy);
  SetDumpName(titleLabel_, L"OpenDialog.title");

  hintLabel_ = new CGraphicLabel(form_.get());
  hintLabel_->Font.SetStyle(L"msg.label.msg");
  hintLabel_->SetAlignment(kAlignLeft | kAlignMiddle);
  hintLabel_->SetBounds(m, titleLabel_->Top() + titleLabel_->Height() + Y(6), width - 2 * m, Y(28));
  hintLabel_->Text = Hint;
  SetDumpName(hintLabel_, L"OpenDialog.hint");

  folderLabel_ = new CGraphicLabel(form_.get());
  folderLabel_->Font.SetStyle(L"msg.label.msg");
  folderLabel_->SetAlignment(kAlignLeft | kAlignMiddle);
  folderLabel_->SetBounds(m, hintLabel_->Top() + hintLabel_->Height(), width - 2 * m, Y(28));
  SetDumpName(folderLabel_, L"OpenDialog.folder");
  for (CGraphicLabel* label : {titleLabel_, hintLabel_, folderLabel_}) label->SetTransparent(true);

  list_ = new CGraphicListView(form_.get());
  list_->AddColumn(width - 2 * m - X(24), L"");
  list_->SetHeaderHeight(0);
  // The entry that Enter or the switch opens must stand out, also under the
  // scanning shade.
  list_->selectedRowColor = static_cast<TColor>(0x40CCFF);
  list_->OnDblClick = [this](CGraphicListView*) { OpenCurrent(); };
  SetDumpName(list_, L"OpenDialog.list");

  pathField_ = new PathEdit(form_.get(), list_);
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
  WearBoxLook(left, top);

  // The list fills what the labels above and the path field over the
  // buttons leave.
  const int pathTop = openButton_->Top() - Y(12) - Y(30);
  const int listTop = folderLabel_->Top() + folderLabel_->Height() + Y(4);
  list_->SetBounds(m, listTop, width - 2 * m, pathTop - Y(10) - listTop);
  pathField_->SetBounds(m, pathTop, width - 2 * m, Y(30));

  form_->OnKeyPreview = [this](CGraphicForm*, wchar_t& key) {
    if (key == L'\r') {
      key = 0;
      OpenCurrent();
    } else if (key == 27) {
      key = 0;
      Cancel();
    } else {
      ScanKey(key);
    }
  };
  // While scanning runs every press and movement but at one point goes to
  // it; otherwise the mouse works the controls as usual.
  form_->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (ScanningRuns()) scanner_->OnMouseDown(sender, button, shift, x, y);
  };
  form_->OnMouseFilter = [this](CGraphicForm* form, int x, int y) {
    return ScanningRuns() && scanner_->OnMouseFilter(form, x, y);
  };
  form_->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
    if (ScanningRuns()) scanner_->OnMouseMove(sender, shift, x, y);
  };
}

void TOpenDialog::WearBoxLook(int left, int top) {
  paper_.reset();
  if (!BoxLook) return;
  const int width = window_->Width(), height = window_->Height();
  paper_ = BoxLook->StretchedBackground(width, height);
  if (paper_ && host_ && owner_) {
    // The paper's rounded corners show the host's darkened picture.
    if (std::unique_ptr<TBitmap> seated = SeatOnPicture(paper_.get(), host_->DisplayManager()->ShownBuffer(),
                                                        left - owner_->Left(), top - owner_->Top()))
      paper_ = std::move(seated);
  }
  if (paper_) form_->SetBackgroundBitmap(paper_.get());
  // Opening agrees, cancelling goes back: the box's OK and "Wróć", side by
  // side in the middle and half their height above the bottom edge, as the
  // box stands its buttons.
  const CGraphicButton* agree = BoxLook->OkButton();
  const CGraphicButton* back = BoxLook->CancelButton();
  if (!agree || !back || !agree->NormalBitmap() || !back->NormalBitmap()) return;
  for (auto [button, from] : {std::pair{openButton_, agree}, std::pair{cancelButton_, back}})
    button->SetBitmaps(true, from->NormalBitmap(), from->OverBitmap(), from->PressedBitmap(), from->DisabledBitmap(),
                       true);
  const int buttonTop = static_cast<int>(height - 1.5 * std::max(openButton_->Height(), cancelButton_->Height()));
  cancelButton_->SetBounds(width / 2 - cancelButton_->Width(), buttonTop, kKeepCoordinate, kKeepCoordinate);
  openButton_->SetBounds(width / 2, buttonTop, kKeepCoordinate, kKeepCoordinate);
}

// --- Scanning ------------------------------------------------------------------

void TOpenDialog::StartScanning() {
  // Manual stepping over the whole window, as the message boxes scan.
  scanner_ = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, nullptr, 2);
  scanner_->AddComponent(list_, true, false, false);
  scanner_->AddComponent(openButton_, false, false, false);
  scanner_->AddComponent(cancelButton_, false, false, false);
  scanner_->OnStep = [this] { ScanStep(1); };
  scanner_->OnActivate = [this] { ScanActivate(); };
  scanner_->Start(2000);
  HighlightList();
}

bool TOpenDialog::ScanningRuns() const { return scanner_ && scanner_->Running(); }

void TOpenDialog::ScanKey(wchar_t& key) {
  if (!ScanningRuns() || (key != L'e' && key != L'q' && key != L'w')) return;
  // A switch is no typing: in the path field the letters would make a path.
  wchar_t pressed = key;
  key = 0;
  if (pressed == L'q') {
    ScanStep(-1);
  } else {
    scanner_->OnKeyPreview(form_.get(), pressed);
  }
}

void TOpenDialog::ScanStep(int direction) {
  const int count = static_cast<int>(entries_.size());
  auto select = [this](int index) {
    list_->SetSelectedIndex(index);
    list_->EnsureSelectedVisible(4, true);
    HighlightList();
  };
  const bool inList = scanner_->Item(scanner_->CurrentIndex()) == list_;
  if (const int next = list_->selectedIndex + direction; inList && next >= 0 && next < count) {
    select(next);
    return;
  }
  if (direction > 0) {
    scanner_->Next();
  } else {
    scanner_->Previous();
  }
  // Coming into the list from either side starts at that side's end.
  if (scanner_->Item(scanner_->CurrentIndex()) == list_ && count > 0) select(direction > 0 ? 0 : count - 1);
}

void TOpenDialog::ScanActivate() {
  if (scanner_->Item(scanner_->CurrentIndex()) != list_) {
    scanner_->Activate();
    return;
  }
  OpenCurrent();
  // A folder entered shows its own entries, the highlight on the first.
  if (!chosen_ && ScanningRuns()) HighlightList();
}

void TOpenDialog::HighlightList() {
  if (!ScanningRuns() || scanner_->Item(scanner_->CurrentIndex()) != list_) return;
  // The shade goes over what is drawn: the list is drawn whole first, so
  // no part of it is shaded twice or left out.
  list_->RepaintNow();
  scanner_->HighlightCurrent();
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
    if (name.empty() || name[0] == L'.') continue;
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
  folderLabel_->Text = platform::ShownPath(platform::PathToWide(folder_));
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
  const UnicodeString shown = L"\"" + platform::ShownPath(platform::PathToWide(path.lexically_normal())) + L"\"";
  Say(L"Nie można otworzyć",
      fs::exists(path, ec)
          ? shown + L" nie jest plikiem ani folderem, więc nie można go otworzyć."
          : L"Nie ma pliku ani folderu " + shown + L". Sprawdź wpisaną nazwę albo wybierz plik z listy.");
  return false;
}

void TOpenDialog::Say(const UnicodeString& caption, const UnicodeString& text) {
  if (!BoxLook) {
    platform::ShowPlainMessage(caption, text, platform::kMbOk);
  } else {
    BoxLook->PushHostForm(window_.get(), form_.get());
    BoxLook->ShowMessage(caption, text, kMsgButtonsOk, 0);
    BoxLook->PopHostForm();
  }
  if (form_) form_->SetFocusedComponent(pathField_);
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
  // The host darkened and frozen as behind a box, before the chooser's
  // paper is laid on its picture; it comes back on every way out.
  struct HostLock {
    CGraphicForm* host;
    ~HostLock() {
      if (host) host->Unlock();
    }
  } hostLock{host_};
  const int darkening = BoxLook ? BoxLook->MessageBrightness : kHostDarkening;
  if (hostLock.host) hostLock.host->Lock(darkening, darkening);
  Build();
  std::error_code ec;
  fs::path start = InitialDir;
  if (start.empty() || !fs::is_directory(start, ec)) start = LastFolder();
  if (start.empty() || !fs::is_directory(start, ec)) start = startFolder ? startFolder() : HomeFolder();
  ShowFolder(start);
  platform::ModalLoop loop;
  loop_ = &loop;
  // Modal: no other window of the program takes input while it is up.
  const platform::InputHold hold(window_->Handle());
  window_->Show();
  form_->SetFocusedComponent(pathField_);
  form_->RepaintNow();
  if (Scanning) StartScanning();
  loop.Run();
  loop_ = nullptr;
  // Ends the scanning: the highlight goes and the pointer is given back.
  if (scanner_) scanner_->Stop();
  window_->Hide();
  return chosen_;
}
