// Answers the main window's message box for a test: the answer is posted
// before the step that brings the box up, so it runs inside the box's modal
// loop, records the box's text and closes it with the result. Header only:
// the main window lives in app/shell, which only the test programs of the
// windows link, not the support library.
#pragma once

#include <vector>

#include "app/shell/MainFormUnit.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace rivo::test {

class MainBoxAnswers {
 public:
  // The next box that comes up is answered with `result` ("(no box)" is
  // recorded when none is showing by then).
  void Answer(int result) {
    platform::PostCall(0, {}, [this, result] {
      ShowMessagesExtended& box = MainMessages();
      if (!box.Showing()) return texts.push_back(L"(no box)");
      texts.push_back(box.MessageLabel()->Text);
      box.CloseMessage(result);
    });
  }

  // The texts of the boxes answered, in order.
  std::vector<UnicodeString> texts;
};

}  // namespace rivo::test
