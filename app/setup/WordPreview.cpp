// The word preview of the resources tab (modes 2 and 3): the selected
// word's caption, picture, photo and letters, three sound buttons and three
// video players, each type with a check box that checks its item for the
// word. The layout fits the shown types into the panel; the refresh loads
// the real files through the items' paths, and a file that cannot be shown
// stops the refresh with "Błąd pliku", what it did before kept.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/setup/ResourcesTab.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainMessages.h"
#include "app/shell/SkinButton.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SoundPlayer.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace setup {

namespace {

// The panel's types in the order of their check boxes.
constexpr int32_t kPreviewTypes[] = {kTypeCaption,   kTypePicture,      kTypePhoto,        kTypeLetters,
                                     kTypeNarrator,  kTypeSurroundings, kTypeOnomatopoeia, kTypePhonogest,
                                     kTypeSignVideo, kTypeScene};
// The position in this array is the player's index in players_, and the click handlers, the layout
// and the dump names all use that index, so the order here must match kPlayerNames in
// BuildWordPreview.
constexpr int32_t kPlayerTypes[3] = {kTypePhonogest, kTypeSignVideo, kTypeScene};
constexpr TColor kLettersBackground = 0xB2B2B2;

// The width a check box needs to show its box and its whole label.
int NeededWidth(const CGraphicCheckRadio& box) {
  // The tiny bitmap exists only to lend a canvas for measuring text. The result also depends on
  // the box's current height, so a caller must set the height first; the layout therefore gives
  // each box its bounds, measures it, and then sets the final width.
  TBitmap probe(4, 4, pf24bit);
  TCanvas& canvas = *probe.Canvas();
  canvas.Font = box.Font.Font();
  return box.Height() + box.Gap() + canvas.TextWidth(box.Caption) + 2;
}

// The message box wraps its text at spaces only, and cuts a longer word:
// a long path is broken after its separators, into lines of at most this
// many characters, so that the file's name stays readable.
constexpr size_t kPathLine = 36;

// Splits the text at spaces and line breaks and copies each separator back, so runs of spaces
// survive. Only a word longer than kPathLine that holds a forward slash is broken; any other word
// passes through unchanged.
UnicodeString WithBrokenPaths(const UnicodeString& text) {
  UnicodeString out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(L" \n", start);
    if (end == UnicodeString::npos) end = text.size();
    const UnicodeString word = text.substr(start, end - start);
    if (word.size() > kPathLine && word.find(L'/') != UnicodeString::npos) {
      UnicodeString line;
      size_t from = 0;
      while (from < word.size()) {
        size_t to = word.find(L'/', from);
        to = to == UnicodeString::npos ? word.size() : to + 1;
        // A piece ends just after its slash, and pieces are packed while they fit. A folder of 20
        // letters, a second one of 20 and "c.png" after a leading slash give lengths 1, 21, 21 and
        // 5: the first line stops at 22, since 43 would pass 36, and the second holds 26. A single
        // piece over 36 characters is left whole on its line.
        const UnicodeString piece = word.substr(from, to - from);
        if (!line.empty() && line.size() + piece.size() > kPathLine) {
          out += line + L"\n";
          line.clear();
        }
        line += piece;
        from = to;
      }
      out += line;
    } else {
      out += word;
    }
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}

// The item's file, or an error that names the refused `uri`.
UnicodeString FileOf(const CMultimediaExtended& item) {
  // An empty path is how the item reports a name it will not resolve. Turning it into an exception
  // keeps an empty name from reaching the loaders; RefreshMediaPreview reports it, ShowFirstFrame
  // swallows it, and the click handlers let it travel on to their caller.
  const std::wstring path = item.GetFilePath();
  if (path.empty()) throw Exception(L"Niedozwolona nazwa pliku: " + item.uri.AsString());
  return path;
}

}  // namespace

