#pragma once
// What the part dialogs check before they store a part, and the causes they give when they
// refuse one: which line of the data is wrong and why, or that the name is taken.
#include <QString>
#include <string_view>

#include "preview/draw_failure.h"

namespace partshelf {

// Why a library holding this data could not be read back: the reader draws every part and stops
// at the first that fails. Drawn at the largest preview ratio, so that data that passes reads
// back at every ratio.
preview::DrawFailure readBackFailure(std::u16string_view data);

// "<n>行目: " and what is wrong with that line, or the problem alone when no one line is to blame.
QString describeDrawFailure(const preview::DrawFailure& failure);

// The cause of refusing a name that another part of the list bears.
QString nameInUseText();

}  // namespace partshelf
