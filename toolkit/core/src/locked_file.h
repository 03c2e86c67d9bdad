#pragma once
// What a FileLock holds, and what the other file operations need to know of the locks this
// thread holds.
#include <filesystem>

#include "native_file.h"
#include "toolkit/file_system.h"

struct toolkit::FileLock::Locked {
  native::File file;          // the library, open for reading and writing, locked
  native::FileInfo identity;  // which file that is
};

namespace toolkit {

// True when this thread holds the lock of the file: it reads it without a lock of its own (which
// its own lock would keep out).
bool isLockedByThisThread(const native::FileInfo& file);

// A new version was renamed into the place of the locked file: the lock passes to it, so that
// whoever shares this lock keeps the library locked. `placed` is the new version, still open and
// locked where the system allows; otherwise the file at `path` is opened and locked anew.
void passLock(FileLock::Locked& locked, native::File placed, const std::filesystem::path& path);

}  // namespace toolkit
