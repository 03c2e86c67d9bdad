// Any text dropped on the part list splits without a fault: no ";", no part; otherwise the name
// before the first ";" and everything after it as the data, which joined give the text back. A
// part made into a drag text arrives unchanged when its name holds no ";". The exact format
// carries any part whole, and any bytes decode to a part or to nothing. The dropped part is added
// as a drop adds it, or refused. The input is the text as UTF-16 code units, low byte first.
#include "libcore/part_transfer.h"

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "libcore/document.h"
#include "preview/draw_failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto exact = libcore::decodePartTransferBytes(
          std::string_view(reinterpret_cast<const char*>(data), size))) {
    fuzz::check(libcore::encodePartTransferBytes(exact->name, exact->data) ==
                    std::string_view(reinterpret_cast<const char*>(data), size),
                "exact bytes that decode encode back to themselves");
  }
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

  const std::string exact = libcore::encodePartTransferBytes(part->name, part->data);
  const std::optional<libcore::TransferredPart> exactly = libcore::decodePartTransferBytes(exact);
  fuzz::check(exactly && exactly->name == part->name && exactly->data == part->data,
              "the exact format carries the part whole");

  libcore::Document document(preview::checkPartData);
  const bool added = !document.apply(libcore::AddPart{part->name, part->data}).refused();
  fuzz::check(document.count() == (added ? 1 : 0), "a drop adds the part or nothing");
  return 0;
}
