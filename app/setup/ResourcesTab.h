// The "Zasoby" page of the main window, where the therapist picks the
// material of the next exercise: the mode strip (two list-mode radios, the
// preview check and the two template buttons), the group tree above the
// template tree with "Zaznacz" and "Odznacz", the chosen-words list with a
// check column per shown media type, the word preview and the hidden hint
// and templates panels.
//
// The tab only shows the selection: the records (words, media items, groups,
// templates) hold the check states and repaint the cells bound to them, and
// a click changes a state only through them. The components belong to the
// page; the tab points at them and rebuilds them all in Rebuild. The word
// column's header carries the library's selection counter, which the tab
// never frees; each type column's header carries a counter of the tab's own,
// freed with its cell.
//
// The methods are spread over ResourcesTab.cpp (build, layout, list modes),
// SelectionTrees.cpp (the two trees and their sections), ChosenWordsList.cpp
// (rows, header, clicks, drag reordering) and WordPreview.cpp (the preview).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "shared/model/Forward.h"
#include "shared/ui/GraphicListCell.h"

class CAppBitmaps;
class CCounter;
class CDBFExtended;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicComponent;
class CGraphicEdit;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicListRow;
class CGraphicListView;
class CGraphicTreeNode;
class CGraphicTreeView;
class CGraphicVideoPlayer;
class CMainParams;
class CScreen;
class CTransBitmap;
class TTimer;

namespace setup {

class ResourcesTab {
 public:
  // What the tab works on; every pointer outlives the tab.
  struct Sources {
    CGraphicGroup* page = nullptr;
    // The main screen's root group: the templates panel stands on it.
    CGraphicComponent* root = nullptr;
    CAppBitmaps* skin = nullptr;
    const CScreen* screen = nullptr;
    // The loaded library's maps (templates may be null), the media types it
    // leaves out and the selection counter the word column shows.
    THmSlowaExt* words = nullptr;
    THmMultimediaExt* media = nullptr;
    THmTypyMultimediowExt* mediaTypes = nullptr;
    THmGrupyExt* groups = nullptr;
    THmSzablonyExt* templates = nullptr;
    const TExcludedMediaTypes* excluded = nullptr;
    CCounter* selectionCounter = nullptr;
    // Keeps "gState" and "sState"; may be null.
    CMainParams* settings = nullptr;
    // Reads the templates' files; may be null (a template row then lists
    // nothing).
    CDBFExtended* database = nullptr;
    // The main screen's margins.
    int marginX = 0;
    int marginY = 0;
    // The main window's side of the template panel: its main tabs off while
    // the panel is open and on again after, and the help page's context.
    // Each may be empty.
    std::function<void()> disableMainTabs;
    std::function<void()> enableMainTabs;
    std::function<void(int)> setHelpContext;
  };

  // One matching-type block's refill after a rebuild (the add-ons tab
  // supplies them).
  struct MatchingRows {
    std::function<void()> fillComboBoxes;
    std::function<void()> layout;
    std::function<void()> showRows;
  };

  // Builds the page (mode 1) and lays it out on the page's bounds.
  explicit ResourcesTab(const Sources& sources);
  ~ResourcesTab();
  ResourcesTab(const ResourcesTab&) = delete;
  ResourcesTab& operator=(const ResourcesTab&) = delete;

  // --- Build and layout (ResourcesTab.cpp).
  void BuildResourcesTab();
  // Places every control of the page on the page's current size.
  void Layout();
  // After an options change: the page is built anew from the data in memory,
  // the section states kept, the trees filled again, then each matching-type
  // block refilled.
  void ReloadDisplays();
  // A matching-type block ReloadDisplays refills, in the order added.
  void AddMatchingRows(MatchingRows rows) { matchingRows_.push_back(std::move(rows)); }

