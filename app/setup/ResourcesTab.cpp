// The resources tab's build, its layout on the page and its four list
// modes (0 the selected words, 1 a group's words, 2 and 3 the same with the
// word preview).
#include "app/setup/ResourcesTab.h"

#include <algorithm>

#include "app/shell/SkinButton.h"
#include "app/shell/StandardListLook.h"
#include "platform/forms/Timer.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/Counter.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

// Builds the resources page, lays it out and switches it between its list modes. The low bit of
// mode_ tells a group's words (1, 3) from the selected ones (0, 2), and values from 2 up add the
// preview. Building has to come first, because Layout measures the controls it made; Layout then
// stores selectionArea_ and listArea_, from which PlaceForMode and PlacePreviewPanel place the
// trees, list and preview. A mode change sets mode_ and then either places the controls at once or
// starts a slide on the timer. ReloadDisplays tears the page down as the destructor does and runs
// the same build again.
constexpr int kHeaderButtonColor = 0x8C6100;
// The word column's width, in design units.
constexpr double kWordColumn = 270;
// The trees' one column as built, in design units; the layout narrows it to
// the rows beside the trees' scroll bar in the page's tree column.
constexpr double kTreeColumn = 300;

// The caller passes radio as 0 for the preview check and 1 for the two list-mode radios. The
// parent takes the box, so DeleteChildren on the page frees it.
CGraphicCheckRadio* MakeSkinRadio(CGraphicComponent* parent, int radio, CTransBitmap* checked,
                                  CTransBitmap* unchecked, CTransBitmap* checkedOver, CTransBitmap* uncheckedOver,
                                  const wchar_t* dumpName) {
  auto* box = new CGraphicCheckRadio(parent, radio);
  box->SetBitmaps(true, checked, unchecked, checkedOver, uncheckedOver, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  // The unchecked picture alone gives the box its size; the other three pictures do not change its
  // bounds.
  const TSize size = PictureSize(unchecked);
  box->SetBounds(0, 0, size.cx, size.cy);
  SetDumpName(box, dumpName);
  return box;
}

// Makes a tree with a single column and a single header cell. GroupsHeaderCell and
// TemplatesHeaderCell fetch that cell by index 0 with a static cast, so it must stay the first one
// and stay a CGraphicListCellCheck.
CGraphicTreeView* MakeTree(CGraphicComponent* parent, CAppBitmaps& skin, int indent, int columnWidth,
                           int headerHeight, const UnicodeString& caption, CGraphicListCellCheck::CCheckBitmaps* look,
                           const wchar_t* dumpName) {
  auto* tree = new CGraphicTreeView(parent);
  shell::ApplyStandardListLook(*tree, skin);
  // Set after the standard look, so this width holds whatever the look sets.
  tree->SetBorderWidth(0);
  tree->indent = indent;
  tree->AddColumn(columnWidth, L"");
  tree->SetHeaderHeight(headerHeight);
  auto* cell = new CGraphicListCellCheck;
  cell->text = caption;
  cell->flags = CGraphicListCellCheck::fPictures;
  cell->SetCheckBitmaps(look);
  cell->alignment = kAlignCenter | kAlignMiddle;
  tree->headerRow->AddCell(cell);
  SetDumpName(tree, dumpName);
  return tree;
}

}  // namespace

// Layout needs every control, so it follows the build. The settings' state cells are applied last,
// when the tree area is known, because a change of a section's header cell lays the trees out
// again.
ResourcesTab::ResourcesTab(const Sources& sources) : s_(sources), timerShow_(std::make_unique<TTimer>()) {
  // Each tick runs TimerShowTick, which moves a running slide one step further.
  timerShow_->SetInterval(20);
  timerShow_->OnTimer = [this](TObject*) { TimerShowTick(); };
  BuildResourcesTab();
  Layout();
  if (s_.settings) s_.settings->ApplyStateCells();
}

// The components go while the tab can still hear their cells go: each
// record forgets its cells, and each type counter is freed with its cell.
ResourcesTab::~ResourcesTab() {
  // The timer stops first, so that no slide step runs on controls that are about to go.
  timerShow_->SetEnabled(false);
  ResetPreviewReferences();
  DeleteComponents();
  // The counters go after the components, because the type columns' header cells hold plain
  // pointers to them.
  ReleaseTypeCounters();
}

