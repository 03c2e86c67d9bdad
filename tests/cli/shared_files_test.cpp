// partshelf-cli beside other programs on a shared drive: interrupted saves are told of, changes
// of others are not lost, and no file of its own outlives a run.
#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;
namespace fs = std::filesystem;

using SharedFilesTest = CliTest;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// A save of a library with two names (rewritten in place) that failed on a full disk, which also
// refused to put the old content back: its recovery copy stays beside the library.
fs::path interruptedSave(const fs::path& library) {
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  toolkit::failAfter(toolkit::FaultPoint::Write, 2, full);  // the temporary file, the copy
  toolkit::failAfter(toolkit::FaultPoint::Restore, 0, full);
  const toolkit::FileStatus status = toolkit::writeFileAtomically(library, "[Libraries]\r\n");
  toolkit::clearWriteFaults();
  EXPECT_EQ(status, toolkit::FileError::WriteFailed);
  return status.recoveryCopy;
}

// Every command that reads a library tells of the interrupted save, whichever name it is given.
TEST_F(SharedFilesTest, EveryReadingCommandTellsOfAnInterruptedSave) {
  write("a.lib", lib(u"[Libraries]\nGROUP:R1\nENDGR:\n"));
  fs::create_hard_link(folder_ / "a.lib", folder_ / "b.lib");
  const fs::path copy = interruptedSave(folder_ / "a.lib");
  ASSERT_FALSE(copy.empty());
  const std::vector<std::vector<std::string>> commands = {
      {"list", "b.lib"},
      {"check", "b.lib"},
      {"render", "--out", "pics", "b.lib"},
      {"convert", "b.lib", "out.lib"},
      {"classic", "list", "b.lib"},
      {"classic", "read", "R1", "b.lib"},
      {"classic", "append", "R2", "b.lib"},
  };
  const std::string notice =
      "partshelf-cli: b.lib: a save of it was interrupted; its content "
      "from before that save is in " +
      toolkit::toUtf8(toolkit::textFromPath(copy)) + "\n";
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    const Outcome outcome = run(command);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, notice);
  }
}

// Folders that killed renders left beside DIR go with the next render, but only what a render
// makes: a folder that holds anything else stays, with that.
TEST_F(SharedFilesTest, RenderRemovesWhatKilledRunsLeft) {
  write("a.lib", lib(u"[Libraries]\nGROUP:R1\nENDGR:\n"));
  for (const char* folder : {".pics.new-Ab12yZ", ".pics.new-Cd34eF", ".other.new-Ab12yZ"})
    fs::create_directory(folder_ / folder);
  write(".pics.new-Ab12yZ/1.png", "half");
  write(".pics.new-Ab12yZ/2-R2.png", "half");
  write(".pics.new-Cd34eF/1.png", "half");
  write(".pics.new-Cd34eF/mine.txt", "mine");
  write(".other.new-Ab12yZ/1.png", "half");
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(namesIn(folder_),
            (std::vector<std::string>{".other.new-Ab12yZ", ".pics.new-Cd34eF", "a.lib", "pics"}));
  EXPECT_EQ(namesIn(folder_ / ".pics.new-Cd34eF"), std::vector<std::string>{"mine.txt"});
}

#if !defined(_WIN32)

// Runs the program with the given standard input and output; returns its process id.
pid_t start(const std::vector<std::string>& args, const fs::path& in, int out,
            const fs::path& folder, const std::string& tmp = {}) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (!tmp.empty()) ::setenv("TMPDIR", tmp.c_str(), 1);
  const int input = ::open(in.c_str(), O_RDONLY);
  const int nothing = ::open("/dev/null", O_WRONLY);
  if (input < 0 || nothing < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
  ::dup2(input, 0);
  ::dup2(out >= 0 ? out : nothing, 1);
  ::dup2(nothing, 2);
  std::vector<char*> argv{const_cast<char*>(PARTSHELF_CLI)};
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(PARTSHELF_CLI, argv.data());
  ::_exit(127);
}

int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SharedFilesTest, AppendWithUnreadableInputWritesNothing) {
  write("a.lib", lib(u"[Library]\n"));
  fs::create_directory(folder_ / "input");  // reading a folder fails
  EXPECT_EQ(waitFor(start({"classic", "append", "R1", "a.lib"}, folder_ / "input", -1, folder_)),
            1);
  EXPECT_EQ(read("a.lib"), lib(u"[Library]\n"));
}

