// CTypMultimediaExtended: a media type with the media items of that type
// (filled by the linking of items to types). A media type has no check state
// of its own: the media kinds an exercise uses are chosen on the setup panels.
#pragma once

#include <type_traits>
#include <vector>

#include "shared/model/Forward.h"
#include "shared/model/TypMultimedia.h"

class CTypMultimediaExtended : public CTypMultimedia {
 public:
  // One field of a `TypyMultimediow` row per column, in column order.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CTypMultimediaExtended(F... fields) : CTypMultimedia(fields...) {}
  ~CTypMultimediaExtended() override;

  std::vector<CMultimediaExtended*> mediaItems;
};

// The program's current media-type map, which the exercise settings panels
// read: the start-up's map once the media types are loaded; borrowed.
extern THmTypyMultimediowExt* CurrentMediaTypes;
