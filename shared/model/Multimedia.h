// CMultimedia: one row of `Multimedia`, a media item (picture, photo, video,
// sound). The plug-ins read it in place, so the member order is fixed: the
// item's words and authors, the 14 values, then its media type. The row
// constructor takes `virtual` before `dostepny`, the members keep `dostepny`
// before `virtual`.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CMultimedia : public TObject {
 public:
  // In the order of the row constructor's arguments.
  RIVO_RECORD_COLUMNS(CMultimedia, 14);

  CMultimedia() = default;
  // The fields of a row; the thirteenth fills `virtual`, the fourteenth
  // `dostepny`. The media type may be null.
  CMultimedia(const TField* idMultimedia, const TField* idTypu, const TField* uwagi, const TField* uri,
              const TField* rozdzielczoscX, const TField* rozdzielczoscY, const TField* FPS,
              const TField* schematKolorow, const TField* czestotliwosc, const TField* predefiniowana,
              const TField* dataDodania, const TField* dataEdycji, const TField* virtualField,
              const TField* dostepny, CTypMultimedia* type = nullptr);
  ~CMultimedia() override;

  // The item's words and authors (filled by the linking operations).
  std::vector<CSlowo*> slowa;
  std::vector<CTworca*> tworcy;
  CDBField idMultimedia;
  CDBField idTypu;
  CDBField uwagi;
  CDBField uri;
  CDBField rozdzielczoscX;
  CDBField rozdzielczoscY;
  CDBField FPS;
  CDBField schematKolorow;
  CDBField czestotliwosc;
  CDBField predefiniowana;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField dostepny;
  // The column "virtual" (a keyword of the language).
  CDBField virtual_;
  CTypMultimedia* typMultimedia = nullptr;
};
