// A component's frame picture kept at the component's size: a picture of
// exactly that size is taken, shared or copied as the caller asks; any other
// is drawn by nine-slice (corners kept) into an owned picture of the size.
// Images use it for their scaled background, video players for their frame.
#pragma once

#include "platform/graphics/Rect.h"

class CTransBitmap;

// slot/owns: the component's picture and whether it frees it. A null picture
// empties the slot. With take the given picture passes to the component (a
// picture of another size is freed once drawn); with shared alone a picture
// of the size is shown without being owned. A picture the component owned is
// freed when it is replaced; a shared one is never changed. centre: the
// nine-slice centre in the given picture's coordinates.
void FitPicture(CTransBitmap*& slot, bool& owns, CTransBitmap* picture, TSize size, const TRect& centre, bool shared,
                bool take);