  // --- List modes.
  int Mode() const { return mode_; }
  void SwitchWordListMode();
  void TogglePreview();
  void SyncSelectionModeRadios();
  // The slide step of the last switch, run on every tick of TimerShow
  // (SlideSteps.cpp): each moves the trees and the list 60 pixels toward
  // the rest layout of its transition and stops the timer there.
  void TimerShowTick();
  void StepExpandTrees();
  void StepCollapseTrees();
  void StepOpenPreview();
  void StepClosePreview();
  void StepOpenPreviewOverTrees();
  void StepClosePreviewRestoreTrees();
  TTimer* TimerShow() const { return timerShow_.get(); }

  // --- Trees (SelectionTrees.cpp).
  void FillGroupTree();
  // The groups below each group id, in map order; top-level groups are
  // under no key. One map per fill, so the tree is built in one pass.
  using TChildGroups = std::unordered_map<int32_t, std::vector<CGrupaExtended*>>;
  void AddGroupNode(CGrupaExtended* group, CGraphicTreeNode* parent, const TChildGroups& children);
  void FillTemplateList();
  // The template's node at the end of the tree and its row at the end of
  // the list, both cells bound to it (tree first).
  void AddTemplateRows(CSzablonExtended* t);
  void FitTemplateRow(CGraphicTreeNode* node);
  void OnGroupCheckClick(CGraphicListCellCheck* cell);
  void OnGroupNodeSelected(int index, int kind);
  void AddGroupWordRows(CGrupaExtended* group);
  void OnTemplateNodeSelected(int index, int kind);
  // --- Template checks (TemplateChecks.cpp). A click on a template's box
  // applies it (the first checked one replacing the selection) or takes
  // its pairs out again; an unreadable file changes nothing.
  void OnTemplateCheckClick(CGraphicListCellCheck* cell);
  void ApplyTemplateToSelection(CSzablonExtended* t);
  // The stored selection's words join the selection and the list, or with
  // replace take the place of the whole selection; an unreadable file
  // raises EReadSzablon with the lists showing what is left.
  void AddTemplateToLists(int32_t idSzablonu, bool replace);
  // The template last applied through its box; -1 before the first.
  int32_t LastAppliedTemplate() const { return lastAppliedTemplate_; }
  // Sorts the templates tree and the templates list by name, case ignored.
  void SortTemplateViews();

  // --- The template panel (TemplatePanel.cpp).
  void OpenTemplatePanel();
  void OpenNewTemplatePanel();
  void CloseTemplatePanel();
  void OnTemplateRowSelected(int index, int kind);
  // Asks before unsaved notes are lost; true when the change may go ahead.
  bool ConfirmTemplateRowChange();
  void OnTemplateNotesChanged();
  void OnTemplateNameChanged();
  void OnTemplateSaveClick();
  // The row of the sorted list whose cell `column` reads `name`, case
  // ignored; -1 when none.
  static int FindTemplateRow(const UnicodeString& name, const CGraphicListView& view, int column);
  void SaveNewTemplate();
  void DeleteSelectedTemplate();
  bool NotesUnsaved() const { return notesUnsaved_; }

  // --- Hint bubbles (HintBubbles.cpp): a template's description after the
  // pointer rests 1000 ms on its row, a header cell's counts at once.
  void OnTemplateRowEnter(CGraphicListRow* row);
  void OnTemplateRowLeave(CGraphicListRow* row);
  void ShowTemplateDescription();
  void ShowHeaderCellCounts(CGraphicListCell* cell, int index);
  void OnHeaderCellLeave();
  TTimer* DescriptionTimer() const { return descriptionTimer_.get(); }
  // The bubble's text for a header cell's counter.
  static UnicodeString HeaderCountsText(const CCounter& counter);
  // The room a bubble `size` long adds before and after its pointer
  // (`picture` long) standing at `at` on a screen `screen` long: centred on
  // it when there is room, else against the near edge of the screen, the
  // bubble whole on the screen. Returns where the pointer's middle stands:
  // `at`, or moved in so that the pointer too stays whole on the screen.
  static int PointerRoom(int size, int at, int screen, int picture, int& before, int& after);
  // The list's slide step for the trees' width: the list's width over the
  // ticks the trees need, at least 1.
  static int ListStep(int treeWidth, int listWidth);
  void UncheckAllTemplates();
  void CheckAllGroups();
  void UncheckAllGroups();
  // Each group's cells shown in the state its counters give.
  void RefreshGroupChecks();
  void ToggleGroupsSection(CGraphicListCellCheck* cell);
  void ToggleTemplatesSection(CGraphicListCellCheck* cell);
  void LayoutSelectionTrees();
  // Negative ids first, then by name in Polish, case ignored. Strict weak.
  static bool CompareGroupNodes(const CGrupaExtended* a, const CGrupaExtended* b);

