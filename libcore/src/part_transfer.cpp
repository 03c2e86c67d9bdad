/*
 * Moves one part as either text or bytes. The text form is the name, a ';', then the data. The
 * byte form is the name's length in 4 little-endian bytes, then the name's and the data's UTF-16
 * units, each with its low byte first. Decoding checks the sizes before reading any unit.
 */
#include "libcore/part_transfer.h"

#include <cstdint>

namespace libcore {
namespace {

constexpr char16_t kSeparator = u';';
// The name's length leads the exact format.
constexpr std::size_t kLengthBytes = 4;

}  // namespace

std::u16string makePartTransferText(std::u16string_view name, std::u16string_view data) {
  std::u16string text;
  text.reserve(name.size() + 1 + data.size());
  text.append(name).append(1, kSeparator).append(data);
  return text;
}

std::string encodePartTransferBytes(std::u16string_view name, std::u16string_view data) {
  std::string bytes;
  bytes.reserve(kLengthBytes + 2 * (name.size() + data.size()));
  const auto length = static_cast<std::uint32_t>(name.size());
  // For a name of 2 units, the length bytes are 02 00 00 00.
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
  for (const std::u16string_view text : {name, data}) {
    for (const char16_t unit : text) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
  }
  return bytes;
}

std::optional<TransferredPart> decodePartTransferBytes(std::string_view bytes) {
  // An odd unit count after the length can't be whole UTF-16 units.
  if (bytes.size() < kLengthBytes || (bytes.size() - kLengthBytes) % 2 != 0) return std::nullopt;
  const auto byteAt = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
  };
  std::uint32_t nameLength = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    nameLength |= byteAt(i) << (8 * i);
  // For example, 14 bytes give (14 − 4) / 2 = 5 units, and a name length of 2 leaves 3 units of
  // data.
  const std::size_t units = (bytes.size() - kLengthBytes) / 2;
  // The stated name length can't exceed the units present. A name length equal to the unit count
  // gives empty data.
  if (nameLength > units) return std::nullopt;
  TransferredPart part;
  part.name.reserve(nameLength);
  part.data.reserve(units - nameLength);
  for (std::size_t u = 0; u < units; ++u) {
    const std::size_t at = kLengthBytes + 2 * u;
    const auto unit = static_cast<char16_t>(byteAt(at) | byteAt(at + 1) << 8);
    (u < nameLength ? part.name : part.data) += unit;
  }
  return part;
}

std::optional<TransferredPart> parsePartTransferText(std::u16string_view text) {
  // The split is at the first ';', so the data may hold ';' but a name holding one would be cut
  // there.
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::u16string_view::npos) return std::nullopt;
  return TransferredPart{std::u16string(text.substr(0, separator)),
                         std::u16string(text.substr(separator + 1))};
}

}  // namespace libcore
