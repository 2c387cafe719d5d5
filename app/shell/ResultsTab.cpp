// Building the results tab, filling, sorting and choosing its rows, and
// taking over the tasks the plug-ins hand back.
#include "app/shell/ResultsTab.h"

#include <cstdlib>
#include <utility>

#include "app/shell/MainScreenFrame.h"
#include "app/shell/PatientRegister.h"
#include "app/shell/StandardListLook.h"
#include "app/shell/TaskRows.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

namespace {

// Builds the results tab, lists the patient's tasks and shows a detail panel for the selected one.
// A selection runs through DescribeResultPanel to ShowPanel, which fills one of the four panels
// and remembers its container in onShow_. The rows hold plain pointers to tasks that the patient's
// map owns, so a row must go before its task is freed. TaskAdded takes in a task handed back and
// parks a replaced record in retired_ until FreeRetiredTasks. The current sort order is kept in
// the header cells alone.
struct Column {
  int width;  // design units
  const wchar_t* caption;
  int key;
};

// Every column stands in the list at once, beside the result panel, so the
// list needs no horizontal bar: a date's day stands over its time and a
// caption or a state longer than its column takes a second line, so the
// rows and the header are two lines high.
constexpr Column kColumns[] = {{145, L"Zadanie", kSortName},
                               {86, L"Stan", kSortState},
                               {103, L"Data rozpoczęcia", kSortStart},
                               {103, L"Data zakończenia", kSortEnd},
                               {80, L"Czas trwania", kSortDuration}};
// The list's width without its vertical bar: the columns and their lines.
constexpr int kListWidth = 524;

// Header cell states: unsorted, ascending, descending.
constexpr uint8_t kUnsorted = 0;
constexpr uint8_t kAscending = 1;
constexpr uint8_t kDescending = 2;

// These index containers_, so they must keep the order of the dump names in Build.
enum Panel : size_t { kPairsPanel, kExercisePanel, kCaptionPanel, kChoosePanel };

// The cast relies on FillTaskRow, which stores the task in the row's data; a missing row or empty
// data gives null.
CZadaniePacjenta* TaskOf(const CGraphicListRow* row) {
  return row ? static_cast<CZadaniePacjenta*>(row->data) : nullptr;
}

// Without a style the label keeps its present one.
void SetLabel(CGraphicLabel* label, const UnicodeString& text, const wchar_t* style = nullptr) {
  if (!label) return;
  label->Text = text;
  if (style) label->Font.SetStyle(style);
  label->Invalidate();
}

void Show(CGraphicComponent* c, bool shown) {
  if (c) c->SetVisible(shown);
}

// What the exercise and the caption panel both show.
struct CountsPanel {
  // ApplyExercise and ApplyCaption fill this struct by position. A member moved here must move in
  // both lists, since two swapped labels would still compile.
  CGraphicLabel *done, *possible, *correct, *corrected, *wrong, *noAnswer;
  CGraphicLabel *startDate, *startTime, *endDate, *endTime, *duration;
  CGraphicButton *continueButton, *previewButton;
  CGraphicImage *finished, *unfinished;
};

void ApplyCounts(const CountsPanel& p, const ResultPanelView& v) {
  SetLabel(p.done, v.done);
  SetLabel(p.possible, v.possible);
  // The panels are reused from task to task, so the style is set on every pass; otherwise the look
  // of masked answers would stay on the next task's counts.
  for (auto [label, text] : {std::pair{p.correct, &v.correct}, std::pair{p.corrected, &v.corrected},
                             std::pair{p.wrong, &v.wrong}, std::pair{p.noAnswer, &v.noAnswer}})
    SetLabel(label, *text, v.answerStyle);
  SetLabel(p.startDate, v.startDate);
  SetLabel(p.startTime, v.startTime);
  SetLabel(p.endDate, v.endDate);
  SetLabel(p.endTime, v.endTime);
  SetLabel(p.duration, v.duration);
  Show(p.continueButton, v.continueButton);
  Show(p.previewButton, v.previewButton);
  Show(p.finished, v.closedNotice);
  Show(p.unfinished, v.openNotice);
}

}  // namespace

