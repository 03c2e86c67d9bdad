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

// The spelling nearly every field value has, [sign] digits [. digits] with nine digits at most:
// its value is mantissa / 10^fractionDigits. Read here inline, in one short pass, because a
// library holds millions of such values; anything else takes the general road.
struct ShortDecimal {
  bool negative = false;
  std::uint32_t mantissa = 0;
  int fractionDigits = 0;
};

inline constexpr int kShortDecimalDigits = 9;

// Reads a short decimal from p on as far as it goes and returns where it stopped, at end or at
// the first character that cannot continue it. False, with the stop undefined, when what was read
// is no short decimal (no digit, or more than nine).
inline bool scanShortDecimal(const char16_t*& p, const char16_t* end, ShortDecimal& number) {
  if (p != end && (*p == u'+' || *p == u'-')) number.negative = *p++ == u'-';
  // Digits beyond nine overflow the mantissa, but then the number is refused anyway.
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
  return digits > 0 && digits <= kShortDecimalDigits;
}

// The whole of text as a short decimal, nothing around it.
inline std::optional<ShortDecimal> shortDecimal(std::u16string_view text) {
  ShortDecimal number;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  if (!scanShortDecimal(p, end, number) || p != end) return std::nullopt;
  return number;
}

inline constexpr std::array<float, kShortDecimalDigits + 1> kFloatPowersOfTen{
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
inline constexpr std::array<double, kShortDecimalDigits + 1> kDoublePowersOfTen{
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Every whole number up to this is a float, and so is every power of ten up to 10^10.
inline constexpr std::uint32_t kLargestExactFloat = 1u << 24;

// The nearest float to a short decimal when one rounding step gives it: a whole number converts
// with one rounding, and so does the quotient of two floats that hold their values exactly.
// Nothing for a fraction with a mantissa too long for a float.
inline std::optional<float> nearestFloat(const ShortDecimal& number) {
  float v = 0;
  if (number.fractionDigits == 0) {
    v = static_cast<float>(number.mantissa);
  } else if (number.mantissa <= kLargestExactFloat) {
    v = static_cast<float>(number.mantissa) / kFloatPowersOfTen[number.fractionDigits];
  } else {
    return std::nullopt;
  }
  return number.negative ? -v : v;
}

// The nearest double to a short decimal: both parts of the quotient are exact doubles, so the
// quotient is what the general conversion gives.
inline double nearestDouble(const ShortDecimal& number) {
  const double v = number.fractionDigits == 0
                       ? number.mantissa
                       : number.mantissa / kDoublePowersOfTen[number.fractionDigits];
  return number.negative ? -v : v;
}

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
    if (const auto nearest = nearestFloat(*number)) {
      value = *nearest;
      return libcore::RenderError::None;
    }
  }
  return readSingleInGeneral(text, value);
}

// Rounded to the nearest integer, exact halves to the even one; Overflow outside -32768..32767.
inline libcore::RenderError readInt16(std::u16string_view text, std::int16_t& value) {
  if (const auto number = shortDecimal(text)) return roundToInt16(nearestDouble(*number), value);
  return readInt16InGeneral(text, value);
}

}  // namespace preview
