// The file operations on Windows: UTF-16 paths throughout, the new version of a file flushed and
// put in place with ReplaceFileW (which keeps the old file's attributes and security) or
// MoveFileExW with write-through.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <climits>
#include <random>
#include <string_view>
#include <system_error>

#include "toolkit/file_system.h"

namespace toolkit {
namespace {

// Calls of writeAll() still allowed to succeed; negative when no fault is injected.
std::atomic<int> writesBeforeFault{-1};

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

// Others may read and write while a file is open here, and also rename or delete it: a library
// stays usable by other programs while partshelf reads it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openExisting(const std::filesystem::path& path, DWORD access) {
  return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A handle as a C runtime descriptor, which writeAll() takes; closing the descriptor closes the
// handle. -1 (with the handle closed) when that fails.
int descriptorOf(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A symbolic link is replaced through the file it points to, so the link stays a link.
std::filesystem::path resolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const std::filesystem::path resolved = std::filesystem::canonical(target, error);
  return error ? target : resolved;
}

std::filesystem::path absoluteTarget(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(resolvedTarget(target), error);
  return error ? target : absolute;
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

// The temporary files of a target are named "." + its name + "." + six letters or digits + ".tmp".
constexpr std::wstring_view kTempSuffix = L".tmp";
constexpr std::size_t kTempUniqueLength = 6;
constexpr std::wstring_view kTempLetters =
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::wstring tempPrefix(const std::filesystem::path& target) {
  return L"." + target.filename().native() + L".";
}

bool isTempNameOf(std::wstring_view name, std::wstring_view prefix) {
  if (name.size() != prefix.size() + kTempUniqueLength + kTempSuffix.size() ||
      !name.starts_with(prefix) || !name.ends_with(kTempSuffix)) {
    return false;
  }
  for (const wchar_t c : name.substr(prefix.size(), kTempUniqueLength)) {
    if (kTempLetters.find(c) == std::wstring_view::npos) return false;
  }
  return true;
}

// A save killed before its replace leaves its temporary file behind. Every writer keeps its
// temporary file open without letting others delete it, and the system closes it when the
// process dies, so a temporary file of the target that can be deleted belongs to no running save.
void removeAbandonedTemps(const std::filesystem::path& target) {
  const std::wstring prefix = tempPrefix(target);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (!isTempNameOf(entry.path().filename().native(), prefix)) continue;
    if (entry.is_regular_file(error)) ::DeleteFileW(entry.path().c_str());
  }
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path) {
  ReadResult result;
  // Attributes first so that a folder is refused without being opened.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    result.error = isMissing(::GetLastError()) ? FileError::NotFound : FileError::OpenFailed;
    return result;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    result.error = FileError::NotAFile;
    return result;
  }
  const HANDLE file = openExisting(path, GENERIC_READ);
  if (file == INVALID_HANDLE_VALUE) {
    result.error = isMissing(::GetLastError()) ? FileError::NotFound : FileError::OpenFailed;
    return result;
  }
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
    ::CloseHandle(file);
    result.error = FileError::NotAFile;
    return result;
  }
  // The size is only a hint: the file is read until its end, however long it has become.
  result.bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) result.bytes.resize(used * 2);
    const std::size_t room = result.bytes.size() - used;
    DWORD n = 0;
    if (!::ReadFile(file, result.bytes.data() + used,
                    static_cast<DWORD>(room < MAXDWORD ? room : MAXDWORD), &n, nullptr)) {
      ::CloseHandle(file);
      return ReadResult{{}, FileError::ReadFailed};
    }
    if (n == 0) break;
    used += n;
  }
  ::CloseHandle(file);
  result.bytes.resize(used);
  return result;
}