// Creates the controls and wires their mouse and click handlers, but gives them no useful
// positions: LayoutWordPreview does that, and also sets the video buttons' handlers. Both that
// method and the refresh test pictureBox_ to learn whether this one has run.
void ResourcesTab::BuildWordPreview() {
  CAppBitmaps& k = *s_.skin;
  CGraphicGroup* panel = previewPanel_;
  auto image = [&](const wchar_t* name) {
    auto* box = new CGraphicImage(panel);
    // The layout sizes the boxes; a picture never resizes its box (the
    // placeholders are cached at the size they were first asked for).
    box->SetAutoSize(false);
    box->SetBackgroundColor(clBlack);
    box->OnMouseDown = [this, box](TObject*, TMouseButton button, TShiftState, int, int) {
      OnPreviewPictureMouseDown(box, static_cast<int>(button));
    };
    SetDumpName(box, name);
    return box;
  };
  pictureBox_ = image(L"previewPicture");
  photoBox_ = image(L"previewPhoto");
  lettersBox_ = image(L"previewLetters");
  narratorButton_ = shell::MakeSkinButton(panel, k.bLektor_n, k.bLektor_o, k.bLektor_p, k.bLektor_d, L"bLektor");
  narratorButton_->OnClick = [this](TObject*) { PlayNarratorSound(); };
  surroundingsButton_ =
      shell::MakeSkinButton(panel, k.bOtoczenie_n, k.bOtoczenie_o, k.bOtoczenie_p, k.bOtoczenie_d, L"bOtoczenie");
  surroundingsButton_->OnClick = [this](TObject*) { PlaySurroundingsSound(); };
  onomatopoeiaButton_ = shell::MakeSkinButton(panel, k.bOnomatopeja_n, k.bOnomatopeja_o, k.bOnomatopeja_p,
                                              k.bOnomatopeja_d, L"bOnomatopeja");
  onomatopoeiaButton_->OnClick = [this](TObject*) { PlayOnomatopoeiaSound(); };
  static const wchar_t* const kPlayerNames[3] = {L"previewFon", L"previewMig", L"previewSce"};
  for (int i = 0; i < 3; ++i) {
    PreviewPlayer& p = players_[i];
    p.type = kPlayerTypes[i];
    p.player = new CGraphicVideoPlayer(panel);
    p.player->SetFillColor(clBlack);
    SetDumpName(p.player, kPlayerNames[i]);
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    p.player->OnMouseDown = [this, i](TObject*, TMouseButton button, TShiftState, int, int) {
      OnPreviewVideoMouseDown(i, static_cast<int>(button));
    };
    p.play = shell::MakeSkinButton(panel, k.bMiniPlay_n, k.bMiniPlay_o, k.bMiniPlay_p, k.bMiniPlay_d, L"bMiniPlay");
    p.pause =
        shell::MakeSkinButton(panel, k.bMiniPause_n, k.bMiniPause_o, k.bMiniPause_p, k.bMiniPause_d, L"bMiniPause");
    p.stop = shell::MakeSkinButton(panel, k.bMiniStop_n, k.bMiniStop_o, k.bMiniStop_p, k.bMiniStop_d, L"bMiniStop");
  }
  CTransBitmap* const c[9] = {k.c1.get(), k.c2.get(), k.c3.get(), k.c4.get(), k.c5.get(),
                              k.c6.get(), k.c7.get(), k.c8.get(), k.c9.get()};
  mediaChecks_.clear();
  for (int32_t type : kPreviewTypes) {
    auto* box = new CGraphicCheckRadio(panel, 0);
    // c1..c4 the plain and hovered looks, c5 and c6 partly checked, c7..c9
    // the disabled looks (partly, checked, unchecked).
    box->SetBitmaps(true, c[1], c[0], c[3], c[2], c[7], c[8], c[4], c[5], c[6]);
    box->Font.SetStyle(L"multimedia.zasoby.check.label");
    // Without a type list, or when the type is not in it, the box gets no caption and the layout
    // measures it as having no text. The caption type alone gets a colon, since its text stands to
    // the right of the box.
    if (CTypMultimediaExtended* t = s_.mediaTypes ? Find(*s_.mediaTypes, type) : nullptr)
      box->Caption = t->nazwaWyswietlana.AsString() + (type == kTypeCaption ? L":" : L"");
    box->OnClick = [this, box](TObject*) { OnMediaCheckClicked(box); };
    SetDumpName(box, L"previewCheck" + std::to_wstring(type));
    mediaChecks_[type] = box;
  }
  captionLabel_ = new CGraphicLabel(panel);
  captionLabel_->Font.SetStyle(L"multimedia.zasoby.check.label");
  captionLabel_->SetTransparent(true);
  captionLabel_->SetBounds(0, 0, 1, 1);
  captionLabel_->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
    OnCaptionLabelMouseDown(static_cast<int>(button));
  };
  SetDumpName(captionLabel_, L"previewCaption");
}

// The links tell a click handler which object a control currently stands for. Mostly that is the
// multimedia item, but the letters box may be linked to the word itself, so callers test the
// result with dynamic_cast and treat null as nothing to act on.
TObject* ResourcesTab::LinkOf(const CGraphicComponent* control) const {
  auto it = links_.find(control);
  return it == links_.end() ? nullptr : it->second;
}

void ResourcesTab::Link(const CGraphicComponent* control, TObject* object) {
  // A null object removes the entry, so a link made through this method is never stored as null.
  if (object) links_[control] = object;
  else links_.erase(control);
}

