// The main window's data: settings, library and previous selection.
#include "app/shell/MainWindowData.h"

#include "app/shell/ReservedGroup.h"
#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/model/PredefTemplate.h"
#include "shared/model/SzablonExtended.h"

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
  CDBFExtended& db = *database_;
  // The library picks the previous selection out of the kind-3 templates.
  const model::TemplateLoader templates = [&db](int32_t kind, int32_t rowLimit) {
    return db.LoadTemplates(kind, rowLimit);
  };
  library_ = model::LoadLibrary(db, excluded, status, templates);
  if (settings_) DropEmptyReservedGroup(*library_->groups, *library_->words, *settings_);
}

// The patient list, the group tree and the template list come with their
// tabs; until they exist there is nothing to fill.
void MainWindowData::FillDisplays() {}

// A "predef" that cannot be read is kept: the exit stores the selection into
// that same row and file rather than adding a new row every run.
void MainWindowData::ApplyPreviousSelection() {
  if (!library_ || !database_) return;
  model::ApplyPreviousSelection(*database_, library_->predef.get(), *library_->words, *library_->media,
                                library_->excludedMediaTypes);
}

void MainWindowData::SaveMainSettings() {
  if (!settings_) return;
  std::unique_ptr<CMainParams> settings = std::move(settings_);
  if (MainParams == settings.get()) MainParams = nullptr;
  settings->Save();
}

void MainWindowData::StoreSelection() {
  if (!library_ || !database_) return;
  UnicodeString error;
  const bool stored = model::StoreSelection(*database_, library_->predef, &error);
  library_->predef.reset();
  // The previous "predef" is kept as it was; the therapist learns that this
  // selection was not kept.
  if (!stored) throw Exception(error);
}

void MainWindowData::ReleaseAllData() {
  if (library_) library_->Release();
  library_.reset();
}

}  // namespace shell