// page_ is taken from s_, not from the moved-from argument, so s_ must be initialised first.
ResultsTab::ResultsTab(Sources sources) : s_(std::move(sources)), page_(s_.frame->Page(kTabWyniki)) { Build(); }

ResultsTab::~ResultsTab() = default;

void ResultsTab::Build() {
  CAppBitmaps& skin = *s_.skin;
  const CScreen& screen = *s_.screen;
  // Scaled sizes are cut, not rounded: 145 units at a scale of 1.5 give 217, not 217.5.
  auto X = [&](double n) { return static_cast<int>(n * screen.scaleX); };
  auto Y = [&](double n) { return static_cast<int>(n * screen.scaleY); };

  list_ = new CGraphicListView(page_);
  SetDumpName(list_, L"results");
  ApplyStandardListLook(*list_, skin);
  // The columns add up to 517 units, which leaves 7 of the list's width for the lines. The scroll
  // bar's width is added after scaling, in pixels.
  list_->SetBounds(X(10), Y(10), X(kListWidth) + kListScrollBarWidth, page_->Height() - Y(20));
  // A font height can be negative, as in Windows fonts, so its absolute value is added to make
  // room for the second line.
  list_->SetHeaderHeight(Y(30) + std::abs(list_->headerFont.Font().Height));
  // Columns and header cells are added in step, so a cell's index is also its index in kColumns,
  // which the sorting relies on.
  for (const Column& column : kColumns) {
    list_->AddColumn(X(column.width), column.caption);
    auto* cell = new CGraphicListCellCheck;
    cell->text = column.caption;
    cell->state = kUnsorted;
    cell->flags = CGraphicListCellCheck::fPictures;
    cell->SetCheckBitmaps(skin.sortArrows.get());
    cell->OnCheckClick = [this](CGraphicListCellCheck* c) { OnTaskHeaderClick(c); };
    list_->headerRow->AddCell(cell);
  }
  list_->OnSelect = [this](CGraphicListView*, int index, int mode) { OnTaskSelect(index, mode); };

  // All four panels share these handlers. The selected task is looked up at the click, so the
  // buttons need no update when the selection changes.
  const ResultButtonHandlers handlers{[this](TObject*) {
                                        if (s_.continueTask) s_.continueTask(SelectedTask());
                                      },
                                      [this](TObject*) { DeleteTaskResults(); }};
  const wchar_t* names[4] = {L"pairsResults", L"exerciseResults", L"captionResults", L"chooseResults"};
  for (size_t i = 0; i < containers_.size(); ++i) {
    containers_[i] = new CGraphicGroup(page_);
    containers_[i]->SetTransparent(true);
    SetDumpName(containers_[i], names[i]);
  }
  pairs_ = BuildPairsResultsPanel(containers_[kPairsPanel], list_, page_, skin, screen, handlers);
  exercise_ = BuildExerciseResultsPanel(containers_[kExercisePanel], list_, page_, skin, screen, handlers);
  caption_ = BuildCaptionResultsPanel(containers_[kCaptionPanel], list_, page_, skin, screen, handlers);
  choose_ = BuildChooseResultsPanel(containers_[kChoosePanel], list_, page_, skin, screen, handlers);
  for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{
           containers_[kCaptionPanel], containers_[kChoosePanel], caption_.continueButton, caption_.previewButton,
           caption_.finished, caption_.unfinished})
    c->SetVisible(false);
}

CGraphicGroup* ResultsTab::PanelContainer(ResultPanelKind kind) const {
  switch (kind) {
    case ResultPanelKind::kPairs: return containers_[kPairsPanel];
    case ResultPanelKind::kExercise: return containers_[kExercisePanel];
    case ResultPanelKind::kCaption: return containers_[kCaptionPanel];
    case ResultPanelKind::kChoose: return containers_[kChoosePanel];
    default: return nullptr;
  }
}

CGraphicListCellCheck* ResultsTab::HeaderCell(int column) const {
  // A header cell of another type gives null, which the sorting skips.
  return dynamic_cast<CGraphicListCellCheck*>(list_->headerRow->Cell(column));
}

