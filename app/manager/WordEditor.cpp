// The word editor's panel: its text column, its eight slot frames and their
// placement, and the ways in and out (editing a stored word, adding a new
// one, cancelling), with the word text, syllable and availability fields'
// handlers.
#include <algorithm>
#include <array>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/WordRules.h"
#include "app/manager/WordSlots.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/StandardListLook.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace manager {

namespace {

// Builds the panel on which one word is edited or added, and switches between it and the browse
// screen. BuildWordEditor creates the text column, has BuildMediaSlot make the frames, then places
// them relative to one another and connects the handlers. EditWord and AddWordClicked both point
// currentWord at the record being worked on, reset the per-slot arrays that the save later reads,
// and end in ShowWordEditor; LeaveWordEditor is the way back after a cancel or a save. The field
// handlers read currentWord to decide whether a change touches task templates and must be
// confirmed, so it has to be set before a field is changed through its filter.
int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

// The creation order of the frames, which is also their Tab order.
constexpr int kFrameOrder[8] = {1, 0, 7, 3, 2, 4, 6, 5};

}  // namespace

void TZarzadzanie::BuildWordEditor() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  const float sx = screen_->scaleX;
  const float sy = screen_->scaleY;
  // The cast truncates: at a scale of 1.25, X(250) is 312, not 313.
  auto X = [sx](int v) { return static_cast<int>(static_cast<float>(v) * sx); };
  auto Y = [sy](int v) { return static_cast<int>(static_cast<float>(v) * sy); };
  const int mx = marginX;
  const int my = marginY;

  // The panel copies the place and size of browsePanel, which must therefore be built and placed
  // first.
  wordEditorPanel = new CGraphicImage(backgroundGroup);
  wordEditorPanel->SetTransparent(true);
  // TakeBitmap receives the released pointer and with it the ownership, whereas the skin's
  // pictures are passed with get() and stay with the skin.
  wordEditorPanel->TakeBitmap(
      FramedPicture(browsePanel->Width(), browsePanel->Height(), s.tackab.get(), s.tackabCentre).release());
  wordEditorPanel->SetBounds(browsePanel->Left(), browsePanel->Top(), browsePanel->Width(), browsePanel->Height());
  wordEditorPanel->SetVisible(false);
  SetDumpName(wordEditorPanel, L"wordEditor");

  wordTextColumn = new CGraphicImage(wordEditorPanel);
  wordTextColumn->SetTransparent(true);
  CGraphicImage* column = wordTextColumn;
  wordEditTitle = new CGraphicImage(column);
  wordEditTitle->SetTransparent(true);
  wordEditTitle->SetBitmap(s.lSlowoEdit.get());
  wordAddTitle = new CGraphicImage(column);
  wordAddTitle->SetTransparent(true);
  wordAddTitle->SetBitmap(s.lSlowoAdd.get());

  auto label = [&](const wchar_t* text, int left, int top, int width, int height, int alignment) {
    auto* l = new CGraphicLabel(column);
    l->SetTransparent(true);
    l->Text = text;
    l->SetAlignment(alignment);
    l->SetBounds(left, top, width, height);
    return l;
  };
  // The field is placed from its label's right edge and top, so the label needs its bounds before
  // this is called.
  auto edit = [&](const CGraphicLabel* beside, int maxLength, const wchar_t* name) {
    auto* e = new CGraphicEdit(column);
    e->SetBounds(Right(beside) + mx, beside->Top(), X(300), Y(30));
    e->SetAlignment(kAlignLeft | kAlignMiddle);
    e->SetMaxLength(maxLength);
    SetDumpName(e, name);
    return e;
  };
  constexpr int kRightMiddle = kAlignRight | kAlignMiddle;
  // The first row leaves room for a title above it. Every further row is placed from the bottom of
  // the one before, so a change of one height moves all that follows.
  CGraphicLabel* napisLabel = label(L"Napis: ", mx, wordAddTitle->Height() + 2 * my, X(100), Y(30), kRightMiddle);
  napisEdit = edit(napisLabel, 100, L"napis");
  CGraphicLabel* sylabyLabel = label(L"Sylaby: ", mx, Bottom(napisLabel) + my, X(100), Y(30), kRightMiddle);
  sylabyEdit = edit(sylabyLabel, 100, L"sylaby");
  CGraphicLabel* hint = label(L"Użyj przecinka (\",\") do oddzielenia sylab. \nPrzykład 1: ka,len,darz \nPrzykład 2: "
                              L"żół,te ba,na,ny",
                              sylabyEdit->Left(), Bottom(sylabyEdit) + my, X(300), Y(60), kAlignLeft | kAlignMiddle);
  hint->WordWrap = true;
  CGraphicLabel* opisLabel = label(L"Opis: ", mx, Bottom(hint) + my, X(100), Y(210), kRightMiddle);
  opisEdit = new CGraphicEdit(column);
  opisEdit->SetBounds(Right(opisLabel) + mx, opisLabel->Top(), X(300), opisLabel->Height());
  opisEdit->SetAlignment(kAlignLeft | kAlignTop);
  opisEdit->SetMultiLine(true);
  opisEdit->SetWordWrap(true);
  opisEdit->SetMaxLength(254);
  opisEdit->SetVertScrollBar(shell::kListScrollBarWidth, static_cast<TColor>(shell::kListColor),
                             static_cast<TColor>(shell::kListLineColor), 1, s.suwak1.get(), s.suwak1light.get(),
                             s.suwak2.get(), s.suwak2light.get(), s.suwak3.get(), s.suwak3light.get());
  SetDumpName(opisEdit, L"opis");
  const TSize check = PictureSize(s.cbTickUpCheckedSmall.get());
  CGraphicLabel* availableLabel = label(L"Dostępne: ", mx, Bottom(opisLabel) + my, X(100), check.cy, kRightMiddle);
  dostepneCheck = new CGraphicCheckRadio(column, 0);
  dostepneCheck->SetBitmaps(true, s.cbTickUpCheckedSmall.get(), s.cbTickUpUncheckedSmall.get(),
                            s.cbTickEnterCheckedSmall.get(), s.cbTickEnterUncheckedSmall.get(),
                            s.cbTickDisabledCheckedSmall.get(), s.cbTickDisabledUncheckedSmall.get(), nullptr, nullptr,
                            nullptr);
  dostepneCheck->SetBounds(Right(availableLabel) + mx, availableLabel->Top(), check.cx, check.cy);
  SetDumpName(dostepneCheck, L"dostepne");
  groupChoiceTree = new CGraphicTreeView(column);
  SetDumpName(groupChoiceTree, L"groupChoiceTree");
  ApplyManagerListLook(*groupChoiceTree, s, sy);
  // The width is that of a label, a margin and a field together (100 + mx + 300 at scale 1), so
  // the tree ends flush with the fields above. The height of 240 is not scaled.
  groupChoiceTree->SetBounds(mx, Bottom(availableLabel) + my, X(400) + mx, 240);
  AddHeaderColumn(*groupChoiceTree, X(250), L"Grupy do przypisania");

  // The column is sized from its last child, so its background can only be made now. At scale 1
  // with mx 10, the tree starts at 10, is 410 wide and ends at 420, which makes the column 430
  // wide.
  const int columnW = Right(groupChoiceTree) + mx;
  const int columnH = Bottom(groupChoiceTree) + my;
  column->TakeBitmap(FramedPicture(columnW, columnH, s.borderlb.get(), s.borderlbCentre).release());
  column->SetBounds(mx, my, columnW, columnH);
  // Both titles get the same place, since ShowWordEditor makes only one of them visible.
  for (CGraphicImage* title : {wordEditTitle, wordAddTitle})
    title->SetBounds((columnW - title->Width()) / 2, my, kKeepCoordinate, kKeepCoordinate);

  // The frames are created in Tab order but placed separately below, because the placement needs
  // another order.
  for (int slot : kFrameOrder) BuildMediaSlot(slot);
  auto frame = [this](int slot) { return slotControls[static_cast<size_t>(slot)].frame; };
  auto at = [&](int slot, int left, int top) { frame(slot)->SetBounds(left, top, kKeepCoordinate, kKeepCoordinate); };
  // Each frame is placed from one that already has its final position, so these calls cannot be
  // reordered freely: 1 comes before 0 and 3, 3 before 2 and 7, 7 before 4, and 4 before 6 and 5.
  // The rows read 1 0, then 3 2, then 7 4 6, with 5 under 4.
  at(1, Right(column) + 2 * mx, column->Top());
  at(0, Right(frame(1)) + my, frame(1)->Top());
  at(3, frame(1)->Left(), Bottom(frame(1)) + my);
  at(2, Right(frame(3)) + mx, frame(3)->Top());
  at(7, frame(3)->Left(), Bottom(frame(3)) + my);
  at(4, Right(frame(7)) + mx, frame(7)->Top());
  at(6, Right(frame(4)) + mx, frame(4)->Top());
  at(5, frame(4)->Left(), Bottom(frame(4)) + my);

  CTransBitmap* const save[4] = {s.bSave_n.get(), s.bSave_o.get(), s.bSave_p.get(), s.bSave_d.get()};
  CTransBitmap* const cancel[4] = {s.bCancel_n.get(), s.bCancel_o.get(), s.bCancel_p.get(), s.bCancel_d.get()};
  wordSaveButton = SkinButton(wordEditorPanel, save, L"wordSave");
  wordCancelButton = SkinButton(wordEditorPanel, cancel, L"wordCancel");
  // The gap of three margins counts as part of the pair's width. With a column of 430, mx 10 and
  // buttons 100 wide, save starts at (430 - 200 - 30) / 2 = 100 and cancel at 230.
  wordSaveButton->SetBounds((columnW - wordSaveButton->Width() - wordCancelButton->Width() - 3 * mx) / 2,
                            Bottom(column) + my, kKeepCoordinate, kKeepCoordinate);
  wordCancelButton->SetBounds(Right(wordSaveButton) + 3 * mx, wordSaveButton->Top(), kKeepCoordinate,
                              kKeepCoordinate);

  // The player pointers are copied, so this must follow the loop that calls BuildMediaSlot.
  // LeaveWordEditor closes the players through this list.
  videoPreviews = {slotControls[3].player, slotControls[2].player, slotControls[7].player};
  // The count and the text arrive by reference, which is how a filter refuses an input: it changes
  // them before the field uses them.
  napisEdit->OnFilterInput = [this](TObject*, int& start, int& count, UnicodeString& text, int&) {
    FilterWordInput(start, count, text);
  };
  sylabyEdit->OnFilterInput = [this](TObject*, int& start, int& count, UnicodeString& text, int&) {
    FilterSyllablesInput(start, count, text);
  };
  dostepneCheck->OnChange = [this](TObject*) { WordAvailabilityChanged(); };
  wordSaveButton->OnClick = [this](TObject*) { SaveWord(); };
  wordCancelButton->OnClick = [this](TObject*) { CancelWordEdit(); };
  wordAddButton->OnClick = [this](TObject*) { AddWordClicked(); };
  wordEditButton->OnClick = [this](TObject*) { EditWord(); };
  wordDeleteButton->OnClick = [this](TObject*) { DeleteWordClicked(); };

  OpenDialogMultimedia = TOpenDialog::AmongBoxes(this, graphicForm.get(), *screen_, SharedMessages(),
                                                 L"Wczytywanie multimedium");
  // A cancelled dialog returns false and leaves path untouched.
  chooseMediaFile = [this](const UnicodeString& filter, const UnicodeString& asked, UnicodeString& path) {
    OpenDialogMultimedia->Filter = filter;
    OpenDialogMultimedia->Hint = asked;
    if (!OpenDialogMultimedia->Execute()) return false;
    path = OpenDialogMultimedia->FileName;
    return true;
  };
}

