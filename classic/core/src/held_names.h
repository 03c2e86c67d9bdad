#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace classic {

// The first part name of a header line in the library's content, as listing reads it, that
// `wanted` accepts; nothing when there is none.
std::optional<std::u16string> firstHeldName(
    std::string_view library, const std::function<bool(const std::u16string& name)>& wanted);

}  // namespace classic
