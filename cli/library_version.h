#pragma once
// One version of a library, as 'diff' and 'merge' compare them: read the way partshelf reads it.
#include <vector>

#include "input_file.h"
#include "libcore/document.h"
#include "libcore/library_writer.h"
#include "libcore/preview_cache.h"

namespace cli {

struct LibraryVersion {
  LibraryVersion();
  LibraryVersion(const LibraryVersion&) = delete;
  LibraryVersion& operator=(const LibraryVersion&) = delete;

  libcore::Document document;
  libcore::PreviewCache previews;
  // The parts in list order, as views into the document: what the comparisons take.
  std::vector<libcore::LibraryPart> list;
  libcore::FileKind kind = libcore::FileKind::Unknown;
  // No bytes at all: what git and 'git show' give for a file that did not exist.
  bool empty = false;
};

// Reads `file` into `version`, previews drawn at ratio 1. Returns kExitOk when every part was
// read (an empty file counts as a library without parts); otherwise the reader's message went to
// standard error and the status is kExitFailed (refused, or the read stopped) or kExitUsage (the
// file cannot be opened).
int readVersion(InputFile& file, LibraryVersion& version);

}  // namespace cli