void ResourcesTab::DeleteComponents() {
  // With a root given, the panel is the root's child and the page's DeleteChildren would not reach
  // it. When it was built on the page instead, DeleteChildren frees it, and deleting it here as
  // well would free it twice.
  if (templatesPanel_ && templatesPanel_->Parent() != s_.page) delete templatesPanel_;
  templatesPanel_ = nullptr;
  // The other control pointers are not cleared here, so none of them may be used until
  // BuildResourcesTab has set them again.
  s_.page->DeleteChildren();
}

// The fraction is cut off, not rounded: at scaleX 0.75 the 270 units of the word column give 202
// pixels, from 202.5.
int ResourcesTab::ScaleX(double v) const { return static_cast<int>(v * s_.screen->scaleX); }
int ResourcesTab::ScaleY(double v) const { return static_cast<int>(v * s_.screen->scaleY); }

// Expects a page without the tab's controls, since it adds a full new set. The header cells are
// handed to the settings at the end, because each build makes new ones.
void ResourcesTab::BuildResourcesTab() {
  // Set before the radios are synced, as their checks are read from it. A rebuild therefore comes
  // back in mode 1 whatever mode was shown before.
  mode_ = 1;
  BuildModeStrip();
  SyncSelectionModeRadios();
  BuildTrees();
  BuildWordList();
  FillChosenWordsList();
  previewPanel_ = new CGraphicGroup(s_.page);
  // Stays hidden until PlacePreviewPanel shows it for mode 2 or 3.
  previewPanel_->SetVisible(false);
  previewPanel_->SetTransparent(true);
  previewPanel_->SetBorderWidth(1);
  previewPanel_->SetFrameColor(clBlack);
  previewPanel_->Caption = L"Nazwa Słowa";
  previewPanel_->Font.SetStyle(L"multimedia.zasoby.label");
  SetDumpName(previewPanel_, L"wordPreview");
  BuildWordPreview();
  BuildHintPanel();
  // Raised after the preview and hint panels are made, since the order of these calls sets the
  // stacking: the template tree ends above the group tree, and both above the list, which they can
  // overlap while sliding.
  wordList_->BringToFront();
  groupTree_->BringToFront();
  templateTree_->BringToFront();
  BuildTemplatesPanel();
  BindTemplatePanel();
  if (s_.settings) {
    s_.settings->SetStateCells(GroupsHeaderCell(), TemplatesHeaderCell());
  }
}

void ResourcesTab::BuildModeStrip() {
  CAppBitmaps& k = *s_.skin;
  previewCheck_ = MakeSkinRadio(s_.page, 0, k.bRollRight_pn.get(), k.bRollLeft_n.get(), k.bRollRight_po.get(),
                                k.bRollLeft_o.get(), L"bRollLeft");
  modePicture_ = new CGraphicImage(s_.page);
  modePicture_->SetTransparent(true);
  // The picture gives the image its size, and Layout reads that size to place the strip and the
  // columns right of it.
  modePicture_->SetAutoSize(true);
  modePicture_->SetBitmap(k.bSl_sl_n.get());
  SetDumpName(modePicture_, L"bSl_sl");
  groupModeRadio_ = MakeSkinRadio(s_.page, 1, k.bSl_wsz_pn.get(), k.bSl_wsz_n.get(), k.bSl_wsz_po.get(),
                                  k.bSl_wsz_o.get(), L"bSl_wsz");
  selectionModeRadio_ = MakeSkinRadio(s_.page, 1, k.bSl_wyb_pn.get(), k.bSl_wyb_n.get(), k.bSl_wyb_po.get(),
                                      k.bSl_wyb_o.get(), L"bSl_wyb");
}

// Installs the three click closures and sets the checks from mode_. The mode switches call it
// after changing mode_, and the radios call it when a click changes nothing.
void ResourcesTab::SyncSelectionModeRadios() {
  // The radios answer their clicks only: their states follow the mode.
  groupModeRadio_->OnClick = [this](TObject*) {
    // In modes 0 and 2 the click leads to the groups, 0 to 1 and 2 to 3. In modes 1 and 3 this
    // radio already stands for the mode, so the sync just puts its check back.
    if (mode_ == 0 || mode_ == 2)
      SwitchWordListMode();
    else
      SyncSelectionModeRadios();
  };
  selectionModeRadio_->OnClick = [this](TObject*) {
    if (mode_ == 1 || mode_ == 3)
      SwitchWordListMode();
    else
      SyncSelectionModeRadios();
  };
  previewCheck_->OnClick = [this](TObject*) { TogglePreview(); };
  if (mode_ < 0 || mode_ > 3) return;
  // The low bit picks the radio: mode 3 gives 1 and checks the groups radio, mode 2 gives 0 and
  // checks the selection radio.
  const bool groups = (mode_ & 1) != 0;
  groupModeRadio_->SetChecked(groups ? 1 : 0);
  selectionModeRadio_->SetChecked(groups ? 0 : 1);
  previewCheck_->SetChecked(mode_ >= 2 ? 1 : 0);
}

