#pragma once
// The numbers of drawing-line fields. Accepted: optional blanks (space, tab) around an optional
// sign, decimal digits with an optional fraction ("1", "1.", ".5", "-2.25") and an optional
// exponent ("1e3", "2.5E-2"). Anything else, the empty text, "inf", "nan" and hex included, is
// not a number.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "libcore/render_error.h"

namespace preview {

// The spelling nearly every field value has, [sign] digits [. digits] with nine digits at most and
// nothing around them: its value is mantissa / 10^fractionDigits. Read here in one short pass,
// inline, because a library holds millions of such values; anything else takes the general road.
struct ShortDecimal {
  bool negative = false;
  std::uint32_t mantissa = 0;
  int fractionDigits = 0;
};

inline constexpr int kShortDecimalDigits = 9;

inline std::optional<ShortDecimal> shortDecimal(std::u16string_view text) {
  ShortDecimal number;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  if (p != end && (*p == u'+' || *p == u'-')) number.negative = *p++ == u'-';
  // Digits beyond nine overflow the mantissa, but then the result is not used.
  const auto readDigits = [&] {
    const char16_t* const first = p;
    for (; p != end && *p >= u'0' && *p <= u'9'; ++p)
      number.mantissa = number.mantissa * 10 + static_cast<std::uint32_t>(*p - u'0');
    return static_cast<int>(p - first);
  };
  int digits = readDigits();
  if (p != end && *p == u'.') {
    ++p;
    number.fractionDigits = readDigits();
    digits += number.fractionDigits;
  }
  if (p != end || digits == 0 || digits > kShortDecimalDigits) return std::nullopt;
  return number;
}

inline constexpr std::array<float, kShortDecimalDigits + 1> kFloatPowersOfTen{
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
inline constexpr std::array<double, kShortDecimalDigits + 1> kDoublePowersOfTen{
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Every whole number up to this is a float, and so is every power of ten up to 10^10.
inline constexpr std::uint32_t kLargestExactFloat = 1u << 24;

// The conversions of any spelling, for what shortDecimal() does not take.
libcore::RenderError readSingleInGeneral(std::u16string_view text, float& value);
libcore::RenderError readInt16InGeneral(std::u16string_view text, std::int16_t& value);

// The integer nearest to v, exact halves to the even one; Overflow outside -32768..32767.
inline libcore::RenderError roundToInt16(double v, std::int16_t& value) {
  // nearbyint rounds in the default mode: to nearest, halves to even.
  const double rounded = std::nearbyint(v);
  if (rounded < -32768.0 || rounded > 32767.0) return libcore::RenderError::Overflow;
  value = static_cast<std::int16_t>(rounded);
  return libcore::RenderError::None;
}

// The nearest single-precision value; Overflow beyond its range, a value too small for it
// reads as zero.
inline libcore::RenderError readSingle(std::u16string_view text, float& value) {
  if (const auto number = shortDecimal(text)) {
    // A whole number converts with one rounding, and so does the quotient of two floats that
    // hold their values exactly: the nearest float either way.
    float v = 0;
    if (number->fractionDigits == 0) {
      v = static_cast<float>(number->mantissa);
    } else if (number->mantissa <= kLargestExactFloat) {
      v = static_cast<float>(number->mantissa) / kFloatPowersOfTen[number->fractionDigits];
    } else {
      return readSingleInGeneral(text, value);
    }
    value = number->negative ? -v : v;
    return libcore::RenderError::None;
  }
  return readSingleInGeneral(text, value);
}

// Rounded to the nearest integer, exact halves to the even one; Overflow outside -32768..32767.
inline libcore::RenderError readInt16(std::u16string_view text, std::int16_t& value) {
  if (const auto number = shortDecimal(text)) {
    // Both parts are exact doubles, so the quotient is the nearest double to the decimal, as the
    // general conversion gives it.
    const double v = number->fractionDigits == 0
                         ? number->mantissa
                         : number->mantissa / kDoublePowersOfTen[number->fractionDigits];
    return roundToInt16(number->negative ? -v : v, value);
  }
  return readInt16InGeneral(text, value);
}

}  // namespace preview
