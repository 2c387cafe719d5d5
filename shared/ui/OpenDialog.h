// TOpenDialog: the program's own file chooser, drawn with the toolkit in a
// modal window of its own over its host: the folder it shows, its
// subfolders (with ".." first) and the regular files that match the
// filter, a path field that takes a typed path, "Otwórz" and "Anuluj".
// Enter opens the typed path or the selected entry, Esc cancels, the arrows
// move through the entries. It starts in the folder its host names, else in
// the folder last chosen, else in the user's home folder, and it never
// changes the current folder. Hidden entries (a name beginning with ".")
// are not listed, though a typed path still opens one; the folder is shown
// as the program's messages show paths.
//
// When its host scans, the chooser is worked by the switches as the host
// is: "e" (or a right press) steps through the entries one by one, on past
// the last one to "Otwórz" and "Anuluj" and round again; "q" steps back;
// "w" (or a left press) opens the highlighted entry or presses the
// highlighted button. Two mouse movements give the pointer back.
//
// It stands among the program's boxes: its title and a line saying what is
// to be chosen above the list; given the host's box (BoxLook) it wears that
// box's paper, stretched to its size, and its OK and "Wróć" buttons for
// opening and cancelling; and while it is up the host is darkened and
// frozen as behind a box. A typed path it cannot open is told in that box,
// borrowed with the chooser as its host (the plain box without one), and
// the chooser stays open.
//
// It builds a new window each time it is shown (its form goes before the
// window it draws on), so one chooser serves any number of choices; the
// platform hands the keyboard back when that window is hidden while it is
// active or still becoming active.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Text.h"

class CGraphicButton;
class CGraphicEdit;
class CGraphicForm;
class CGraphicLabel;
class CGraphicListView;
class CScreen;
class CSkanGraphicObject;
class ShowMessages;
class TBitmap;
class TForm;

namespace platform {
class ModalLoop;
}

class TOpenDialog {
 public:
  // owner: the host window, host its toolkit form; the layout is scaled to
  // the screen's factors.
  TOpenDialog(TForm* owner, CGraphicForm* host, const CScreen& screen);
  ~TOpenDialog();
  // The program's choosers stand among its boxes: the title given, the
  // host's box worn over the host darkened as behind that box.
  static std::unique_ptr<TOpenDialog> AmongBoxes(TForm* owner, CGraphicForm* host, const CScreen& screen,
                                                 ShowMessages& box, const UnicodeString& title);
  TOpenDialog(const TOpenDialog&) = delete;
  TOpenDialog& operator=(const TOpenDialog&) = delete;

  // "description|pattern;pattern|…": the first patterns are used ("*.xml",
  // "*jpg"), matched without regard to case.
  UnicodeString Filter;
  // Added to a typed name without an extension.
  UnicodeString DefaultExt;
  // The folder it opens in; none, or one that is no folder: the folder the
  // last chooser of the process chose in.
  std::filesystem::path InitialDir;
  // The chosen file's full path, after Execute returned true.
  UnicodeString FileName;
  // Set by a host that scans: the chooser joins the scanning while it is up.
  bool Scanning = false;
  // The chooser's title, and a line under it saying what is to be chosen.
  UnicodeString Title;
  UnicodeString Hint;
  // The host's message box, whose look the chooser wears (borrowed; none:
  // plain paper and buttons).
  // A typed path that cannot be opened is told in this box too, borrowed
  // with the chooser as its host.
  ShowMessages* BoxLook = nullptr;

  // Shows the chooser until a file is chosen (true) or it is cancelled.
  bool Execute();

  // --- What the chooser shows and does (tests drive these while it is up).
  const std::filesystem::path& Folder() const { return folder_; }
  // The entries as shown: "..", the folders with "/" after the name, then
  // the files, each group in name order; no hidden one.
  std::vector<UnicodeString> Entries() const;
  // Opens the typed path when the path field holds one, else the selected
  // entry: a folder is entered, a file chosen.
  void OpenCurrent();
  void Cancel();
  TForm* Window() const { return window_.get(); }
  CGraphicForm* Form() const { return form_.get(); }
  CGraphicLabel* TitleLabel() const { return titleLabel_; }
  CGraphicLabel* HintLabel() const { return hintLabel_; }
  CGraphicLabel* FolderLabel() const { return folderLabel_; }
  CGraphicListView* List() const { return list_; }
  CGraphicEdit* PathField() const { return pathField_; }
  CGraphicButton* OpenButton() const { return openButton_; }
  CGraphicButton* CancelButton() const { return cancelButton_; }
  // The chooser's scanning while it is up with Scanning set, else null.
  CSkanGraphicObject* Scanner() const { return scanner_.get(); }

  // Where a chooser starts when nothing was chosen yet; tests point it at
  // their own folder.
  static std::function<std::filesystem::path()> startFolder;

 private:
  void Build();
  // The box's paper laid on the host's darkened picture at the chooser's
  // place, and its buttons' pictures; nothing without a look.
  void WearBoxLook(int left, int top);
  void ShowFolder(const std::filesystem::path& folder);
  bool Matches(const UnicodeString& name) const;
  // A typed path, relative to the shown folder; false, said in a box, when
  // it names nothing that can be opened.
  bool OpenPath(const UnicodeString& typed);
  // The box over the chooser, which stays open behind it.
  void Say(const UnicodeString& caption, const UnicodeString& text);
  void Choose(const std::filesystem::path& file);
  void End(bool chosen);
  // Scanning: the list, "Otwórz" and "Anuluj" are the items; while the list
  // is the highlighted item the steps move its selection.
  void StartScanning();
  bool ScanningRuns() const;
  void ScanKey(wchar_t& key);
  void ScanStep(int direction);
  void ScanActivate();
  // Paints the list anew, then shades it as the highlighted item.
  void HighlightList();

  TForm* owner_;
  CGraphicForm* host_;
  const CScreen& screen_;
  std::unique_ptr<TForm> window_;
  std::unique_ptr<CGraphicForm> form_;
  std::unique_ptr<TBitmap> paper_;
  CGraphicLabel* titleLabel_ = nullptr;
  CGraphicLabel* hintLabel_ = nullptr;
  CGraphicLabel* folderLabel_ = nullptr;
  CGraphicEdit* pathField_ = nullptr;
  CGraphicListView* list_ = nullptr;
  CGraphicButton* openButton_ = nullptr;
  CGraphicButton* cancelButton_ = nullptr;
  std::filesystem::path folder_;
  // Shown entries: the path each row opens and whether it is a folder.
  struct Entry {
    std::filesystem::path path;
    bool folder;
    UnicodeString shown;
  };
  std::vector<Entry> entries_;
  std::unique_ptr<CSkanGraphicObject> scanner_;
  platform::ModalLoop* loop_ = nullptr;
  bool chosen_ = false;
};