void ResourcesTab::BuildTrees() {
  CAppBitmaps& k = *s_.skin;
  // The 18 pixels are fixed and only the added part follows the screen scale; the template tree is
  // indented by a further ScaleX(5).
  const int indent = 18 + ScaleX(5);
  groupTree_ =
      MakeTree(s_.page, k, indent, ScaleX(kTreeColumn), ScaleY(30), L"Grupy", k.treeToggle.get(), L"groupTree");
  // A section's state lays the trees out, whoever sets it.
  GroupsHeaderCell()->OnChange = [this](CGraphicListCellCheck*) { LayoutSelectionTrees(); };
  // The click and the change are separate events: this one toggles the section, while OnChange
  // lays the trees out, also when the state is set from code as in ReloadDisplays.
  GroupsHeaderCell()->OnCheckClick = [this](CGraphicListCellCheck* cell) { ToggleGroupsSection(cell); };
  groupTree_->OnSelect = [this](CGraphicListView*, int index, int kind) { OnGroupNodeSelected(index, kind); };
  groupTree_->OnCellDeleted = [this](CGraphicListCell* cell) { OnSelectionCellRemoved(cell); };

  auto header = [&](const UnicodeString& caption, const wchar_t* name) {
    auto* button = new CGraphicButton(s_.page, caption);
    button->SetBackgroundColor(static_cast<TColor>(kHeaderButtonColor));
    button->SetBorderWidth(0);
    button->Font.SetStyle(L"def.listview.header");
    SetDumpName(button, name);
    return button;
  };
  checkAllButton_ = header(L"Zaznacz", L"bZaznacz");
  checkAllButton_->OnClick = [this](TObject*) { CheckAllGroups(); };
  uncheckAllButton_ = header(L"Odznacz", L"bOdznacz");
  uncheckAllButton_->OnClick = [this](TObject*) { UncheckAllGroups(); };

  saveTemplateButton_ = shell::MakeSkinButton(s_.page, k.bAddSzablony_n, k.bAddSzablony_o, k.bAddSzablony_p,
                                              k.bAddSzablony_d, L"bAddSzablony");
  templatesButton_ =
      shell::MakeSkinButton(s_.page, k.bSzablony_n, k.bSzablony_o, k.bSzablony_p, k.bSzablony_d, L"bSzablony");

  templateTree_ = MakeTree(s_.page, k, indent + ScaleX(5), ScaleX(kTreeColumn), ScaleY(30), L"Szablony",
                           k.treeToggleReversed.get(), L"templateTree");
  TemplatesHeaderCell()->OnChange = [this](CGraphicListCellCheck*) { LayoutSelectionTrees(); };
  TemplatesHeaderCell()->OnCheckClick = [this](CGraphicListCellCheck* cell) { ToggleTemplatesSection(cell); };
  templateTree_->OnSelect = [this](CGraphicListView*, int index, int kind) { OnTemplateNodeSelected(index, kind); };
  // Template cells are unbound from their template as they go (their
  // template would otherwise repaint freed cells).
  templateTree_->OnCellDeleted = [this](CGraphicListCell* cell) { OnSelectionCellRemoved(cell); };
}

// May be called only after BuildTrees, and the cast relies on MakeTree having put a check cell
// first in the header row.
CGraphicListCellCheck* ResourcesTab::GroupsHeaderCell() const {
  return static_cast<CGraphicListCellCheck*>(groupTree_->headerRow->Cell(0));
}

CGraphicListCellCheck* ResourcesTab::TemplatesHeaderCell() const {
  return static_cast<CGraphicListCellCheck*>(templateTree_->headerRow->Cell(0));
}

// A type has to be in the library's map and not among the excluded ones. Without a map nothing is
// shown; without an exclusion set nothing in the map is held back.
bool ResourcesTab::IsMediaTypeShown(int32_t idTypu) const {
  if (!s_.mediaTypes || !s_.mediaTypes->contains(idTypu)) return false;
  return !s_.excluded || !s_.excluded->contains(idTypu);
}

