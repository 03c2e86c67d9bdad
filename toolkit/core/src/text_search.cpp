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

std::size_t findText(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::u16string_view::npos;
  if (needle.size() > text.size()) return std::u16string_view::npos;
  // Candidates start where the first character matches and leave room for the rest.
  const std::u16string_view starts = text.substr(0, text.size() - needle.size() + 1);
  for (std::size_t at = findChar(starts, needle[0], from); at != std::u16string_view::npos;
       at = findChar(starts, needle[0], at + 1)) {
    if (text.substr(at + 1, needle.size() - 1) == needle.substr(1)) return at;
  }
  return std::u16string_view::npos;
}

}  // namespace toolkit
