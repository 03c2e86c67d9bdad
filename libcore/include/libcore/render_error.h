#pragma once
// Why a part's preview could not be made. The draw-item errors come from parsing the part's
// data; DuplicateImageKey from storing the picture under a name that has one already.
namespace libcore {

enum class RenderError {
  None,
  Conversion,         // a field value is not a number
  Overflow,           // a value or a computed coordinate is out of range
  Capacity,           // more than 10,000 lands, lines and flashes
  DuplicateImageKey,  // the image store holds "img_" + this name already
};

}  // namespace libcore
