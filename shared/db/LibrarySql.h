// The SQL texts of the main database with which the main program loads its
// word library (words, groups, media types and the media items words use)
// and links the loaded records. Parameters are ":name", found without
// regard to case; `\t` in a text is a tab the engine ignores.
//
// The media load and the word-media linking must agree on which link of a
// word comes first for each media type; both take that choice from one pass
// over MediaLinksOfWords and kSelectMediaCandidates (see FirstMedia.h).
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace db::sql {

inline constexpr wchar_t kSelectWordsByAvailability[] = L"select * from Slowa where dostepny = :dostepny";
// How many rows kSelectWordsByAvailability gives, counted before they are read.
inline constexpr wchar_t kCountWordsByAvailability[] =
    L"select count(*) as liczba from Slowa where dostepny = :dostepny";
inline constexpr wchar_t kSelectGroupsByAvailability[] = L"select * from Grupy where dostepny = :dostepny";
inline constexpr wchar_t kSelectAvailableMediaTypes[] = L" select * from TypyMultimediow where dostepny = 1";

// The media items that may come first for a word, read by one scan of the
// item table: the id, type and `uri` of each item whose availability is
// :dostepny. Only the items of an available media type count
// (kSelectAvailableMediaTypeIds), which is checked in code.
inline constexpr wchar_t kSelectMediaCandidates[] =
    L"select idMultimedia, idTypu, uri from Multimedia where dostepny = :dostepny";
// The media items chosen as the words' first ones: the rows whose id the
// connection's id selection holds (TIdSelection), the others skipped before
// their columns are read.
inline constexpr wchar_t kSelectSelectedMultimedia[] =
    L"select * from Multimedia where rivo_selected(idMultimedia)";
// The highest media id (NULL for an empty table), from the end of the key.
inline constexpr wchar_t kSelectLastMediaId[] = L"select max(idMultimedia) as last from Multimedia";
inline constexpr wchar_t kSelectAvailableMediaTypeIds[] = L"select idTypu from TypyMultimediow where dostepny = 1";

// The links of the words from `minIdSlowa` on (0: all): word by word, each
// word's links by `piorytet` and then by item, the order of the link
// table's index of those three columns, so the engine reads the links from
// the index alone and sorts nothing. A link competes for the first places
// when its `piorytet` is a number within the priority limit, which is
// decided in code.
UnicodeString MediaLinksOfWords(int32_t minIdSlowa);

// The memberships of the words from `minIdSlowa` on (0: all), each with
// its written word "napis", in the order of the membership table; the
// linking puts them in the Polish order of that word.
UnicodeString GroupMemberships(int32_t minIdSlowa);

// The authors of the media items from `minIdMultimedia` on (0: all).
UnicodeString MultimediaAuthors(int32_t minIdMultimedia);

}  // namespace db::sql