// The slot's kind decides its controls: a sound gets a play button, a picture a preview, a video a
// player with play and stop. The frame's size is worked out from these children, so its background
// and bounds come last; it stays at 0, 0 until BuildWordEditor places it.
void TZarzadzanie::BuildMediaSlot(int slot) {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  const WordSlot& kind = kWordSlots[slot];
  MediaSlotControls& c = slotControls[static_cast<size_t>(slot)];
  const int mx = marginX;
  const int my = marginY;
  // The view is 312 by 234 at scale 1, a 4:3 area. Width and height scale separately, so the ratio
  // holds only while both scales are equal.
  const int P = static_cast<int>(312 * screen_->scaleX);
  const int Q = static_cast<int>(234 * screen_->scaleY);
  const int C = static_cast<int>(20 * screen_->scaleY);
  const UnicodeString name = UnicodeString(L"slot") + std::to_wstring(slot);
  c.frame = new CGraphicImage(wordEditorPanel);
  c.frame->SetTransparent(true);
  SetDumpName(c.frame, name);
  c.caption = new CGraphicLabel(c.frame);
  c.caption->SetTransparent(true);
  c.caption->Text = kind.caption;
  c.caption->SetAlignment(kAlignCenter | kAlignMiddle);
  CTransBitmap* const plus[4] = {s.bMiniPlus_n.get(), s.bMiniPlus_o.get(), s.bMiniPlus_p.get(), s.bMiniPlus_d.get()};
  CTransBitmap* const minus[4] = {s.bMiniMinus_n.get(), s.bMiniMinus_o.get(), s.bMiniMinus_p.get(),
                                  s.bMiniMinus_d.get()};
  // Each branch calls this at its own point: a sound after its play button, the others after their
  // view. It must run before anything is placed from the edges of load or remove.
  auto buttons = [&] {
    c.load = SkinButton(c.frame, plus, name + L".load");
    c.remove = SkinButton(c.frame, minus, name + L".remove");
    c.load->SetBounds(mx, C + 2 * my, kKeepCoordinate, kKeepCoordinate);
    c.remove->SetBounds(mx, Bottom(c.load) + my, kKeepCoordinate, kKeepCoordinate);
  };
  int frameW = 0;
  int frameH = 0;
  if (kind.kind == SlotKind::kSound) {
    CTransBitmap* const* pictures = nullptr;
    CTransBitmap* const lektor[4] = {s.bLektor_n.get(), s.bLektor_o.get(), s.bLektor_p.get(), s.bLektor_d.get()};
    CTransBitmap* const otoczenie[4] = {s.bOtoczenie_n.get(), s.bOtoczenie_o.get(), s.bOtoczenie_p.get(),
                                        s.bOtoczenie_d.get()};
    CTransBitmap* const onomatopeja[4] = {s.bOnomatopeja_n.get(), s.bOnomatopeja_o.get(), s.bOnomatopeja_p.get(),
                                          s.bOnomatopeja_d.get()};
    // The picture is chosen by slot number, so a sound slot other than 4 or 5 gets the onomatopeja
    // picture.
    pictures = slot == 4 ? lektor : slot == 5 ? otoczenie : onomatopeja;
    c.play = SkinButton(c.frame, pictures, name + L".play");
    c.caption->SetBounds(0, my, P / 2, C);
    buttons();
    frameW = c.caption->Width();
    frameH = Bottom(c.remove) + my;
    // Play is centred between load and the frame's right edge. With a frame of 156, load ending at
    // 40 and play 60 wide, left is (156 + 40 - 60) / 2 = 68, which leaves 28 on both sides.
    c.play->SetBounds((frameW + Right(c.load) - c.play->Width()) / 2, (frameH - Bottom(c.caption)) / 2,
                      kKeepCoordinate, kKeepCoordinate);
  } else {
    CGraphicComponent* view = nullptr;
    if (kind.kind == SlotKind::kPicture) {
      c.preview = new CGraphicImage(c.frame);
      c.preview->SetBackgroundColor(0);
      view = c.preview;
    } else {
      c.player = new CGraphicVideoPlayer(c.frame);
      c.player->SetFillColor(0);
      view = c.player;
    }
    SetDumpName(view, name + L".preview");
    buttons();
    if (kind.kind == SlotKind::kVideo) {
      // The skin's play and stop are the size the other screens use; here
      // four buttons stand beside the player, so they take the size of
      // load and remove.
      auto fitted = [&](std::array<const CTransBitmap*, 4> pictures) {
        std::array<CTransBitmap*, 4> out{};
        for (size_t k = 0; k < 4; ++k) {
          auto copy = std::make_unique<CTransBitmap>();
          // The target size is read from load, so buttons() must have run already.
          copy->AssignScaled(pictures[k], c.load->Width(), c.load->Height());
          out[k] = copy.get();
          // slotButtonPictures owns the scaled copies while the buttons are given plain pointers.
          // Moving the unique_ptr does not move the bitmap, so the pointers in out stay valid when
          // the vector grows.
          slotButtonPictures.push_back(std::move(copy));
        }
        return out;
      };
      const std::array<CTransBitmap*, 4> playPictures =
          fitted({s.bMiniPlay_n.get(), s.bMiniPlay_o.get(), s.bMiniPlay_p.get(), s.bMiniPlay_d.get()});
      const std::array<CTransBitmap*, 4> stopPictures =
          fitted({s.bMiniStop_n.get(), s.bMiniStop_o.get(), s.bMiniStop_p.get(), s.bMiniStop_d.get()});
      c.play = SkinButton(c.frame, playPictures.data(), name + L".play");
      c.stop = SkinButton(c.frame, stopPictures.data(), name + L".stop");
      // One margin before play, not three, and the frame as high as its
      // buttons, so that none stands out of the frame.
      c.play->SetBounds(mx, Bottom(c.remove) + my, kKeepCoordinate, kKeepCoordinate);
      c.stop->SetBounds(mx, Bottom(c.play) + my, kKeepCoordinate, kKeepCoordinate);
    }
    view->SetBounds(Right(c.load) + mx, C + 2 * my, P, Q);
    c.caption->SetBounds(view->Left(), my, P, C);
    frameW = Right(view) + mx;
    // A slot without a stop button counts 0 here, so its view sets the height. For a video at
    // scale 1 with my 10 and buttons 60 high, stop ends at 310 and the view at 274, so the frame
    // is 320 high.
    frameH = std::max(Bottom(view), c.stop ? Bottom(c.stop) : 0) + my;
  }
  c.frame->TakeBitmap(FramedPicture(frameW, frameH, s.borderlb.get(), s.borderlbCentre).release());
  c.frame->SetBounds(0, 0, frameW, frameH);
  // The slots share one set of handlers. The sender is passed on because SlotOf can turn it back
  // into a slot number; a failed cast gives null, for which SlotOf returns -1.
  c.load->OnClick = [this](TObject* sender) { LoadMediaSlot(dynamic_cast<CGraphicComponent*>(sender)); };
  c.remove->OnClick = [this](TObject* sender) { RemoveMediaSlot(dynamic_cast<CGraphicComponent*>(sender)); };
  if (kind.kind == SlotKind::kVideo) {
    c.play->OnClick = [this](TObject* sender) { PlayVideoPreview(dynamic_cast<CGraphicComponent*>(sender)); };
    c.stop->OnClick = [this](TObject* sender) { StopVideoPreview(dynamic_cast<CGraphicComponent*>(sender)); };
  } else if (kind.kind == SlotKind::kSound) {
    c.play->OnClick = [this](TObject* sender) { PlaySoundSlot(dynamic_cast<CGraphicComponent*>(sender)); };
  }
}

