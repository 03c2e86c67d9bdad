#pragma once
// Searches in UTF-16 text for the scanners that walk whole library files. The standard library
// compares one character at a time; these compare eight at once where the processor can, which
// makes the several passes of reading a library over its text cheap.
#include <cstddef>
#include <string_view>

namespace toolkit {

// The position of the first `c` at or after `from`, or std::u16string_view::npos.
std::size_t findChar(std::u16string_view text, char16_t c, std::size_t from = 0);

// The position of the first `needle` at or after `from`, or npos; an empty needle is found at
// `from` when from <= text.size(). The same results as std::u16string_view::find.
std::size_t findText(std::u16string_view text, std::u16string_view needle, std::size_t from = 0);

}  // namespace toolkit