// Works from the top down: it first settles the cell size, then places the caption, the pictures,
// the videos, the letter strip and the sounds, each row measured from the last box of the row
// above. Visibility is set at the end. It must run before a refresh, because the placeholders and
// letter pictures are made to the sizes set here.
void ResourcesTab::LayoutWordPreview() {
  if (!previewPanel_ || !pictureBox_) return;
  const int W = previewPanel_->Width();
  const int H = previewPanel_->Height();
  const int mh = s_.marginX;
  const int mv = s_.marginY;
  // A font height may be negative, as Windows uses the sign to tell character height from cell
  // height; only its size matters here.
  const int hF = std::abs(mediaChecks_[1]->Font.Font().Height);
  const double scale = std::min(s_.screen->scaleX, s_.screen->scaleY);
  auto shown = [this](int32_t t) { return IsMediaTypeShown(t); };
  const int playHeight = players_[0].play->Height();

  // The bare numbers in this method are the same type ids as the kType constants: 1 and 2 the
  // pictures, 3, 10 and 12 the videos, 4 to 6 the sounds, 9 the letters and 13 the caption.
  const int p = (shown(1) ? 1 : 0) + (shown(2) ? 1 : 0);
  const int v = (shown(3) ? 1 : 0) + (shown(10) ? 1 : 0) + (shown(12) ? 1 : 0);
  // The columns follow the longer of the two rows. When both are equally long one more column is
  // added, which leaves a free cell for the sounds: two pictures and three videos give 3, two and
  // two also give 3, and none at all gives 1, so the division below never meets zero.
  const int a = std::max(1, v < p ? p : (p < v ? v : p + 1));
  const int b = (p > 0 ? 1 : 0) + (v > 0 ? 2 : 1) - (shown(9) ? 0 : 1);
  // The widest cell that leaves a margin on both sides of every column, with a picture area of
  // four to three. A width of 1000, margins of 10 and three columns give (1000 - 40) / 3 = 320
  // wide and 240 high.
  int d = std::max(0, (W - (a + 1) * mh) / a);
  int f = 3 * d / 4;
  int g = 0;
  if (shown(9)) {
    auto strip = [&] {
      // What remains of the height after two rows of cells, the label lines, one row of player
      // buttons and the margins. With H 700, mv 10, hF 16 and buttons 24 high, a cell height of
      // 240 leaves 700 - 480 - 65 - 64 - 24 - 8 = 59.
      return static_cast<int>(H - 2 * f - 6.5 * mv - 4 * hF - playHeight - 8);
    };
    g = strip();
    // The cells shrink until the strip fits; a cell is never made narrower
    // than four margins, so a low panel gets no strip rather than negative
    // cells.
    while (g < static_cast<int>(150 * s_.screen->scaleY) && d - 10 >= 4 * mh) {
      // Ten off the width takes seven or eight off the height of two rows, so the strip gains
      // about fifteen a step. From the 59 above, at scale 1, the cells go from 320 down to 250
      // wide and 187 high, where the strip reaches 165 and passes the wanted 150.
      d -= 10;
      f = 3 * d / 4;
      g = strip();
    }
  } else {
    for (;;) {
      if (W < (a + 1) * mh + a * (d + 10)) break;
      f += 7;
      if (H < (b + 1) * mv + b * f) {
        f -= 7;
        break;
      }
      d += 10;
    }
  }

  // Caption.
  CGraphicCheckRadio* captionBox = mediaChecks_[13];
  const int captionTop = static_cast<int>(2.5 * mv);
  // The label is never cut: the box grows to it, the caption moves right.
  captionBox->SetBounds(mh, captionTop, 1, hF);
  // The call before this one is needed because NeededWidth reads the height it has just set.
  captionBox->SetBounds(mh, captionTop, std::max(static_cast<int>(70 * scale), NeededWidth(*captionBox)), hF);
  captionLabel_->SetBounds(mh + captionBox->Width() + mh, captionTop, captionLabel_->Width(), captionLabel_->Height());
  const bool caption = shown(13);

  // Picture row.
  CGraphicCheckRadio* lastPictureBox = nullptr;
  int bottom = caption ? captionBox->Top() + captionBox->Height() : 0;
  int x = mh;
  for (auto [type, box] : {std::pair{kTypePicture, pictureBox_}, std::pair{kTypePhoto, photoBox_}}) {
    if (!shown(type)) continue;
    CGraphicCheckRadio* check = mediaChecks_[type];
    int top;
    // A photo that follows a picture takes its top, so the two stand level whatever the caption
    // does.
    if (lastPictureBox) top = lastPictureBox->Top();
    else if (!caption) top = static_cast<int>(2.5 * mv);
    else if (type == kTypePicture)
      top = captionBox->Top() + captionBox->Height() + static_cast<int>(2.5 * mv);
    else top = captionBox->Top() + static_cast<int>(2.5 * mv);
    check->SetBounds(x, top, d, hF);
    box->SetBounds(x, top + hF + 2, d, f);
    x = check->Left() + check->Width() + mh;
    lastPictureBox = check;
    bottom = std::max(bottom, top + hF + 2 + f);
  }

  // Video row.
  const int videoTop = lastPictureBox ? lastPictureBox->Top() + lastPictureBox->Height() + f + 2 : f + 2;
  CGraphicCheckRadio* lastVideoBox = nullptr;
  x = mh;
  for (int i = 0; i < 3; ++i) {
    PreviewPlayer& pl = players_[i];
    CGraphicCheckRadio* check = mediaChecks_[pl.type];
    if (!shown(pl.type)) continue;
    check->SetBounds(x, videoTop, d, pl.type == kTypeSignVideo ? hF + 2 : hF);
    pl.player->SetBounds(x, check->Top() + check->Height() + 2, d, f);
    const int buttonsTop = pl.player->Top() + f + (pl.type == kTypeScene ? 0 : 2);
    // Play and pause share one place and are shown in turn, so stop is placed by the width of play
    // alone. The layout leaves the buttons in the stopped state.
    pl.play->SetBounds(x, buttonsTop, pl.play->Width(), pl.play->Height());
    pl.pause->SetBounds(x, buttonsTop, pl.pause->Width(), pl.pause->Height());
    pl.stop->SetBounds(x + pl.play->Width(), buttonsTop, pl.stop->Width(), pl.stop->Height());
    pl.play->SetVisible(true);
    pl.pause->SetVisible(false);
    pl.stop->SetEnabled(false);
    pl.pause->SetEnabled(false);
    pl.play->OnClick = [this, i](TObject*) { OnVideoPlayClick(i); };
    pl.pause->OnClick = [this, i](TObject*) { OnVideoPauseClick(i); };
    pl.stop->OnClick = [this, i](TObject*) { OnVideoStopClick(i); };
    pl.player->OnPlayEnd = [this, i](TObject*) { ResetVideoButtons(i); };
    x = check->Left() + check->Width() + mh;
    lastVideoBox = check;
  }

  // Letter strip.
  CGraphicCheckRadio* lettersCheck = mediaChecks_[9];
  if (g >= 1) {
    const CGraphicCheckRadio* above = lastVideoBox ? lastVideoBox : (lastPictureBox ? lastPictureBox : nullptr);
    // The strip clears the cell and the player buttons of the row above. Continuing the example,
    // 10 + 271 + 16 + 24 + 187 = 508; the box starts at 526 and, 165 high, ends at 691 of 700.
    const int top = above ? mv + above->Top() + above->Height() + playHeight + f : mv;
    lettersCheck->SetBounds(mh, top, W - 2 * mh, hF);
    lettersBox_->SetBounds(mh, top + hF + 2, W - 2 * mh, g);
  }
  // Kept so that RefreshMediaPreview can give the box its full size again before it is filled for
  // another word.
  lettersWidth_ = lettersBox_->Width();
  lettersHeight_ = lettersBox_->Height();

  // Sound column.
  int X = 0;
  int Y = 0;
  if (lastPictureBox && !lastVideoBox) {
    X = lastPictureBox->Left();
    Y = f / 4 + lastPictureBox->Top() + lastPictureBox->Height();
  } else if (lastVideoBox && !lastPictureBox) {
    X = lastVideoBox->Left();
    Y = f / 4 + lastVideoBox->Top() + lastVideoBox->Height();
  } else if (lastVideoBox && lastPictureBox) {
    const CGraphicCheckRadio* left = lastPictureBox->Left() < lastVideoBox->Left() ? lastPictureBox : lastVideoBox;
    // X is the left edge of the sound buttons and Y the centre of the first one. With cells 250
    // wide, margins of 10, a photo at 270 and the last video at 530, X is 425 + 270 + 10 = 705,
    // which lies in the free third cell.
    X = static_cast<int>(1.7 * lastVideoBox->Width() + left->Left() + mh);
    Y = f / 4 + left->Top() + left->Height();
  } else {
    Y = g >= 1 ? (H - (lettersBox_->Top() + lettersBox_->Height())) / 2 : H / 2;
    X = 2 * W / 3;
  }
  CGraphicButton* sounds[3] = {narratorButton_, surroundingsButton_, onomatopoeiaButton_};
  // Each box is at least as wide as its whole label; all three start where
  // the widest ends at the buttons' margin.
  int widths[3] = {static_cast<int>(105 * scale), static_cast<int>(130 * scale), static_cast<int>(155 * scale)};
  for (int i = 0; i < 3; ++i) {
    // The height has to be in place before the measuring, as for the caption; the position is
    // final only in the loop at the end of the column.
    mediaChecks_[4 + i]->SetBounds(0, 0, widths[i], hF);
    widths[i] = std::max(widths[i], NeededWidth(*mediaChecks_[4 + i]));
  }
  const int ono = std::max({widths[0], widths[1], widths[2]});
  widths[2] = ono;
  // With X at 705 and a widest box of 155 the boxes start at 540, clear of the photo that ends at
  // 520.
  const int checksLeft = X - mh - ono;
  // The column stays in the band beside the box it follows: it rises, and
  // its gaps close, rather than run into the row below.
  int gap = mv;
  const int column = sounds[0]->Height() + sounds[1]->Height() + sounds[2]->Height();
  const CGraphicCheckRadio* beside = lastPictureBox ? lastPictureBox : lastVideoBox;
  // The same choice as for X and Y above, so the band and the column refer to the same box.
  if (lastPictureBox && lastVideoBox && lastVideoBox->Left() <= lastPictureBox->Left()) beside = lastVideoBox;
  if (beside) {
    int bandTop = beside->Top() + beside->Height();
    int bandBottom = g >= 1 ? lettersCheck->Top() : H;
    // Beside the pictures, above the videos: the column has the free cell
    // right of the pictures, from its boxes' line down to the videos.
    if (beside == lastPictureBox && lastVideoBox) {
      bandTop = beside->Top();
      bandBottom = videoTop;
    }
    const int room = bandBottom - bandTop;
    // First the gaps give way, then the position. In a band from 66 to 271, which is 205 high,
    // three buttons of 64 need 192, so the gap drops from 10 to 6.
    if (column + 2 * gap > room) gap = std::max(0, (room - column) / 2);
    // The wanted top is limited by the band's bottom and then by its top, and the top wins when
    // even closed gaps do not fit. With Y at 128 the wanted top is 96, the bottom allows 67, and
    // the last button ends exactly at 271.
    const int top = std::max(bandTop, std::min(Y - sounds[0]->Height() / 2, bandBottom - column - 2 * gap));
    Y = top + sounds[0]->Height() / 2;
  }
  int y = Y;
  for (int i = 0; i < 3; ++i) {
    CGraphicButton* button = sounds[i];
    // Here y is a centre line: the button and its check box are both centred on it, so they stay
    // level although their heights differ.
    button->SetBounds(X, y - button->Height() / 2, button->Width(), button->Height());
    mediaChecks_[4 + i]->SetBounds(checksLeft, y - hF / 2, widths[i], hF);
    y += button->Height() + gap;
  }

  // Only the shown types' controls stand.
  for (int32_t type : kPreviewTypes) mediaChecks_[type]->SetVisible(shown(type) && (type != kTypeLetters || g >= 1));
  captionLabel_->SetVisible(caption);
  pictureBox_->SetVisible(shown(1));
  photoBox_->SetVisible(shown(2));
  lettersBox_->SetVisible(shown(9) && g >= 1);
  for (int i = 0; i < 3; ++i) sounds[i]->SetVisible(shown(4 + i));
  for (PreviewPlayer& pl : players_) {
    const bool on = shown(pl.type);
    for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{pl.player, pl.play, pl.stop})
      c->SetVisible(on);
    pl.pause->SetVisible(false);
  }
}