CZadaniePacjenta* ResultsTab::SelectedTask() const { return TaskOf(list_->selectedRow); }

void ResultsTab::FillTaskList() {
  // The old rows go first, along with the panel, because both belong to the earlier selection and
  // list.
  list_->DeleteAllRows();
  HideResultPanel();
  if (THmZadaniaPacjenta* tasks = s_.patients ? s_.patients->PatientTasks() : nullptr) {
    for (auto& [id, task] : *tasks) FillTaskRow(task.get(), list_->AddRow());
  }
  // A request of 0 keeps the order the header shows, so a refill does not lose the user's choice.
  SortTaskList(0);
}

void ResultsTab::FillTaskRow(CZadaniePacjenta* task, CGraphicListRow* row) {
  const TaskRowText text = DescribeTaskRow(*task);
  // The row only borrows the task; DeleteRowsOf must remove it before the record goes away.
  row->data = task;
  for (const UnicodeString* cell : {&text.name, &text.state, &text.start, &text.end, &text.duration})
    row->AddTextCell(*cell)->SetAlignment(kAlignCenter | kAlignMiddle | kAlignWordWrap);
  // The font's height on top of the default row height makes room for the second line.
  list_->SetRowHeight(row, list_->defaultRowHeight + std::abs(list_->rowFont.Font().Height));
  row->backgroundColor = text.colour;
  row->Invalidate();
}

bool ResultsTab::CompareTaskRows(CGraphicListRow* a, CGraphicListRow* b, int request) {
  // The request carries the column key and the direction together, so the comparison needs no
  // state of the tab and can be static.
  return CompareTasks(TaskOf(a), TaskOf(b), request);
}

void ResultsTab::OnTaskHeaderClick(CGraphicListCellCheck* cell) {
  int request = kColumns[cell->columnIndex >= 0 ? cell->columnIndex : 0].key;
  // Only an ascending column turns to descending. An unsorted or descending one becomes ascending,
  // so repeated clicks on one header alternate between the two.
  if (cell->state == kAscending) {
    request |= kSortDescending;
  } else {
    request |= kSortAscending;
  }
  SortTaskList(request);
}

void ResultsTab::SortTaskList(int request) {
  bool found = false;
  const int count = list_->headerRow->CellCount();
  // A given request is written into the header; without one, the request is read back from the
  // header instead.
  if (request != 0) {
    for (int i = 0; i < count; ++i) {
      CGraphicListCellCheck* cell = HeaderCell(i);
      if (!cell) continue;
      cell->state = kUnsorted;
      // After the first match the loop still runs on, so that the arrows of the later columns are
      // cleared too.
      if (!(request & kColumns[i].key) || found) continue;
      if (request & kSortAscending) cell->state = kAscending;
      else if (request & kSortDescending) cell->state = kDescending;
      found = cell->state != kUnsorted;
    }
  } else {
    for (int i = 0; i < count; ++i) {
      CGraphicListCellCheck* cell = HeaderCell(i);
      if (!cell || cell->state == kUnsorted || found) continue;
      // The first cell with an arrow decides: an ascending mark on the second column gives
      // kSortState with kSortAscending.
      request = kColumns[i].key | (cell->state == kAscending ? kSortAscending : kSortDescending);
      found = true;
    }
  }
  // Reached when no header cell carries an arrow. kSortNewestFirst has to name a column and a
  // direction, because a request that marks no cell would come back here without end.
  if (!found) return SortTaskList(kSortNewestFirst);
  list_->headerRow->Invalidate();
  list_->SortRows(request, &ResultsTab::CompareTaskRows);
}

void ResultsTab::HideResultPanel() {
  // At most one panel is up at a time, so hiding the remembered one is enough.
  if (onShow_) onShow_->SetVisible(false);
  onShow_ = nullptr;
}

void ResultsTab::ForgetSelection() {
  list_->ClearSelection();
  HideResultPanel();
}

