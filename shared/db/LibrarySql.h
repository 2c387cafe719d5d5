// The SQL texts of the main database with which the main program loads its
// word library (words, groups, media types and the media items words use)
// and links the loaded records. Parameters are ":name", found without
// regard to case; `\t` in a text is a tab the engine ignores.
//
// The media load and the word-media linking must agree on which link of a
// word comes first for each media type, so both take their statement from
// the one builder FirstMediaOfWords.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/Text.h"

namespace db::sql {

inline constexpr wchar_t kSelectWordsByAvailability[] = L"select * from Slowa where dostepny = :dostepny";
inline constexpr wchar_t kSelectGroupsByAvailability[] = L"select * from Grupy where dostepny = :dostepny";
inline constexpr wchar_t kSelectAvailableMediaTypes[] = L" select * from TypyMultimediow where dostepny = 1";

// What the statement of FirstMediaOfWords returns: the media items, or the
// link rows.
inline constexpr wchar_t kFirstMediaItems[] = L"m2.*";
inline constexpr wchar_t kFirstMediaLinks[] = L"ms2.*";

// The links (`columns` of their items or of the links themselves) whose
// item is, for the link's word, among the first `count` items of its media
// type: links with `piorytet` up to :piorytet, items whose `dostepny` is
// :dostepny, media types that are available, ordered by `piorytet`, the
// item's `uri` in Polish order, then its id. A count of 0 or less takes every
// such item. A lower bound above 0 keeps only the links of words, or items,
// from that id on.
UnicodeString FirstMediaOfWords(const wchar_t* columns, int32_t count, int32_t minIdSlowa = 0,
                                int32_t minIdMultimedia = 0);

// The memberships of the words from `minIdSlowa` on (0: all), ordered by the
// written word in Polish order.
UnicodeString GroupMemberships(int32_t minIdSlowa);

// The authors of the media items from `minIdMultimedia` on (0: all).
UnicodeString MultimediaAuthors(int32_t minIdMultimedia);

// Every fixed statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kLibraryStatements = {
    kSelectWordsByAvailability,
    kSelectGroupsByAvailability,
    kSelectAvailableMediaTypes,
};

}  // namespace db::sql
