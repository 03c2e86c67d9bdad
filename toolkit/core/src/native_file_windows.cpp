// The native file layer on Windows. Paths are UTF-16 throughout. Files are opened so that others
// may still read, write, rename and delete them. Locks are LockFileEx locks on one byte far beyond
// any content, so that they keep other programs of ours out without stopping anyone from reading.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <string>

#include "native_file.h"
#include "save_files.h"
#include "toolkit/text.h"

namespace toolkit::native {
namespace {

// Windows error codes with the system's own message text, as UTF-8.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  // FormatMessageW allocates the buffer itself and gives back its length without the terminator.
  // The trimming turns "Access is denied.\r\n" into "Access is denied"; text that trims to nothing
  // becomes "error 5" for code 5.
  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message(text, text + length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' ||
                                message.back() == u'.' || message.back() == u' ')) {
      message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : toUtf8(message);
  }
};

// A function-local static gives one category object, so the category comparisons in isCode, which
// compare identity, match every code made by reasonOf.
const std::error_category& windowsCategory() {
  static const WindowsErrorCategory category;
  return category;
}

// The default argument reads GetLastError when the call is made, so callers call this right after
// the failing call, before any other system call (such as CloseHandle in inspect) can overwrite
// the thread's last error.
std::error_code reasonOf(DWORD code = ::GetLastError()) {
  return {static_cast<int>(code), windowsCategory()};
}

// A Windows error among `codes`, or (as tests inject them) a C library error among `errnos`.
bool isCode(const std::error_code& reason, std::initializer_list<DWORD> codes,
            std::initializer_list<int> errnos) {
  // Codes from any category other than these two never match, so a predicate built on this
  // function answers false for them.
  if (reason.category() == std::generic_category()) {
    for (const int code : errnos) {
      if (reason.value() == code) return true;
    }
    return false;
  }
  if (reason.category() != windowsCategory()) return false;
  for (const DWORD code : codes) {
    if (static_cast<DWORD>(reason.value()) == code) return true;
  }
  return false;
}

// Others may read and write a file open here, and also rename or delete it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The byte every lock covers: beyond the end of any library, so no read or write meets it.
constexpr DWORD kLockOffsetHigh = 0x40000000;