void ResultsTab::OnTaskSelect(int, int mode) {
  // Other modes leave the panel and the colours as they are.
  if (mode != 0) return;
  CGraphicListRow* row = list_->selectedRow;
  CZadaniePacjenta* task = TaskOf(row);
  if (!task) return;
  // The selection colour depends on the row's own background, which follows the task, so it is
  // worked out again at each selection.
  list_->selectedRowColor = SelectionColorFor(row->backgroundColor, list_->selectedRowColor);
  // The next task may use another container or none, so the old panel goes before the new one is
  // chosen.
  HideResultPanel();
  ShowPanel(DescribeResultPanel(*task, s_.pluginLoaded));
}

void ResultsTab::ShowPanel(const ResultPanelView& v) {
  switch (v.panel) {
    case ResultPanelKind::kPairs: {
      // The order must match the labels in pairs_.values. The loop runs over the panel's labels,
      // so they may not outnumber the seven texts here.
      const UnicodeString* values[7] = {&v.points,   &v.errors,  &v.startDate, &v.startTime,
                                        &v.endDate, &v.endTime, &v.duration};
      for (size_t i = 0; i < pairs_.values.size(); ++i) SetLabel(pairs_.values[i], *values[i]);
      break;
    }
    case ResultPanelKind::kChoose: {
      // The same rule holds for the eight texts of choose_.values, with the task count in front.
      const UnicodeString* values[8] = {&v.taskCount, &v.points,  &v.errors,  &v.startDate,
                                        &v.startTime, &v.endDate, &v.endTime, &v.duration};
      for (size_t i = 0; i < choose_.values.size(); ++i) SetLabel(choose_.values[i], *values[i]);
      break;
    }
    case ResultPanelKind::kExercise: ApplyExercise(v); break;
    case ResultPanelKind::kCaption: ApplyCaption(v); break;
    // Returning here keeps onShow_ null and avoids the lookup below, which has no container for
    // this kind.
    case ResultPanelKind::kNone: return;
  }
  onShow_ = PanelContainer(v.panel);
  onShow_->SetVisible(true);
  onShow_->Invalidate();
}

void ResultsTab::ApplyExercise(const ResultPanelView& v) {
  ExerciseResultsPanel& p = exercise_;
  // Exercises and tests share this panel, so the corrected row is laid out anew for each task
  // before the values go in.
  ArrangeExerciseResultsPanel(p, v.correctedRow);
  ApplyCounts({p.done, p.possible, p.correct, p.corrected, p.wrong, p.noAnswer, p.startDate, p.startTime, p.endDate,
               p.endTime, p.duration, p.continueButton, p.previewButton, p.finished, p.unfinished},
              v);
  Show(p.fewerDone, v.fewerDoneNotice);
  // The picture is made when a task first needs it. Once it exists it is set every time, or it
  // would stay visible for a later task whose selection is still there.
  if (v.selectionMissing || exerciseMissing_)
    Show(SelectionMissingPicture(exerciseMissing_, p.lower, p.continueButton), v.selectionMissing);
}

void ResultsTab::ApplyCaption(const ResultPanelView& v) {
  CaptionResultsPanel& p = caption_;
  ApplyCounts({p.done, p.possible, p.correct, p.correctWithErrors, p.wrong, p.noAnswer, p.startDate, p.startTime,
               p.endDate, p.endTime, p.duration, p.continueButton, p.previewButton, p.finished, p.unfinished},
              v);
  // The same late creation as for the exercise panel, with a picture of its own placed on the
  // sheet.
  if (v.selectionMissing || captionMissing_)
    Show(SelectionMissingPicture(captionMissing_, p.sheet, p.continueButton), v.selectionMissing);
}

CGraphicImage* ResultsTab::SelectionMissingPicture(CGraphicImage*& picture, CGraphicComponent* parent,
                                                   const CGraphicComponent* continueButton) {
  // picture refers to the caller's member, so the one made below is found again on the next call.
  if (picture) return picture;
  picture = new CGraphicImage(parent);
  picture->SetTransparent(true);
  picture->SetBitmap(s_.skin->GetResourceDeletedLabel());
  SetDumpName(picture, L"lZasobUsuniety");
  // Centred on the button: with the button at 100 and 80 wide, a picture 120 wide starts at 100 +
  // 40 - 60 = 80. The bitmap is set earlier because this reads the picture's width.
  picture->SetBounds(continueButton->Left() + continueButton->Width() / 2 - picture->Width() / 2,
                     continueButton->Top(), kKeepCoordinate, kKeepCoordinate);
  return picture;
}

