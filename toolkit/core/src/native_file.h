#pragma once
// The few file system calls the file operations are built from, once per system
// (native_file_posix.cpp, native_file_windows.cpp). The operations themselves (reading, the lock,
// the atomic writer, recovery copies) are written once over this interface; nothing but its two
// implementations calls the system for a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace toolkit::native {

// What the system says about a file: its kind, its identity (device and inode, or volume and
// file index) and the rest of what the operations decide by.
struct FileInfo {
  enum class Kind { Regular, Folder, Other };  // Other: FIFO, device, socket
  Kind kind = Kind::Other;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t links = 1;
  bool readOnly = false;  // no write permission bit, or the read-only attribute
  std::int64_t modifiedNs = 0;
  std::int64_t statusChangedNs = 0;

  bool sameFileAs(const FileInfo& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The system's reason for the last call of this thread that failed.
std::error_code lastError();

// How the system's reason for a failure is to be taken.
bool isMissing(const std::error_code& reason);  // no such file, or a folder on the way missing
bool isRefused(const std::error_code& reason);  // no permission, or a read-only medium
bool isLockHeldElsewhere(const std::error_code& reason);  // try again later
bool isTaken(const std::error_code& reason);              // the name is in use already
bool isUnsupported(const std::error_code& reason);        // not on this system or file system

// The file at path, following symbolic links.
std::error_code inspect(const std::filesystem::path& path, FileInfo& info);

enum class Access { Read, ReadWrite };
enum class LockKind { Shared, Exclusive };

struct OpenOptions {
  Access access = Access::Read;
  bool create = false;      // create a missing file (with the mode new files get)
  bool followLinks = true;  // false: a symbolic link is not opened through
};

// An open file. Closing it (or the process ending) lets go of its locks.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool isOpen() const;

  // Never blocks on a FIFO or a device, and never makes one the process's terminal.
  std::error_code open(const std::filesystem::path& path, OpenOptions options);
  // A new, empty file, never an existing one (isTaken() when the name is). Private: only its
  // owner may read and write it; otherwise it gets what new files get where it is (the mode 0666
  // leaves to the umask and to the folder's default ACL).
  enum class Permissions { Private, AsNewFiles };
  std::error_code createNew(const std::filesystem::path& path, Permissions permissions);
  // A new file in the system's temporary folder that has no name there, or loses it at once, and
  // so vanishes when closed or when the process ends. `readable` is a path by which this process
  // can open it while it is open.
  std::error_code createScratch(std::filesystem::path& readable);

  std::error_code info(FileInfo& info) const;
  // One read at the current position: `got` is 0 at the end of the file.
  std::error_code read(char* into, std::size_t size, std::size_t& got);
  // All of bytes at the current position, however many calls it takes.
  std::error_code write(std::string_view bytes);
  std::error_code seek(std::uint64_t offset);
  std::error_code truncate(std::uint64_t size);
  std::error_code flush();  // to the disk
  // Takes a lock on the whole file without waiting: isLockHeldElsewhere() when another open file
  // holds one that conflicts. Locks are advisory: they keep out only those who ask for one.
  std::error_code tryLock(LockKind kind);
  // Closes the file, with a write error the system deferred to this point (NFS, quotas).
  std::error_code close();

  // For the identity's taking over, which is per system as well.
  std::intptr_t handle() const { return handle_; }

 private:
  friend class Folder;
  void adopt(std::intptr_t handle);  // closes what was open before
  static void closeHandle(std::intptr_t handle);

  std::intptr_t handle_ = -1;  // a descriptor, or a HANDLE; -1 for none on either system
};

// A new folder of ours, held while it is filled: isFolderInUse() says so to everyone else.
class Folder {
 public:
  // Creates the folder, private to its owner; isTaken() when the name is in use.
  std::error_code createNew(const std::filesystem::path& path);
  // A new file in the folder, open for writing: never an existing name, never through a link,
  // with the permissions new files get there.
  std::error_code createFile(const std::filesystem::path& name, File& file);
  // The folder itself, for taking over an identity.
  File& file() { return held_; }
  // Lets go of the folder (which Windows will not remove while it is held).
  void release() { held_.close(); }

 private:
  friend std::error_code renameHeld(Folder& folder, const std::filesystem::path& to);
  friend std::error_code exchange(Folder& folder, const std::filesystem::path& other);
  std::filesystem::path path_;
  File held_;  // locked (POSIX), or open so that no one deletes it (Windows)
};

// True while a run holds the folder (Folder above).
bool isFolderInUse(const std::filesystem::path& folder);
// Gives a held folder the name `to` (where `to` is missing).
std::error_code renameHeld(Folder& folder, const std::filesystem::path& to);
// Swaps a held folder and the folder `other` in one step: each takes the other's name. Where the
// system cannot, isUnsupported(), and nothing changed.
std::error_code exchange(Folder& folder, const std::filesystem::path& other);
// Removes an empty folder.
std::error_code removeFolder(const std::filesystem::path& folder);

// Puts a complete, flushed temporary file in the place of target (which may be missing) in one
// step. The temporary file stays open where the system allows, which keeps its lock.
std::error_code replace(File& temporary, const std::filesystem::path& temporaryPath,
                        const std::filesystem::path& target, bool targetExists);
// Gives a file of ours another name in the same folder, with the change written through.
std::error_code renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code removeFile(const std::filesystem::path& file);
// Makes a rename or a removal in the file's folder durable. Some file systems cannot flush a
// folder, so the outcome is not reported.
void syncFolderOf(const std::filesystem::path& file);

// The identity of a file: where possible the new version of a file takes the old one's owner,
// group, mode, ACL and extended attributes (file_identity_posix.cpp, file_identity_windows.cpp).

// Gives `temporary` everything of `original` that a replacing rename would lose, and checks that
// it took. False where that cannot be done faithfully: then the file is rewritten in place.
bool takeOverIdentity(const File& original, File& temporary);
// Gives a recovery copy of `library` its permissions, so that whoever may read the library may
// read the copy.
std::error_code shareLikeLibrary(const File& library, File& copy);
// Gives a folder that takes the place of `old` as much of old's identity as the system allows.
void shareLikeFolder(const File& old, File& fresh);
// Writes all of bytes to a C runtime descriptor.
bool writeDescriptor(int fd, std::string_view bytes);

}  // namespace toolkit::native
