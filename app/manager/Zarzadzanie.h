// TZarzadzanie: the resource manager's window, the program's only form in
// the manage mode. It loads the therapist's own groups, words and media (the
// predefined ones never), owns them in its three maps, and shows one screen
// at a time: the browse screen, the group editor, or the word editor, with
// the help and about panels laid over them. Its members are what those
// screens share; each screen's code lives in a file of its own:
// BrowseScreen.cpp, HintBubble.cpp, GroupEditor.cpp, GroupChoiceTree.cpp,
// Availability.cpp, ManagerPanels.cpp, and the word editor's WordEditor.cpp,
// WordSlotsEdit.cpp, WordSave.cpp and WordDelete.cpp.
//
// The word editor's group-choice tree (`groupChoiceTree`) is filled by
// FillGroupChoiceTree with WordGroupChecked as its rule; its save and delete
// go through TwoStoreChange.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"
#include "platform/forms/Form.h"
#include "shared/model/Forward.h"

class CDBFExtended;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicComponent;
class CGraphicEdit;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicListCellCheck;
class CGraphicListRow;
class CGraphicListView;
class CGraphicTreeNode;
class CGraphicTreeView;
class CGraphicVideoPlayer;
class CScreen;
class CZarzadzanieZasobamiBitmaps;
class CTransBitmap;
class TOpenDialog;

namespace shell {
class AboutPanel;
class HelpPanel;
}  // namespace shell

namespace manager {

// The window's start: the screen record, the database, and where the
// start-up steps report their texts (the start-up window's status line).
struct ManagerStartup {
  const CScreen* screen = nullptr;
  CDBFExtended* database = nullptr;
  std::function<void(const UnicodeString&)> status;
};

class TZarzadzanie : public TForm {
 public:
  // The check rule of a group-choice tree's cells.
  enum class ChoiceRule { kParent, kWord };

  // Builds everything in the start-up's order; a database error while
  // finding or adding the local author, or while loading, passes on.
  explicit TZarzadzanie(ManagerStartup startup);
  ~TZarzadzanie() override;

  // --- Toolbar.
  void CloseClicked();
  void AboutClicked();
  void HelpClicked();
  // Closes the word editor's video previews but the one given.
  void StopOtherVideoPlayers(CGraphicVideoPlayer* except);

  // --- Browse screen (BrowseScreen.cpp).
  void FillGroupTree(CGraphicTreeView* tree);
  void GroupSelectionChanged(CGraphicListView* list, int index, int event);
  void WordSelectionChanged(CGraphicListView* list, int index, int event);
  // Rows for the words of the group and of its subtree, each word once.
  void AddGroupWords(CGrupa* group, std::set<int32_t>& visited, std::set<const CSlowo*>& listed);
  // Ascending by the display name (groups) or `nazwa` (words), case
  // ignored, under the user's collation.
  static bool CompareGroupNodes(const CGrupa* a, const CGrupa* b);
  static bool CompareWordRows(const CSlowo* a, const CSlowo* b);

  // --- Hint bubble (HintBubble.cpp).
  void ShowGroupHint(CGraphicListRow* row);
  void ShowWordHint(CGraphicListRow* row);
  void HideHint();

  // --- Group editor and choice trees (GroupEditor.cpp, GroupChoiceTree.cpp).
  void AddGroupClicked();
  void EditGroupClicked();
  void DeleteGroupClicked();
  void SaveGroup();
  void CancelGroupClicked();
  void FillGroupChoiceTree(CGraphicTreeView* tree, ChoiceRule rule, const std::vector<int32_t>& ids,
                           int32_t excluded);
  static void ParentGroupChecked(CGraphicListCellCheck* cell);
  static void WordGroupChecked(CGraphicListCellCheck* cell);
  static void UncheckSubtree(CGraphicTreeNode* node);

  // --- Availability (Availability.cpp).
  void GroupAvailabilityClicked(CGraphicListCellCheck* cell);
  void WordAvailabilityClicked(CGraphicListCellCheck* cell);
  void ChangeGroupAvailability();
  void ChangeWordAvailability();

  // --- Word editor (WordEditor.cpp, WordSlotsEdit.cpp, WordSave.cpp,
  // WordDelete.cpp).
  void EditWord();
  void CancelWordEdit();
  void AddWordClicked();
  void LoadSizeLimits();
  void LoadMediaSlot(CGraphicComponent* sender);
  // The load's checks and effects for a chosen file; false when refused.
  bool LoadSlotFile(int slot, const UnicodeString& path);
  void RemoveMediaSlot(CGraphicComponent* sender);
  void PlayVideoPreview(CGraphicComponent* sender);
  void StopVideoPreview(CGraphicComponent* sender);
  void PlaySoundSlot(CGraphicComponent* sender);
  void FilterWordInput(int start, int& count, UnicodeString& text);
  void FilterSyllablesInput(int start, int& count, UnicodeString& text);
  void WordAvailabilityChanged();
  void SaveWord();
  void DeleteWordClicked();

