// What the native file is on every system: an owned handle.
#include "native_file.h"

namespace toolkit::native {

File::~File() {
  if (isOpen()) closeHandle(handle_);
}

File::File(File&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) adopt(std::exchange(other.handle_, -1));
  return *this;
}

bool File::isOpen() const {
  return handle_ != -1;
}

void File::adopt(std::intptr_t handle) {
  if (isOpen()) closeHandle(handle_);
  handle_ = handle;
}

}  // namespace toolkit::native