void ResultsTab::DeleteRowsOf(int32_t idZadaniaPacjenta) {
  // Runs from the end because deleting a row moves the later ones down; every row with this id
  // goes, not just the first.
  for (int i = list_->RowCount() - 1; i >= 0; --i) {
    CGraphicListRow* row = list_->GetRow(i);
    CZadaniePacjenta* task = TaskOf(row);
    if (!task || task->idZadaniaPacjenta.AsInteger() != idZadaniaPacjenta) continue;
    // The selection and its panel are dropped while the row still exists.
    if (row == list_->selectedRow) ForgetSelection();
    list_->DeleteRow(i, row);
  }
}

// Unhooks a task from the list, from its kind and from the patient's map, and hands its ownership
// to the caller. The result is null when the map does not hold the task.
std::unique_ptr<CZadaniePacjenta> ResultsTab::TakeOut(CZadaniePacjenta* task) {
  DeleteRowsOf(task->idZadaniaPacjenta.AsInteger());
  if (CZadanie* kind = task->zadanie) std::erase(kind->zadaniaPacjenta, task);
  std::unique_ptr<CZadaniePacjenta> owned;
  if (THmZadaniaPacjenta* tasks = s_.patients ? s_.patients->PatientTasks() : nullptr) {
    auto it = tasks->find(task->idZadaniaPacjenta.AsInteger());
    // The same id may belong to another record, so ownership moves only when the map holds this
    // very object.
    if (it != tasks->end() && it->second.get() == task) {
      owned = std::move(it->second);
      tasks->erase(it);
    }
  }
  return owned;
}

// Takes ownership of a record that nothing else owns yet. A record with the same id is replaced,
// and its rows and its link to the kind go with it.
void ResultsTab::TaskAdded(CZadaniePacjenta* added) {
  if (!added) return;
  // Owned from here on, whatever happens below.
  std::unique_ptr<CZadaniePacjenta> task(added);
  // A kind that is not found leaves the task without a link; the task is still stored and listed.
  if (CZadanie* kind = s_.kinds ? Find(*s_.kinds, added->idZadania.AsInteger()) : nullptr) {
    added->zadanie = kind;
    kind->zadaniaPacjenta.push_back(added);
  }
  const int32_t id = added->idZadaniaPacjenta.AsInteger();
  // The rows of the same id point to the record about to be replaced, so they go before the map
  // changes.
  DeleteRowsOf(id);
  THmZadaniaPacjenta* tasks = s_.patients ? s_.patients->PatientTasks() : nullptr;
  if (!tasks) {
    // No patient's map to keep it: it waits with the replaced records.
    if (added->zadanie) std::erase(added->zadanie->zadaniaPacjenta, added);
    retired_.push_back(std::move(task));
    return;
  }
  // For a new id this creates an empty entry, and the replacement step is skipped.
  std::unique_ptr<CZadaniePacjenta>& slot = (*tasks)[id];
  if (CZadaniePacjenta* old = slot.get()) {
    if (old->zadanie) std::erase(old->zadanie->zadaniaPacjenta, old);
    retired_.push_back(std::move(slot));
    // retired_ already holds the old record, so both pointers are valid while the hook swaps one
    // for the other.
    if (s_.taskRecordGone) s_.taskRecordGone(old, added);
  }
  slot = std::move(task);
  FillTaskRow(added, list_->AddRow());
  // Puts the new row where the current order wants it, without changing the order the user chose.
  SortTaskList(0);
}

// Destroys the replaced and unplaced records, so it may run only when nothing uses a pointer to
// one of them any more.
void ResultsTab::FreeRetiredTasks() { retired_.clear(); }

}  // namespace shell
