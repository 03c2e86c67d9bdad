#pragma once
// The marker search that partshelf reads a library's blocks with: ReadUntil, a search from a
// remembered position. Positions are 1-based and count UTF-16 code units.
#include <cstdint>
#include <string_view>

namespace toolkit {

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

}  // namespace toolkit
