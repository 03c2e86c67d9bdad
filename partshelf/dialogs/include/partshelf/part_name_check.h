#pragma once
// The rule for names the user types: every character outside PartNameAlphabet is shown to the
// user, who may let it pass or stop. Names read from files or dropped from another window do not
// pass through here.
#include <QString>
#include <string_view>

#include "toolkit/desktop.h"

class QWidget;

namespace partshelf {

// The characters a name may hold without a question, compared exactly (letter case counts).
inline constexpr std::u16string_view PartNameAlphabet =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789";

// Asks "続行しますか？" about each character outside the alphabet, in the order of the name and
// once per occurrence. A surrogate pair counts as one character. True when every question was
// answered OK (or none was needed); false at the first Cancel, leaving the rest unasked.
bool CheckPartName(toolkit::Desktop& desktop, QWidget* owner, const QString& name);

}  // namespace partshelf