int TZarzadzanie::SlotOf(const CGraphicComponent* sender) const {
  // A slot may have no play or stop button and hold null there, so without this test a null sender
  // would match such a slot.
  if (!sender) return -1;
  for (int i = 0; i < kSlotCount; ++i) {
    const MediaSlotControls& c = slotControls[static_cast<size_t>(i)];
    if (sender == c.load || sender == c.remove || sender == c.play || sender == c.stop) return i;
  }
  return -1;
}

// Load and remove are enabled in opposition, so a filled slot has to be emptied before another
// file can be loaded. Only the buttons change here; the preview, path and flags are the caller's
// task.
void TZarzadzanie::SetSlotShown(int slot, bool shown) {
  MediaSlotControls& c = slotControls[static_cast<size_t>(slot)];
  c.load->SetEnabled(!shown);
  c.remove->SetEnabled(shown);
  if (c.play) c.play->SetEnabled(shown);
  if (c.stop) c.stop->SetEnabled(shown);
}

// The close button is disabled while the editor is open, and LeaveWordEditor enables it again.
void TZarzadzanie::ShowWordEditor(bool stored) {
  HideHint();
  browsePanel->SetVisible(false);
  closeButton->SetEnabled(false);
  wordEditorPanel->SetVisible(true);
  wordEditTitle->SetVisible(stored);
  wordAddTitle->SetVisible(!stored);
}

