/*
 * Checks the files installed with the program: the bash, fish and zsh completion scripts and the
 * manual page, found through the PARTSHELF_* macros. Each completion case runs the real shell
 * through runProgram, whose working directory is the test's folder, so the file names offered come
 * from the files the test writes there. Every run must exit 0 with nothing on standard error.
 */
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::Outcome;

using InstalledFilesTest = CliTest;

TEST_F(InstalledFilesTest, BashCompletesCommandsOptionsAndFiles) {
  // Two names starting with a, one of them holding a space, a .txt and a folder, so the cases can
  // tell which names each word offers.
  write("a.lib", "");
  write("a b.lib", "");
  write("b.txt", "");
  cli_test::fs::create_directory(folder_ / "pics");
  struct Case {
    std::string line;  // what is typed, the word being completed last
    std::string expected;
  };
  // 'list a' offers both .lib names, the one with a space as a single word, and after '--' no
  // option is offered.
  const std::vector<Case> cases = {
      {"partshelf-cli c", "check\nconvert\nclassic\n"},
      {"partshelf-cli --v", "--version\n"},
      {"partshelf-cli -", "--version\n--help\n-V\n-h\n"},
      {"partshelf-cli help re", "render\n"},
      {"partshelf-cli check --", "--json\n--classic\n--format\n--werror\n--help\n"},
      {"partshelf-cli check --format ", "text\ngithub\njunit\n"},
      {"partshelf-cli d", "diff\n"},
      {"partshelf-cli diff --", "--stat\n--json\n--order\n--html\n--help\n"},
      {"partshelf-cli help t", "textconv\n"},
      {"partshelf-cli merge a.lib --o", "--output\n"},
      {"partshelf-cli help classic r", "read\nremove\n"},
      {"partshelf-cli render --format=s", "--format=svg\n"},
      {"partshelf-cli render --out=p", "--out=pics\n"},
      {"partshelf-cli render --ratio 1", "1\n10\n"},
      {"partshelf-cli classic read --", "--name-hex\n--help\n"},
      {"partshelf-cli render --out p", "pics\n"},
      {"partshelf-cli render --format ", "png\nsvg\n"},
      {"partshelf-cli render --name-f", "--name-files\n"},
      {"partshelf-cli classic r", "read\nremove\n"},
      {"partshelf-cli classic list --", "--json\n--help\n"},
      {"partshelf-cli list a", "a b.lib\na.lib\n"},
      {"partshelf-cli classic read -- -", ""},
  };
  for (const Case& c : cases) {
    // The script calls _partshelf_cli directly with COMP_WORDS and COMP_CWORD set as bash would
    // set them. It prints COMPREPLY only when that is not empty, since printf with no words would
    // still print one empty line.
    SCOPED_TRACE(c.line);
    // The line split into words as bash does, an empty last word for a trailing space.
    const std::string script =
        std::string("source '") + PARTSHELF_COMPLETION + "'\nline='" + c.line +
        "'\nread -ra COMP_WORDS <<< \"$line\"\n"
        "[[ $line == *' ' ]] && COMP_WORDS+=('')\n"
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
        "_partshelf_cli\n"
        "[[ ${#COMPREPLY[@]} -eq 0 ]] || printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    EXPECT_EQ(runProgram("bash", {"-c", script}), (Outcome{0, c.expected, ""}));
  }
}

// What the other shells offer: fish answers as it would on a terminal; zsh's is read without a
// syntax error.
TEST_F(InstalledFilesTest, FishAndZshComplete) {
  write("a.lib", "");
  struct Case {
    std::string line;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"partshelf-cli render --format=",
       "--format=png\tpicture format\n--format=svg\tpicture format\n"},
      {"partshelf-cli help classic r",
       "read\tprint the data of a part\nremove\tremove every part of a name\n"},
      {"partshelf-cli check --c", "--classic\tcheck by partshelf1's line rules\n"},
      {"partshelf-cli list a", "a.lib\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // complete -C prints what fish would offer for the line, each candidate followed by a tab and
    // its description.
    EXPECT_EQ(runProgram("fish", {"-c", std::string("source '") + PARTSHELF_FISH_COMPLETION +
                                            "'; complete -C'" + c.line + "'"}),
              (Outcome{0, c.expected, ""}));
  }
  // zsh -n reads the script for syntax without running it.
  EXPECT_EQ(runProgram("zsh", {"-n", PARTSHELF_ZSH_COMPLETION}), (Outcome{0, "", ""}));
}

TEST_F(InstalledFilesTest, ManualPageHoldsTheHelpOfEveryCommand) {
  const std::string page = test_support::readBytes(PARTSHELF_MAN_PAGE);
  // The .TH header leaves its date empty and gives the program and PARTSHELF_VERSION as its
  // source.
  EXPECT_TRUE(page.starts_with(std::string(".TH PARTSHELF-CLI 1 \"\" \"partshelf-cli ") +
                               PARTSHELF_VERSION + "\""))
      << page.substr(0, 100);
  for (const std::string command :
       {"list", "render", "check", "convert", "classic", "classic list", "classic read",
        "classic remove", "classic append", "classic new", "diff", "textconv", "merge"}) {
    SCOPED_TRACE(command);
    // roff writes a hyphen as \-, so each command's section opens with its usage line as the help
    // prints it.
    EXPECT_NE(page.find(".SS " + command + "\n.nf\nUsage: partshelf\\-cli " + command + " "),
              std::string::npos);
  }
  // The sections a manual page is read for, and no reference to a page that is not installed.
  for (const std::string section : {".SH SYNOPSIS\n.nf\npartshelf\\-cli list [\\-\\-json] FILE\n",
                                    ".SH EXIT STATUS\n.nf\n0 done;"}) {
    EXPECT_NE(page.find(section), std::string::npos) << section;
  }
  EXPECT_EQ(page.find(".BR "), std::string::npos);
}

}  // namespace
