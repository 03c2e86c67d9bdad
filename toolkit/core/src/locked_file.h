#pragma once
// What a FileLock holds: the library, open for reading and writing, with its lock.
#include "native_file.h"
#include "toolkit/file_system.h"

struct toolkit::FileLock::Locked {
  native::File file;
};
