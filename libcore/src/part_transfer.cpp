#include "libcore/part_transfer.h"

namespace libcore {
namespace {

constexpr char16_t kSeparator = u';';

}  // namespace

std::u16string makePartTransferText(std::u16string_view name, std::u16string_view data) {
  std::u16string text;
  text.reserve(name.size() + 1 + data.size());
  text.append(name).append(1, kSeparator).append(data);
  return text;
}

std::string encodePartTransferBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::optional<std::u16string> decodePartTransferBytes(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

std::optional<TransferredPart> parsePartTransferText(std::u16string_view text) {
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::u16string_view::npos) return std::nullopt;
  return TransferredPart{std::u16string(text.substr(0, separator)),
                         std::u16string(text.substr(separator + 1))};
}

}  // namespace libcore
