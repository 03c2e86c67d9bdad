#pragma once
// A private X server (Xvfb) for the benchmarks that run the desktop programs on a real display:
// started with the object, on a display number it picks itself, and ended with it.
#include <sys/types.h>

#include <string>

namespace bench {

class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  pid_t server_ = -1;
  std::string display_;
};

}  // namespace bench
