// The slides of the resources tab's two switches: on every tick of
// TimerShow (20 ms) the step of the current transition moves the trees by
// 60 pixels and the list by 60 pixels or by its own step, toward the rest
// layout of the new list mode, and stops the timer when it is there. Each
// step reads the current geometry, so a switch in mid-slide continues from
// where the panels stand.
#include <algorithm>

#include "app/setup/ResourcesTab.h"
#include "platform/forms/Timer.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

constexpr int kTreeStep = 60;

}  // namespace

int ResourcesTab::TreeWidth() const { return selectionArea_.right - selectionArea_.left; }

int ResourcesTab::ListStep(int treeWidth, int listWidth) {
  // A narrow tree column would divide by 0, and a step of 0 would never end.
  const int ticks = std::max(1, (treeWidth + treeWidth) / kTreeStep);
  return std::max(1, listWidth / ticks);
}

int ResourcesTab::ListStepNow() const { return ListStep(TreeWidth(), listArea_.right - listArea_.left); }

void ResourcesTab::StartSlide(bool roll) {
  SlideStep step = nullptr;
  if (!roll) {
    step = mode_ == 1 ? &ResourcesTab::StepExpandTrees : &ResourcesTab::StepCollapseTrees;
  } else {
    switch (mode_) {
      case 0:
        step = &ResourcesTab::StepClosePreview;
        break;
      case 1:
        step = &ResourcesTab::StepClosePreviewRestoreTrees;
        break;
      case 2:
        step = &ResourcesTab::StepOpenPreview;
        break;
      case 3:
        step = &ResourcesTab::StepOpenPreviewOverTrees;
        break;
      default:
        return;
    }
  }
  if (mode_ >= 2) PlacePreviewPanel();
  if (mode_ == 1) {
    // Trees left at full width under the list at rest grow from nothing.
    for (CGraphicTreeView* tree : {groupTree_, templateTree_}) {
      if (!tree->Visible() || tree->Left() + tree->Width() > wordList_->Left())
        tree->SetBounds(kKeepCoordinate, kKeepCoordinate, 0, kKeepCoordinate);
      tree->SetVisible(true);
      tree->SetEnabled(true);
    }
  }
  slideStep_ = step;
  // The component dump names the page "sliding" until the slide ends: a
  // scenario waits for the rest layout by it, and times the slide by the
  // program's clock.
  SetDumpName(s_.page, L"sliding");
  timerShow_->SetEnabled(true);
}

void ResourcesTab::TimerShowTick() {
  if (slideStep_)
    (this->*slideStep_)();
  else
    timerShow_->SetEnabled(false);
  s_.page->RepaintNow();
}

void ResourcesTab::EndSlide(bool hidePreview) {
  timerShow_->SetEnabled(false);
  slideStep_ = nullptr;
  SetDumpName(s_.page, L"");
  if (hidePreview) {
    previewPanel_->SetVisible(false);
    previewPanel_->SetEnabled(false);
  }
  const bool trees = mode_ == 1;
  checkAllButton_->SetVisible(trees);
  uncheckAllButton_->SetVisible(trees);
  groupTree_->SetEnabled(trees);
  templateTree_->SetEnabled(trees);
}

void ResourcesTab::CollapseTreesStep() {
  if (groupTree_->Width() > 20) {
    for (CGraphicTreeView* tree : {groupTree_, templateTree_}) {
      const int width = tree->Width() - kTreeStep;
      tree->SetBounds(kKeepCoordinate, kKeepCoordinate, width > 0 ? width : 0, kKeepCoordinate);
    }
  } else {
    for (CGraphicTreeView* tree : {groupTree_, templateTree_}) {
      tree->SetBounds(kKeepCoordinate, kKeepCoordinate, 0, kKeepCoordinate);
      tree->SetVisible(false);
    }
  }
}

void ResourcesTab::ExpandTreesStep() {
  if (groupTree_->Left() >= wordList_->Left() - 10) return;
  const int full = TreeWidth();
  const bool narrow = groupTree_->Width() < full;
  for (CGraphicTreeView* tree : {groupTree_, templateTree_}) {
    const int width = narrow ? std::min(tree->Width() + kTreeStep, full) : full;
    tree->SetBounds(kKeepCoordinate, kKeepCoordinate, width, kKeepCoordinate);
  }
}

void ResourcesTab::StepOpenPreviewOverTrees() {
  CollapseTreesStep();
  const int treesLeft = groupTree_->Left();
  const int full = TreeWidth();
  const int left = wordList_->Left() > treesLeft + 55 ? wordList_->Left() - kTreeStep : treesLeft;
  const int narrower = wordList_->Width() - ListStepNow();
  wordList_->SetBounds(left, kKeepCoordinate, narrower > full ? narrower : full, kKeepCoordinate);
  if (groupTree_->Width() <= kTreeStep && wordList_->Left() == treesLeft && wordList_->Width() <= full) EndSlide(false);
}

void ResourcesTab::StepClosePreviewRestoreTrees() {
  ExpandTreesStep();
  const int listWidth = listArea_.right - listArea_.left;
  const int width = std::min(wordList_->Width() + ListStepNow(), listWidth);
  if (wordList_->Left() + kTreeStep < listArea_.left) {
    wordList_->SetBounds(wordList_->Left() + kTreeStep, kKeepCoordinate, width, kKeepCoordinate);
  } else {
    wordList_->SetBounds(listArea_.left, listArea_.top, width, kKeepCoordinate);
  }
  if (groupTree_->Width() >= TreeWidth() && wordList_->Left() >= listArea_.left && wordList_->Width() >= listWidth)
    EndSlide(true);
}

void ResourcesTab::StepCollapseTrees() {
  CollapseTreesStep();
  const int treesLeft = groupTree_->Left();
  if (wordList_->Left() > treesLeft + 55) {
    wordList_->SetBounds(wordList_->Left() - kTreeStep, kKeepCoordinate, wordList_->Width() + kTreeStep,
                         kKeepCoordinate);
  } else {
    wordList_->SetBounds(treesLeft, kKeepCoordinate, listArea_.right - selectionArea_.left, kKeepCoordinate);
  }
  if (groupTree_->Width() <= kTreeStep && wordList_->Left() == treesLeft) EndSlide(false);
}

void ResourcesTab::StepExpandTrees() {
  ExpandTreesStep();
  const int listWidth = listArea_.right - listArea_.left;
  if (wordList_->Left() + kTreeStep < listArea_.left) {
    wordList_->SetBounds(wordList_->Left() + kTreeStep, kKeepCoordinate, wordList_->Width() - kTreeStep,
                         kKeepCoordinate);
  } else {
    wordList_->SetBounds(listArea_.left, listArea_.top, listWidth, kKeepCoordinate);
  }
  if (groupTree_->Width() >= TreeWidth() && wordList_->Left() >= listArea_.left && wordList_->Width() >= listWidth)
    EndSlide(true);
}

void ResourcesTab::StepOpenPreview() {
  const int full = TreeWidth();
  wordList_->SetBounds(kKeepCoordinate, kKeepCoordinate, std::max(wordList_->Width() - ListStepNow(), full),
                       kKeepCoordinate);
  if (wordList_->Width() <= full) EndSlide(false);
}

void ResourcesTab::StepClosePreview() {
  const int wide = listArea_.right - selectionArea_.left;
  wordList_->SetBounds(kKeepCoordinate, kKeepCoordinate, std::min(wordList_->Width() + ListStepNow(), wide),
                       kKeepCoordinate);
  if (wordList_->Width() >= wide) EndSlide(true);
}

}  // namespace setup
