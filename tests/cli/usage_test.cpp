/*
 * Drives the command-line program through run(), which returns an Outcome of exit status, standard
 * output and standard error, and compares whole Outcomes so that wording, stream and status are
 * checked together. Usage mistakes and files that cannot be opened end with status 2, a message on
 * standard error and nothing on standard output, while help and version requests end with 0 and
 * print only to standard output. Each test first makes its libraries in folder_ with write(), and
 * run() finds them there by their bare names. Full devices and closed pipes are simulated through
 * run()'s third argument.
 */
#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;
using cli_test::Stdout;

using UsageTest = CliTest;

// Each case pairs the arguments with the cause printed after the program name and with the command
// whose help the second line points to. An empty help field means the pointer names the program
// alone, as for errors found before any command is known.
TEST_F(UsageTest, BadArgumentsExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string cause;
    std::string help;  // the command named in the pointer to its help
  };
  // The classic cases show the pointer narrowing as parsing gets further: an unknown or missing
  // subcommand points to classic's help, and a known one with bad arguments points to 'classic
  // read' or 'classic new'.
  const std::vector<Case> cases = {
      {{}, "missing command", ""},
      {{"frobnicate"}, "unknown command 'frobnicate'", ""},
      {{"--hel"}, "unknown option '--hel'", ""},
      {{"list", "--xml", "a.lib"}, "unknown option '--xml'", "list"},
      {{"list", "--json=yes", "a.lib"}, "option '--json' takes no value", "list"},
      {{"list"}, "missing arguments", "list"},
      {{"check"}, "missing arguments", "check"},
      {{"convert", "a.lib", "b.lib", "c.lib"}, "too many arguments", "convert"},
      {{"help", "frobnicate"}, "unknown command 'frobnicate'", ""},
      {{"render", "--format", "gif", "--out", "d", "a.lib"},
       "--format must be png or svg, not 'gif'",
       "render"},
      {{"render", "a.lib"}, "missing option '--out DIR'", "render"},
      {{"render", "a.lib", "--out"}, "option '--out' needs a value", "render"},
      {{"convert", "a.lib"}, "missing arguments", "convert"},
      {{"classic"}, "missing command", "classic"},
      {{"classic", "move", "A", "a.lib"}, "unknown command 'classic move'", "classic"},
      {{"classic", "--hel"}, "unknown option '--hel'", "classic"},
      {{"classic", "read", "A"}, "missing arguments", "classic read"},
      {{"classic", "new", "--force=1", "a.lib"}, "option '--force' takes no value", "classic new"},
      {{"diff", "a.lib"}, "missing arguments", "diff"},
      {{"diff", "--stat", "--json", "a.lib", "b.lib"},
       "--stat and --json cannot be given together",
       "diff"},
      {{"diff", "-", "-"}, "only one of OLD and NEW can be standard input", "diff"},
      {{"textconv", "a.lib", "b.lib"}, "too many arguments", "textconv"},
      {{"merge", "a.lib", "b.lib"}, "missing arguments", "merge"},
      {{"merge", "-", "b.lib", "-"},
       "only one of BASE, OURS and THEIRS can be standard input",
       "merge"},
      {{"merge", "a.lib", "-", "c.lib"}, "OURS is standard input: give --output FILE", "merge"},
      {{"merge", "a.lib", "b.lib", "c.lib", "--output", "-"},
       "--output needs a file: the result is a library",
       "merge"},
      {{"check", "--format", "xml", "a.lib"},
       "--format must be text, github or junit, not 'xml'",
       "check"},
      {{"check", "--json", "--format", "github", "a.lib"},
       "--json and --format github cannot be given together",
       "check"},
  };
  for (const Case& c : cases) {
    // All cases share one loop, so the trace prints the argument list that failed.
    SCOPED_TRACE(testing::PrintToString(c.args));
    // For example {"list"} gives 'partshelf-cli list', so the expected error is "partshelf-cli:
    // missing arguments" followed by "Try 'partshelf-cli list --help'.".
    const std::string pointer = c.help.empty() ? "partshelf-cli" : "partshelf-cli " + c.help;
    EXPECT_EQ(run(c.args),
              (Outcome{2, "", "partshelf-cli: " + c.cause + "\nTry '" + pointer + " --help'.\n"}));
  }
}

