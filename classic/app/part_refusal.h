#pragma once
// Why a part typed in the add and edit dialog cannot go into a library as it stands: a library
// holds code page 932 text only (any other character would be written as "?"), the name is all
// of one header line, and no line of the data may look like the start or end of a block to a
// reader of the library. The text rules themselves are the toolkit's.
#include <QString>

struct PartRefusal {
  QString message;      // empty when the part can be written
  bool inName = false;  // the fault is in the name (otherwise in the data)
  // What to select in that box's text to show the fault.
  qsizetype position = 0;
  qsizetype length = 0;
};

// `data` as the data box holds it, lines ending in LF.
PartRefusal partRefusal(const QString& name, const QString& data);