// A new counter starts from the selection: its third count is every check
// of an item of the type, one per word, so a rebuild keeps the counts.
CCounter* ResourcesTab::TypeCounter(int32_t idTypu) {
  // On the first call for a type this makes an empty slot, which is filled below; later calls find
  // the counter already there and leave its counts alone.
  std::unique_ptr<CCounter>& counter = typeCounters_[idTypu];
  CTypMultimediaExtended* type = Find(*s_.mediaTypes, idTypu);
  if (!counter) {
    counter = std::make_unique<CCounter>(4, 0, 0, 0, 0, 0, 0);
    // For example, two items checked for 2 and 3 words start the third count at 5. A type missing
    // from the map leaves it at 0.
    if (type)
      for (const CMultimediaExtended* item : type->mediaItems)
        counter->counter3 += static_cast<int32_t>(item->checkedWords.size());
  }
  // The owner and the shared map's entry are renewed on each call, even when the counter itself is
  // kept.
  counter->owner = type;
  MediaTypeCounters[idTypu] = counter.get();
  return counter.get();
}

void ResourcesTab::ReleaseTypeCounters() {
  // The shared map holds plain pointers to these counters, so it is emptied before their owners
  // free them.
  MediaTypeCounters.clear();
  typeCounters_.clear();
}

// List column 0 is the word and the shown types follow from column 1, so the type at index i of
// columnTypes_ stands in list column i + 1. Each AddColumn is paired with one headerCell call,
// which keeps the header cells and columns at the same index.
void ResourcesTab::BuildWordList() {
  CAppBitmaps& k = *s_.skin;
  wordList_ = new CGraphicListView(s_.page);
  shell::ApplyStandardListLook(*wordList_, k);
  wordList_->SetBorderWidth(0);
  CTransBitmap* const bars[6] = {k.suwak1.get(), k.suwak1light.get(), k.suwak2.get(),
                                 k.suwak2light.get(), k.suwak3.get(), k.suwak3light.get()};
  wordList_->SetHorzScrollBar(shell::kListScrollBarWidth, static_cast<TColor>(shell::kListColor),
                              static_cast<TColor>(shell::kListLineColor), 1, bars);
  wordList_->SetHeaderHeight(ScaleY(25));
  SetDumpName(wordList_, L"chosenWords");
  wordList_->OnSelect = [this](CGraphicListView*, int index, int kind) { OnChosenWordSelected(index, kind); };
  wordList_->OnCellDeleted = [this](CGraphicListCell* cell) { OnSelectionCellRemoved(cell); };

  auto headerCell = [&](const UnicodeString& text, CCounter* counter) {
    auto* cell = new CGraphicListCellCheck;
    cell->text = text;
    // The header cell carries its counter as a plain pointer and does not own it: the first one
    // belongs to the library, the others to typeCounters_.
    cell->data = static_cast<TObject*>(counter);
    cell->flags = CGraphicListCellCheck::fPictures | CGraphicListCellCheck::fThreeState;
    cell->SetCheckBitmaps(k.checkCellsLight.get());
    cell->SetAlignment(kAlignCenter | kAlignMiddle | kAlignWordWrap);
    cell->OnCheckClick = [this](CGraphicListCellCheck* c) { OnWordHeaderClicked(c); };
    wordList_->headerRow->AddCell(cell);
    // Keeps the bare title's length at the header cell's own index, so that the title can be told
    // from text added behind it. The word column's empty title records 0.
    captionLengths_.push_back(static_cast<size_t>(text.length()));
  };
  captionLengths_.clear();
  wordList_->AddColumn(ScaleX(kWordColumn), L"");
  headerCell(L"", s_.selectionCounter);

  // The shown types by kolejnosc; of two with the same place the one met
  // last keeps it.
  std::map<int32_t, CTypMultimediaExtended*> byPlace;
  for (auto& [id, type] : *s_.mediaTypes)
    if (IsMediaTypeShown(id)) byPlace[type->kolejnosc.AsInteger()] = type.get();
  typeColumns_.clear();
  columnTypes_.clear();
  // Fills the two lookups as inverses of each other. Types 4 and 1 at places 2 and 5 give
  // columnTypes_ {4, 1} and typeColumns_ 4 to 0 and 1 to 1, and stand in list columns 1 and 2.
  for (auto& [place, type] : byPlace) {
    const int32_t id = type->idTypu.AsInteger();
    typeColumns_[id] = static_cast<int>(columnTypes_.size());
    columnTypes_.push_back(id);
    wordList_->AddColumn(ScaleX(60), L"");
    headerCell(type->nazwaSkrocona.AsString(), TypeCounter(id));
  }
  // A type's column is as wide as its caption needs, so that it names its
  // column whole ("Dźw. d.") at every screen size.
  CGraphicCanvas canvas(wordList_);
  canvas.SetFont(wordList_->headerFont);
  // Starts at 1 to leave the word column as it is. The width can only grow: at scale 0.75 a type
  // column starts at 45 pixels, a caption needing 52 widens it to 52, and one needing 30 leaves it
  // at 45.
  for (int i = 1; i < wordList_->headerRow->CellCount(); ++i)
    if (auto* cell = dynamic_cast<CGraphicListCellCheck*>(wordList_->headerRow->Cell(i)))
      wordList_->SetColumnWidth(i, std::max(wordList_->GetColumnWidth(i), cell->OneLineWidth(*canvas.GetCanvas())));
}

