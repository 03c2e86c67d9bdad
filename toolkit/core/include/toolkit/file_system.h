#pragma once
// The file operations both programs use. Every write of a user's file goes through
// AtomicFileWriter or appendToFile, and every byte written passes writeAll(), the one place
// where tests inject write failures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit {

enum class FileError {
  None,
  NotFound,     // no such file
  NotAFile,     // a folder or other non-regular file
  OpenFailed,   // exists but cannot be opened (permissions, ...)
  ReadFailed,
  WriteFailed,  // creating, writing, flushing or replacing failed
};

struct ReadResult {
  std::string bytes;
  FileError error = FileError::None;
};

// Reads a whole regular file in one piece.
ReadResult readWholeFile(const std::filesystem::path& path);

bool fileExists(const std::filesystem::path& path);

// Same file on disk (device and inode), whatever the two paths say. False when either is missing.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes a new version of a file next to it and puts it in place only when complete:
// open() creates a temporary file in the target's folder, write() appends to it, commit()
// flushes it to disk and renames it over the target. Without a successful commit() the target
// is untouched and the temporary file is removed. A process killed while it writes leaves its
// temporary file behind; the next successful commit() for the same target removes it.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // MustExist refuses to make a new file: a missing target is NotFound.
  enum class Target { MayBeNew, MustExist };
  FileError open(Target target = Target::MayBeNew);
  FileError write(std::string_view bytes);
  FileError commit();

 private:
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  FileError error_ = FileError::None;
};

// The whole of bytes as the new content of path, through AtomicFileWriter.
FileError writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Appends bytes at the end of path, creating it when missing, and flushes them to disk.
FileError appendToFile(const std::filesystem::path& path, std::string_view bytes);

// Writes all of bytes to an open descriptor, retrying short writes. False on failure.
bool writeAll(int fd, std::string_view bytes);

// Fault injection for tests: the next `calls` calls of writeAll() succeed, every later one fails
// (after writing nothing), until clearWriteFaults(). Process-wide; not for production use.
void failWritesAfter(int calls);
void clearWriteFaults();

}  // namespace toolkit
