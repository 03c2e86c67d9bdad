#pragma once
#include <string>
#include <string_view>

namespace classic {

// A block as partshelf1 writes it, in code page 932: "GROUP:" in upper case and the name, the
// data text unchanged followed by CR LF, and "ENDGR:".
std::string blockBytes(std::u16string_view name, std::u16string_view data);

}  // namespace classic
