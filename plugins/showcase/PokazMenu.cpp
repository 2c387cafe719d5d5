// The show in the multimedia box: the box walks the show window's entries
// and words from the window's position, one element at a time.
#include <memory>

#include "platform/Exception.h"
#include "plugins/common/DrillSound.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace {

// Feeds the multimedia box from the show window's data. The walk turns the form's current entry
// into one element per number, 1 to 11, as text, picture, video or sound, and gives back an
// unfilled element where the entry lacks that medium. Word index, entry index and entry list stay
// in the form, so a move made in the box moves the window too. Only the step is the walk's own:
// RunMultimediaBox makes a new walk for each run, which takes over the form's step, and writes it
// back when the box returns.
constexpr TColor kLetterColour = static_cast<TColor>(0xB5B2B5);

const std::vector<UnicodeString>& CaptionStyles() {
  static const std::vector<UnicodeString> styles = {L"msg.label.napis", L"msg.label.napis2", L"msg.label.napis3",
                                                    L"msg.label.napis4", L"msg.label.napis5"};
  return styles;
}

// A null field counts as not virtual; the null test must stand before AsInteger.
bool IsVirtual(const CMultimediaExtended* item) { return !item->virtual_.IsNull() && item->virtual_.AsInteger() == 1; }

}  // namespace

class TPForm::CPokazMenuWalk final : public IMenuWalk {
 public:
  explicit CPokazMenuWalk(TPForm& form) : form_(form) { step = form.step_; }

  // Numbers outside 1 to 11 and a missing current entry give an unfilled element. A picture or
  // video whose file is not found leaves here as an Exception, while a sound passes its path on
  // even when it is empty.
  TMenuElement Element(int32_t n) override {
    TMenuElement element;
    CShowingMultimedia* e = form_.CurrentEntry();
    if (!e) return element;
    const CPokazParams& p = *form_.params_;
    switch (n) {
      case 1:
        // The text comes from the word; the caption item only says that the entry has one, so both
        // must be there.
        if (!e->caption || !e->word) break;
        element.kind = TMenuElement::kText;
        element.text = UpperCasePolish(e->word->napis.AsString());
        element.styles = CaptionStyles();
        break;
      case 2: Picture(element, p.pictureFolder, e->picture); break;
      case 3: Picture(element, p.photoFolder, e->photo); break;
      case 4: Picture(element, p.thirdPictureFolder, e->extraPicture); break;
      case 5: Video(element, L"data\\fon\\", e->phonogesture); break;
      case 6: Video(element, L"data\\mig\\", e->signLanguage); break;
      case 7: Video(element, L"data\\sce\\", e->scene); break;
      case 8: Sound(element, p.narratorFolder, e->narrator, e->narratorSpeaker, L"Lektor"); break;
      case 9: Sound(element, p.surroundingsFolder, e->surroundings, e->surroundingsSpeaker, L"Otoczenie"); break;
      case 10: Sound(element, p.onomatopoeiaFolder, e->onomatopoeia, e->onomatopoeiaSpeaker, L"Onomatopeja"); break;
      case 11: Letters(element, *e); break;
      default: break;
    }
    return element;
  }

  // Returns true when the position went forward and false when it went back to the first word, so
  // the box can tell a new round from a plain step.
  bool NextEntry() override {
    if (form_.entryIndex_ < static_cast<int32_t>(form_.entries_.size()) - 1) {
      ++form_.entryIndex_;
      return true;
    }
    // The next word that has an entry; past the last one the walk starts
    // again at the first.
    for (int32_t w = form_.wordIndex_ + 1; form_.FillEntries(w) == 1; ++w) {
      // FillEntries has already replaced the form's list with that of word w, so the indexes are
      // set only once that list proves to have something in it.
      if (form_.entries_.empty()) continue;
      form_.wordIndex_ = w;
      form_.entryIndex_ = 0;
      return true;
    }
    // The search has overwritten the entry list on its way, so resetting the indexes is not
    // enough: the list must be filled again for word 0.
    form_.wordIndex_ = 0;
    form_.entryIndex_ = 0;
    form_.FillEntries(0);
    return false;
  }

