#pragma once
// Drawing lines that draw nothing of what they say: a keyword that is nearly one the preview
// draws, and lands, lines and flashes with fewer fields than they need. The preview reads both
// without a complaint (the first is skipped, the missing values are taken from the line's last
// character), so a library shows them only as a picture that is not as meant.
#include <cstddef>
#include <string_view>
#include <vector>

namespace preview {

struct DrawLineWarning {
  enum class Kind {
    NearKeyword,   // the keyword is not drawn, but looks like `meant` ("LAMD", "land", " LAND")
    MissingField,  // a land, line or flash with `fields` of the `needed` fields
  };
  Kind kind = Kind::NearKeyword;
  std::size_t at = 0;  // where the line starts in the data
  std::u16string_view keyword;
  std::u16string_view meant;
  int fields = 0;
  int needed = 0;
};

// The data's lines (ending at CR LF, as the parser splits them) that draw nothing of what they
// say, in order.
std::vector<DrawLineWarning> checkDrawLines(std::u16string_view data);

}  // namespace preview
