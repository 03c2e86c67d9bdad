#pragma once
// The numbers of drawing-line fields. Accepted: optional blanks (space, tab) around an optional
// sign, decimal digits with an optional fraction ("1", "1.", ".5", "-2.25") and an optional
// exponent ("1e3", "2.5E-2"). Anything else, the empty text, "inf", "nan" and hex included, is
// not a number.
#include <cstdint>
#include <string_view>

#include "libcore/render_error.h"

namespace preview {

// The nearest single-precision value; Overflow beyond its range, a value too small for it
// reads as zero.
libcore::RenderError readSingle(std::u16string_view text, float& value);

// Rounded to the nearest integer, exact halves to the even one; Overflow outside -32768..32767.
libcore::RenderError readInt16(std::u16string_view text, std::int16_t& value);

}  // namespace preview
