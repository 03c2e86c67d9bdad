#pragma once
// The file operations every program uses. Every write of a user's file goes through
// AtomicFileWriter or appendToFile, every change of an existing library is made under its
// FileLock, and every byte written passes the fault injection of tests. The operations are
// written once over a small layer of system calls that each system implements (native_file.h).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace toolkit {

enum class FileError {
  None,
  NotFound,    // no such file
  NotAFile,    // a folder, FIFO, device or other non-regular file
  OpenFailed,  // exists but cannot be opened (permissions, ...)
  ReadFailed,
  TooLarge,     // larger than the reader takes, or than memory holds
  ReadOnly,     // its permissions or its file system say it must not be changed
  Busy,         // another of our programs kept it locked for longer than a change waits
  WriteFailed,  // creating, locking, writing, flushing or replacing failed
};

// What an operation on a file came to: the kind of failure, and the system's own reason where it
// gave one (disk full, permission denied, read-only file system, name too long, ...). Compares
// and switches as its FileError.
struct FileStatus {
  FileError error = FileError::None;
  std::error_code reason;
  // Set when a change failed part way and its old content could not be put back either (a full
  // disk refuses that too): the file is left part-written, and this recovery copy holds its whole
  // content from before the change.
  std::filesystem::path recoveryCopy;

  FileStatus() = default;
  FileStatus(FileError kind, std::error_code why = {}) : error(kind), reason(why) {}
  operator FileError() const { return error; }
};

// The largest file any of the programs reads: libraries have always been counted with 32-bit
// signed lengths.
inline constexpr std::uint64_t kLargestReadableFile = 0x7FFFFFFE;

struct ReadResult {
  std::string bytes;
  FileStatus error;
};

// Reads a whole regular file in one piece. A file larger than `largest` (or than memory can hold)
// is refused as TooLarge before anything is read. The read holds a shared lock on the file, so
// while a change of one of our programs holds its FileLock a read waits for it (up to
// lockWait(), then Busy) and never sees the file half rewritten; a thread that holds the file's
// lock itself reads it at once.
ReadResult readWholeFile(const std::filesystem::path& path,
                         std::uint64_t largest = kLargestReadableFile);

bool fileExists(const std::filesystem::path& path);

// Whether a regular file stands at path: None; NotFound; NotAFile; or OpenFailed with the
// system's reason where what is there cannot be looked at (an I/O error, say).
FileStatus regularFileAt(const std::filesystem::path& path);

// Which regular file stands at a path and when it last changed: its identity (device and inode,
// or volume and file index), its size, and its times of last change of content and of status.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t statusChangedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path; empty when there is none.
std::optional<FileStamp> fileStamp(const std::filesystem::path& path);

// Same file on disk (device and inode), whatever the two paths say. False when either is missing.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The lock every one of our programs takes before it changes an existing library, held from
// reading it to putting its new content in place, so that two changes never interleave. It is an
// advisory lock on the library itself (flock), which the Linux NFS client carries to the server,
// so it also holds between machines; a lock on a file that has been replaced since it was opened
// is let go and taken again on the file now at the path. Taking it also makes sure the file may
// be changed: a regular file (nothing else is opened), writable, and not read-only by its mode.
class FileLock {
 public:
  enum class Missing { Fails, Created };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits while another program holds the lock, up to lockWait(): then Busy. A symbolic link
  // locks the file it points to. Where this thread holds the file's lock already, this lock
  // shares it: a caller may hold a library locked around a save (compare, write, look again),
  // and the writer's own lock joins the caller's. After a save that renamed a new version into
  // place the lock is that of the new version (on Windows taken anew right after the
  // replacement).
  FileStatus acquire(const std::filesystem::path& file, Missing missing = Missing::Fails);
  void release();
  bool held() const { return locked_ != nullptr; }

  struct Locked;  // the locked file, known to the file operations only

 private:
  friend class AtomicFileWriter;
  std::shared_ptr<Locked> locked_;
};

// How long a change waits for the lock of a library held by another program: a few seconds.
std::chrono::milliseconds lockWait();
void setLockWait(std::chrono::milliseconds wait);  // for tests

