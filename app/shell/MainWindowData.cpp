// The main window's data: settings, library and previous selection.
#include "app/shell/MainWindowData.h"

#include "app/shell/SpecialGroup.h"
#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"

namespace shell {

MainWindowData::MainWindowData(CDBFExtended* database) : database_(database) {}

MainWindowData::~MainWindowData() {
  if (MainParams == settings_.get()) MainParams = nullptr;
}

void MainWindowData::LoadMainSettings(CAppBitmaps* skin) {
  settings_ = std::make_unique<CMainParams>();
  MainParams = settings_.get();
  settings_->LoadMenuOptions();
  settings_->skin = skin;
  settings_->LoadOptions();
}

void MainWindowData::LoadAllData(const StatusText& status) {
  if (!database_) throw Exception(L"Connection have to be open !");
  const TExcludedMediaTypes excluded = settings_ ? settings_->ExcludedMediaTypes() : TExcludedMediaTypes{};
  library_ = model::LoadLibrary(*database_, excluded, status);
  if (settings_) DropEmptySpecialGroup(*library_->groups, *library_->words, *settings_);
}

// The patient list, the group tree and the template list come with their
// tabs; until they exist there is nothing to fill.
void MainWindowData::FillDisplays() {}

void MainWindowData::ApplyPreviousSelection() {}

void MainWindowData::SaveMainSettings() {
  if (!settings_) return;
  std::unique_ptr<CMainParams> settings = std::move(settings_);
  if (MainParams == settings.get()) MainParams = nullptr;
  settings->Save();
}

void MainWindowData::StoreSelection() {}

void MainWindowData::ReleaseAllData() {
  if (library_) library_->Release();
  library_.reset();
}

}  // namespace shell
