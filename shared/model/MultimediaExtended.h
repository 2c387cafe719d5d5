// CMultimediaExtended: a media item with its selection. The selection is
// made per word: an item shown by several words is checked for some of them;
// its own check state only says whether it is checked for any. A check or an
// uncheck for a word updates, in this order: the item, its cells of that
// word, the media-type counter, the preview check box, the word and the
// selection index. The item's state and its checked words change before any
// cell is repainted, so a cell's change closure that checks or unchecks the
// item again for the same word changes nothing.
//
// The plug-ins read items in place (and run their own GetStateForWord on the
// program's items), so the member order is fixed. An item owns only its
// containers.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/model/BoundCells.h"
#include "shared/model/Forward.h"
#include "shared/model/Multimedia.h"
#include "shared/model/RecordPool.h"

class CGraphicCheckRadio;

namespace model {

// The folder of a media type's files relative to the program folder
// ("data\obr\"), or null for a type without files.
const wchar_t* MediaFolderOfType(int32_t idTypu);

}  // namespace model

class CMultimediaExtended : public CMultimedia {
 public:
  // The empty item of the resource-package import.
  CMultimediaExtended();
  // The media loader's: the 14 fields of a `Multimedia` row in column order
  // and the item's media type.
  CMultimediaExtended(const TField* idMultimedia, const TField* idTypu, const TField* uwagi, const TField* uri,
                      const TField* rozdzielczoscX, const TField* rozdzielczoscY, const TField* FPS,
                      const TField* schematKolorow, const TField* czestotliwosc, const TField* predefiniowana,
                      const TField* dataDodania, const TField* dataEdycji, const TField* virtualField,
                      const TField* dostepny, CTypMultimedia* type = nullptr);
  ~CMultimediaExtended() override;
  RIVO_POOLED_RECORD(CMultimediaExtended);

  // 1 when the item is checked for the word, else 0.
  uint8_t GetStateForWord(const CSlowoExtended* word) const;
  // Checks (1) or unchecks (0) the item for the word; other states do
  // nothing. Every uncheck, for any word, forgets all template references.
  void SetChecked(uint8_t state, CSlowoExtended* word);
  // Binds a list cell that shows the item for the word its row carries;
  // null is ignored.
  void AddCell(CGraphicListCell* cell);
  // One more, or one less, applied template lists the item with the word;
  // both return the count after the change (never below 0; 0 for a word
  // without an entry, which gets none).
  int32_t AddWordRef(CSlowoExtended* word);
  int32_t ReleaseWordRef(CSlowoExtended* word);
  // The media file relative to the program folder ("data\obr\" and the
  // file name), or empty for a virtual item, a type without a folder, or a
  // `uri` that is not a plain file name.
  std::wstring GetFilePath() const;
  // The folder of the item's media type, or empty (virtual item, or no
  // folder for the type).
  std::wstring GetFolder() const;
  // The word's entries in the selection index made again from the items it
  // shows that are checked for it, as their checks one by one would have
  // made them: after its media lists changed. An entry that stays keeps its
  // place.
  static void ReindexWord(CSlowoExtended* word);

  // 1 when checked for at least one word.
  uint8_t checkState = 0;
  TBoundCells cells;
  // The box that shows the item in the word preview, set by the resources
  // tab; borrowed.
  CGraphicCheckRadio* previewCheckBox = nullptr;
  // Per word, how many applied templates list the item with it.
  std::unordered_map<CSlowoExtended*, int32_t> templateRefs;
  // The words whose links include the item.
  std::vector<CSlowoExtended*> words;
  // The words the item is checked for (the value is always true).
  std::unordered_map<const CSlowoExtended*, bool> checkedWords;

 private:
  // The selection index follows every check and uncheck: these add or
  // remove the item's combinations with the media items checked for the
  // same word (and with itself).
  void AddCombinations(CSlowoExtended* word);
  void RemoveCombinations(CSlowoExtended* word);
  // The media type the selection index files the item under; false when
  // the item has no media type.
  bool IndexType(int32_t& type) const;
  template <class Tally>
  void TallyPartners(CSlowoExtended* word, int32_t t, Tally& tally) const;
};