// Neither currentWord nor the slot arrays are cleared here; EditWord and AddWordClicked reset them
// on the next entry.
void TZarzadzanie::LeaveWordEditor() {
  ShowBrowseScreen(true);
  closeButton->SetEnabled(true);
  wordEditorPanel->SetVisible(false);
  for (CGraphicVideoPlayer* player : videoPreviews) {
    player->Close();
    player->UseVideoManagerAndFileEncryptio(true);
  }
  // AddWordClicked does not clear the previews itself and relies on this, or a new word would open
  // with the previous word's pictures.
  slotControls[1].preview->TakeBitmap(nullptr);
  slotControls[0].preview->TakeBitmap(nullptr);
}

void TZarzadzanie::EditWord() {
  auto* word = wordList->selectedRow ? RecordOf<CSlowo>(wordList->selectedRow->data) : nullptr;
  if (!word) {
    Notice(L"Brak słowa do edycji",
           L"Wybierz słowo, które chcesz edytować a następnie kliknij na przycisk \"Edytuj\".");
    return;
  }
  // A cancelled addition leaves its record in newWord. ApplySavedWord stores newWord in wordMap
  // whenever it is set, so a leftover would replace the stored word edited here.
  newWord.reset();
  currentWord = word;
  std::vector<int32_t> ids;
  for (const CGrupa* group : word->grupy) ids.push_back(group->idGrupy.AsInteger());
  FillGroupChoiceTree(groupChoiceTree, ChoiceRule::kWord, ids, -1);
  // The stored texts bypass the filters: they must appear as they are, even with characters the
  // filters refuse, and filling the field must not raise the template question.
  napisEdit->SetTextUnfiltered(word->napis.ToText());
  sylabyEdit->SetTextUnfiltered(word->przesylabowane.ToText());
  opisEdit->SetTextUnfiltered(word->opis.ToText());
  dostepneCheck->StoreChecked(word->dostepny.AsInteger() != 0 ? 1 : 0);
  dostepneCheck->Invalidate();
  // The save removes and imports by these arrays, so a flag left from the previous word would act
  // on this one.
  slotPaths.fill(UnicodeString());
  slotItems.fill(nullptr);
  removeStored.fill(false);
  newFile.fill(false);
  // The slots start as empty, and the loop below marks those for which the word has an item.
  for (int i = 0; i < kSlotCount; ++i) SetSlotShown(i, false);
  for (CMultimedia* item : word->multimedia) {
    const int slot = SlotOfType(item->idTypu.AsInteger());
    // An item whose type has no slot stays with the word but is not shown. If two items share a
    // slot, the later one takes it and is the one a removal applies to.
    if (slot < 0) continue;
    const WordSlot& kind = kWordSlots[slot];
    const UnicodeString uri = item->uri.ToText();
    SetSlotShown(slot, true);
    if (kind.kind == SlotKind::kPicture) {
      // A picture that cannot be shown is reported and its slot stays
      // empty but removable: the word must stay editable, and the broken
      // item removable.
      CGraphicImage* preview = slotControls[static_cast<size_t>(slot)].preview;
      // Cleared first, so that a failed load leaves the preview empty.
      preview->TakeBitmap(nullptr);
      try {
        // The uri is joined to the folder below, so a name with path parts is reported instead of
        // being read. The exception goes to the same handler as a failed load.
        if (!platform::IsPlainFileName(uri)) throw Exception(L"Nieprawidłowa nazwa pliku: \"" + uri + L"\".");
        TBitmap picture;
        LoadPictureFile(&picture, kind.folder + uri, 1);
        TBitmap shown(preview->Width(), preview->Height(), pf24bit);
        ResampleBitmap(&shown, &picture);
        preview->SetTBitmap(&shown);
      } catch (const Exception& error) {
        Notice(L"Błąd", error.Message());
      }
    }
    // This runs after a failed picture too, which is what lets the save remove the item. Sounds
    // and videos are not opened here; only their path is kept.
    slotPaths[static_cast<size_t>(slot)] = kind.folder + uri;
    slotItems[static_cast<size_t>(slot)] = item;
  }
  ShowWordEditor(true);
}