// Undoes what a refresh attached to the items. It writes to the items, so it has to run while they
// are still alive. An item whose pointer no longer names this tab's box is left alone.
void ResourcesTab::ResetPreviewReferences() {
  for (auto& [type, item] : currentItems_)
    if (item && item->previewCheckBox == mediaChecks_[type]) item->previewCheckBox = nullptr;
  currentItems_.clear();
  links_.clear();
  previewWord_ = nullptr;
}

// The tiles are requested at the boxes' present sizes, so the layout must be done and, in a
// refresh, the letters box restored first.
void ResourcesTab::ShowPlaceholders() {
  CAppBitmaps& k = *s_.skin;
  pictureBox_->SetBitmap(k.GetMissingImageTile(pictureBox_->Width(), pictureBox_->Height(), false));
  photoBox_->SetBitmap(k.GetMissingImageTile(photoBox_->Width(), photoBox_->Height(), false));
  lettersBox_->SetBitmap(k.GetMissingImageTile2(lettersBox_->Width(), lettersBox_->Height(), false));
  for (PreviewPlayer& p : players_)
    p.player->SetCenterImage(k.GetMissingVideoTile(p.player->Width(), p.player->Height(), false));
}

// Clears the panel, then follows the selected row: its data is the word, its cells carry the
// word's items, and these fill currentItems_ and links_ that the click handlers use later. Only
// then are files opened. Returns true when there was nothing to show as well as on success, and
// false only after an error message has been shown.
bool ResourcesTab::RefreshMediaPreview() {
  if (!pictureBox_) return true;
  CAppBitmaps& k = *s_.skin;
  // Reset: nothing shown, nothing linked, every player closed.
  previewPanel_->Caption = L"Słowo";
  captionLabel_->Text = L"";
  for (auto& [type, box] : mediaChecks_) {
    box->StoreChecked(0);
    box->SetEnabled(false);
  }
  captionLabel_->SetEnabled(false);
  ResetPreviewReferences();
  lettersBox_->SetBounds(lettersBox_->Left(), lettersBox_->Top(), lettersWidth_, lettersHeight_);
  // A framed picture of the previous word may have left the box transparent.
  lettersBox_->SetTransparent(false);
  for (PreviewPlayer& p : players_) {
    p.player->Close();
    p.player->SetEnabled(false);
  }
  // Every box starts from its placeholder: one whose file fails, or that a
  // failure before it leaves unfilled, never shows the previous word's
  // picture.
  for (CGraphicImage* box : {pictureBox_, photoBox_, lettersBox_}) box->SetEnabled(false);
  ShowPlaceholders();
  // A missing row, or one whose data is not a word, leads to the empty panel below: the
  // placeholders stay and the buttons are disabled.
  const CGraphicListRow* row = wordList_->GetRow(wordList_->selectedIndex);
  CSlowoExtended* word = row ? dynamic_cast<CSlowoExtended*>(static_cast<TObject*>(row->data)) : nullptr;
  CGraphicButton* sounds[3] = {narratorButton_, surroundingsButton_, onomatopoeiaButton_};
  if (!word) {
    for (CGraphicButton* b : sounds) b->SetEnabled(false);
    for (PreviewPlayer& p : players_)
      for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{p.player, p.play, p.pause, p.stop})
        c->SetEnabled(false);
    previewPanel_->Invalidate();
    return true;
  }
  try {
    previewPanel_->Caption = UpperCasePolish(word->napis.AsString());
    // Set before any file is opened, together with the links, so after a file error the tab still
    // knows which word it is showing.
    previewWord_ = word;
    // The first cell is skipped; the items are read from the second on. If two cells hold the same
    // type, the later one becomes the current item.
    for (size_t i = 1; i < row->cells.size(); ++i) {
      auto* item = row->cells[i]->data
                       ? dynamic_cast<CMultimediaExtended*>(static_cast<TObject*>(row->cells[i]->data))
                       : nullptr;
      if (!item || item->idTypu.IsNull()) continue;
      const int32_t t = item->idTypu.AsInteger();
      // These two types have no control on the panel; they are only remembered as current items.
      if (t == kTypeSound || t == kTypeExtraSound) {
        currentItems_[t] = item;
        continue;
      }
      auto box = mediaChecks_.find(t);
      if (box == mediaChecks_.end()) continue;
      currentItems_[t] = item;
      item->previewCheckBox = box->second;
      Link(box->second, item);
      box->second->StoreChecked(item->GetStateForWord(word));
      for (PreviewPlayer& p : players_)
        if (p.type == t) Link(p.player, item);
      if (t == kTypePicture) Link(pictureBox_, item);
      if (t == kTypePhoto) Link(photoBox_, item);
      if (t == kTypeLetters) Link(lettersBox_, item);
      if (t == kTypeCaption) Link(captionLabel_, item);
    }
    auto current = [this](int32_t t) {
      // A lookup with find rather than the index operator, which would add an empty entry for each
      // type the word lacks.
      auto it = currentItems_.find(t);
      return it == currentItems_.end() ? nullptr : it->second;
    };
    // Sounds and caption are enabled before the first file is opened, so a broken picture later on
    // does not take them away. The order of the buttons must follow the type ids 4, 5 and 6.
    for (int i = 0; i < 3; ++i) {
      const bool has = current(4 + i) != nullptr;
      sounds[i]->SetEnabled(has);
      mediaChecks_[4 + i]->SetEnabled(has);
    }
    if (current(13)) {
      mediaChecks_[13]->SetEnabled(true);
      captionLabel_->SetEnabled(true);
      captionLabel_->Text = UpperCasePolish(word->napis.AsString());
      captionLabel_->AutoSize(false);
    }
    captionLabel_->Invalidate();
    for (auto [t, box] : {std::pair{kTypePicture, pictureBox_}, std::pair{kTypePhoto, photoBox_}}) {
      CMultimediaExtended* item = current(t);
      if (!item) continue;
      auto picture = std::make_unique<CTransBitmap>();
      // Both the path and the load may throw. The box and its check box are enabled only
      // afterwards, so a failed one keeps its placeholder and stays disabled, as do the letters
      // and videos that would have followed.
      LoadTransBitmap(picture.get(), FileOf(*item), 1);
      box->SetBitmapScaled(picture.release(), true);
      box->SetEnabled(true);
      mediaChecks_[t]->SetEnabled(true);
    }
    if (CMultimediaExtended* letters = current(9)) {
      if (!letters->virtual_.IsNull() && letters->virtual_.AsInteger() == 1) {
        // Virtual letters have no file: they are composed from the word's own text. Linking the
        // word in place of the item makes a click on the box compose them again at full size; the
        // check box stays linked to the item.
        Link(lettersBox_, word);
        // Rows broken at the words, on a transparent background, framed and
        // filling the box, as every letter view of the system draws them.
        CAppBitmaps::Picture tiles =
            k.ComposeLetterTiles(lettersBox_->Width(), lettersBox_->Height(), word->napisBezOgonkow.AsString(),
                                 kLettersBackground, true, true, true, true);
        if (tiles) {
          lettersBox_->SetBitmapCopy(tiles.get());
          lettersBox_->SetEnabled(true);
          mediaChecks_[9]->SetEnabled(true);
        }
      } else {
        // A picture of its own is framed into the strip with its aspect
        // kept, the panel showing through around it.
        TBitmap plain;
        // Loaded into a local bitmap that serves only as the source for the framed one. The box is
        // given a copy, because the framed picture is released at the end of this block.
        LoadPictureFile(&plain, FileOf(*letters), 0);
        CAppBitmaps::Picture framed = k.ComposeFramedPicture(lettersBox_->Width(), lettersBox_->Height(), &plain,
                                                             kLettersBackground, true, true, true);
        if (framed) {
          lettersBox_->SetBitmapCopy(framed.get());
          lettersBox_->SetTransparent(true);
          lettersBox_->SetEnabled(true);
          mediaChecks_[9]->SetEnabled(true);
        }
      }
    }
    for (PreviewPlayer& p : players_) {
      const bool has = current(p.type) != nullptr;
      mediaChecks_[p.type]->SetEnabled(has);
      // Unlike a picture, a video that cannot be opened does not end the refresh: ShowFirstFrame
      // catches the error, the play button is enabled all the same, and pressing it tries the file
      // again.
      p.player->SetEnabled(has);
      p.player->SetCenterImage(has ? nullptr : k.GetMissingVideoTile(p.player->Width(), p.player->Height(), false));
      if (!has) p.player->Close();
      else ShowFirstFrame(p.player, *current(p.type));
      p.play->SetEnabled(has);
      p.stop->SetEnabled(false);
      p.pause->SetEnabled(false);
      // A player whose type is hidden must not get its play button back, so visibility is changed
      // only where the layout has shown the player.
      if (p.player->Visible()) {
        p.play->SetVisible(true);
        p.pause->SetVisible(false);
      }
    }
    previewPanel_->Invalidate();
    return true;
  } catch (const Exception& error) {
    // What was filled before the failure stays on the panel, so it is repainted here as well.
    previewPanel_->Invalidate();
    shell::ShowMainMessage(L"Błąd pliku", WithBrokenPaths(error.Message()));
    return false;
  }
}

