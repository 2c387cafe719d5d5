// The resource manager's window: its start-up steps, toolbar, message box,
// local author and the order in which it lets its parts go.
#include "app/manager/Zarzadzanie.h"

#include <system_error>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/HelpPanel.h"
#include "platform/DateTime.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/model/Tworca.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace manager {

TZarzadzanie* Zarzadzanie = nullptr;

namespace {

constexpr TColor kMessageColor = static_cast<TColor>(0xF6CF6D);

}  // namespace

TZarzadzanie::TZarzadzanie(ManagerStartup startup)
    : TForm(platform::WindowOptions{L"Rivo", {}, true, true}),
      screen_(startup.screen),
      database_(startup.database),
      status_(std::move(startup.status)) {
  LoadSizeLimits();
  // 2. The start folder; one that cannot be read leaves it empty.
  std::error_code error;
  startFolder = std::filesystem::current_path(error);
  if (error) startFolder.clear();
  marginX = static_cast<int>(10 * screen_->scaleX);
  marginY = static_cast<int>(10 * screen_->scaleY);

  Status(L"Ładowanie grafik");
  skin = std::make_unique<CZarzadzanieZasobamiBitmaps>(screen_);
  skin->Load();
  ZZBit = skin.get();

  Status(L"Inicjalizacja grafik.");
  SetBounds(0, 0, screen_->screenWidth, screen_->screenHeight);
  graphicForm = std::make_unique<CGraphicForm>(this);
  graphicForm->SetBackgroundColor(0);
  graphicForm->SetBackgroundBitmap(skin->background.get());
  backgroundGroup = new CGraphicGroup(graphicForm.get());
  backgroundGroup->SetTransparent(true);
  backgroundGroup->SetBounds(screen_->offsetX, screen_->offsetY, screen_->usableWidth, screen_->usableHeight);

  BuildToolbar();
  BuildBrowseScreen();
  BuildGroupEditor();
  BuildWordEditor();
  SetUpMessages();
  FindOrAddLocalAuthor();

  Status(L"Ładowanie zasobów z bazy. Grupy");
  groupMap = database_->LoadGroupRecords(-1, 0);
  Status(L"Ładowanie zasobów z bazy. Słowa.");
  wordMap = database_->LoadWordRecords(-1, 0);
  Status(L"Ładowanie zasobów z bazy. Multimedia.");
  mediaMap = database_->LoadMultimediaRecords(-1, 0);
  Status(L"Generowanie powiązań (1/2).");
  database_->LinkWordsAndGroups(*wordMap, *groupMap);
  Status(L"Kontynuacja generowania powiązań (2/2).");
  database_->LinkWordsAndMultimedia(*wordMap, *mediaMap);

  FillGroupTree(groupTree);
  ShowBrowseScreen(true);
  BuildAboutPanel();
  BuildHelpPanel();
  Zarzadzanie = this;
}

TZarzadzanie::~TZarzadzanie() {
  if (Zarzadzanie == this) Zarzadzanie = nullptr;
  // The shared box was set up on this window with this window's skin: it
  // goes with them, so no later message is drawn from freed pictures over a
  // host that is gone (and the window system ends with no box window open).
  if (ShowMessagesExtended& box = SharedMessages(); box.HostForm() == this) box.Release();
  // The help view and the about panel point into the component tree.
  help.reset();
  about.reset();
  localAuthor.reset();
  OpenDialogMultimedia.reset();
  graphicForm.reset();
  slotButtonPictures.clear();
  newGroup.reset();
  currentWord = nullptr;
  newWord.reset();
  wordMap.reset();
  groupMap.reset();
  mediaMap.reset();
  if (ZZBit == skin.get()) ZZBit = nullptr;
  skin.reset();
}

void TZarzadzanie::Status(const UnicodeString& text) const {
  if (status_) status_(text);
}

void TZarzadzanie::BuildToolbar() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  CTransBitmap* const exit[4] = {s.bExit_n.get(), s.bExit_o.get(), s.bExit_p.get(), s.bExit_d.get()};
  CTransBitmap* const info[4] = {s.bAbout_n.get(), s.bAbout_o.get(), s.bAbout_p.get(), s.bAbout_d.get()};
  CTransBitmap* const hint[4] = {s.bHelp_n.get(), s.bHelp_o.get(), s.bHelp_p.get(), s.bHelp_d.get()};
  closeButton = SkinButton(backgroundGroup, exit, L"bExit");
  aboutButton = SkinButton(backgroundGroup, info, L"bAbout");
  helpButton = SkinButton(backgroundGroup, hint, L"bHelp");
  int right = backgroundGroup->Width() - marginX;
  for (CGraphicButton* b : {closeButton, aboutButton, helpButton}) {
    b->SetBounds(right - b->Width(), marginY, kKeepCoordinate, kKeepCoordinate);
    right = b->Left() - marginX;
  }
  closeButton->OnClick = [this](TObject*) { CloseClicked(); };
  aboutButton->OnClick = [this](TObject*) { AboutClicked(); };
  helpButton->OnClick = [this](TObject*) { HelpClicked(); };
}