void TZarzadzanie::AddWordClicked() {
  newWord = std::make_unique<CSlowo>();
  // Set before the texts are emptied: SetText goes through the filters, and with the previous
  // stored word still current, emptying the field could raise the template question. newWord owns
  // the record, and the save recognises a new word by its null idSlowa.
  currentWord = newWord.get();
  FillGroupChoiceTree(groupChoiceTree, ChoiceRule::kWord, {}, -1);
  napisEdit->SetText(L"");
  sylabyEdit->SetText(L"");
  opisEdit->SetText(L"");
  dostepneCheck->StoreChecked(1);
  slotPaths.fill(UnicodeString());
  slotItems.fill(nullptr);
  removeStored.fill(false);
  newFile.fill(false);
  for (int i = 0; i < kSlotCount; ++i) SetSlotShown(i, false);
  ShowWordEditor(false);
}

// The record needs no undoing, because the texts, groups and availability are written to it only
// by the save.
void TZarzadzanie::CancelWordEdit() { LeaveWordEditor(); }

// The test is on the whole text as it would be after the input, not on the typed part alone.
// Whether the syllables spell the word is checked only at the save, since the two fields are bound
// to disagree while being typed.
void TZarzadzanie::FilterSyllablesInput(int start, int& count, UnicodeString& text) {
  if (IsSyllableText(sylabyEdit->GetReplacedText(start, count, text))) return;
  count = 0;
  text.clear();
}

