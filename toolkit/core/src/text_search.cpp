#include "toolkit/text_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toolkit {

std::size_t findChar(std::u16string_view text, char16_t c, std::size_t from) {
  if (from >= text.size()) return std::u16string_view::npos;
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  const char16_t* p = begin + from;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
  for (; end - p >= 8; p += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Two mask bits for each matching character.
    const int matches = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
    if (matches != 0) return static_cast<std::size_t>(p - begin) + __builtin_ctz(matches) / 2;
  }
#endif
  for (; p < end; ++p) {
    if (*p == c) return static_cast<std::size_t>(p - begin);
  }
  return std::u16string_view::npos;
}

namespace {

// The first position at or after from and below limit where c0 is followed by c1, or npos.
// limit is below text.size(), so the character after a candidate is always there.
std::size_t findPair(std::u16string_view text, char16_t c0, char16_t c1, std::size_t from,
                     std::size_t limit) {
  const char16_t* const begin = text.data();
  const char16_t* const stop = begin + limit;
  const char16_t* p = begin + from;
#if defined(__SSE2__)
  // The same eight characters compared with c0 and, one further on, with c1: a first character
  // that is common in the text costs nothing unless the second follows it.
  const __m128i first = _mm_set1_epi16(static_cast<short>(c0));
  const __m128i second = _mm_set1_epi16(static_cast<short>(c1));
  for (; stop - p >= 8; p += 8) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const int matches = _mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi16(here, first), _mm_cmpeq_epi16(next, second)));
    if (matches != 0) return static_cast<std::size_t>(p - begin) + __builtin_ctz(matches) / 2;
  }
#endif
  for (; p < stop; ++p) {
    if (p[0] == c0 && p[1] == c1) return static_cast<std::size_t>(p - begin);
  }
  return std::u16string_view::npos;
}

}  // namespace

std::size_t findText(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::u16string_view::npos;
  if (needle.size() > text.size()) return std::u16string_view::npos;
  if (needle.size() == 1) return findChar(text, needle[0], from);
  // Candidates start where the first two characters match and leave room for the rest.
  const std::size_t limit = text.size() - needle.size() + 1;
  if (from >= limit) return std::u16string_view::npos;
  for (std::size_t at = findPair(text, needle[0], needle[1], from, limit);
       at != std::u16string_view::npos; at = findPair(text, needle[0], needle[1], at + 1, limit)) {
    if (text.substr(at + 2, needle.size() - 2) == needle.substr(2)) return at;
  }
  return std::u16string_view::npos;
}

}  // namespace toolkit