  // The controls of one media slot; those a kind lacks stay null.
  struct MediaSlotControls {
    CGraphicImage* frame = nullptr;
    CGraphicLabel* caption = nullptr;
    CGraphicImage* preview = nullptr;
    CGraphicVideoPlayer* player = nullptr;
    CGraphicButton* load = nullptr;
    CGraphicButton* remove = nullptr;
    CGraphicButton* play = nullptr;
    CGraphicButton* stop = nullptr;
  };
  static constexpr int kSlotCount = 8;

  // --- State shared by the screens (read in place by the tests).
  int marginX = 0;
  int marginY = 0;
  std::filesystem::path startFolder;
  CGraphicListCellCheck* pendingAvailabilityCell = nullptr;
  std::unique_ptr<CTworca> localAuthor;
  CGrupa* currentGroup = nullptr;
  // A group being added, until it is saved into groupMap.
  std::unique_ptr<CGrupa> newGroup;
  std::unique_ptr<CZarzadzanieZasobamiBitmaps> skin;
  std::unique_ptr<CGraphicForm> graphicForm;
  std::unique_ptr<THmGrupy> groupMap;
  std::unique_ptr<THmSlowa> wordMap;
  std::unique_ptr<THmMultimedia> mediaMap;

  CGraphicGroup* backgroundGroup = nullptr;
  CGraphicButton* closeButton = nullptr;
  CGraphicButton* aboutButton = nullptr;
  CGraphicButton* helpButton = nullptr;

  // Browse screen.
  CGraphicImage* browsePanel = nullptr;
  CGraphicImage* groupsPanel = nullptr;
  CGraphicImage* wordsPanel = nullptr;
  CGraphicTreeView* groupTree = nullptr;
  CGraphicListView* wordList = nullptr;
  CGraphicButton* groupAddButton = nullptr;
  CGraphicButton* groupEditButton = nullptr;
  CGraphicButton* groupDeleteButton = nullptr;
  CGraphicButton* wordAddButton = nullptr;
  CGraphicButton* wordEditButton = nullptr;
  CGraphicButton* wordDeleteButton = nullptr;
  CGraphicGroup* hintBubble = nullptr;
  CGraphicLabel* hintLabel = nullptr;
  // The row the bubble stands beside.
  CGraphicListRow* hintRow = nullptr;

  // Group editor.
  CGraphicImage* groupEditorPanel = nullptr;
  CGraphicImage* groupEditorBox = nullptr;
  CGraphicImage* groupEditTitle = nullptr;
  CGraphicImage* groupAddTitle = nullptr;
  CGraphicEdit* groupNameEdit = nullptr;
  CGraphicEdit* groupOpisEdit = nullptr;
  CGraphicCheckRadio* groupDostepnaCheck = nullptr;
  CGraphicTreeView* parentChoiceTree = nullptr;
  CGraphicButton* groupSaveButton = nullptr;
  CGraphicButton* groupCancelButton = nullptr;

  // Word editor: its group-choice tree and its three video previews
  // ("J. migowy", "Fonogest", "Scenka"), set when it is built.
  CGraphicTreeView* groupChoiceTree = nullptr;
  std::vector<CGraphicVideoPlayer*> videoPreviews;
  CGraphicImage* wordEditorPanel = nullptr;
  CGraphicImage* wordTextColumn = nullptr;
  CGraphicImage* wordEditTitle = nullptr;
  CGraphicImage* wordAddTitle = nullptr;
  CGraphicEdit* napisEdit = nullptr;
  CGraphicEdit* sylabyEdit = nullptr;
  CGraphicEdit* opisEdit = nullptr;
  CGraphicCheckRadio* dostepneCheck = nullptr;
  CGraphicButton* wordSaveButton = nullptr;
  CGraphicButton* wordCancelButton = nullptr;
  std::array<MediaSlotControls, kSlotCount> slotControls;
  // The video slots' play and stop pictures at the size of the slots'
  // other buttons, which the buttons borrow.
  std::vector<std::unique_ptr<CTransBitmap>> slotButtonPictures;
  std::unique_ptr<TOpenDialog> OpenDialogMultimedia;