void TZarzadzanie::FilterWordInput(int start, int& count, UnicodeString& text) {
  auto refuse = [&] {
    // Replacing no characters with an empty text leaves the field as it was.
    count = 0;
    text.clear();
  };
  if (!IsWordText(napisEdit->GetReplacedText(start, count, text))) return refuse();
  // A word not yet stored cannot be held by a template, so the characters were all there was to
  // check.
  if (!currentWord || currentWord->idSlowa.IsNull() || currentWord->idSlowa.AsInteger() == 0) return;
  // The question is asked only while the field still shows the stored name. With "kot" stored,
  // typing "a" asks; once "kota" is accepted, further letters pass without asking, until the field
  // reads "kot" again.
  if (napisEdit->GetText() != currentWord->nazwa.ToText()) return;
  // An id stays 0 when the word has no item of that type, and with several the last one counts, as
  // in the save.
  int32_t finger = 0;
  int32_t caption = 0;
  for (const CMultimedia* item : currentWord->multimedia) {
    if (item->idTypu.AsInteger() == kTypeLetters) finger = item->idMultimedia.AsInteger();
    if (item->idTypu.AsInteger() == kTypeCaption) caption = item->idMultimedia.AsInteger();
  }
  const int32_t idSlowa = currentWord->idSlowa.AsInteger();
  std::vector<int32_t> ids;
  // A failed query must not read as "no template holds it".
  bool failed = false;
  try {
    std::unique_ptr<CDBFSQLite> mirror = db::OpenTemplateMirror();
    failed = mirror->GetWordMultimediaTemplateIds(idSlowa, finger, ids) != 0;
    // One hit is enough to ask, so the caption is looked up only when the letters gave no
    // template.
    if (!failed && ids.empty()) failed = mirror->GetWordMultimediaTemplateIds(idSlowa, caption, ids) != 0;
  } catch (const Exception&) {
    failed = true;
  }
  if (failed) {
    Notice(L"Błąd", L"Wystąpił błąd podczas próby odczytu z bazy danych.");
    // Without an answer from the database the change is refused, as it might affect tasks
    // unnoticed.
    return refuse();
  }
  if (ids.empty()) return;
  // A yes only lets the text change. The templates are detached by WriteStoredWord, and only if
  // the saved text differs from the stored one.
  if (!Asked(L"Zmienić napis?",
             L"Napis albo alfabet palcowy (tworzony na podstawie napisu) jest wykorzystany w zadaniach. Jeżeli go "
             L"zmienisz nie będzie możliwości przeglądania wyników zadań związanych z tym multimedium. Usunąć "
             L"multimedium?"))
    refuse();
}