// Handles travel as std::intptr_t so that the shared File interface needs no Windows types.
HANDLE handleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// For example, high 1 and low 2 give 4294967298.
std::uint64_t joined(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::error_code infoOf(HANDLE file, FileInfo& info) {
  // Pipes and character devices get a default FileInfo and no error, so callers decide by its kind
  // alone.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    info = FileInfo();
    return {};
  }
  BY_HANDLE_FILE_INFORMATION identity;
  FILE_BASIC_INFO times;
  if (!::GetFileInformationByHandle(file, &identity) ||
      !::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
    return reasonOf();
  }
  info.kind = (identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileInfo::Kind::Folder
                                                                     : FileInfo::Kind::Regular;
  // Volume and file index identify a file whatever the path, like device and inode.
  info.device = identity.dwVolumeSerialNumber;
  info.inode = joined(identity.nFileIndexHigh, identity.nFileIndexLow);
  info.size = joined(identity.nFileSizeHigh, identity.nFileSizeLow);
  info.links = identity.nNumberOfLinks;
  info.readOnly = (identity.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // File times count 100 ns steps.
  info.modifiedNs = static_cast<std::int64_t>(times.LastWriteTime.QuadPart) * 100;
  info.statusChangedNs = static_cast<std::int64_t>(times.ChangeTime.QuadPart) * 100;
  return {};
}

}  // namespace

std::error_code lastError() {
  return reasonOf();
}

bool isMissing(const std::error_code& reason) {
  return isCode(reason, {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME},
                {ENOENT, ENOTDIR});
}

bool isRefused(const std::error_code& reason) {
  return isCode(reason, {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT}, {EACCES, EPERM, EROFS});
}

bool isLockHeldElsewhere(const std::error_code& reason) {
  // A LockFileEx call with LOCKFILE_FAIL_IMMEDIATELY reports a conflicting lock as
  // ERROR_LOCK_VIOLATION, and the POSIX codes cover injected faults.
  return isCode(reason, {ERROR_LOCK_VIOLATION, ERROR_IO_PENDING}, {EAGAIN, EWOULDBLOCK});
}

bool isTaken(const std::error_code& reason) {
  return isCode(reason, {ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS}, {EEXIST});
}

// This includes the ERROR_CALL_NOT_IMPLEMENTED that exchange always returns.
bool isUnsupported(const std::error_code& reason) {
  return isCode(reason, {ERROR_CALL_NOT_IMPLEMENTED, ERROR_NOT_SUPPORTED}, {ENOSYS, ENOTSUP});
}

std::error_code inspect(const std::filesystem::path& path, FileInfo& info) {
  // Reading attributes only: no sharing mode of another program stands in the way.
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // The error is taken before the handle is closed, so CloseHandle cannot replace it.
  if (file == INVALID_HANDLE_VALUE) return reasonOf();
  const std::error_code reason = infoOf(file, info);
  ::CloseHandle(file);
  return reason;
}

void File::closeHandle(std::intptr_t handle) {
  ::CloseHandle(handleOf(handle));
}

std::error_code File::open(const std::filesystem::path& path, OpenOptions options) {
  const DWORD access =
      GENERIC_READ | (options.access == Access::ReadWrite ? GENERIC_WRITE : DWORD{0});
  const DWORD flags =
      FILE_ATTRIBUTE_NORMAL | (options.followLinks ? DWORD{0} : FILE_FLAG_OPEN_REPARSE_POINT);
  const HANDLE file = ::CreateFileW(path.c_str(), access, kShareAll, nullptr,
                                    options.create ? OPEN_ALWAYS : OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return reasonOf();
  adopt(reinterpret_cast<std::intptr_t>(file));
  return {};
}

// The permissions argument is not used here. CREATE_NEW fails with ERROR_FILE_EXISTS when the name
// is taken, which isTaken recognises so that a caller can retry under another name.
std::error_code File::createNew(const std::filesystem::path& path, Permissions) {
  // WRITE_DAC: a recovery copy takes the library's access control list.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
                                    kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return reasonOf();
  adopt(reinterpret_cast<std::intptr_t>(file));
  return {};
}

std::error_code File::createScratch(std::filesystem::path& readable) {
  wchar_t folder[MAX_PATH + 1];
  // GetTempPathW returns the length without the terminator, or the size it would need when the
  // buffer is too small; a result above MAX_PATH therefore means the path did not fit.
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return reasonOf();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name =
        save_files::uniqueName(std::filesystem::path(folder) / L"partshelf-XXXXXX.tmp");
    // Deleted when its last handle closes, which the system does for a process that ends.
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // Only a name clash leads to a retry. After 100 clashes the ERROR_FILE_EXISTS reported is
      // one that isTaken accepts.
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return reasonOf();
    }
    adopt(reinterpret_cast<std::intptr_t>(file));
    readable = name;
    return {};
  }
  return reasonOf(ERROR_FILE_EXISTS);
}

std::error_code File::info(FileInfo& info) const {
  return infoOf(handleOf(handle_), info);
}

std::error_code File::read(char* into, std::size_t size, std::size_t& got) {
  DWORD n = 0;
  // One ReadFile asks for at most 1 GiB so the count fits a DWORD. It may return fewer bytes than
  // asked, and got is 0 at end of file, so callers loop.
  if (!::ReadFile(handleOf(handle_), into, static_cast<DWORD>(size < (1u << 30) ? size : 1u << 30),
                  &n, nullptr)) {
    return reasonOf();
  }
  got = n;
  return {};
}

std::error_code File::write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD n = 0;
    // A 3 GiB buffer goes out as three 1 GiB requests if each is written in full. Partial writes
    // are resumed from where they stopped.
    const DWORD chunk = bytes.size() < (1u << 30) ? static_cast<DWORD>(bytes.size()) : 1u << 30;
    if (!::WriteFile(handleOf(handle_), bytes.data(), chunk, &n, nullptr)) return reasonOf();
    // A call that succeeds but writes nothing is treated as a failure, so the loop cannot spin
    // forever.
    if (n == 0) return reasonOf(ERROR_WRITE_FAULT);
    bytes.remove_prefix(n);
  }
  return {};
}

std::error_code File::seek(std::uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(handleOf(handle_), to, nullptr, FILE_BEGIN)) return reasonOf();
  return {};
}

std::error_code File::truncate(std::uint64_t size) {
  // The file pointer is left at the new size, so the next write continues at the new end.
  if (const std::error_code reason = seek(size)) return reason;
  if (!::SetEndOfFile(handleOf(handle_))) return reasonOf();
  return {};
}

