#pragma once
// The one set of rules every change of a document's parts passes, whichever door it comes by (the
// add, rename and data dialogs, a drop, undo and redo): a library saved with the change reads
// back as the same parts, and the program can go on working with it.
#include "libcore/document_command.h"
#include "libcore/edit_history.h"
#include "libcore/part_collection.h"

namespace libcore {

// Libraries have always been written with a signed 16-bit part counter, which overflows after
// the 32,767th part: one fewer is the most a library can be saved with.
inline constexpr int kMostSavedParts = 32766;

// Whether command may be applied to parts with this history:
// - a new or changed name is not borne by another part, is one line, and every character of it
//   has a code in the library code page;
// - new data has such codes too, holds no line a reader would take as the end or start of a part
//   (toolkit::library_format::firstMarkerLine) and passes checkData;
// - a new part finds room below kMostSavedParts;
// - undo and redo have a step to take. They only go back and forth between states the document
//   had, bringing back names and data it held before, so nothing else is asked of them.
// A change that changes nothing (the same name, the same data) is accepted.
Refusal admit(const PartCollection& parts, const EditHistory& history, const DataCheck& checkData,
              const Command& command);

}  // namespace libcore
