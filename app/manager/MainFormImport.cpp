// The main window's import of resource packages and the refresh of its
// loaded data after it: the file is chosen, the package imported under the
// progress box, the library and the "Zasoby" tab brought up to date.
#include <filesystem>
#include <optional>

#include "app/manager/BoxProgress.h"
#include "app/manager/LibraryRefresh.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/PackageImport.h"
#include "app/setup/ResourcesTab.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/ProgressBox.h"
#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/params/SettingsKey.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

constexpr wchar_t kFinishedCaption[] = L"Importowanie zakończone";
constexpr wchar_t kRestartText[] =
    L"Importowanie zasobów przebiegło pomyślnie. Do prawidłowego działania programu potrzebne jest ponowne "
    L"uruchomienie aplikacji. Program zostanie teraz zamknięty.";

// Hidden on every way out of the import.
struct ShownBox {
  explicit ShownBox(ProgressBox& b) : box(b) {
    box.throttling = false;
    box.Show();
  }
  ~ShownBox() {
    box.throttling = false;
    box.Hide();
  }
  ShownBox(const ShownBox&) = delete;
  ShownBox& operator=(const ShownBox&) = delete;
  ProgressBox& box;
};

// Where the user last opened a package, kept with the main settings.
constexpr char kPackageFolderValue[] = "folderImportu";
params::CSettingsKey PackageFolderSetting() { return params::CSettingsKey(CMainParams::kRegistryKey); }

void ShowImportMessage(const UnicodeString& caption, const UnicodeString& text) {
  SharedMessages().ShowMessage(caption, text, 0, 0);
}

}  // namespace

std::unique_ptr<TOpenDialog> TMainForm::PackageChooser() {
  std::unique_ptr<TOpenDialog> dialog =
      TOpenDialog::AmongBoxes(this, form_.get(), *startup_.screen, MainMessages(), L"Importowanie zasobów");
  dialog->Hint = L"Wybierz plik XML pakietu zasobów.";
  dialog->DefaultExt = L"xml";
  dialog->Filter = L"*.xml|*.xml";
  // Packages are mostly opened again from the folder of the last one.
  std::error_code ec;
  const std::optional<UnicodeString> last = PackageFolderSetting().Text(kPackageFolderValue);
  const fs::path folder = last ? platform::WideToPath(*last) : fs::path();
  dialog->InitialDir = !folder.empty() && fs::is_directory(folder, ec) ? folder : platform::ProgramFolder();
  return dialog;
}

void TMainForm::ImportResources(TObject*) {
  if (!startup_.database || !data_->LoadedLibrary()) return;
  // The chooser never changes the current folder, the program folder that
  // every media path is relative to; it is kept all the same.
  const fs::path programFolder = fs::current_path();
  UnicodeString fileName;
  bool chosen = false;
  if (choosePackageFile) {
    chosen = choosePackageFile(fileName);
  } else {
    const std::unique_ptr<TOpenDialog> dialog = PackageChooser();
    chosen = dialog->Execute();
    fileName = dialog->FileName;
  }
  std::error_code ec;
  fs::current_path(programFolder, ec);
  if (!chosen) return;
  PackageFolderSetting().WriteText(kPackageFolderValue,
                                   platform::PathToWide(platform::WideToPath(fileName).parent_path()));

  ProgressBox& box = MainProgressBox();
  std::optional<manager::ImportFailure> failure;
  bool refreshed = false;
  {
    // The box goes before any message is shown: a message box that closes
    // hands the keyboard back to the window under it, which must not be
    // one about to go.
    ShownBox shown(box);
    box.SetCaption(L"Importowanie zasobów");
    box.SetMessage(L"Przygotowanie danych do importowania.");
    manager::BoxProgress progress(box);
    manager::ImportSettings settings;
    settings.programFolder = programFolder;
    settings.freeSpace = importFreeSpace;
    imported_ = std::make_unique<manager::ImportedData>();
    failure = manager::ImportResourcePackage(*startup_.database, fileName, settings, progress, *imported_);
    if (!failure) {
      box.SetMessage(L"Aktualizacja danych w programie.");
      refreshed = RefreshData(imported_->firstWord, imported_->firstMedia);
    }
  }
  if (failure) {
    ShowImportMessage(failure->caption, failure->text);
    return;
  }
  const UnicodeString withoutGroups = manager::WordsWithoutGroupsText(imported_->withoutGroups);
  if (refreshed) {
    // A plain import ends without a word; one that left words out of
    // their groups says so, since those words are seen nowhere else.
    if (!withoutGroups.empty())
      ShowImportMessage(kFinishedCaption, L"Importowanie zasobów przebiegło pomyślnie. " + withoutGroups);
    return;
  }
  ShowImportMessage(kFinishedCaption,
                    withoutGroups.empty() ? UnicodeString(kRestartText) : kRestartText + (L"\n\n" + withoutGroups));
  CloseMainWindow();
}

bool TMainForm::RefreshData(int32_t firstWord, int32_t firstMedia) {
  model::Library* library = data_->LoadedLibrary();
  if (!library || !imported_ || !imported_->words) return false;
  imported_->firstWord = firstWord;
  imported_->firstMedia = firstMedia;
  manager::RefreshHooks hooks;
  hooks.status = [](const UnicodeString& text) { MainProgressBox().SetMessage(text); };
  hooks.beforeStep = refreshStepHook;
  hooks.fillGroupTree = [this] {
    if (!resourcesTab_) return;
    CGraphicTreeView* tree = resourcesTab_->GroupTree();
    tree->ClearSelection();
    resourcesTab_->FillGroupTree();
    // The first of the therapist's own top groups is selected again.
    for (int i = 0; i < tree->RowCount(); ++i) {
      CGraphicListRow* row = tree->GetRow(i);
      auto* group = row ? dynamic_cast<CGrupaExtended*>(static_cast<TObject*>(row->data)) : nullptr;
      if (!group || !group->nadGrupa.IsNull()) continue;
      if (!group->predefiniowana.IsNull() && group->predefiniowana.AsInteger() != 0) continue;
      tree->SetSelectedIndex(i);
      break;
    }
  };
  return manager::RefreshLibrary(*startup_.database, *library, *imported_, hooks);
}

}  // namespace shell