// Writes a new version of a file and puts it in place only when complete. open() takes the
// target's FileLock (when the target exists) and creates a temporary file in its folder; write()
// appends to it; commit() flushes it and puts it in place. Until then a caller may read the
// target knowing no other of our programs changes it. Without a successful commit() the target
// is untouched and the temporary file is removed.
//
// The new version keeps the file's identity: its owner, group, mode, ACL and extended attributes
// are copied to the temporary file, which is then renamed over the target. Where that cannot be
// done faithfully (the owner or group cannot be given away, an attribute cannot be set) or the
// file has more than one hard link, the new content is written into the existing file instead:
// first a complete, flushed recovery copy of its old content is made beside it (with the file's
// permissions: its owner, or else its group and an ACL entry for its owner), then the file is
// rewritten and flushed, then the copy is emptied (which says the save completed) and removed. A
// failure on the way writes the old content back; where that fails too, the status names the
// copy (FileStatus::recoveryCopy). A crash leaves the copy, which recoveryCopiesOf() finds. A new
// file is created with the permissions the umask and its folder's default ACL give.
//
// Temporary files are named ".partshelf-" + 16 hexadecimal digits (a hash of the target's name)
// + "-" + six letters or digits + ".tmp", recovery copies the same with the target's inode (its
// identity, which every name of the file shares) instead of the hash and ".recovery": short names
// that fit wherever the target's fits. A temporary file that no running save holds (its writer
// keeps a lock on it until it is renamed or removed) is left from a killed save: the next open()
// for the same target removes it, and an emptied recovery copy. Recovery copies that hold content
// are never removed but by the save that made them.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // MustExist refuses to make a new file: a missing target is NotFound.
  enum class Target { MayBeNew, MustExist };
  FileStatus open(Target target = Target::MayBeNew);
  FileStatus write(std::string_view bytes);
  FileStatus commit();

 private:
  FileStatus fail(FileStatus status);
  void discard();

  struct Temporary;  // the new version while it is written
  std::filesystem::path target_;
  FileLock lock_;
  std::unique_ptr<Temporary> temporary_;
  bool inPlace_ = false;
  bool spent_ = false;
};

// The whole of bytes as the new content of path, through AtomicFileWriter.
FileStatus writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Appends bytes at the end of path, creating it when missing (through a symbolic link, as every
// write). The old content and bytes make a new version that AtomicFileWriter puts in place, so an
// append that fails or is interrupted leaves the old file whole. `lead`, when given, says what
// goes between the old content and bytes (a line end, say). The file's lock is held from reading
// the old content to putting the new version in place; empty bytes only create the file. An
// append that would make the file larger than any program reads is refused as TooLarge.
using AppendLead = std::string_view (*)(std::string_view content);
FileStatus appendToFile(const std::filesystem::path& path, std::string_view bytes,
                        AppendLead lead = nullptr);

// The recovery copies an interrupted in-place save of the library left beside it (see
// AtomicFileWriter), by any name of the library, oldest first; those of saves still running and
// emptied ones are not listed. A name of the library in another folder than the one saved finds
// only the copies beside it.
std::vector<std::filesystem::path> recoveryCopiesOf(const std::filesystem::path& library);

// Writes all of bytes to an open descriptor, retrying short writes. False on failure (errno
// tells why).
bool writeAll(int fd, std::string_view bytes);

// Fault injection for tests, process-wide; not for production use. The file operations pass
// these points right before the system call each names.
enum class FaultPoint {
  Write,    // writing new content: a temporary file, a recovery copy, the library in place,
            // writeAll()
  Restore,  // writing a library's old content back, or cutting it back to its old length
  Lock,     // taking a lock on a library, to change it or to read it
  Replace,  // giving a file its final name: a new version, a recovery copy
  Remove,   // removing a file of ours
  Inspect,  // looking up what is at a path: its kind, size and identity
};

// The next `calls` passes through `point` succeed, every later one fails with `reason` (and does
// nothing), until clearWriteFaults().
void failAfter(FaultPoint point, int calls, std::error_code reason);
// Runs `pause` at every pass through `point`, before its system call, until clearWriteFaults(): a
// test holds an operation there to act beside it (start another program, kill this one).
void pauseAt(FaultPoint point, std::function<void()> pause);
// The next `calls` writes of new content succeed, every later one fails with an I/O error.
void failWritesAfter(int calls);
// Ends every injected failure and pause.
void clearWriteFaults();

}  // namespace toolkit
