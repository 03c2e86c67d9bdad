#pragma once
// Running a piece of a test in a child process: whatever it changes about the process (limits,
// user, signals) stays there, and a hang or a crash shows as a failed status.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

// Runs body in a forked child and returns its exit status (-1 when it did not exit normally).
inline int runInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body in a child as an ordinary user (as the test runs as root, permission bits otherwise
// stop nothing), member of the one group given. Returns 99 when the user cannot be taken on.
inline int runAsUser(uid_t user, gid_t group, const std::function<int()>& body) {
  return runInChild([&] {
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) return 99;
    return body();
  });
}

}  // namespace test_support
