// The file operations on Windows: the one source file there that makes file system calls. Paths
// are UTF-16 throughout. A new version is flushed and put in place with ReplaceFileW, which keeps
// the old file's attributes and security, or MoveFileExW with write-through for a new file. Locks
// are LockFileEx locks on one byte far beyond any content, so that they keep other programs of
// ours out without stopping anyone from reading.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <new>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

#include "save_files.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace toolkit {
namespace {

using save_files::folderOf;
using save_files::Kind;

// Calls of writeAll() still allowed to succeed; negative when no fault is injected.
std::atomic<int> writesBeforeFault{-1};

// Windows error codes with the system's own message text, as UTF-8.
class WindowsErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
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

std::error_code systemReason(DWORD code = ::GetLastError()) {
  static const WindowsErrorCategory category;
  return {static_cast<int>(code), category};
}

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

bool isRefused(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// Others may read and write a file open here, and also rename or delete it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The byte every lock covers: beyond the end of any library, so no read or write meets it.
constexpr DWORD kLockOffsetHigh = 0x40000000;

bool lockByte(HANDLE file) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

// A handle as a C runtime descriptor, which writeAll() takes; closing the descriptor closes the
// handle, and with it its lock. -1 (with the handle closed) when that fails.
int descriptorOf(HANDLE handle) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Closes without disturbing the last error, for clean-up on a path that reports an earlier one.
void closeQuietly(int fd) {
  const DWORD saved = ::GetLastError();
  ::_close(fd);
  ::SetLastError(saved);
}

bool identityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  return ::GetFileInformationByHandle(file, &info);
}

bool identityOf(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = identityOf(file, info);
  ::CloseHandle(file);
  return known;
}

// Volume and file index identify a file whatever the path, like device and inode.
bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// ReplaceFileW (in Wine at least) fails on relative paths; an absolute target also stays the same
// file whatever the working folder does meanwhile.
std::filesystem::path absoluteTarget(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::path resolved = save_files::resolvedTarget(target);
  const std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
  return error ? resolved : absolute;
}

// Writes all of bytes without the injected faults of writeAll(): for putting old content back.
bool writeFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const unsigned chunk = left < INT_MAX ? static_cast<unsigned>(left) : INT_MAX;
    const int n = ::_write(fd, data, chunk);
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes `to` hold exactly what `from` holds, from the start of both, and flushes it.
bool copyContent(int from, int to, bool (*write)(int, std::string_view)) {
  if (::_lseeki64(from, 0, SEEK_SET) != 0 || ::_lseeki64(to, 0, SEEK_SET) != 0) return false;
  std::string buffer(1 << 20, '\0');
  for (;;) {
    const int n = ::_read(from, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) return false;
    if (n == 0) break;
    if (!write(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
  }
  return ::SetEndOfFile(handleOf(to)) && ::FlushFileBuffers(handleOf(to));
}

// Creates a new file of the kind for the target under a fresh name (CREATE_NEW: never an existing
// file) and locks it, which tells every other save that it is in use.
int createSaveFile(const std::filesystem::path& target, Kind kind, std::filesystem::path& path) {
  static constexpr std::wstring_view kLetters =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  const std::wstring pattern = save_files::pattern(target, kind).native();
  const std::size_t unique = pattern.rfind(L"XXXXXX");
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = pattern;
    for (std::size_t i = 0; i < 6; ++i)
      name[unique + i] = kLetters[letter(random)];
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return -1;
    }
    lockByte(file);
    path = name;
    return descriptorOf(file);
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return -1;
}

// True for a regular file of the name that no running save holds locked. Removed as well when
// `remove` says so.
bool isAbandoned(const std::filesystem::path& file, bool remove) {
  const HANDLE handle =
      ::CreateFileW(file.c_str(), GENERIC_READ | (remove ? DELETE : 0), kShareAll, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool abandoned = ::GetFileType(handle) == FILE_TYPE_DISK && lockByte(handle);
  if (abandoned && remove) {
    FILE_DISPOSITION_INFO dispose{TRUE};
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
  }
  ::CloseHandle(handle);
  return abandoned;
}

std::vector<std::filesystem::path> saveFilesOf(const std::filesystem::path& target, Kind kind) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (save_files::isNameOf(entry.path(), target, kind)) found.push_back(entry.path());
  }
  return found;
}

// A save killed before it replaced its target leaves its temporary file behind. Its lock went
// with the process, so a temporary file of the target that can be locked belongs to no running
// save. Only called under the target's FileLock.
void removeAbandonedTemps(const std::filesystem::path& target) {
  for (const std::filesystem::path& temp : saveFilesOf(target, Kind::Temporary))
    isAbandoned(temp, true);
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::uint64_t largest) {
  // Attributes first so that a folder is refused without being opened.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD cause = ::GetLastError();
    return {{},
            {isMissing(cause) ? FileError::NotFound : FileError::OpenFailed, systemReason(cause)}};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {{}, FileError::NotAFile};
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD cause = ::GetLastError();
    return {{},
            {isMissing(cause) ? FileError::NotFound : FileError::OpenFailed, systemReason(cause)}};
  }
  ReadResult result;
  try {
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
      ::CloseHandle(file);
      return {{}, FileError::NotAFile};
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > largest) {
      ::CloseHandle(file);
      return {{}, FileError::TooLarge};
    }
    // The size is only a hint: the file is read until its end, however long it has become, up
    // to the largest size taken.
    const std::uint64_t room = std::min<std::uint64_t>(largest, SIZE_MAX - 1);
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
    std::size_t used = 0;
    for (;;) {
      if (used == result.bytes.size()) {
        if (used > room) {
          ::CloseHandle(file);
          return {{}, FileError::TooLarge};
        }
        result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(used * 2, room + 1)));
      }
      const std::size_t left = result.bytes.size() - used;
      DWORD n = 0;
      if (!::ReadFile(file, result.bytes.data() + used,
                      static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30)), &n, nullptr)) {
        const std::error_code reason = systemReason();
        ::CloseHandle(file);
        return {{}, {FileError::ReadFailed, reason}};
      }
      if (n == 0) break;
      used += n;
    }
    result.bytes.resize(used);
  } catch (const std::bad_alloc&) {
    ::CloseHandle(file);
    return {{}, {FileError::TooLarge, std::make_error_code(std::errc::not_enough_memory)}};
  }
  ::CloseHandle(file);
  return result;
}

