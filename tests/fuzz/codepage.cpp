// Any bytes decode to text that encodes back to bytes of the same length that read as the same
// text, so reading and writing a library changes no character: only the duplicate codes of a few
// characters become their preferred code, which is then written unchanged. File names make the
// trip through text unchanged.
#include "toolkit/codepage.h"

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "toolkit/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const std::u16string text = toolkit::decodeCp932(bytes);
  const std::string written = toolkit::encodeCp932(text);
  fuzz::check(toolkit::decodeCp932(written) == text, "written text reads back the same");
  fuzz::check(written.size() == bytes.size(), "written text takes as many bytes");
  fuzz::check(toolkit::encodeCp932(toolkit::decodeCp932(written)) == written,
              "written bytes are written back unchanged");
  const std::filesystem::path path(bytes);
  fuzz::check(toolkit::pathFromText(toolkit::textFromPath(path)) == path,
              "a path survives the trip through text");
  return 0;
}
