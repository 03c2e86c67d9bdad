#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;
namespace fs = std::filesystem;

using ClassicTest = CliTest;

TEST_F(ClassicTest, ListsReadsAndRemovesParts) {
  write("a.lib",
        lib(u"[Library]\nGROUP:R1\nL 1\nL 2\nENDGR:\ngroup:抵抗\nX\nENDGR:\nGROUP:R1\nENDGR:\n"));
  EXPECT_EQ(run({"classic", "list", "a.lib"}), (Outcome{0, "R1\n抵抗\nR1\n", ""}));
  EXPECT_EQ(run({"classic", "read", "R1", "a.lib"}), (Outcome{0, "L 1\nL 2\n", ""}));
  EXPECT_EQ(run({"classic", "read", "抵抗", "a.lib"}), (Outcome{0, "X\n", ""}));
  EXPECT_EQ(
      run({"classic", "read", "r1", "a.lib"}),
      (Outcome{1, "", "partshelf-cli: a.lib: no part named \"r1\" that ends in an ENDGR: line\n"}));

  EXPECT_EQ(run({"classic", "remove", "R1", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("a.lib"), lib(u"[Library]\ngroup:抵抗\nX\nENDGR:\n"));
  EXPECT_EQ(run({"classic", "remove", "R1", "a.lib"}),
            (Outcome{1, "", "partshelf-cli: a.lib: no part named \"R1\"\n"}));
  EXPECT_EQ(run({"classic", "remove", "抵抗", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("a.lib"), lib(u"[Library]\n"));
}

TEST_F(ClassicTest, NewAndAppendWriteTheCodePageWithCrLf) {
  EXPECT_EQ(run({"classic", "new", "n.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("n.lib"), "[Library]\r\n");
  EXPECT_EQ(run({"classic", "new", "n.lib"}),
            (Outcome{1, "", "partshelf-cli: n.lib: exists already (--force replaces it)\n"}));

  // Terminal text: UTF-8 with LF line ends; the data's final line end makes an empty line.
  EXPECT_EQ(
      run({"classic", "append", "コンデンサ", "n.lib"}, "LAND:X=0,Y=0,A=0,B=0\nREM 日本語\r\n"),
      (Outcome{0, "", ""}));
  EXPECT_EQ(read("n.lib"), lib(u"[Library]\nGROUP:コンデンサ\nLAND:X=0,Y=0,A=0,B=0\nREM 日本語\n\n"
                               u"ENDGR:\n"));
  EXPECT_EQ(run({"classic", "read", "コンデンサ", "n.lib"}),
            (Outcome{0, "LAND:X=0,Y=0,A=0,B=0\nREM 日本語\n\n", ""}));

  EXPECT_EQ(run({"classic", "new", "--force", "n.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("n.lib"), "[Library]\r\n");
}

TEST_F(ClassicTest, AppendRefusesWhatTheLibraryCannotHold) {
  struct Case {
    const char* what;
    std::string name;
    std::string input;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"line end in the name", "A\nB", "x", "a part name cannot hold a line end"},
      {"name outside the code page", "LED 😀", "x",
       "the name holds a character that code page 932 cannot hold"},
      {"data outside the code page", "A", "x 😀\n",
       "the data holds a character that code page 932 cannot hold, or is not UTF-8"},
      {"data not UTF-8", "A", "x \xff\n",
       "the data holds a character that code page 932 cannot hold, or is not UTF-8"},
  };
  write("a.lib", "[Library]\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run({"classic", "append", c.name, "a.lib"}, c.input),
              (Outcome{1, "", "partshelf-cli: a.lib: " + c.cause + "\n"}));
    EXPECT_EQ(read("a.lib"), "[Library]\r\n");
  }
}

// What keeps a library from being changed is said, in the system's words where it has them.
TEST_F(ClassicTest, SaysWhyALibraryCannotBeChanged) {
  const std::string library = "[Library]\r\nGROUP:A\r\nENDGR:\r\n";
  write("ro.lib", library);
  fs::permissions(folder_ / "ro.lib", fs::perms::owner_read | fs::perms::group_read);
  ASSERT_EQ(::mkfifo((folder_ / "fifo.lib").c_str(), 0644), 0);
  const std::string longName = std::string(300, 'x') + ".lib";
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
  };
  const Case cases[] = {
      {{"classic", "remove", "A", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
      {{"classic", "append", "B", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
      {{"classic", "new", "--force", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
      {{"classic", "append", "B", "fifo.lib"},
       {1, "", "partshelf-cli: fifo.lib: not a regular file\n"}},
      {{"classic", "remove", "A", "fifo.lib"},
       {2, "", "partshelf-cli: fifo.lib: not a regular file\n"}},
      {{"classic", "list", "fifo.lib"}, {2, "", "partshelf-cli: fifo.lib: not a regular file\n"}},
      {{"classic", "new", longName},
       {1, "", "partshelf-cli: " + longName + ": cannot be written (File name too long)\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    EXPECT_EQ(run(c.args, "x\n"), c.outcome);
  }
  EXPECT_EQ(read("ro.lib"), library);
}

}  // namespace