bool fileExists(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& path) {
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  const bool known = identityOf(file, info) &&
                     ::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times) &&
                     !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::CloseHandle(file);
  if (!known) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  // File times count 100 ns steps.
  return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                   join(info.nFileSizeHigh, info.nFileSizeLow),
                   static_cast<std::int64_t>(times.LastWriteTime.QuadPart) * 100,
                   static_cast<std::int64_t>(times.ChangeTime.QuadPart) * 100};
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  BY_HANDLE_FILE_INFORMATION infoA;
  BY_HANDLE_FILE_INFORMATION infoB;
  return identityOf(a, infoA) && identityOf(b, infoB) && sameFile(infoA, infoB);
}

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::_close(fd_);  // which lets go of the lock
  fd_ = -1;
}

FileStatus FileLock::acquire(const std::filesystem::path& file, Missing missing) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + lockWait();
  for (;;) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD cause = ::GetLastError();
      if (!isMissing(cause)) return {FileError::OpenFailed, systemReason(cause)};
      if (missing == Missing::Fails) return {FileError::NotFound, systemReason(cause)};
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      return FileError::NotAFile;
    } else if (attributes & FILE_ATTRIBUTE_READONLY) {
      return FileError::ReadOnly;
    }
    const HANDLE handle = ::CreateFileW(
        file.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
        missing == Missing::Created ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD cause = ::GetLastError();
      if (isRefused(cause)) return {FileError::ReadOnly, systemReason(cause)};
      if (isMissing(cause)) return {FileError::NotFound, systemReason(cause)};
      return {FileError::WriteFailed, systemReason(cause)};
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !identityOf(handle, info)) {
      ::CloseHandle(handle);
      return FileError::NotAFile;
    }
    if (lockByte(handle)) {
      BY_HANDLE_FILE_INFORMATION now;
      if (identityOf(file, now) && sameFile(now, info)) {
        fd_ = descriptorOf(handle);
        if (fd_ < 0) return {FileError::WriteFailed, systemReason()};
        return {};
      }
      ::CloseHandle(handle);  // replaced meanwhile: the lock guards a file no longer at the path
      continue;
    }
    const DWORD cause = ::GetLastError();
    ::CloseHandle(handle);
    if (cause != ERROR_LOCK_VIOLATION && cause != ERROR_IO_PENDING) {
      return {FileError::WriteFailed, systemReason(cause)};
    }
    if (std::chrono::steady_clock::now() >= deadline) return FileError::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(absoluteTarget(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

FileStatus AtomicFileWriter::fail(FileStatus status) {
  discard();
  spent_ = true;
  return status;
}

FileStatus AtomicFileWriter::open(Target target) {
  if (fd_ >= 0 || spent_ || !target_.has_filename()) return fail(FileError::WriteFailed);
  const DWORD attributes = ::GetFileAttributesW(target_.c_str());
  const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
  if (replacing) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(FileError::NotAFile);
    if (const FileStatus locked = lock_.acquire(target_); locked != FileError::None) {
      return fail(locked);
    }
    removeAbandonedTemps(target_);
  } else if (const DWORD cause = ::GetLastError(); !isMissing(cause)) {
    return fail({FileError::WriteFailed, systemReason(cause)});
  } else if (target == Target::MustExist) {
    return fail({FileError::NotFound, systemReason(cause)});
  }

  fd_ = createSaveFile(target_, Kind::Temporary, temp_);
  if (fd_ < 0) return fail({FileError::WriteFailed, systemReason()});
  // ReplaceFileW keeps attributes and security; a file with more than one name would lose its
  // other names, so it is rewritten in place instead.
  BY_HANDLE_FILE_INFORMATION info;
  inPlace_ = replacing && identityOf(handleOf(lock_.fd_), info) && info.nNumberOfLinks > 1;
  return {};
}

FileStatus AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return fail(FileError::WriteFailed);
  if (!writeAll(fd_, bytes)) return fail({FileError::WriteFailed, systemReason()});
  return {};
}

