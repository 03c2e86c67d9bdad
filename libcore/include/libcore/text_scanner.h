#pragma once
// The two text walkers with a remembered position that the library reader and the draw-item
// parser are built on. Positions are 1-based and count UTF-16 code units.
#include <cstdint>
#include <string_view>

namespace libcore {

// ReadUntil: marker search with a remembered 32-bit cursor.
class MarkerCursor {
 public:
  // Returns the text from the cursor up to the next `marker` (exact, case-sensitive; an empty
  // marker is found at the cursor) and moves the cursor past it. When no marker follows: with
  // toEnd, returns the rest of the text and moves the cursor past its end; without, returns ""
  // and leaves the cursor. start > 0 sets the cursor first; a cursor below 1 becomes 1.
  // A cursor beyond the text returns "" and stays. The result views into `text`.
  std::u16string_view readUntil(std::u16string_view marker, std::u16string_view text, bool toEnd,
                                std::int32_t start);

  std::int32_t cursor() const { return cursor_; }

 private:
  std::int32_t cursor_ = 0;
};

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