void ResourcesTab::BuildHintPanel() {
  hintPanel_ = new CGraphicGroup(s_.page);
  hintPanel_->SetVisible(false);
  // The bubble takes no pointer: where the page leaves no room above the
  // list it lies over the header cell it describes, and taking the pointer
  // from that cell would hide it again, and again show it, without end.
  hintPanel_->SetEnabled(false);
  hintPanel_->SetTransparent(true);
  hintLabel_ = new CGraphicLabel(hintPanel_);
  hintLabel_->SetAlignment(kAlignMiddle | kAlignLeft | kAlignWordWrap);
  hintLabel_->SetTransparent(true);
  SetDumpName(hintPanel_, L"hintPanel");
}

void ResourcesTab::BuildTemplatesPanel() {
  CAppBitmaps& k = *s_.skin;
  // On the root the panel is the page's sibling and can cover it; without a root it stands on the
  // page itself. DeleteComponents looks at this parent to decide who frees it.
  templatesPanel_ = new CGraphicGroup(s_.root ? s_.root : s_.page);
  templatesPanel_->SetVisible(false);
  templatesPanel_->SetBackgroundColor(static_cast<TColor>(0xF6CF6D));
  SetDumpName(templatesPanel_, L"templatesPanel");
  templateList_ = new CGraphicListView(templatesPanel_);
  shell::ApplyStandardListLook(*templateList_, k);
  templateList_->AddColumn(ScaleX(400), L"");
  templateList_->SetHeaderHeight(ScaleY(30));
  templateList_->headerRow->AddTextCell(L"Szablony");
  SetDumpName(templateList_, L"templateList");
  templateList_->OnCellDeleted = [this](CGraphicListCell* cell) { OnSelectionCellRemoved(cell); };
  templateNameCaption_ = new CGraphicLabel(templatesPanel_);
  templateNameCaption_->Text = L"Nazwa: ";
  templateNameCaption_->SetAlignment(kAlignRight | kAlignMiddle);  // against its edit
  templateNameCaption_->SetTransparent(true);
  templateName_ = new CGraphicEdit(templatesPanel_);
  SetDumpName(templateName_, L"nazwa");
  templateNotesFrame_ = new CGraphicGroup(templatesPanel_);
  SetDumpName(templateNotesFrame_, L"opisFrame");
  // The composed picture is made for this frame and given up with release(), while the skin's own
  // pictures are lent with get(). LayoutTemplatesPanel later moves the frame without giving it a
  // new size.
  templateNotesFrame_->SetBackground(true, k.ComposeGroupFrame(ScaleX(520), ScaleY(520)).release(), true, true);
  templateNotesHeading_ = new CGraphicImage(templateNotesFrame_);
  templateNotesHeading_->SetTransparent(true);
  templateNotesHeading_->SetAutoSize(true);
  templateNotesHeading_->SetBitmap(k.lVertUwagi.get());
  templateNotes_ = new CGraphicEdit(templateNotesFrame_);
  SetDumpName(templateNotes_, L"opis");
  templateNotes_->SetMultiLine(true);
  templateNotes_->SetWordWrap(true);
  templateNotes_->SetMaxLength(1000);
  shell::ApplyStandardScrollBar(*templateNotes_, k);
  templateSaveButton_ = shell::MakeSkinButton(templatesPanel_, k.bSave_n, k.bSave_o, k.bSave_p, k.bSave_d, L"bSave");
  templateSaveButton_->SetEnabled(false);
  templateDeleteButton_ =
      shell::MakeSkinButton(templatesPanel_, k.bDelete_n, k.bDelete_o, k.bDelete_p, k.bDelete_d, L"bDelete");
  templateDeleteButton_->SetEnabled(false);
  templateBackButton_ = shell::MakeSkinButton(templatesPanel_, k.bWroc_n, k.bWroc_o, k.bWroc_p, k.bWroc_d, L"bWroc");
}

