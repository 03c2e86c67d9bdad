#pragma once
// Conversion between library file bytes (code page 932, the Windows form of Shift_JIS with its
// NEC and IBM extension characters) and the UTF-16 text the programs work with.
//
// Every code of the code page decodes to its character, and undecodable bytes survive:
// - every character of the code page encodes and decodes back to itself;
// - any byte string decodes and encodes back to the same bytes, with one exception: 398 codes of
//   the NEC and IBM extensions are second or third codes of a character (U+2252 is 0x81E0 and
//   0x8790), and such a character is written as the code the code page prefers for it, as
//   Windows writes it. The text is the same either way.
// - A byte that does not start a character (an invalid or truncated sequence) decodes to the lone
//   low surrogate U+DC00 + byte. Decoded text never holds lone surrogates otherwise, so these
//   escapes cannot collide with real text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

std::u16string decodeCp932(std::string_view bytes);

// Characters the code page cannot hold (and which are not escaped bytes) become '?'.
std::string encodeCp932(std::u16string_view text);

// The position of the first character of text that the code page cannot hold (encodeCp932 would
// write it as '?'), or npos when every character has a code. Escaped bytes have theirs.
std::size_t firstUnencodable(std::u16string_view text);

// Encodes a text given in pieces into one byte string, as encodeCp932 would encode the pieces
// joined, so that a whole library can be written without first joining it in UTF-16. (A surrogate
// pair split between two pieces becomes two '?'.) After clear(), the next piece is still encoded
// as following the earlier ones.
class Cp932Encoder {
 public:
  // Room for pieces of this many UTF-16 units in all is taken at once; more still fits.
  explicit Cp932Encoder(std::size_t expectedLength);

  void append(std::u16string_view text);
  std::string_view bytes() const { return {buffer_.get(), size_}; }
  // Forgets the bytes, keeping the room: for writing a long text out in pieces.
  void clear() { size_ = 0; }

 private:
  // Not a std::string: its room would be filled with zeros first, tens of megabytes of them.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  unsigned char escapedLead_ = 0;  // the last character was the escape of this lead byte
};

// True for the U+DC00 + byte escape of an undecodable byte.
constexpr bool isEscapedByte(char16_t c) {
  return c >= 0xDC80 && c <= 0xDCFF;
}

// True for a byte that starts a two-byte character: written before a trail byte, the two decode
// as one character.
constexpr bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when text ends in the escape of a lead byte, which would join whatever is written next.
constexpr bool endsInEscapedLeadByte(std::u16string_view text) {
  return !text.empty() && isEscapedByte(text.back()) &&
         isLeadByte(static_cast<unsigned char>(text.back() - 0xDC00));
}

}  // namespace toolkit