  bool SoundPlaying() override { return plugin::Sounds().Playing(); }
  bool PlaySound(const UnicodeString& fileName) override { return plugin::Sounds().Play(fileName); }
  void StopSound() override { plugin::Sounds().Stop(); }

 private:
  // Never returns null: a file that is not found raises an Exception naming the item's uri, so
  // callers need no check of their own.
  static std::unique_ptr<CTransBitmap> Loaded(const UnicodeString& folder, const CMultimediaExtended* item, int kind) {
    const UnicodeString file = TPForm::MediaFile(folder, item);
    if (file.empty()) throw Exception(L"Nie można otworzyć pliku " + item->uri.AsString());
    auto picture = std::make_unique<CTransBitmap>();
    LoadTransBitmap(picture.get(), file, kind);
    return picture;
  }

  static void Picture(TMenuElement& element, const UnicodeString& folder, const CMultimediaExtended* item) {
    if (!item) return;
    std::unique_ptr<CTransBitmap> loaded = Loaded(folder, item, 1);
    // Every picture is shown at 800 x 600 before it is fitted to the box.
    element.picture = std::make_unique<CTransBitmap>();
    element.picture->AssignScaled(loaded.get(), 800, 600);
    element.kind = TMenuElement::kPicture;
    element.fit = true;
  }

  static void Video(TMenuElement& element, const wchar_t* folder, const CMultimediaExtended* item) {
    if (!item) return;
    element.videoFile = TPForm::MediaFile(folder, item);
    if (element.videoFile.empty()) throw Exception(L"Nie można otworzyć pliku " + item->uri.AsString());
    element.kind = TMenuElement::kVideo;
  }

  // The sound needs something to look at: the speaker's picture if it has a colour bitmap,
  // otherwise the given name as text. Either way the sound file goes along.
  static void Sound(TMenuElement& element, const UnicodeString& folder, const CMultimediaExtended* item,
                    const CTransBitmap* speaker, const wchar_t* name) {
    if (!item) return;
    if (speaker && speaker->Color()) {
      element.kind = TMenuElement::kPicture;
      // The element owns its picture, so it gets a bitmap of its own; the speaker's still belongs
      // to the entry.
      element.picture = std::make_unique<CTransBitmap>();
      element.picture->Assign(speaker);
    } else {
      element.kind = TMenuElement::kText;
      element.text = name;
      element.style = L"msg.label.napis2";
    }
    element.soundFile = TPForm::MediaFile(folder, item);
  }

  void Letters(TMenuElement& element, CShowingMultimedia& e) {
    if (!e.letters) return;
    const CScreen& s = form_.screen_;
    if (IsVirtual(e.letters)) {
      if (!form_.params_->skin || !e.word) return;
      // The tiles get four fifths of the usable height, multiplied before dividing: 1000 gives
      // 4000 / 5 = 800.
      element.picture = form_.params_->skin->ComposeLetterTiles(s.usableWidth, s.usableHeight * 4 / 5,
                                                                e.word->napisBezOgonkow.AsString(), kLetterColour, true,
                                                                false, false, false);
    } else {
      element.picture = Loaded(form_.params_->letterPictureFolder, e.letters, 0);
    }
    // Composing may give no picture; the element then stays unfilled.
    if (!element.picture) return;
    element.kind = TMenuElement::kPicture;
    element.clickOnly = true;
  }

  TPForm& form_;
};

int TPForm::RunMultimediaBox(int elementMs) {
  CPokazMenuWalk walk(*this);
  const int result = messageBox_->ShowMenyMultimedia(walk, elementMs);
  // Reached only on a normal return; if the box throws, the form keeps its old step.
  step_ = walk.step;
  return result;
}