std::error_code File::flush() {
  if (!::FlushFileBuffers(handleOf(handle_))) return reasonOf();
  return {};
}

std::error_code File::tryLock(LockKind kind) {
  OVERLAPPED at{};
  // The locked byte is at offset 0x40000000 × 2^32 = 2^62, far past any content, so reads and
  // writes never touch it.
  at.OffsetHigh = kLockOffsetHigh;
  const DWORD how =
      LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  // The lock covers one byte (low length 1, high 0). It lasts until the handle is closed, since
  // nothing here unlocks it.
  if (!::LockFileEx(handleOf(handle_), how, 0, 1, 0, &at)) return reasonOf();
  return {};
}

std::error_code File::close() {
  if (!isOpen()) return {};
  const HANDLE file = handleOf(handle_);
  // The handle is marked closed before CloseHandle, so even when that call fails a later close()
  // returns at once instead of closing the handle twice.
  handle_ = -1;
  if (!::CloseHandle(file)) return reasonOf();
  return {};
}

std::error_code Folder::createNew(const std::filesystem::path& path) {
  if (!::CreateDirectoryW(path.c_str(), nullptr)) return reasonOf();
  // Open without letting others delete it: isFolderInUse() asks for that.
  const HANDLE folder =
      ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return reasonOf();
  held_.adopt(reinterpret_cast<std::intptr_t>(folder));
  path_ = path;
  return {};
}

std::error_code Folder::createFile(const std::filesystem::path& name, File& file) {
  const HANDLE created =
      ::CreateFileW((path_ / name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (created == INVALID_HANDLE_VALUE) return reasonOf();
  file.adopt(reinterpret_cast<std::intptr_t>(created));
  return {};
}

bool isFolderInUse(const std::filesystem::path& folder) {
  const HANDLE open =
      ::CreateFileW(folder.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  // Only a sharing violation counts as in use. A missing folder or refused access returns false.
  if (open == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(open);
  return false;
}

// A folder held open cannot be renamed: it is let go of first.
std::error_code renameHeld(Folder& folder, const std::filesystem::path& to) {
  folder.held_.close();
  // With flags 0 the move fails if `to` exists, and the folder then stays released. path_ changes
  // only on success.
  if (!::MoveFileExW(folder.path_.c_str(), to.c_str(), 0)) return reasonOf();
  folder.path_ = to;
  return {};
}

std::error_code exchange(Folder&, const std::filesystem::path&) {
  return reasonOf(ERROR_CALL_NOT_IMPLEMENTED);
}

std::error_code removeFolder(const std::filesystem::path& folder) {
  // RemoveDirectoryW removes only an empty folder.
  if (!::RemoveDirectoryW(folder.c_str())) return reasonOf();
  return {};
}

// ReplaceFileW keeps the old file's attributes and security; it wants the new file closed.
std::error_code replace(File& temporary, const std::filesystem::path& temporaryPath,
                        const std::filesystem::path& target, bool targetExists) {
  // If the close fails, nothing is moved and the target is untouched.
  if (const std::error_code reason = temporary.close()) return reason;
  const bool replaced =
      targetExists ? ::ReplaceFileW(target.c_str(), temporaryPath.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                    nullptr, nullptr)
                   : ::MoveFileExW(temporaryPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  return replaced ? std::error_code() : reasonOf();
}

std::error_code renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing `to` makes this fail, with a code that isTaken
  // accepts.
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return reasonOf();
  return {};
}

std::error_code removeFile(const std::filesystem::path& file) {
  if (!::DeleteFileW(file.c_str())) return reasonOf();
  return {};
}

void syncFolderOf(const std::filesystem::path& file) {
  // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder. Any failure is ignored, since flushing
  // the folder is only extra durability.
  const HANDLE folder = ::CreateFileW(save_files::folderOf(file).c_str(), GENERIC_WRITE, kShareAll,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return;
  ::FlushFileBuffers(folder);
  ::CloseHandle(folder);
}

bool writeDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // _write takes an unsigned count and returns an int, so each call is capped at INT_MAX bytes.
    // A return of zero or below ends the loop with false instead of retrying.
    const unsigned chunk = bytes.size() < INT_MAX ? static_cast<unsigned>(bytes.size()) : INT_MAX;
    const int n = ::_write(fd, bytes.data(), chunk);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace toolkit::native
