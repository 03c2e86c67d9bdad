#pragma once
// Why a part's preview could not be made. The draw-item errors come from parsing the part's
// data; DuplicateName from reading a part whose name an earlier part of the file bears.
namespace libcore {

enum class RenderError {
  None,
  Conversion,     // a field value is not a number
  Overflow,       // a value or a computed coordinate is out of range
  Capacity,       // more than 10,000 lands, lines and flashes
  DuplicateName,  // an earlier part bears this name already
};

}  // namespace libcore