void ResourcesTab::OnMediaCheckClicked(CGraphicCheckRadio* box) {
  auto* item = dynamic_cast<CMultimediaExtended*>(LinkOf(box));
  if (!item || !previewWord_) return;
  // An unchecked item becomes checked for the word; states 1 and 2 both go back to unchecked. The
  // box then takes the state read back from the item rather than an assumed one, and the list of
  // chosen words is rebuilt to match.
  const uint8_t state = item->GetStateForWord(previewWord_);
  if (state == 0) item->SetChecked(1, previewWord_);
  else if (state == 1 || state == 2) item->SetChecked(0, previewWord_);
  box->StoreChecked(item->GetStateForWord(previewWord_));
  box->Invalidate();
  FillChosenWordsList();
}

void ResourcesTab::SoundOf(int32_t type) {
  auto it = currentItems_.find(type);
  if (it == currentItems_.end() || !it->second) return;
  // Tests the path itself instead of calling FileOf, so that a refused name and a file that will
  // not play end in the same message. A word without this sound is passed over in silence.
  const std::wstring path = it->second->GetFilePath();
  if (path.empty() || !PlaySoundFile(path))
    shell::ShowMainMessage(L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu");
}

void ResourcesTab::PlayNarratorSound() { SoundOf(4); }
void ResourcesTab::PlaySurroundingsSound() { SoundOf(5); }
void ResourcesTab::PlayOnomatopoeiaSound() { SoundOf(6); }

// A player that has its video stands stopped at the first frame rather than
// as a blank box. A file that cannot be opened leaves it closed: its play
// button reports the file, as it would have without this.
void ResourcesTab::ShowFirstFrame(CGraphicVideoPlayer* player, const CMultimediaExtended& item) {
  try {
    player->Open(FileOf(item));
  } catch (const Exception&) {
  }
}

void ResourcesTab::OnVideoPlayClick(int index) {
  PreviewPlayer& p = players_[index];
  auto it = currentItems_.find(p.type);
  if (it == currentItems_.end() || !it->second) return;
  // A missing file raises EFOpenError to the error handler.
  if (p.player->State() == 0) p.player->Open(FileOf(*it->second));
  // The buttons are switched after this call, so when opening fails the exception leaves play
  // visible and ready for another try.
  p.player->Play();
  p.play->SetEnabled(false);
  p.play->SetVisible(false);
  p.pause->SetEnabled(true);
  p.pause->SetVisible(true);
  p.stop->SetEnabled(true);
}

void ResourcesTab::OnVideoPauseClick(int index) {
  PreviewPlayer& p = players_[index];
  // Stop is not touched and stays enabled, so a paused video can still be stopped.
  p.play->SetVisible(true);
  p.play->SetEnabled(true);
  p.pause->SetVisible(false);
  p.pause->SetEnabled(false);
  p.player->Pause();
}

void ResourcesTab::OnVideoStopClick(int index) {
  PreviewPlayer& p = players_[index];
  p.player->Stop();
  ResetVideoButtons(index);
}

// The one place that describes the stopped state; it is used when stop is pressed, when a video
// plays to its end and when the players are closed for something else.
void ResourcesTab::ResetVideoButtons(int index) {
  PreviewPlayer& p = players_[index];
  p.play->SetEnabled(true);
  p.play->SetVisible(true);
  p.pause->SetEnabled(false);
  p.pause->SetVisible(false);
  p.stop->SetEnabled(false);
}

// Passing null closes every player, as the handlers below do before they open a large view, so
// that no video goes on behind it.
void ResourcesTab::StopOtherVideoPlayers(CGraphicVideoPlayer* except) {
  for (int i = 0; i < 3; ++i) {
    PreviewPlayer& p = players_[i];
    if (!p.player || p.player == except) continue;
    p.player->Close();
    // A player with no linked item has its play button disabled, and a reset would enable it with
    // nothing to play.
    if (LinkOf(p.player)) ResetVideoButtons(i);
  }
}

void ResourcesTab::OnPreviewPictureMouseDown(CGraphicImage* box, int button) {
  if (button != 1) return;
  StopOtherVideoPlayers(nullptr);
  TObject* object = LinkOf(box);
  // Without a linked item or word there is nothing to enlarge.
  if (auto* item = dynamic_cast<CMultimediaExtended*>(object)) {
    auto picture = std::make_unique<CTransBitmap>();
    // The refresh links only items whose type is set, so the type can be read without a null test.
    // A load error is not caught here.
    LoadTransBitmap(picture.get(), FileOf(*item), item->idTypu.AsInteger() == kTypeLetters ? 0 : 1);
    // The bitmap is freed when this block ends, so the view must be finished with the pointer when
    // the call returns.
    MainMessages().ShowPicture(picture.get(), true, 0, -1);
  } else if (auto* word = dynamic_cast<CSlowoExtended*>(object)) {
    // Composed afresh for the usable width and four fifths of the usable height, for example 864
    // of 1080, rather than enlarged from the small strip. If nothing could be composed, no view
    // opens.
    CAppBitmaps::Picture tiles =
        s_.skin->ComposeLetterTiles(s_.screen->usableWidth, s_.screen->usableHeight * 4 / 5,
                                    word->napisBezOgonkow.AsString(), kLettersBackground, true, false, false, false);
    if (tiles) MainMessages().ShowPicture(tiles.get(), false, 0, -1);
  }
}

void ResourcesTab::OnCaptionLabelMouseDown(int button) {
  // The link exists only when the word has a caption item, so a click on an empty label does
  // nothing.
  if (button != 1 || !LinkOf(captionLabel_)) return;
  StopOtherVideoPlayers(nullptr);
  MainMessages().ShowText(UpperCasePolish(captionLabel_->Text),
                          {L"msg.label.napis", L"msg.label.napis2", L"msg.label.napis3", L"msg.label.napis4",
                           L"msg.label.napis5", L"msg.label.napis6", L"msg.label.napis7", L"msg.label.napis8"},
                          s_.screen->usableWidth, s_.screen->usableHeight, 0, -255);
}

void ResourcesTab::OnPreviewVideoMouseDown(int index, int button) {
  if (button != 1) return;
  // The clicked player is closed too, so the file is not open in the panel while the large view
  // plays it.
  StopOtherVideoPlayers(nullptr);
  auto* linked = dynamic_cast<CMultimediaExtended*>(LinkOf(players_[index].player));
  if (!linked || linked->idTypu.IsNull()) return;
  auto it = currentItems_.find(linked->idTypu.AsInteger());
  if (it == currentItems_.end() || !it->second) return;
  MainMessages().ShowVideo(FileOf(*it->second), -1, -1);
}

}  // namespace setup
