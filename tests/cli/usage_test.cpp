#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::Outcome;

using UsageTest = CliTest;

TEST_F(UsageTest, BadArgumentsExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string cause;
    std::string help;  // the command named in the pointer to its help
  };
  const std::vector<Case> cases = {
      {{}, "missing command", ""},
      {{"frobnicate"}, "unknown command 'frobnicate'", ""},
      {{"list", "--xml", "a.lib"}, "unknown option '--xml'", "list"},
      {{"list", "--json=yes", "a.lib"}, "option '--json' takes no value", "list"},
      {{"list"}, "missing arguments", "list"},
      {{"check", "a.lib", "b.lib"}, "too many arguments", "check"},
      {{"render", "a.lib"}, "missing option '--out DIR'", "render"},
      {{"render", "a.lib", "--out"}, "option '--out' needs a value", "render"},
      {{"convert", "a.lib"}, "missing arguments", "convert"},
      {{"classic"}, "missing command", "classic"},
      {{"classic", "move", "A", "a.lib"}, "unknown command 'classic move'", "classic"},
      {{"classic", "read", "A"}, "missing arguments", "classic read"},
      {{"classic", "new", "--force=1", "a.lib"}, "option '--force' takes no value", "classic new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const std::string pointer = c.help.empty() ? "partshelf-cli" : "partshelf-cli " + c.help;
    EXPECT_EQ(run(c.args),
              (Outcome{2, "", "partshelf-cli: " + c.cause + "\nTry '" + pointer + " --help'.\n"}));
  }
}

TEST_F(UsageTest, AFileThatCannotBeOpenedExitsWithTwo) {
  cli_test::fs::create_directory(folder_ / "folder.lib");
  const std::vector<std::vector<std::string>> commands = {
      {"list", "missing.lib"},
      {"render", "--out", "pics", "missing.lib"},
      {"check", "missing.lib"},
      {"convert", "missing.lib", "new.lib"},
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
  EXPECT_FALSE(exists("pics"));
  EXPECT_FALSE(exists("new.lib"));
}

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
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::string usage = "Usage: partshelf-cli";
    for (const std::string& arg : args) {
      if (!arg.starts_with('-')) usage += " " + arg;
    }
    const Outcome help = run(args);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(usage + " ")) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

}  // namespace