TEST_F(UsageTest, AFileThatCannotBeOpenedExitsWithTwo) {
  // A directory with a library's name reaches the "not a regular file" message instead of "no such
  // file".
  cli_test::fs::create_directory(folder_ / "folder.lib");
  const std::vector<std::vector<std::string>> commands = {
      {"list", "missing.lib"},
      {"render", "--out", "pics", "missing.lib"},
      {"check", "missing.lib"},
      {"convert", "missing.lib", "new.lib"},
      {"textconv", "missing.lib"},
      {"classic", "list", "missing.lib"},
      {"classic", "read", "A", "missing.lib"},
      {"classic", "remove", "A", "missing.lib"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EQ(run(args), (Outcome{2, "", "partshelf-cli: missing.lib: no such file\n"}));
  }
  EXPECT_EQ(run({"list", "folder.lib"}),
            (Outcome{2, "", "partshelf-cli: folder.lib: not a regular file\n"}));
  EXPECT_EQ(run({"check", "folder.lib"}),
            (Outcome{2, "", "partshelf-cli: folder.lib: not a regular file\n"}));
  // Failing to open the input must leave no output behind: neither render's --out folder nor
  // convert's target may exist.
  EXPECT_FALSE(exists("pics"));
  EXPECT_FALSE(exists("new.lib"));
}

// Each help text must open with a usage line built from the command's words.
TEST_F(UsageTest, EveryCommandHasHelp) {
  const std::vector<std::vector<std::string>> commands = {
      {"--help"},
      {"list", "--help"},
      {"render", "-h"},
      {"check", "--help"},
      {"convert", "--help"},
      {"classic", "--help"},
      {"classic", "list", "--help"},
      {"classic", "read", "--help"},
      {"classic", "remove", "-h"},
      {"classic", "append", "--help"},
      {"classic", "new", "--help"},
      {"diff", "--help"},
      {"textconv", "--help"},
      {"merge", "-h"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::string usage = "Usage: partshelf-cli";
    for (const std::string& arg : args) {
      // Option words such as --help and -h are dropped, so {"classic", "remove", "-h"} gives
      // "Usage: partshelf-cli classic remove".
      if (!arg.starts_with('-')) usage += " " + arg;
    }
    const Outcome help = run(args);
    EXPECT_EQ(help.status, 0);
    // The trailing space makes the command name end there, so help for a different command whose
    // name only begins the same way cannot pass.
    EXPECT_TRUE(help.out.starts_with(usage + " ")) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST_F(UsageTest, VersionAndHelpCommand) {
  // Both spellings print the program name and PARTSHELF_VERSION on one line, with status 0 and
  // nothing on standard error.
  const Outcome version{0, std::string("partshelf-cli ") + PARTSHELF_VERSION + "\n", ""};
  EXPECT_EQ(run({"--version"}), version);
  EXPECT_EQ(run({"-V"}), version);
  const std::vector<std::vector<std::string>> commands = {
      {}, {"list"}, {"render"}, {"check"}, {"classic"}, {"classic", "read"}, {"classic", "list"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    // For {"classic", "read"} this builds {"help", "classic", "read"}, and the lines below build
    // {"classic", "read", "--help"}.
    std::vector<std::string> help{"help"};
    help.insert(help.end(), command.begin(), command.end());
    std::vector<std::string> option = command;
    option.push_back("--help");
    const Outcome expected = run(option);
    // The option form's status is checked first, so two identical failures cannot pass as equal.
    EXPECT_EQ(expected.status, 0);
    EXPECT_EQ(run(help), expected);
  }
  // Help about help is the program's top-level help.
  EXPECT_EQ(run({"help", "help"}), run({"--help"}));
}

// The same condition is the same error everywhere: kind, message and exit status.
TEST_F(UsageTest, OneErrorForOneCondition) {
#if !defined(_WIN32)  // a sparse file of 3 GiB, refused before a byte of it is read
  {
    // Creates an empty file, then extends it to 3 GiB without writing its contents.
    std::ofstream(folder_ / "huge.lib").flush();
    cli_test::fs::resize_file(folder_ / "huge.lib", 3ull << 30);
    const std::string tooLarge =
        "partshelf-cli: huge.lib: too large (the largest file read is 2 GiB)\n";
    EXPECT_EQ(run({"list", "huge.lib"}), (Outcome{2, "", tooLarge}));
    EXPECT_EQ(run({"check", "huge.lib"}), (Outcome{2, "", tooLarge}));
    // The second literal uses the delimiter x because its text contains )" which would end a plain
    // raw string. The check searches by substring so the rest of the JSON is not pinned.
    const std::string kind = R"("error": {"kind": "too-large", "message": "too large (the )"
                             R"x(largest file read is 2 GiB)"})x";
    EXPECT_NE(run({"list", "--json", "huge.lib"}).out.find(kind), std::string::npos);
    EXPECT_NE(run({"check", "--json", "huge.lib"}).out.find(kind), std::string::npos);
  }
#endif
  // A file that cannot be written says why, in the system's words.
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\n"));
  // The folder does not exist under folder_, so the write fails. The status is 1, not 2, because
  // the arguments and input were valid. Only the prefix is compared, because the system's reason
  // in parentheses varies by platform.
  const Outcome missingFolder = run({"convert", "a.lib", "no/such/folder/b.lib"});
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_TRUE(
      missingFolder.err.starts_with("partshelf-cli: no/such/folder/b.lib: cannot be written ("))
      << missingFolder.err;
}

// A crafted name or file name can neither forge a line nor move the terminal.
TEST_F(UsageTest, ControlCharactersAreShownNotSent) {
  // The middle bytes are raw: a name holding an escape sequence with CR LF line ends, followed by
  // part B, whose data line is shaped like a diagnostic.
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\n") + "GROUP:x\x1b[2J\r\nENDGR:\r\n" +
                     lib(u"GROUP:B\nc.lib:1: error: forged\nENDGR:\n"));
  // ESC is shown as the four characters \x1B. The forged line is part data, and list prints only
  // names.
  EXPECT_EQ(run({"list", "a.lib"}), (Outcome{0, "A\nx\\x1B[2J\nB\n", ""}));
#if !defined(_WIN32)  // a line end in a file name is a POSIX one
  write("b\n.lib", "");
  // The line feed in the file name is shown as \x0A, so the report stays one line. Check reports
  // on standard output.
  EXPECT_EQ(run({"check", "b\n.lib"}),
            (Outcome{1, "b\\x0A.lib:1: error: the file is empty; partshelf cannot read it\n", ""}));
#endif
}

#if !defined(_WIN32)  // a full device and SIGPIPE are POSIX ones
// Each case is run normally first to learn its output and errors. It is then run against a full
// device, where nothing reaches standard output, and against a closed pipe, where standard error
// keeps what the normal run printed.
TEST_F(UsageTest, AWriteToStandardOutputThatFailsIsAFailure) {
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:\nENDGR:\n"));
  write("c.lib", lib(u"[Library]\nGROUP:A\nx\nENDGR:\n"));
  const std::string full = "partshelf-cli: standard output: No space left on device\n";
  struct Case {
    std::vector<std::string> args;
    int fullStatus;  // the command's own status stays when it is worse
  };
  const std::vector<Case> cases = {
      {{"--help"}, 1},
      {{"--version"}, 1},
      {{"list", "a.lib"}, 1},
      {{"list", "--json", "a.lib"}, 1},
      {{"list", "--json", "missing.lib"}, 2},
      {{"check", "a.lib"}, 1},
      {{"check", "--json", "a.lib"}, 1},
      {{"classic", "list", "c.lib"}, 1},
      {{"classic", "list", "--json", "c.lib"}, 1},
      {{"classic", "read", "A", "c.lib"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome ok = run(c.args);
    // Output must exist, or the full device would never be written to.
    ASSERT_NE(ok.out, "");
    std::string err = full;
    // A command that already failed with 2, such as opening missing.lib, keeps that status, and
    // its own message comes before the full-device one.
    if (c.fullStatus == 2) err = ok.err + full;
    EXPECT_EQ(run(c.args, {}, Stdout::Full), (Outcome{c.fullStatus, "", err}));
    // A reader that went away ends the program as a shell expects, without a message.
    EXPECT_EQ(run(c.args, {}, Stdout::ClosedPipe), (Outcome{128 + SIGPIPE, "", ok.err}));
  }
}
#endif

// After "--", "-R1" is taken as a part name. Without it, read refuses it as an unknown option.
TEST_F(UsageTest, NamesThatBeginWithADashGoAfterTwoDashes) {
  write("a.lib", lib(u"[Library]\n"));
  // The second argument of run() is standard input, which append takes as the part's data.
  EXPECT_EQ(run({"classic", "append", "--", "-R1", "a.lib"}, "LAND:X=0,Y=0,A=0,B=0\n"),
            (Outcome{0, "", ""}));
  EXPECT_EQ(run({"classic", "list", "a.lib"}), (Outcome{0, "-R1\n", ""}));
  EXPECT_EQ(run({"classic", "read", "--", "-R1", "a.lib"}),
            (Outcome{0, "LAND:X=0,Y=0,A=0,B=0\n", ""}));
  EXPECT_EQ(
      run({"classic", "read", "-R1", "a.lib"}),
      (Outcome{2, "",
               "partshelf-cli: unknown option '-R1'\nTry 'partshelf-cli classic read --help'.\n"}));
  EXPECT_EQ(run({"classic", "remove", "--", "-R1", "a.lib"}), (Outcome{0, "", ""}));
  // Once its only part is removed, the rewritten library holds just its header line, ended by CR
  // LF.
  EXPECT_EQ(read("a.lib"), "[Library]\r\n");
}

}  // namespace
