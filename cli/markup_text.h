#pragma once
// Text inside XML and HTML documents (the JUnit report, the diff page).
#include <string>
#include <string_view>

namespace cli {

// The text with its five special characters as entities, and the control characters XML 1.0
// cannot hold at all as U+FFFD.
std::string markupText(std::string_view text);

}  // namespace cli