  // --- Chosen-words list (ChosenWordsList.cpp).
  void AddWordRows(CSlowoExtended* word);
  void RefreshSelectionLists();
  void FillChosenWordsList();
  void SetHeaderChecks(uint8_t state);
  void RefreshRowObjects();
  // Deletes every row, clears the header counters and checks.
  void ClearChosenWords();
  void SortChosenWords();
  void OnWordCellClicked(CGraphicListCellCheck* cell);
  void OnWordHeaderClicked(CGraphicListCellCheck* cell);
  void OnSelectionCellRemoved(CGraphicListCell* cell);
  void OnChosenWordSelected(int index, int kind);
  void BindDragClosures(bool bound);
  void OnWordRowPressed(CGraphicListRow* row);
  void OnWordRowEntered(CGraphicListRow* row);
  void OnWordRowReleased();
  bool IsMediaTypeShown(int32_t idTypu) const;

  // --- Word preview (WordPreview.cpp).
  void LayoutWordPreview();
  // Fills the preview for the selected row's word; false when it could not
  // be filled (what it showed before stays).
  bool RefreshMediaPreview();
  // Stops every preview player but the one given (null: all).
  void StopOtherVideoPlayers(CGraphicVideoPlayer* except);
  // The media items forget the preview's check boxes.
  void ResetPreviewReferences();
  void OnMediaCheckClicked(CGraphicCheckRadio* box);
  void PlayNarratorSound();
  void PlaySurroundingsSound();
  void PlayOnomatopoeiaSound();
  void ShowFirstFrame(CGraphicVideoPlayer* player, const CMultimediaExtended& item);
  void OnVideoPlayClick(int player);
  void OnVideoPauseClick(int player);
  void OnVideoStopClick(int player);
  void ResetVideoButtons(int player);
  // The large views open on the right button (1) only.
  void OnPreviewPictureMouseDown(CGraphicImage* box, int button);
  void OnCaptionLabelMouseDown(int button);
  void OnPreviewVideoMouseDown(int player, int button);

  // The preview's controls.
  struct PreviewPlayer {
    int32_t type = 0;
    CGraphicVideoPlayer* player = nullptr;
    CGraphicButton* play = nullptr;
    CGraphicButton* pause = nullptr;
    CGraphicButton* stop = nullptr;
  };
  CGraphicImage* PictureBox() const { return pictureBox_; }
  CGraphicImage* PhotoBox() const { return photoBox_; }
  CGraphicImage* LettersBox() const { return lettersBox_; }
  CGraphicButton* NarratorButton() const { return narratorButton_; }
  CGraphicButton* SurroundingsButton() const { return surroundingsButton_; }
  CGraphicButton* OnomatopoeiaButton() const { return onomatopoeiaButton_; }
  // Phonogesture (10), sign language (3), scene (12).
  using PreviewPlayers = PreviewPlayer[3];
  const PreviewPlayers& Players() const { return players_; }
  CGraphicLabel* CaptionLabel() const { return captionLabel_; }
  // The check box of each type of the preview.
  const std::map<int32_t, CGraphicCheckRadio*>& MediaChecks() const { return mediaChecks_; }
  CSlowoExtended* PreviewWord() const { return previewWord_; }
  // What a preview control or check box shows now (an item, or the word
  // for virtual letters); null for none.
  TObject* LinkOf(const CGraphicComponent* control) const;

