// The "Wyniki" page of the main screen: the current patient's stored tasks
// (kind, state, start, end, duration), coloured by state, newest first and
// sortable by any column from the header; beside them the result panel of
// the chosen task, with the buttons that continue or delete it. It also
// takes over the tasks the plug-ins hand back: a continued task's new
// record replaces the old one, which is kept (retired) until the next
// launch, as the plug-in that handed it back may still read it.
//
// The components belong to the page; the tab points at them, so it must
// not outlive the main window's toolkit form. Rows borrow their tasks from
// the patient's task map.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/shell/CaptionResultsPanel.h"
#include "app/shell/ChooseResultsPanel.h"
#include "app/shell/ExerciseResultsPanel.h"
#include "app/shell/ResultPanelValues.h"
#include "shared/model/Forward.h"

class CDBFExtended;
class CGraphicListCellCheck;
class CGraphicListRow;
class CGraphicListView;

namespace shell {

class IPatientRegister;
class MainScreenFrame;

inline constexpr wchar_t kDeleteQuestionCaption[] = L"Trwałe usunięcie danych.";
inline constexpr wchar_t kDeleteQuestion[] = L"Czy usunąć wyniki wybranego zadania?";
inline constexpr wchar_t kDeleteFailedCaption[] = L"Błąd usunięcia.";
inline constexpr wchar_t kDeleteFailed[] = L"Nie udało się usunąć wyników zadania.";
inline constexpr wchar_t kSelectionNotDeleted[] =
    L"Wyniki zadania usunięto, ale nie udało się usunąć zapisanego wyboru materiału.";

class ResultsTab {
 public:
  struct Sources {
    MainScreenFrame* frame = nullptr;
    CAppBitmaps* skin = nullptr;
    const CScreen* screen = nullptr;
    IPatientRegister* patients = nullptr;
    // The task kinds; a task is attached to the kind of its idZadania.
    THmZadania* kinds = nullptr;
    CDBFExtended* database = nullptr;
    PluginLoaded pluginLoaded;
    // The continue and the preview button, on the chosen task.
    std::function<void(CZadaniePacjenta* task)> continueTask;
    // A record goes from the tab (replaced: `replacement`, deleted: null);
    // whatever points at it follows.
    std::function<void(CZadaniePacjenta* gone, CZadaniePacjenta* replacement)> taskRecordGone;
  };

  // Builds the list and the four hidden result panels on the "Wyniki" page.
  explicit ResultsTab(Sources sources);
  ResultsTab(const ResultsTab&) = delete;
  ResultsTab& operator=(const ResultsTab&) = delete;
  ~ResultsTab();

  // Rebuilds every row from the current patient's tasks, keeping the order.
  void FillTaskList();
  void FillTaskRow(CZadaniePacjenta* task, CGraphicListRow* row);
  void OnTaskHeaderClick(CGraphicListCellCheck* cell);
  // 0: from the header's marks (newest first when none is marked).
  void SortTaskList(int request);
  static bool CompareTaskRows(CGraphicListRow* a, CGraphicListRow* b, int request);
  // mode 0: the chosen row's panel; other modes nothing.
  void OnTaskSelect(int index, int mode);
  void HideResultPanel();
  // Takes over the record a plug-in created and stored.
  void TaskAdded(CZadaniePacjenta* task);
  // Frees the records replaced since the last launch; every launch calls it
  // before it starts a plug-in.
  void FreeRetiredTasks();
  // Asks, deletes the chosen task's rows in one transaction, and only after
  // the commit takes it out of the list and frees it; then its stored
  // selection.
  void DeleteTaskResults();
  // After a continue started its plug-in.
  void ForgetSelection();

  CGraphicListView* List() const { return list_; }
  CZadaniePacjenta* SelectedTask() const;
  // The header's check cell of a column.
  CGraphicListCellCheck* HeaderCell(int column) const;
  CGraphicComponent* PanelOnShow() const { return onShow_; }
  CGraphicGroup* PanelContainer(ResultPanelKind kind) const;
  const ExerciseResultsPanel& Exercise() const { return exercise_; }
  const PairsResultsPanel& Pairs() const { return pairs_; }
  const CaptionResultsPanel& Caption() const { return caption_; }
  const ChooseResultsPanel& Choose() const { return choose_; }
  CGraphicImage* ExerciseSelectionMissing() const { return exerciseMissing_; }
  CGraphicImage* CaptionSelectionMissing() const { return captionMissing_; }
  size_t RetiredCount() const { return retired_.size(); }

 private:
  void Build();
  void ShowPanel(const ResultPanelView& view);
  void ApplyExercise(const ResultPanelView& view);
  void ApplyCaption(const ResultPanelView& view);
  // The missing-selection picture on the lower block, centred on the
  // continue button's place; made on first need.
  CGraphicImage* SelectionMissingPicture(CGraphicImage*& picture, CGraphicComponent* parent,
                                         const CGraphicComponent* continueButton);
  void DeleteRowsOf(int32_t idZadaniaPacjenta);
  // The record leaves its row, its kind's list and the patient's map.
  std::unique_ptr<CZadaniePacjenta> TakeOut(CZadaniePacjenta* task);

  Sources s_;
  CGraphicGroup* page_ = nullptr;
  CGraphicListView* list_ = nullptr;
  std::array<CGraphicGroup*, 4> containers_{};  // pairs, exercise, caption, choose
  ExerciseResultsPanel exercise_;
  PairsResultsPanel pairs_;
  CaptionResultsPanel caption_;
  ChooseResultsPanel choose_;
  CGraphicImage* exerciseMissing_ = nullptr;
  CGraphicImage* captionMissing_ = nullptr;
  CGraphicComponent* onShow_ = nullptr;
  std::vector<std::unique_ptr<CZadaniePacjenta>> retired_;
};

}  // namespace shell