  // The word being edited: a stored word of wordMap, or newWord while a
  // word is added (the editor owns it until the save moves it into wordMap).
  CSlowo* currentWord = nullptr;
  std::unique_ptr<CSlowo> newWord;
  std::array<UnicodeString, kSlotCount> slotPaths;
  std::array<CMultimedia*, kSlotCount> slotItems{};
  std::array<bool, kSlotCount> removeStored{};
  std::array<bool, kSlotCount> newFile{};
  // The size limits in MB: video, sound, picture.
  int32_t maxv = 50;
  int32_t maxs = 10;
  int32_t maxi = 4;
  // Runs the chooser with the filter and the line saying what to choose;
  // true and the full path when a file was chosen. Set to
  // OpenDialogMultimedia's; tests put their own here.
  std::function<bool(const UnicodeString& filter, const UnicodeString& hint, UnicodeString& path)> chooseMediaFile;
  // The free bytes of the program folder's file system (none: unknown, 0).
  std::function<std::optional<uint64_t>()> freeSpace;

  std::unique_ptr<shell::HelpPanel> help;
  std::unique_ptr<shell::AboutPanel> about;

  const CScreen& Screen() const { return *screen_; }
  CDBFExtended& Database() const { return *database_; }

 private:
  void Status(const UnicodeString& text) const;
  void BuildToolbar();
  void BuildBrowseScreen();
  void BuildGroupEditor();
  void BuildWordEditor();
  void BuildMediaSlot(int slot);
  void ShowWordEditor(bool stored);
  void LeaveWordEditor();
  void SetSlotShown(int slot, bool shown);
  int SlotOf(const CGraphicComponent* sender) const;
  void BuildHelpPanel();
  void BuildAboutPanel();
  void SetUpMessages();
  void FindOrAddLocalAuthor();
  void AddGroupNode(CGrupa* group, CGraphicTreeNode* parent, std::set<int32_t>& added);
  void AddGroupChoiceNode(CGraphicTreeView* tree, ChoiceRule rule, CGrupa* group, int32_t excluded,
                          std::vector<CGraphicListCellCheck*>& collected, const std::vector<int32_t>& ids,
                          CGraphicTreeNode* parent, std::set<int32_t>& added);
  // The groups whose parent is this id, and the top-level groups for
  // none: those whose parent is null, or is not loaded, or would close a
  // parent cycle.
  std::vector<CGrupa*> ChildGroups(const CGrupa* group) const;
  // Links the groups' parents from groupMap, cuts parent cycles, and
  // indexes the children; every fill of a tree starts with it.
  void LinkTree();
  // Sorts every level of a tree of groups by CompareGroupNodes.
  void SortGroupNodes(CGraphicTreeView* tree);
  void ShowBrowseScreen(bool shown);
  void SetToolbarEnabled(bool enabled);
  bool EditorOpen() const;
  void ShowHint(CGraphicListRow* row, bool groupHint);
  // The longest beginning of text that, with an ellipsis, the hint label
  // holds in its width within height.
  UnicodeString FittedHintText(const UnicodeString& text, int height);
  bool MakeGroupAvailableUp(CGraphicTreeNode* node, std::vector<CGraphicTreeNode*>& changed);
  bool MakeGroupUnavailableDown(CGraphicTreeNode* node, std::vector<CGraphicTreeNode*>& changed);

  // --- The word save's stages (WordSave.cpp); each stage that refuses has
  // told the user why and returns false.
  struct WordSaveWork;
  bool ReadWordFields(WordSaveWork& work);
  bool CheckWordSpace(const WordSaveWork& work);
  bool WriteNewWord(WordSaveWork& work);
  bool WriteStoredWord(WordSaveWork& work);
  void FillWordFields(const WordSaveWork& work);
  void ImportNewMedia(WordSaveWork& work);
  void AddWordItem(WordSaveWork& work, int32_t idTypu, const UnicodeString& uri);
  void ApplySavedWord(WordSaveWork& work);

  std::unordered_map<const CGrupa*, std::vector<CGrupa*>> children_;
  const CScreen* screen_;
  CDBFExtended* database_;
  std::function<void(const UnicodeString&)> status_;
};

// The error texts of a failed write, shared by the group editor and the
// availability changes.
inline constexpr wchar_t kSaveErrorCaption[] = L"Błąd zapisu";
inline constexpr wchar_t kGroupSaveError[] = L"Podczas próby zapisu grupy do bazy danych wystąpił błąd.";
inline constexpr wchar_t kWordSaveError[] = L"Podczas próby zapisu słowa do bazy danych wystąpił błąd.";
// A word's save that failed on one of its media files, not on the database.
inline constexpr wchar_t kWordMediaSaveError[] = L"Podczas próby zapisu pliku multimedialnego słowa wystąpił błąd.";
// One of those texts and, on the next line, what failed and why.
UnicodeString SaveErrorText(const wchar_t* text, const UnicodeString& reason);

// "Wersja Zenara " and the product version without its last three
// characters (none left of a text of three or fewer).
UnicodeString ManagerVersionText(const UnicodeString& productVersion);

// The window of the running resource manager; null otherwise.
extern TZarzadzanie* Zarzadzanie;

}  // namespace manager
