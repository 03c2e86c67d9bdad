#pragma once
// The text one part travels in when it is dragged between part lists: its name, ";" and its
// data, joined, with no header and no escaping.
#include <optional>
#include <string>
#include <string_view>

namespace libcore {

struct TransferredPart {
  std::u16string name;
  std::u16string data;
};

std::u16string makePartTransferText(std::u16string_view name, std::u16string_view data);

// Splits at the first ";": the name before it, everything after it as the data, so data holding
// ";" arrives whole. A text without ";" carries no part. A name holding ";" cannot travel
// intact: the part arrives under the name before its first ";".
std::optional<TransferredPart> parsePartTransferText(std::u16string_view text);

}  // namespace libcore
