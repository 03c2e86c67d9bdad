// Any text dropped on the part list splits without a fault: no ";", no part; otherwise the name
// before the first ";" and everything after it as the data, which joined give the text back. A
// part made into a drag text arrives unchanged when its name holds no ";". The dropped part is
// added as a drop adds it. The input is the text as UTF-16 code units, low byte first.
#include "libcore/part_transfer.h"

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "libcore/part_collection.h"
#include "preview/part_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  const std::optional<libcore::TransferredPart> part = libcore::parsePartTransferText(text);
  fuzz::check(part.has_value() == (text.find(u';') != std::u16string::npos),
              "a text carries a part exactly when it holds a \";\"");
  if (!part) return 0;
  fuzz::check(part->name.find(u';') == std::u16string::npos, "the name ends at the first \";\"");
  fuzz::check(part->name + u";" + part->data == text, "name, \";\" and data make the text");

  const std::optional<libcore::TransferredPart> again =
      libcore::parsePartTransferText(libcore::makePartTransferText(part->name, part->data));
  fuzz::check(again && again->name == part->name && again->data == part->data,
              "a part made into a drag text arrives unchanged");

  libcore::PartCollection parts(preview::drawPartPreview);
  const bool added = parts.addOnePart(part->name, part->data);
  fuzz::check(parts.count() == (added ? 1 : 0), "a drop adds the part or nothing");
  return 0;
}