// Can be run again whenever the page's size changes. It takes the controls' own sizes, stores the
// two areas, and calls PlaceForMode last because that reads both.
void ResourcesTab::Layout() {
  CGraphicGroup* page = s_.page;
  const int mh = s_.marginX;
  const int mv = s_.marginY;
  const int wc = ScaleX(kWordColumn);
  // The column stands right of the whole mode strip, its template buttons
  // included, which are wider than the mode picture in this skin.
  int strip = modePicture_->Width();
  for (const CGraphicComponent* c : std::initializer_list<const CGraphicComponent*>{
           groupModeRadio_, selectionModeRadio_, previewCheck_, saveTemplateButton_, templatesButton_})
    strip = std::max(strip, c->Width());
  // With marginX 10, a strip 60 wide and scale 1, the tree column runs from 80 to 350 and the list
  // starts at 360.
  const int x0 = 2 * mh + strip;
  const int x1 = x0 + wc;
  int y = ScaleY(10);
  const int yb = page->Height() - mv;
  const int buttonsTop = y;
  const int half = wc / 2;
  checkAllButton_->SetBounds(x0, y, half, ScaleY(20));
  // The second button takes what the halving leaves, so an odd width has no gap: 135 pixels split
  // into 67 and 68.
  uncheckAllButton_->SetBounds(x0 + half, y, x1 - x0 - half, ScaleY(20));
  y += ScaleY(20);
  // The trees' area begins below the two buttons, whereas listArea_ begins level with them.
  selectionArea_ = {x0, y, x1, yb};
  LayoutSelectionTrees();
  // The page's tree column is the word column's width, which leaves the
  // word list its room; each tree's column is as wide as its rows there,
  // so that a row is as wide as its header.
  for (CGraphicTreeView* tree : {groupTree_, templateTree_}) tree->SetColumnWidth(0, tree->rowsArea.Width());
  // The rows are fitted again because the column width has just changed; rows that are not tree
  // nodes are passed over.
  for (int i = 0; i < templateTree_->RowCount(); ++i)
    if (auto* node = dynamic_cast<CGraphicTreeNode*>(templateTree_->GetRow(i))) FitTemplateRow(node);
  listArea_ = {x1 + mh, buttonsTop, page->Width() - mh, yb};

  // The mode strip down the left edge.
  modePicture_->SetBounds(mv, buttonsTop, modePicture_->Width(), modePicture_->Height());
  const int used = modePicture_->Height() + groupModeRadio_->Height() + selectionModeRadio_->Height() +
                   previewCheck_->Height() + saveTemplateButton_->Height() + templatesButton_->Height();
  // The free height is split into two equal gaps, above and below the preview check. A page 600
  // high with marginY 10 and 400 pixels of controls gives (600 - 20 - 400) / 2 = 90. On a page too
  // low the gap is 0, which keeps the controls from being pulled over each other.
  const int gap = std::max(0, (page->Height() - 2 * mv - used) / 2);
  int sy = modePicture_->Top() + modePicture_->Height();
  for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{groupModeRadio_, selectionModeRadio_}) {
    c->SetBounds(mv, sy, c->Width(), c->Height());
    sy += c->Height();
  }
  sy += gap;
  previewCheck_->SetBounds(mv, sy, previewCheck_->Width(), previewCheck_->Height());
  sy += previewCheck_->Height() + gap;
  saveTemplateButton_->SetBounds(mv, sy, saveTemplateButton_->Width(), saveTemplateButton_->Height());
  sy += saveTemplateButton_->Height();
  templatesButton_->SetBounds(mv, sy, templatesButton_->Width(), templatesButton_->Height());
  hintPanel_->SetBounds(listArea_.left, listArea_.top, listArea_.right - listArea_.left, ScaleY(60));
  hintLabel_->SetBounds(0, 0, hintPanel_->Width(), hintPanel_->Height());
  LayoutTemplatesPanel();
  PlaceForMode();
}

