#pragma once
// The changes a user makes to a document, each a command that Document::apply() checks, applies
// and records, and the answer when a command is refused.
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "libcore/render_error.h"

namespace libcore {

// A new part at the end of the list (typed in the add dialog, or dropped).
struct AddPart {
  std::u16string name;
  std::u16string data;
};
// The part at pos gets a new name, or new data.
struct RenamePart {
  int pos = 0;
  std::u16string name;
};
struct ReplaceData {
  int pos = 0;
  std::u16string data;
};
struct RemovePart {
  int pos = 0;
};
// Takes back the last change, or makes the last one taken back again.
struct Undo {};
struct Redo {};

using Command = std::variant<AddPart, RenamePart, ReplaceData, RemovePart, Undo, Redo>;

// Why a command was not applied.
struct Refusal {
  enum class Reason {
    None,             // accepted
    NoSuchPart,       // no part at the position
    NameTaken,        // another part bears the name
    NameBreaksLine,   // the name holds CR or LF, which would end its "GROUP:" line
    NameUnencodable,  // a character of the name has no code in the library code page
    DataUnencodable,  // the same for the data
    DataHoldsMarker,  // a data line a reader would take as the end or start of a part
    DataDoesNotDraw,  // the data does not parse or place (renderError says why)
    TooManyParts,     // the library holds as many parts as can be saved
    NothingToUndo,
    NothingToRedo,
  };
  Reason reason = Reason::None;
  // NameUnencodable, DataUnencodable: the character (a whole code point).
  char32_t character = 0;
  // The 1-based line of the name or data at fault; 0 when no one line is (DataDoesNotDraw for the
  // part as a whole, and refusals that are not about the text).
  int line = 0;
  RenderError renderError = RenderError::None;

  bool refused() const { return reason != Reason::None; }
};

// Why data would not draw in any preview, and on which line: what a library holding it could not
// be read back past. Provided by the preview layer (preview/data_check.h).
struct DataFault {
  RenderError error = RenderError::None;
  int line = 0;  // 1-based; 0 when the part as a whole is at fault
};
using DataCheck = std::function<DataFault(std::u16string_view data)>;

}  // namespace libcore