FileStatus AtomicFileWriter::commit() {
  if (fd_ < 0) return fail(FileError::WriteFailed);
  if (!::FlushFileBuffers(handleOf(fd_))) return fail({FileError::WriteFailed, systemReason()});
  if (inPlace_) {
    if (const FileStatus rewritten = rewriteInPlace(); rewritten != FileError::None) {
      return fail(rewritten);
    }
  } else {
    // The temporary file is closed first, as ReplaceFileW wants; the target's lock, held since
    // open(), keeps other saves from taking it for abandoned meanwhile.
    if (::_close(fd_) != 0) {
      fd_ = -1;
      return fail({FileError::WriteFailed, systemReason()});
    }
    fd_ = -1;
    const bool replaced =
        lock_.held()
            ? ::ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                             nullptr, nullptr)
            : ::MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) return fail({FileError::WriteFailed, systemReason()});
    temp_.clear();
  }
  discard();
  spent_ = true;
  return {};
}

// Writes the temporary file's content into the target itself, which keeps all its names. The old
// content goes to a flushed recovery copy first, and back into the target when the rewrite fails;
// a crash in between leaves the copy for the user.
FileStatus AtomicFileWriter::rewriteInPlace() {
  // The copy is written under a temporary name and takes its recovery name only once complete,
  // so a recovery copy always holds the whole old content.
  std::filesystem::path writing;
  const int copy = createSaveFile(target_, Kind::Temporary, writing);
  if (copy < 0) return {FileError::WriteFailed, systemReason()};
  const std::filesystem::path recovery = save_files::recoveryName(writing);
  if (!copyContent(lock_.fd_, copy, writeAll) ||
      !::MoveFileExW(writing.c_str(), recovery.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const FileStatus failed{FileError::WriteFailed, systemReason()};
    ::DeleteFileW(writing.c_str());
    closeQuietly(copy);
    return failed;
  }
  FileStatus status;
  if (!copyContent(fd_, lock_.fd_, writeAll)) {
    status = {FileError::WriteFailed, systemReason()};
    if (!copyContent(copy, lock_.fd_, writeFully)) {
      ::_close(copy);
      return status;  // the recovery copy stays: the only whole version there is
    }
  }
  ::DeleteFileW(recovery.c_str());
  ::_close(copy);
  return status;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::_close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::DeleteFileW(temp_.c_str());
    temp_.clear();
  }
  lock_.release();
}

FileStatus appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileError::NotAFile;
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return FileError::ReadOnly;
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD cause = ::GetLastError();
    if (exists && isRefused(cause)) return {FileError::ReadOnly, systemReason(cause)};
    return {FileError::WriteFailed, systemReason(cause)};
  }
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    return FileError::NotAFile;
  }
  if (!::GetFileSizeEx(file, &size) || !::SetFilePointerEx(file, size, nullptr, FILE_BEGIN)) {
    const std::error_code reason = systemReason();
    ::CloseHandle(file);
    return {FileError::WriteFailed, reason};
  }
  const int fd = descriptorOf(file);
  if (fd < 0) return {FileError::WriteFailed, systemReason()};
  // A failed append is taken back, so the file never ends in half of what was to be appended.
  if (!writeAll(fd, bytes) || !::FlushFileBuffers(handleOf(fd))) {
    const FileStatus failed{FileError::WriteFailed, systemReason()};
    if (::SetFilePointerEx(handleOf(fd), size, nullptr, FILE_BEGIN) &&
        ::SetEndOfFile(handleOf(fd))) {
      ::FlushFileBuffers(handleOf(fd));
    }
    ::_close(fd);
    return failed;
  }
  if (::_close(fd) != 0) return {FileError::WriteFailed, systemReason()};
  return {};
}

std::vector<std::filesystem::path> recoveryCopiesOf(const std::filesystem::path& library) {
  const std::filesystem::path target = absoluteTarget(library);
  std::vector<std::filesystem::path> copies;
  for (const std::filesystem::path& copy : saveFilesOf(target, Kind::Recovery)) {
    if (isAbandoned(copy, false)) copies.push_back(copy);
  }
  std::error_code error;
  std::sort(copies.begin(), copies.end(), [&error](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a, error) < std::filesystem::last_write_time(b, error);
  });
  return copies;
}

bool writeAll(int fd, std::string_view bytes) {
  int allowed = writesBeforeFault.load();
  while (allowed >= 0) {
    if (allowed == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    if (writesBeforeFault.compare_exchange_weak(allowed, allowed - 1)) break;
  }
  return writeFully(fd, bytes);
}

void failWritesAfter(int calls) {
  writesBeforeFault.store(calls < 0 ? 0 : calls);
}

void clearWriteFaults() {
  writesBeforeFault.store(-1);
}

}  // namespace toolkit
