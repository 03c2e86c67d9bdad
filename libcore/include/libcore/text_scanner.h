#pragma once
// GetField, the text walker with a remembered position that the draw-item parser is built on.
// Positions are 1-based and count UTF-16 code units. (ReadUntil, the library reader's marker
// search, is toolkit::MarkerCursor, shared with the other programs' walk over a library.)
#include <cstdint>
#include <string_view>

namespace libcore {

enum class ScanError {
  None,
  Overflow,    // the line or the scan passed the 16-bit limit of 32767 characters
  NotStarted,  // called without start before any start was given
};

// GetField: field tokenizer with a remembered 16-bit position.
class FieldScanner {
 public:
  struct Field {
    std::u16string_view text;  // views into the line
    ScanError error = ScanError::None;
  };

  // Returns the text from the position up to the next character equal to `separator` (compared
  // as a whole text, so only a one-character separator can match) and moves the position past
  // it. At the end of the line without a match: returns the rest and sets the position to the
  // line's length (not past it), so a further call returns the last character again.
  // start > 0 sets the position first. A position beyond the line returns "".
  Field getField(std::u16string_view line, std::u16string_view separator, std::int16_t start);

  std::int16_t position() const { return position_; }

 private:
  std::int16_t position_ = 0;
};

}  // namespace libcore
