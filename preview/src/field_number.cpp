#include "field_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace preview {

namespace {

using libcore::RenderError;

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Up to this many digits, a value without fraction and exponent is read as an integer directly:
// it fits 32 bits, and converting it to float rounds correctly. Most field values are such.
constexpr std::size_t kPlainDigits = 9;

// A field value checked against the accepted spellings, with its unsigned part copied to ASCII
// for std::from_chars (which is locale-independent and takes no "+").
class NumberText {
 public:
  // False when `text` is not a number.
  bool scan(std::u16string_view text);

  bool negative() const { return negative_; }
  // A whole number of at most kPlainDigits digits: its unsigned value is plainValue().
  bool plain() const { return plain_; }
  std::int32_t plainValue() const { return plainValue_; }
  const char* begin() const { return ascii_; }
  const char* end() const { return ascii_ + length_; }
  // Decimal order of magnitude: > 0 for values of at least 1, <= 0 below. Tells overflow from
  // underflow when a conversion is out of range.
  long magnitude() const { return magnitude_; }

 private:
  void put(char16_t c) { ascii_[length_++] = static_cast<char>(c); }

  std::array<char, 64> local_;
  std::string heap_;  // only for values longer than local_
  char* ascii_ = nullptr;
  std::size_t length_ = 0;
  bool negative_ = false;
  bool plain_ = false;
  std::int32_t plainValue_ = 0;
  long magnitude_ = 0;
};

bool NumberText::scan(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  if (text.size() <= local_.size()) {
    ascii_ = local_.data();
  } else {
    heap_.resize(text.size());
    ascii_ = heap_.data();
  }
  std::size_t i = 0;
  // The character at i, or 0 (which no rule accepts) past the end.
  const auto next = [&]() -> char16_t { return i < text.size() ? text[i] : u'\0'; };

  if (next() == u'+' || next() == u'-') negative_ = text[i++] == u'-';
  std::size_t digits = 0;
  bool significant = false;  // a non-zero digit was seen
  while (isDigit(next())) {
    significant = significant || text[i] != u'0';
    if (significant) ++magnitude_;
    if (digits < kPlainDigits) plainValue_ = plainValue_ * 10 + (text[i] - u'0');
    put(text[i++]);
    ++digits;
  }
  plain_ = digits > 0 && digits <= kPlainDigits && i == text.size();
  if (plain_) return true;
  if (next() == u'.') {
    put(text[i++]);
    while (isDigit(next())) {
      if (!significant && text[i] == u'0') --magnitude_;
      significant = significant || text[i] != u'0';
      put(text[i++]);
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (next() == u'e' || next() == u'E') {
    put(text[i++]);
    bool negativeExponent = false;
    if (next() == u'+' || next() == u'-') {
      negativeExponent = text[i] == u'-';
      put(text[i++]);
    }
    if (!isDigit(next())) return false;
    long exponent = 0;
    while (isDigit(next())) {
      exponent = std::min(exponent * 10 + (text[i] - u'0'), 1'000'000L);
      put(text[i++]);
    }
    magnitude_ += negativeExponent ? -exponent : exponent;
  }
  return i == text.size();
}

// The outcome of a conversion that std::from_chars found out of range: too large, or too small
// and so zero.
RenderError outOfRange(const NumberText& number, auto& value) {
  if (number.magnitude() > 0) return RenderError::Overflow;
  value = 0;
  return RenderError::None;
}

}  // namespace

RenderError readSingleInGeneral(std::u16string_view text, float& value) {
  NumberText number;
  if (!number.scan(text)) return RenderError::Conversion;
  float v = 0;
  if (number.plain()) {
    v = static_cast<float>(number.plainValue());
  } else if (std::from_chars(number.begin(), number.end(), v).ec ==
             std::errc::result_out_of_range) {
    return outOfRange(number, value);
  }
  value = number.negative() ? -v : v;
  return RenderError::None;
}

RenderError readInt16InGeneral(std::u16string_view text, std::int16_t& value) {
  NumberText number;
  if (!number.scan(text)) return RenderError::Conversion;
  double v = 0;
  if (number.plain()) {
    v = number.plainValue();
  } else if (std::from_chars(number.begin(), number.end(), v).ec ==
             std::errc::result_out_of_range) {
    return outOfRange(number, value);
  }
  return roundToInt16(number.negative() ? -v : v, value);
}

}  // namespace preview
