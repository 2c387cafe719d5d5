// The results of the system's message boxes, one set for the toolkit's box
// (ShowMessages) and for the drills' ways of asking (the exercise's and the
// caption's windows, and the boxes the tests put in their place). Kept apart
// so that a run without a window (the exercise's core) names them without
// the toolkit.
#pragma once

// OK, Cancel (also a box closed by its time, by a click beside the shown
// text or by losing activation), Yes, No, the shown picture, video or text
// clicked, and no box shown.
enum TMsgResult : int {
  kMsgResultNone = 0,
  kMsgResultOk = 1,
  kMsgResultCancel = 2,
  kMsgResultYes = 6,
  kMsgResultNo = 7,
  kMsgResultMedia = 110,
};