void ResourcesTab::LayoutTemplatesPanel() {
  CGraphicGroup* page = s_.page;
  const int mh = s_.marginX;
  const int mv = s_.marginY;
  // The panel takes exactly the page's rectangle, so it covers the page while it is open.
  templatesPanel_->SetBounds(page->Left(), page->Top(), page->Width(), page->Height());
  const int listWidth = ScaleX(400);
  const int frame = ScaleX(520);
  const int top = selectionArea_.top;
  // Centres the list and frame by their summed widths: on a panel 1200 wide at scale 1 that is 600
  // - 460 = 140.
  const int left = templatesPanel_->Width() / 2 - (listWidth + frame) / 2;
  templateList_->SetBounds(left, top, listWidth, page->Height() - top - mv);
  // The names stand right-aligned: the column ends where the scroll bar
  // begins, so no name runs under it.
  if (!templateList_->columns.empty()) {
    templateList_->columns[0]->width = listWidth - shell::kListScrollBarWidth;
    templateList_->UpdateLayout();
  }
  const int right = left + listWidth + mh;
  const int nameHeight = ScaleY(30);
  templateNameCaption_->SetBounds(right, top, ScaleX(70), nameHeight);
  templateName_->SetBounds(right + ScaleX(70), top, frame - ScaleX(70), nameHeight);
  templateNotesFrame_->SetBounds(right, top + nameHeight + mh, kKeepCoordinate, kKeepCoordinate);
  // The heading at the frame's left, the field beside it, as in the patient
  // dialog's notes group.
  const int notesHeight = templateNotesFrame_->Height();
  // Centred on the frame's height: a heading 200 high in a frame of 520 starts at 160.
  templateNotesHeading_->SetBounds(mh, notesHeight / 2 - templateNotesHeading_->Height() / 2, kKeepCoordinate,
                                   kKeepCoordinate);
  const int notesLeft = mh + templateNotesHeading_->Width() + mh;
  templateNotes_->SetBounds(notesLeft, mv, frame - notesLeft - mh, notesHeight - 2 * mv);
  const int bottom = templateList_->Top() + templateList_->Height();
  int bx = right;
  for (CGraphicButton* b : {templateSaveButton_, templateDeleteButton_, templateBackButton_}) {
    // The buttons are aligned by their lower edges with the list's bottom, so pictures of
    // different heights still share a base line.
    b->SetBounds(bx, bottom - b->Height(), b->Width(), b->Height());
    bx += b->Width() + mh;
  }
}

// Puts everything at its rest place for mode_ at once. Layout ends with it, and the mode changes
// use it where no slide is run.
void ResourcesTab::PlaceForMode() {
  const bool preview = mode_ >= 2;
  // This comes out true in mode 1 alone: mode 3 passes the first test, but its preview takes the
  // room and makes the result false.
  const bool trees = mode_ == 1 || mode_ == 3 ? !preview : false;
  groupTree_->SetVisible(trees);
  templateTree_->SetVisible(trees);
  groupTree_->SetEnabled(trees);
  templateTree_->SetEnabled(trees);
  checkAllButton_->SetVisible(trees);
  uncheckAllButton_->SetVisible(trees);
  const Area& a = listArea_;
  const int x0 = selectionArea_.left;
  // With the tree column at 80 to 350 and the list area at 360 to 1190, the list is 830 wide in
  // mode 1, 1110 in mode 0, where it also takes the trees' place, and 270 in modes 2 and 3, where
  // it stands in the tree column.
  if (mode_ == 1) {
    wordList_->SetBounds(a.left, a.top, a.right - a.left, a.bottom - a.top);
  } else if (mode_ == 0) {
    wordList_->SetBounds(x0, a.top, a.right - x0, a.bottom - a.top);
  } else {
    const int width = selectionArea_.right - x0;
    wordList_->SetBounds(x0, a.top, width, a.bottom - a.top);
  }
  PlacePreviewPanel();
}

void ResourcesTab::PlacePreviewPanel() {
  const bool preview = mode_ >= 2;
  const Area& a = listArea_;
  previewPanel_->SetVisible(preview);
  previewPanel_->SetEnabled(preview);
  if (preview) {
    const int left = selectionArea_.right + s_.marginX;
    previewPanel_->SetBounds(left, a.top, a.right - left, a.bottom - a.top);
  } else {
    previewPanel_->SetBounds(a.left, a.top, a.right - a.left, a.bottom - a.top);
  }
  // The contents are laid out after the panel has its bounds, and also while it is hidden.
  LayoutWordPreview();
}