  // --- The controls, read by the tests and the dump.
  CGraphicCheckRadio* GroupModeRadio() const { return groupModeRadio_; }          // "bSl_wsz"
  CGraphicCheckRadio* SelectionModeRadio() const { return selectionModeRadio_; }  // "bSl_wyb"
  CGraphicCheckRadio* PreviewCheck() const { return previewCheck_; }              // "bRollLeft"
  CGraphicImage* ModePicture() const { return modePicture_; }
  CGraphicTreeView* GroupTree() const { return groupTree_; }
  CGraphicTreeView* TemplateTree() const { return templateTree_; }
  CGraphicButton* CheckAllButton() const { return checkAllButton_; }
  CGraphicButton* UncheckAllButton() const { return uncheckAllButton_; }
  CGraphicButton* SaveTemplateButton() const { return saveTemplateButton_; }
  CGraphicButton* TemplatesButton() const { return templatesButton_; }
  CGraphicListView* WordList() const { return wordList_; }
  CGraphicGroup* PreviewPanel() const { return previewPanel_; }
  CGraphicGroup* HintPanel() const { return hintPanel_; }
  CGraphicLabel* HintLabel() const { return hintLabel_; }
  CGraphicGroup* TemplatesPanel() const { return templatesPanel_; }
  CGraphicListView* TemplateList() const { return templateList_; }
  CGraphicLabel* TemplateNameCaption() const { return templateNameCaption_; }  // "Nazwa: "
  CGraphicEdit* TemplateName() const { return templateName_; }
  CGraphicGroup* TemplateNotesFrame() const { return templateNotesFrame_; }
  CGraphicImage* TemplateNotesHeading() const { return templateNotesHeading_; }
  CGraphicEdit* TemplateNotes() const { return templateNotes_; }
  CGraphicButton* TemplateSaveButton() const { return templateSaveButton_; }
  CGraphicButton* TemplateDeleteButton() const { return templateDeleteButton_; }
  CGraphicButton* TemplateBackButton() const { return templateBackButton_; }

  CGraphicListCellCheck* GroupsHeaderCell() const;
  CGraphicListCellCheck* TemplatesHeaderCell() const;
  // Media type id → index among the type columns (0 for the first).
  const std::map<int32_t, int>& TypeColumns() const { return typeColumns_; }
  // The tree column, the two trees' area and the list's full bounds, as
  // placed by the last layout.
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  const Area& SelectionArea() const { return selectionArea_; }

 private:
  void DeleteComponents();
  void BuildWordPreview();
  void SoundOf(int32_t type);
  void Link(const CGraphicComponent* control, TObject* object);
  void ShowPlaceholders();
  void BuildModeStrip();
  void BuildTrees();
  void BuildWordList();
  void BuildHintPanel();
  void BuildTemplatesPanel();
  void LayoutTemplatesPanel();
  // The rest layout of the current mode: trees and list placed, preview
  // shown in modes 2 and 3.
  void PlaceForMode();
  // The preview panel at its place right of the narrow list, shown or not
  // by the mode.
  void PlacePreviewPanel();
  // Installs the step of the transition to the current mode (`roll`: the
  // preview switch's) and starts TimerShow.
  void StartSlide(bool roll);
  using SlideStep = void (ResourcesTab::*)();
  SlideStep slideStep_ = nullptr;
  void EndSlide(bool hidePreview);
  void CollapseTreesStep();
  void ExpandTreesStep();
  // W_T, the trees' full width, and the list's step on this layout.
  int TreeWidth() const;
  int ListStepNow() const;
  int ScaleX(double v) const;
  int ScaleY(double v) const;
  CGraphicListCellCheck* MakeCheckCell(const UnicodeString& text, TObject* object, uint8_t state);
  CCounter* TypeCounter(int32_t idTypu);
  // Frees the type counters the tab made and empties MediaTypeCounters.
  void ReleaseTypeCounters();

