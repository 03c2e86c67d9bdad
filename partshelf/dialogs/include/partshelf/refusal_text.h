#pragma once
// Why the document refused a change, in the words shown below the message of the door it came by
// ("追加できませんでした.", "名称を変更できませんでした.", ...): which character or line is at
// fault and what is wrong with it.
#include <QString>

#include "libcore/document_command.h"

namespace partshelf {

// Empty when there is nothing to tell beyond the message.
QString refusalCause(const libcore::Refusal& refusal);

// True when the refusal is about the name, false when about the data or neither: where a dialog
// puts the focus back.
bool aboutTheName(const libcore::Refusal& refusal);

}  // namespace partshelf
