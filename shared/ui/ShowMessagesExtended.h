// ShowMessagesExtended: the message-box object each window unit holds. It is
// a ShowMessages with three extension members and, for the timed show, the
// multimedia box: one modal box that shows the show's elements one after
// another, each alone and enlarged, on the extension timer, with the
// current element as the extension component. The main program's boxes
// use only the base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/Timer.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicComponent.h"
#include "shared/ui/ShowMessages.h"

// The multimedia box's results besides 110 (the shown element clicked): the
// show ran past its last word; the box is not set up.
enum : int { kMsgResultShowEnd = 111, kMsgResultNotSetUp = 112 };

// One element of the multimedia box: a text, a picture (owned, freed once
// the box has its copy) or a video; with a sound file the sound plays
// while the element is up.
struct TMenuElement {
  enum Kind { kNone, kText, kPicture, kVideo };
  Kind kind = kNone;
  UnicodeString text;
  // A text in the first of the styles that fits, or with no styles listed
  // in the one style (a sound's name).
  std::vector<UnicodeString> styles;
  UnicodeString style;
  std::unique_ptr<CTransBitmap> picture;
  bool fit = false;
  UnicodeString videoFile;
  UnicodeString soundFile;
  // The letter picture: a click (never a press) closes the box.
  bool clickOnly = false;
};

// What the multimedia box walks: the show's position and its elements. The
// step is the box's; the walk keeps the entry and the word.
class IMenuWalk {
 public:
  virtual ~IMenuWalk() = default;
  // Step 1-11 of the current entry; kNone when the entry lacks it.
  virtual TMenuElement Element(int32_t step) = 0;
  // Step 12: on to the next entry, or the first entry of the next word;
  // false past the last word (the walk is then back at its start).
  virtual bool NextEntry() = 0;
  virtual bool SoundPlaying() = 0;
  virtual bool PlaySound(const UnicodeString& fileName) = 0;
  virtual void StopSound() = 0;
  int32_t step = 0;
};

class CClientDebug;

class ShowMessagesExtended final : public ShowMessages {
 public:
  // The members go in reverse order of declaration (the extension component,
  // then the extension timer), then the base.
  ShowMessagesExtended();
  ~ShowMessagesExtended();

  // Runs the walk from its position: each element stays elementMs from its
  // first paint, longer while its sound or its video runs (checked every
  // 2000 ms). 110 when the
  // shown element was clicked, 111 past the last word, 112 before set-up
  // ("Brak inicjalizacji grafik"), 110 at once while a box is up, else the
  // result the box was closed with. The walk's step is written back.
  int ShowMenyMultimedia(IMenuWalk& walk, int elementMs);
  void ShowMenyMultimediaTimer();

  static constexpr unsigned kMenuRecheckMs = 2000;
  // An optional line sender for the box's steps; none in this system.
  CClientDebug* DebugSink = nullptr;

  // A second timer for extended boxes: made disabled, with no handler.
  std::unique_ptr<TTimer> ExtensionTimer = std::make_unique<TTimer>();
  int ExtensionValue = 0;
  // One extra component of an extended box, owned. When it is placed on the
  // box it must be released before Init replaces the box, which deletes its
  // components.
  std::unique_ptr<CGraphicComponent> ExtensionComponent;

 private:
  void OnMenuShown();
  void OnMenuElementMouseDown(TObject* sender, TMouseButton button);
  void OnMenuElementClick(TObject* sender);
  // Shows the element of the walk's step; false when it has none.
  bool ShowMenuElement(TMenuElement element);
  void FreeMenuElement();

  IMenuWalk* walk_ = nullptr;
  int elementMs_ = 0;
  int remainingMs_ = 0;
  // The shown element's time is counted once it has been painted: until
  // then the timer only looks whether it has been.
  bool awaitingElementPaint_ = false;
};
