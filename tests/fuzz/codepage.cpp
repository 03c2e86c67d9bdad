// Any bytes decode to text that encodes back to the very same bytes, so reading and writing a
// library never changes a byte the programs do not mean to change. File names make the same trip
// through text.
#include "toolkit/codepage.h"

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "toolkit/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  fuzz::check(toolkit::encodeCp932(toolkit::decodeCp932(bytes)) == bytes,
              "encoding decoded bytes gives them back");
  const std::filesystem::path path(bytes);
  fuzz::check(toolkit::pathFromText(toolkit::textFromPath(path)) == path,
              "a path survives the trip through text");
  return 0;
}