  Sources s_;
  std::vector<MatchingRows> matchingRows_;
  // The controls.
  CGraphicCheckRadio* groupModeRadio_ = nullptr;      // "bSl_wsz"
  CGraphicCheckRadio* selectionModeRadio_ = nullptr;  // "bSl_wyb"
  CGraphicCheckRadio* previewCheck_ = nullptr;        // "bRollLeft"
  CGraphicImage* modePicture_ = nullptr;
  CGraphicTreeView* groupTree_ = nullptr;
  CGraphicTreeView* templateTree_ = nullptr;
  CGraphicButton* checkAllButton_ = nullptr;
  CGraphicButton* uncheckAllButton_ = nullptr;
  CGraphicButton* saveTemplateButton_ = nullptr;
  CGraphicButton* templatesButton_ = nullptr;
  CGraphicListView* wordList_ = nullptr;
  CGraphicGroup* previewPanel_ = nullptr;
  CGraphicGroup* hintPanel_ = nullptr;
  CGraphicLabel* hintLabel_ = nullptr;
  // The templates panel's controls; their closures come with the panel.
  CGraphicGroup* templatesPanel_ = nullptr;
  CGraphicListView* templateList_ = nullptr;
  CGraphicLabel* templateNameCaption_ = nullptr;  // "Nazwa: "
  CGraphicEdit* templateName_ = nullptr;
  // The notes stand in a frame headed by the skin's "Uwagi", as the
  // patient dialog's notes do, so it is plain what the field is for.
  CGraphicGroup* templateNotesFrame_ = nullptr;
  CGraphicImage* templateNotesHeading_ = nullptr;
  CGraphicEdit* templateNotes_ = nullptr;
  CGraphicButton* templateSaveButton_ = nullptr;
  CGraphicButton* templateDeleteButton_ = nullptr;
  CGraphicButton* templateBackButton_ = nullptr;
  // The preview's controls.
  CGraphicImage* pictureBox_ = nullptr;           // type 1
  CGraphicImage* photoBox_ = nullptr;             // type 2
  CGraphicImage* lettersBox_ = nullptr;           // type 9
  CGraphicButton* narratorButton_ = nullptr;      // type 4, "bLektor"
  CGraphicButton* surroundingsButton_ = nullptr;  // type 5
  CGraphicButton* onomatopoeiaButton_ = nullptr;  // type 6
  // Phonogesture (10), sign language (3), scene (12).
  PreviewPlayers players_;
  CGraphicLabel* captionLabel_ = nullptr;
  // The check box of each type of the preview.
  std::map<int32_t, CGraphicCheckRadio*> mediaChecks_;
  int mode_ = 1;
  std::unique_ptr<TTimer> timerShow_;
  std::map<int32_t, int> typeColumns_;
  // Media type id → its header counter (owned here while a header cell
  // carries it).
  std::unordered_map<int32_t, std::unique_ptr<CCounter>> typeCounters_;
  std::vector<int32_t> columnTypes_;
  CGraphicListRow* draggedRow_ = nullptr;
  CGraphicListRow* targetRow_ = nullptr;
  Area selectionArea_;
  Area listArea_;
  CSlowoExtended* previewWord_ = nullptr;
  std::map<int32_t, CMultimediaExtended*> currentItems_;
  std::unordered_map<const CGraphicComponent*, TObject*> links_;
  // The letters box's size as the layout left it.
  int lettersWidth_ = 0, lettersHeight_ = 0;
  // The header captions' titles without their counts.
  std::vector<size_t> captionLengths_;
  int32_t lastAppliedTemplate_ = -1;
  bool notesUnsaved_ = false;
  std::unique_ptr<TTimer> descriptionTimer_;
  CGraphicListRow* descriptionRow_ = nullptr;
  void BindTemplatePanel();
  void ShowTemplatePanel(bool withList);
  void HideHintPanel();
  // The template's fields back from the record, save enabled by the name.
  void LoadTemplateFields(const CSzablonExtended* t);
  void SelectTemplateNode(const CSzablonExtended* t);
  void SetTemplateTexts(CSzablonExtended* t, const UnicodeString& name);
  // The bubble picture stretched around the pointer (HintBubbles.cpp).
};

}  // namespace setup
