// TDevel: the developers' tool window, made hidden with the main window and
// never shown by the program. It copies the media files of the current
// selection into a folder (with the data folder structure or flat) and adds
// the workgroup user "application1" to the group "Administratorzy".
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "platform/forms/Form.h"

class CAppBitmaps;
class CDBF;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicEdit;
class CGraphicForm;
class CScreen;
class CSlowoExtended;

namespace shell {

// Copies the media files of the words' items from below `source` (the
// current folder) to `target`: with the structure, each file to the same
// relative path below the target; flat, each file by its own name into the
// target, never over a file this copy wrote from another source. Virtual
// items are skipped. Returns the messages for what was not copied.
std::vector<UnicodeString> CopyMediaFiles(const std::vector<CSlowoExtended*>& words,
                                          const std::filesystem::path& source,
                                          const std::filesystem::path& target, bool keepStructure);

class TDevel : public TForm {
 public:
  using ShowMessageFn = std::function<void(const UnicodeString& caption, const UnicodeString& text)>;

  // Hidden, laid out for the screen with the skin's group frame; database
  // is borrowed (the workgroup's memberships go through it).
  TDevel(CDBF* database, const CScreen& screen, CAppBitmaps& skin, ShowMessageFn showMessage);
  ~TDevel() override;

  // "On Top": the stay-on-top wish is kept; the platform's windows have no
  // such style to give it.
  void OnStayOnTopChange();
  // "Kopiuj": the selection's media files into the target folder; each
  // message shown as "Komunikat i z n".
  void CopySelectedMedia();
  UnicodeString GetTargetFolder() const;
  void OnChooseFolderClick() {}
  // "Zmień hasło": what the workgroup raises passes on to the error handler
  // (the membership's own transaction is rolled back first).
  void OnAddUserClick();
  void OnCloseClick() { Hide(); }
  bool StaysOnTop() const { return onTop_; }

  CGraphicCheckRadio* OnTopBox() const { return onTopBox_; }
  CGraphicCheckRadio* KeepStructureBox() const { return keepStructureBox_; }
  CGraphicEdit* TargetEdit() const { return targetEdit_; }
  CGraphicButton* CopyButton() const { return copyButton_; }
  CGraphicButton* AddUserButton() const { return addUserButton_; }
  CGraphicButton* CloseButton() const { return closeButton_; }

 private:
  void Build(const CScreen& screen, CAppBitmaps& skin);

  CDBF* database_;
  ShowMessageFn showMessage_;
  std::unique_ptr<CGraphicForm> graphicForm_;
  CGraphicCheckRadio* onTopBox_ = nullptr;
  CGraphicCheckRadio* keepStructureBox_ = nullptr;
  CGraphicEdit* targetEdit_ = nullptr;
  CGraphicButton* copyButton_ = nullptr;
  CGraphicButton* addUserButton_ = nullptr;
  CGraphicButton* closeButton_ = nullptr;
  bool onTop_ = false;
};

}  // namespace shell
