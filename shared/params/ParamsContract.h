// The binary contract of the settings objects with the plug-in modules.
// Every deliverable compiles the same class headers with the same compiler
// and flags, and none of their members stands behind a compile switch; these
// checks pin the member types whose width the modules rely on, so a change
// that would make two builds read one object differently stops the build.
#pragma once

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/graphics/Rect.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/PokazParams.h"

namespace params::contract {

// Compares exact types and allows no conversion: int32_t against uint8_t is false although one
// converts to the other. decltype on a plain member name gives its declared type without needing
// an object.
template <class Member, class Type>
inline constexpr bool kIs = std::is_same_v<Member, Type>;

using TComboList = std::vector<CGraphicComboBox*>;
using TWordsByCount = std::multimap<int32_t, CSlowoExtended*>;
using TShownItems = std::vector<std::pair<CMultimediaExtended*, CSlowoExtended*>>;

// The base adds only the table of virtual operations.
static_assert(std::is_polymorphic_v<IParams> && sizeof(IParams) == sizeof(void*));
// A point must be two 32-bit integers with no padding, 8 bytes, because the caption settings share
// a vector of points and both sides step through it by this size.
static_assert(sizeof(bool) == 1 && sizeof(TPoint) == 2 * sizeof(int32_t));
// Catches a folder added, removed or given another type. Two folders swapped would keep the size,
// so their order rests on the struct alone.
static_assert(sizeof(TMediaFolders) == 6 * sizeof(UnicodeString));

static_assert(kIs<decltype(CPokazParams::menuMode), uint8_t>);
static_assert(kIs<decltype(CPokazParams::seconds), int32_t>);
static_assert(kIs<decltype(CPokazParams::screen), CScreen*>);  // a pointer here, a copy elsewhere
static_assert(kIs<decltype(CPokazParams::caller), TForm*>);
static_assert(kIs<decltype(CPokazParams::words), std::vector<CSlowoExtended*>>);

// The checks for each class pin types, not offsets. Two neighbours of one type could change places
// and still pass, so the order of members has to be kept by hand in the class headers.
static_assert(kIs<decltype(CMemoryParams::sShow), int32_t>);
static_assert(kIs<decltype(CMemoryParams::boardRadios), TBoardRadios>);
// Six pointers, one for each board size; a seventh radio would move every member that follows
// boardRadios in the pairs settings.
static_assert(sizeof(TBoardRadios) == 6 * sizeof(CGraphicCheckRadio*));
static_assert(kIs<decltype(CMemoryParams::screen), CScreen>);
static_assert(kIs<decltype(CMemoryParams::caller), TForm*>);
static_assert(kIs<decltype(CMemoryParams::taskAdded), TTaskAddedCallback>);
static_assert(kIs<decltype(CMemoryParams::leftRows), TComboList*>);
static_assert(kIs<decltype(CMemoryParams::selectionIndex), THmParyTypowSlowa>);
static_assert(kIs<decltype(CMemoryParams::drawerConstants), std::vector<int32_t>>);

static_assert(kIs<decltype(CCwiczeniaParams::mode), int32_t>);
static_assert(kIs<decltype(CCwiczeniaParams::taskId), int32_t>);
// The flag is followed by a pointer, so widening it to four bytes would only use up padding: the
// offsets after it and the object's size would stay the same. Only a check of the type itself
// notices such a change.
static_assert(kIs<decltype(CCwiczeniaParams::continueFlag), uint8_t>);
static_assert(kIs<decltype(CCwiczeniaParams::caller), TForm*>);
static_assert(kIs<decltype(CCwiczeniaParams::screen), CScreen>);
static_assert(kIs<decltype(CCwiczeniaParams::leftRows), TComboList*>);
static_assert(kIs<decltype(CCwiczeniaParams::chosenWordCount), int32_t>);
static_assert(kIs<decltype(CCwiczeniaParams::wordsByMediaPair), THmParyTypowSlowa>);
// All three callback types have the size of two pointers, so a size check could not tell them
// apart. Comparing the type also pins the argument list and the result that the plug-in calls
// with.
static_assert(kIs<decltype(CCwiczeniaParams::saveSelectionAsTemplate), TSaveTemplateCallback>);
static_assert(kIs<decltype(CCwiczeniaParams::panelRefresh), TRefreshCallback>);
static_assert(kIs<decltype(CCwiczeniaParams::taskAdded), TTaskAddedCallback>);

static_assert(kIs<decltype(CPodpisParams::matchingPairs), std::vector<TPoint>>);
static_assert(kIs<decltype(CPodpisParams::wordPosition), int32_t>);
static_assert(kIs<decltype(CPodpisParams::taskId), int32_t>);
static_assert(kIs<decltype(CPodpisParams::noSaveQuestion), bool>);
static_assert(kIs<decltype(CPodpisParams::caller), TForm*>);
static_assert(kIs<decltype(CPodpisParams::matchingRows), TComboList*>);
static_assert(kIs<decltype(CPodpisParams::screen), CScreen>);
static_assert(kIs<decltype(CPodpisParams::wordsByCount), TWordsByCount>);
static_assert(kIs<decltype(CPodpisParams::shownItems), TShownItems>);
static_assert(kIs<decltype(CPodpisParams::taskAdded), TTaskAddedCallback>);
static_assert(kIs<decltype(CPodpisParams::saveSelectionAsTemplate), TSaveTemplateCallback>);
static_assert(kIs<decltype(CPodpisParams::panelRefresh), TRefreshCallback>);

static_assert(kIs<decltype(CChooseParams::showValue), int32_t>);
static_assert(kIs<decltype(CChooseParams::boardRadios), TBoardRadios>);
static_assert(kIs<decltype(CChooseParams::caller), TForm*>);
static_assert(kIs<decltype(CChooseParams::screen), CScreen>);
static_assert(kIs<decltype(CChooseParams::wordsByCount), TWordsByCount>);
static_assert(kIs<decltype(CChooseParams::taskAdded), TTaskAddedCallback>);

}  // namespace params::contract