// Only a stored word going from available to unavailable needs the question. The comparison is
// with the record, not with the previous tick, so ticking the box again passes without asking.
void TZarzadzanie::WordAvailabilityChanged() {
  if (!currentWord || currentWord->idSlowa.IsNull()) return;
  if (currentWord->dostepny.AsInteger() == 0) return;
  if (dostepneCheck->Checked() != 0) return;
  std::vector<int32_t> ids;
  try {
    std::unique_ptr<CDBFSQLite> mirror = db::OpenTemplateMirror();
    // A failure code is turned into an exception so that it shares the handler of a mirror that
    // cannot be opened.
    if (mirror->GetWordTemplateIds(currentWord->idSlowa.AsInteger(), ids) != 0)
      throw Exception(L"Nie można pobrać szablony słów.");
  } catch (const Exception&) {
    // The tick is put back when the templates cannot be read. Should SetChecked raise OnChange
    // again, the nested call returns at the test for a ticked box.
    dostepneCheck->SetChecked(1);
    Notice(L"Błąd", L"Wystąpił błąd podczas próby odczytu z bazy danych.");
    return;
  }
  if (ids.empty()) return;
  // A refusal restores the tick; a yes leaves the box clear, and the templates are detached at the
  // save.
  if (!Asked(L"Dostępność słowa",
             L"Słowo, dla którego chesz zmienić dostępność wykorzystano w zadaniach. Jeżeli klikniesz \"TAK\" to "
             L"słowo będzie niewidoczne w programie oraz nie będzie możliwości przeglądania wyników zadań związanych "
             L"z tym słowem."))
    dostepneCheck->SetChecked(1);
}

}  // namespace manager