// A copy of standard input that the readers take by path has no name in the temporary folder:
// a run killed while it holds one leaves nothing there.
TEST_F(SharedFilesTest, AKilledReadOfStandardInputLeavesNoCopyBehind) {
  std::u16string library = u"[Libraries]\n";
  for (int i = 0; i < 5000; ++i)
    library +=
        u"GROUP:part with a long name to fill the output " + toolkit::decimal(i) + u"\nENDGR:\n";
  write("a.lib", lib(library));
  fs::create_directory(folder_ / "tmp");
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  const pid_t child =
      start({"list", "-"}, folder_ / "a.lib", output[1], folder_, (folder_ / "tmp").string());
  ::close(output[1]);
  char first[16];
  // The listing has begun, so the copy was made; the program now waits for the pipe to be read.
  ASSERT_GT(::read(output[0], first, sizeof first), 0);
  ::kill(child, SIGKILL);
  EXPECT_EQ(waitFor(child), 128 + SIGKILL);
  ::close(output[0]);
  EXPECT_TRUE(namesIn(folder_ / "tmp").empty());
}

// convert --force L L beside other programs that append to L: it reads L under L's lock, so no
// part appended meanwhile is lost.
TEST_F(SharedFilesTest, ConvertingALibraryIntoItselfLosesNoPartOfAnother) {
  constexpr int kAppends = 20;
  constexpr int kConverts = 50;
  // Parts enough that a convert takes a while between its read and its write.
  std::u16string library = u"[Libraries]\n";
  for (int i = 0; i < 2000; ++i)
    library += u"GROUP:start" + toolkit::decimal(i) + u"\nLAND:X=0,Y=0,A=1,B=1\nENDGR:\n";
  write("a.lib", lib(library));
  write("empty", "");
  std::vector<pid_t> programs;
  for (const char writer : {'P', 'Q', 'S'}) {
    programs.push_back(::fork());
    if (programs.back() == 0) {
      int failed = 0;
      for (int i = 0; i < kAppends; ++i) {
        const std::string name = writer + std::to_string(i);
        failed += waitFor(start({"classic", "append", name, "a.lib"}, folder_ / "empty", -1,
                                folder_)) != 0;
      }
      ::_exit(failed);
    }
  }
  programs.push_back(::fork());
  if (programs.back() == 0) {
    int failed = 0;
    for (int i = 0; i < kConverts; ++i) {
      failed += waitFor(start({"convert", "--force", "a.lib", "a.lib"}, folder_ / "empty", -1,
                              folder_)) != 0;
    }
    ::_exit(failed);
  }
  for (const pid_t program : programs)
    EXPECT_EQ(waitFor(program), 0) << "commands failed";

  const Outcome listed = run({"classic", "list", "a.lib"});
  std::multiset<std::string> names;
  for (std::size_t at = 0, end; (end = listed.out.find('\n', at)) != std::string::npos;
       at = end + 1)
    names.insert(listed.out.substr(at, end - at));
  std::multiset<std::string> expected;
  for (int i = 0; i < 2000; ++i)
    expected.insert("start" + std::to_string(i));
  for (const char writer : {'P', 'Q', 'S'}) {
    for (int i = 0; i < kAppends; ++i)
      expected.insert(writer + std::to_string(i));
  }
  EXPECT_EQ(names, expected);
}

// A render stopped by a termination signal at any moment leaves DIR as it was, or (when it came
// after the swap) the new pictures, and never a folder of its own.
TEST_F(SharedFilesTest, ATerminatedRenderLeavesNoFolderOfItsOwn) {
  std::u16string library = u"[Libraries]\n";
  for (int i = 0; i < 3000; ++i)
    library += u"GROUP:R" + toolkit::decimal(i) + u"\nLAND:X=0,Y=0,A=1,B=1\nENDGR:\n";
  write("a.lib", lib(library));
  write("one.lib", lib(u"[Libraries]\nGROUP:only\nENDGR:\n"));
  ASSERT_EQ(run({"render", "--out", "pics", "one.lib"}).status, 0);
  const pid_t child = start({"render", "--out", "pics", "a.lib"}, folder_ / "a.lib", -1, folder_);
  // Once its folder is there, it is writing the pictures.
  int status = 0;
  bool ended = false;
  while (namesIn(folder_).size() == 3 && !ended) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    ::usleep(1000);
  }
  if (!ended) {
    ::kill(child, SIGTERM);
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGTERM : WEXITSTATUS(status) == 0)
      << status;
  EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"a.lib", "one.lib", "pics"}));
  const std::size_t pictures = namesIn(folder_ / "pics").size();
  EXPECT_TRUE(pictures == 2 || pictures == 3001) << pictures;
}

#endif

}  // namespace
