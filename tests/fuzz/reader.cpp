// Any file reads without a fault. A file that reads completely, saved and read again, gives the
// same parts: names and data, in order. The one change: data that ends in a character cut short
// (a last part read to the end of the file) comes back with a line end that keeps it apart from
// "ENDGR:". The input's length picks the preview ratio.
#include <cstdint>

#include "fuzz_support.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"
#include "toolkit/codepage.h"
#include "toolkit/text.h"

namespace {

// A document with its previews, read as partshelf reads it.
struct Library {
  explicit Library(std::int16_t ratio) : previews(document, preview::drawPartPreview, ratio) {}
  libcore::ReadReport read(const std::filesystem::path& file) {
    return libcore::readLibraryFile(document, toolkit::textFromPath(file), previews,
                                    [] { return true; });
  }

  libcore::Document document{preview::checkPartData};
  libcore::PreviewCache previews;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = fuzz::scratchFolder() / "input.lib";
  const std::filesystem::path saved = fuzz::scratchFolder() / "saved.lib";
  fuzz::writeFile(input, fuzz::bytesOf(data, size));
  const auto ratio = static_cast<std::int16_t>(1 + size % 10);

  Library firstLibrary(ratio);
  if (firstLibrary.read(input).outcome != libcore::ReadOutcome::Read) return 0;
  const libcore::Document& first = firstLibrary.document;
  fuzz::check(!first.isModified(), "a complete read leaves the library unmodified");

  fuzz::check(libcore::writeLibraryFile(first.parts(), toolkit::textFromPath(saved)) ==
                  libcore::WriteOutcome::Written,
              "a library that was read can be saved");
  Library secondLibrary(ratio);
  fuzz::check(secondLibrary.read(saved).outcome == libcore::ReadOutcome::Read,
              "a saved library reads completely");
  const libcore::Document& second = secondLibrary.document;
  fuzz::check(second.count() == first.count(), "the same number of parts comes back");
  for (int pos = 0; pos < first.count(); ++pos) {
    fuzz::check(second.entry(pos).name == first.entry(pos).name, "every name comes back");
    const std::u16string partData(first.dataOf(pos));
    const bool cut = !partData.empty() && toolkit::isEscapedByte(partData.back());
    fuzz::check(second.dataOf(pos) == partData || (cut && second.dataOf(pos) == partData + u"\r\n"),
                "every part's data comes back");
  }
  return 0;
}
