#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace classic {

// Calls `visit` with the part name of every header line in the library's content, in file order,
// as listing reads the names.
void forEachHeldName(std::string_view library,
                     const std::function<void(const std::u16string& name)>& visit);

}  // namespace classic
