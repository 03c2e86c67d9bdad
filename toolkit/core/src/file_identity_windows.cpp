// A file's identity on Windows: its attributes and its security descriptor. ReplaceFileW carries
// both over to the new version itself; a recovery copy gets the library's access control list.
#include <aclapi.h>
#include <windows.h>

#include "native_file.h"

namespace toolkit::native {
namespace {

HANDLE handleOf(const File& file) {
  return reinterpret_cast<HANDLE>(file.handle());
}

}  // namespace

bool takeOverIdentity(const File&, File&) {
  return true;
}

std::error_code shareLikeLibrary(const File& library, File& copy) {
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD result = ::GetSecurityInfo(handleOf(library), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, &acl, nullptr, &descriptor);
  if (result == ERROR_SUCCESS) {
    result = ::SetSecurityInfo(handleOf(copy), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                               nullptr, acl, nullptr);
    ::LocalFree(descriptor);
  }
  // A file system without security descriptors (FAT, some network shares) has nothing to copy.
  if (result == ERROR_SUCCESS || result == ERROR_NOT_SUPPORTED ||
      result == ERROR_CALL_NOT_IMPLEMENTED) {
    return {};
  }
  ::SetLastError(result);
  return lastError();
}

// A new folder takes the security its parent gives it, as the old one did.
void shareLikeFolder(const File&, File&) {}

}  // namespace toolkit::native
