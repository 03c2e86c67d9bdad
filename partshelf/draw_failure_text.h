#pragma once
// What a user is told about a part whose data does not draw.
#include <QString>
#include <cstdint>
#include <string_view>

namespace partshelf {

// "" when the data draws at ratio; otherwise why not, and on which line where one line is why.
QString drawFailureText(std::u16string_view data, std::int16_t ratio);

}  // namespace partshelf
