#pragma once
// Where a part dialog's data box shows the user what the document refused.
#include "libcore/document_command.h"

class QPlainTextEdit;

namespace partshelf {

// Puts the cursor at the start of the line the refusal names, when it names one, and the focus
// in the box.
void showRefusedLine(QPlainTextEdit& box, const libcore::Refusal& refusal);

}  // namespace partshelf
