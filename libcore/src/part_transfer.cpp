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

std::optional<TransferredPart> parsePartTransferText(std::u16string_view text) {
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::u16string_view::npos) return std::nullopt;
  return TransferredPart{std::u16string(text.substr(0, separator)),
                         std::u16string(text.substr(separator + 1))};
}

}  // namespace libcore