// Switches between the selection and a group's words and keeps the preview as it is: 0 and 1
// change places, and so do 2 and 3. The rows are replaced before the controls move.
void ResourcesTab::SwitchWordListMode() {
  StopOtherVideoPlayers(nullptr);
  // Unbound for every switch and bound again below only on the way to the selected words, so rows
  // can be dragged there and not in a group's list.
  BindDragClosures(false);
  switch (mode_) {
    case 0:
    case 2: {
      const bool preview = mode_ == 2;
      ClearChosenWords();
      groupTree_->SetVisible(!preview);
      groupTree_->SetEnabled(true);
      templateTree_->SetVisible(!preview);
      templateTree_->SetEnabled(true);
      mode_ = preview ? 3 : 1;
      const CGraphicListRow* row = groupTree_->GetRow(groupTree_->selectedIndex);
      // The list is filled from the group selected in the tree. With no such row, or a row whose
      // data is no group, nothing is added and the list stays empty after the clearing above.
      if (auto* group = row ? dynamic_cast<CGrupaExtended*>(static_cast<TObject*>(row->data)) : nullptr) {
        AddGroupWordRows(group);
      }
      FillChosenWordsList();
      SortChosenWords();
      break;
    }
    case 1:
    case 3:
      BindDragClosures(true);
      mode_ = mode_ == 3 ? 2 : 0;
      RefreshSelectionLists();
      FillChosenWordsList();
      break;
    default: return;
  }
  // With the preview open the trees are hidden on both sides of the switch, so there is nothing to
  // slide and the controls are placed directly.
  if (mode_ >= 2) {
    PlaceForMode();
    s_.page->Invalidate();
  } else {
    StartSlide(false);
  }
  SyncSelectionModeRadios();
  // Starts the new rows with the first one selected; an empty list gets no selection.
  if (wordList_->RowCount() > 0) wordList_->SetSelectedIndex(0);
}

// Adds or takes away the preview by moving mode_ up or down by 2, so the choice between selection
// and groups survives. The list's rows are not rebuilt.
void ResourcesTab::TogglePreview() {
  StopOtherVideoPlayers(nullptr);
  BindDragClosures(false);
  bool slide = true;
  switch (mode_) {
    case 0:
    case 1:
      mode_ += 2;
      SyncSelectionModeRadios();
      // With no row selected the fill is not tried and the slide still runs. Only a selected row
      // whose preview cannot be filled drops the slide.
      if (wordList_->selectedIndex >= 0 && !RefreshMediaPreview()) slide = false;
      s_.page->Invalidate();
      break;
    case 2:
    case 3:
      mode_ -= 2;
      SyncSelectionModeRadios();
      break;
    default: return;
  }
  // Gives back the closures taken away at the top when the list shows the selected words, with or
  // without the preview.
  if (mode_ == 0 || mode_ == 2) BindDragClosures(true);
  if (slide) {
    StartSlide(true);
  } else {
    // The preview could not be filled: the controls follow the mode at
    // once, without the slide.
    PlaceForMode();
  }
}

// The order matters: section states are saved, references dropped, controls deleted and counters
// released before the new build starts, so nothing still points at the old page.
void ResourcesTab::ReloadDisplays() {
  // Read now because the header cells are deleted with the page; the new cells get these values
  // back below.
  const uint8_t groups = GroupsHeaderCell()->state;
  const uint8_t templates = TemplatesHeaderCell()->state;
  StopOtherVideoPlayers(nullptr);
  timerShow_->SetEnabled(false);
  ResetPreviewReferences();
  // The records forget every cell of the old page before it goes, and the
  // old templates panel goes with it.
  DeleteComponents();
  ReleaseTypeCounters();
  // The selection counter outlives the page: its third count is the
  // selection's, the listed counts start again.
  if (s_.selectionCounter) s_.selectionCounter->ClearDisabled();
  captionLengths_.clear();
  // Both point at rows of the list that has just been deleted.
  draggedRow_ = targetRow_ = nullptr;
  BuildResourcesTab();
  // Filled before Layout, whose loop over the template tree's rows then fits these rows to the new
  // column width.
  FillTemplateList();
  // Restored before Layout, so that the trees are laid out with the sections as they were.
  GroupsHeaderCell()->SetChecked(groups);
  TemplatesHeaderCell()->SetChecked(templates);
  Layout();
  FillGroupTree();
  // The blocks are refilled in the order they were added, and each one fills its combo boxes, then
  // lays itself out, then shows its rows. An empty function is skipped.
  for (const MatchingRows& rows : matchingRows_) {
    if (rows.fillComboBoxes) rows.fillComboBoxes();
    if (rows.layout) rows.layout();
    if (rows.showRows) rows.showRows();
  }
}

}  // namespace setup
