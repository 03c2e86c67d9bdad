#pragma once
// Runs the real partshelf-cli in a fresh folder per test and captures what it prints.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "toolkit/codepage.h"

#if defined(_WIN32)
#include "run_windows_program.h"
#else
extern char** environ;
#endif

namespace cli_test {

namespace fs = std::filesystem;

// What one run of the program left: exit status, standard output, standard error.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

inline void PrintTo(const Outcome& run, std::ostream* os) {
  *os << "{status " << run.status << ", out \"" << run.out << "\", err \"" << run.err << "\"}";
}

// Library text as the programs write it: each LF becomes CR LF, then code page 932.
inline std::string lib(std::u16string_view text) {
  std::u16string crlf;
  for (const char16_t c : text) {
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return toolkit::encodeCp932(crlf);
}

// Where the program's standard output goes.
enum class Stdout {
  File,        // a file, returned as Outcome::out
  Full,        // /dev/full: every write fails with "No space left on device"
  ClosedPipe,  // a pipe whose reader has gone, as after `| head`
};

class CliTest : public testing::Test {
 protected:
  void write(const std::string& name, std::string_view bytes) const {
    test_support::writeBytes(folder_ / name, bytes);
  }
  std::string read(const std::string& name) const {
    return test_support::readBytes(folder_ / name);
  }
  bool exists(const std::string& name) const { return fs::exists(folder_ / name); }

  // Runs partshelf-cli with `args` in the test's folder, `input` on its standard input.
  Outcome run(const std::vector<std::string>& args, std::string_view input = {},
              Stdout where = Stdout::File) const {
    return runProgram(PARTSHELF_CLI, args, input, where);
  }

  // The same for another program.
  Outcome runProgram(const char* program, const std::vector<std::string>& args,
                     std::string_view input = {}, Stdout where = Stdout::File) const {
    const fs::path in = io_ / "in";
    const fs::path out = io_ / "out";
    const fs::path err = io_ / "err";
    std::ofstream(in, std::ios::binary) << input;
    std::ofstream(out, std::ios::binary | std::ios::trunc).flush();

#if defined(_WIN32)
    Outcome result;
    if (where != Stdout::File) ADD_FAILURE() << "Windows runs have a file as standard output";
    result.status = runWindowsProgram(program, args, folder_, in, out, err);
    if (result.status < 0) ADD_FAILURE() << "cannot start " << program;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (where == Stdout::ClosedPipe) {
      if (::pipe(pipeEnds) != 0) ADD_FAILURE() << "cannot make a pipe";
      ::close(pipeEnds[0]);
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1,
                                       where == Stdout::Full ? "/dev/full" : out.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // SIGPIPE as a shell leaves it, whatever the test runner does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    Outcome result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, &actions, &attributes, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << program;
    } else {
      int status = 0;
      waitpid(pid, &status, 0);
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
#endif
    result.out = test_support::readBytes(out);
    result.err = test_support::readBytes(err);
    return result;
  }

  test_support::TempFolder folderTemp_;
  test_support::TempFolder ioTemp_;
  const fs::path folder_ = folderTemp_.path();
  const fs::path io_ =
      ioTemp_.path();  // the program's standard streams, kept out of the test's folder
};

}  // namespace cli_test