void TZarzadzanie::SetUpMessages() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  TBitmap* background = s.messageBackground.get();
  const int w = background ? background->Width() : 0;
  const int h = background ? background->Height() : 0;
  const auto top = [h](const CTransBitmap* b) { return static_cast<int>(h - 1.5 * PictureSize(b).cy); };
  const TSize ok = PictureSize(s.msgok_n.get());
  const TSize yes = PictureSize(s.msgtak_n.get());
  // Yes and No side by side around the middle, as the box has always
  // placed them.
  const TPoint okAt{w / 2 - ok.cx / 2, top(s.msgok_n.get())};
  const TPoint yesAt{w / 2 - yes.cx, top(s.msgnie_n.get())};
  const TPoint noAt{w / 2, top(s.msgtak_n.get())};
  const TPoint cancelAt{static_cast<int>(w / 2 + yes.cx / 2), top(s.msgtak_n.get())};
  const TRect& c = s.messageInsets;
  ShowMessagesExtended& box = SharedMessages();
  box.Init(this, graphicForm.get(), const_cast<CScreen*>(screen_), kMessageColor, background, c.Left, c.Top, c.Right,
           c.Bottom, s.msgok_n.get(), s.msgok_o.get(), s.msgok_p.get(), s.msgok_n.get(), s.msgnie_n.get(),
           s.msgnie_o.get(), s.msgnie_p.get(), s.msgnie_n.get(), s.msgtak_n.get(), s.msgtak_o.get(),
           s.msgtak_p.get(), s.msgtak_n.get(), s.msgwroc_n.get(), s.msgwroc_o.get(), s.msgwroc_p.get(),
           s.msgwroc_n.get(), &okAt, &noAt, &yesAt, &cancelAt, s.messageCaptionRect.get(), s.messageTextRect.get(),
           false);
  box.SetCaptionStyle(L"msg.label.caption");
  box.SetMessageStyle(L"msg.label.msg");
  box.MaxMediaWidth = screen_->screenWidth;
  box.MaxMediaHeight = screen_->screenHeight;
  box.MessageBrightness = -25;
}

void TZarzadzanie::FindOrAddLocalAuthor() {
  localAuthor = database_->FindAuthor(0, true);
  if (localAuthor) return;
  auto author = std::make_unique<CTworca>();
  author->predefiniowany.SetInteger(0);
  author->lokalny.SetInteger(-1);
  const TDateTime now = platform::Now();
  author->dataDodania.SetDateTime(now);
  author->dataEdycji.SetDateTime(now);
  author->uniqueId.SetString(NewCompactGuid());  // an empty text stays null
  database_->InsertAuthor(author.get(), true, true);
  localAuthor = std::move(author);
}

// The close button comes back only where no editor is open: there one
// click would end the program and lose what was typed, with no question.
void TZarzadzanie::SetToolbarEnabled(bool enabled) {
  for (CGraphicButton* b : {aboutButton, helpButton}) b->SetEnabled(enabled);
  closeButton->SetEnabled(enabled && !EditorOpen());
}

bool TZarzadzanie::EditorOpen() const {
  return (wordEditorPanel && wordEditorPanel->Visible()) || (groupEditorPanel && groupEditorPanel->Visible());
}

// As the class library's close: the start-up ends the loop on it.
void TZarzadzanie::CloseClicked() { Perform(platform::WM_CLOSE); }

void TZarzadzanie::StopOtherVideoPlayers(CGraphicVideoPlayer* except) {
  for (CGraphicVideoPlayer* player : videoPreviews)
    if (player && player != except) player->Close();
}

void TZarzadzanie::AboutClicked() {
  CGraphicGroup* panel = about->Panel();
  if (panel->Visible()) {
    panel->SetVisible(false);
    SetToolbarEnabled(true);
  } else {
    StopOtherVideoPlayers(nullptr);
    panel->SetVisible(true);
    SetToolbarEnabled(false);
  }
  graphicForm->RepaintNow();
}

void TZarzadzanie::HelpClicked() { help->ToggleHelp(); }

}  // namespace manager
