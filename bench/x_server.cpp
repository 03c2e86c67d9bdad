#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "measure.h"

extern char** environ;

namespace bench {

XServer::XServer() {
  int number[2];
  require(::pipe2(number, O_CLOEXEC) == 0, "cannot make a pipe");
  // Xvfb writes its display number to descriptor 3, which is the pipe's end in the server. Without
  // -noreset the server would reset, dropping every client, each time its last client leaves.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, number[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"Xvfb",         "-displayfd", "3",   "-screen",  "0",
                        "1280x1024x24", "-nolisten",  "tcp", "-noreset", nullptr};
  const int failed =
      posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(number[1]);
  if (failed != 0) {
    ::close(number[0]);
    require(false, "cannot start Xvfb");
  }
  // The number comes as a line once the server takes connections.
  std::string line;
  pollfd ready{number[0], POLLIN, 0};
  char c = 0;
  while (::poll(&ready, 1, 10000) == 1 && ::read(number[0], &c, 1) == 1 && c != '\n')
    line += c;
  ::close(number[0]);
  if (line.empty()) {
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
    require(false, "Xvfb did not start");
  }
  display_ = ":" + line;
}

XServer::~XServer() {
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
}

}  // namespace bench
