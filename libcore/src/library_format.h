#pragma once
// The markers of a version-2 library file, shared by its reader and its writer.
#include <string_view>

namespace libcore::library_format {

inline constexpr std::u16string_view kLineEnd = u"\r\n";
inline constexpr std::u16string_view kHeader = u"[Libraries]";
inline constexpr std::u16string_view kGroupStart = u"GROUP:";
inline constexpr std::u16string_view kGroupEnd = u"ENDGR:";

}  // namespace libcore::library_format