bool fileExists(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Volume and file index identify a file whatever the path, like device and inode.
  const auto identify = [](const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return known;
  };
  BY_HANDLE_FILE_INFORMATION infoA;
  BY_HANDLE_FILE_INFORMATION infoB;
  return identify(a, infoA) && identify(b, infoB) &&
         infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

// The target is made absolute: ReplaceFileW (in Wine at least) fails on relative paths.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(absoluteTarget(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

FileError AtomicFileWriter::open(Target target) {
  if (fd_ >= 0 || error_ != FileError::None) return error_ = FileError::WriteFailed;
  if (!target_.has_filename()) return error_ = FileError::WriteFailed;
  // A folder is not replaced, and a read-only file is not written, as Windows programs refuse it.
  const DWORD attributes = ::GetFileAttributesW(target_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && target == Target::MustExist) {
    return error_ = FileError::NotFound;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    return error_ = FileError::WriteFailed;
  }

  // CREATE_NEW under a fresh name: never an existing file. Others may read it, nobody may
  // delete it while it is open (see removeAbandonedTemps).
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kTempLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = tempPrefix(target_);
    for (std::size_t i = 0; i < kTempUniqueLength; ++i)
      name += kTempLetters[letter(random)];
    name += kTempSuffix;
    const std::filesystem::path temp = folderOf(target_) / name;
    const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return error_ = FileError::WriteFailed;
    }
    temp_ = temp;
    fd_ = descriptorOf(file, _O_WRONLY);
    if (fd_ < 0) {
      discard();
      return error_ = FileError::WriteFailed;
    }
    return FileError::None;
  }
  return error_ = FileError::WriteFailed;
}

FileError AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return error_ = FileError::WriteFailed;
  if (!writeAll(fd_, bytes)) {
    discard();
    return error_ = FileError::WriteFailed;
  }
  return FileError::None;
}

FileError AtomicFileWriter::commit() {
  if (fd_ < 0) return error_ = FileError::WriteFailed;
  const bool flushed = ::FlushFileBuffers(handleOf(fd_));
  const bool closed = ::_close(fd_) == 0;
  fd_ = -1;
  // ReplaceFileW keeps the old file's attributes, security and creation time; a new file is
  // moved into place, the move flushed before it returns.
  const bool replacing = ::GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES;
  const bool replaced =
      flushed && closed &&
      (replacing ? ::ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                  nullptr, nullptr)
                 : ::MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH));
  if (!replaced) {
    discard();
    return error_ = FileError::WriteFailed;
  }
  temp_.clear();
  removeAbandonedTemps(target_);
  // The writer is spent: a further write() or commit() fails.
  error_ = FileError::WriteFailed;
  return FileError::None;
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
}

FileError writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  if (writer.open() != FileError::None || writer.write(bytes) != FileError::None) {
    return FileError::WriteFailed;
  }
  return writer.commit();
}

FileError appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return FileError::WriteFailed;
  }
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FileError::WriteFailed;
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) ||
      !::SetFilePointerEx(file, size, nullptr, FILE_BEGIN)) {
    ::CloseHandle(file);
    return FileError::WriteFailed;
  }
  const int fd = descriptorOf(file, _O_RDWR);
  if (fd < 0) return FileError::WriteFailed;
  // A failed append is taken back, so the file never ends in half of what was to be appended.
  if (!writeAll(fd, bytes) || !::FlushFileBuffers(handleOf(fd))) {
    if (::SetFilePointerEx(handleOf(fd), size, nullptr, FILE_BEGIN) &&
        ::SetEndOfFile(handleOf(fd))) {
      ::FlushFileBuffers(handleOf(fd));
    }
    ::_close(fd);
    return FileError::WriteFailed;
  }
  return ::_close(fd) == 0 ? FileError::None : FileError::WriteFailed;
}

bool writeAll(int fd, std::string_view bytes) {
  int allowed = writesBeforeFault.load();
  while (allowed >= 0) {
    if (allowed == 0) return false;
    if (writesBeforeFault.compare_exchange_weak(allowed, allowed - 1)) break;
  }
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

void failWritesAfter(int calls) {
  writesBeforeFault.store(calls < 0 ? 0 : calls);
}

void clearWriteFaults() {
  writesBeforeFault.store(-1);
}

}  // namespace toolkit
