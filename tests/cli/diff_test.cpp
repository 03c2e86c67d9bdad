/*
 * Tests 'diff' and 'textconv' by running the program in CliTest's fresh folder. DiffTest's SetUp
 * writes old.lib and new.lib before every test, and kLines is the text report expected for that
 * pair, so tests that read either file through standard input or a pipe compare against the same
 * lines. Status 0 means no difference, 1 means differences, and 2 means a file that cannot be read
 * or a page that cannot be written.
 */
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

class DiffTest : public CliTest {
 protected:
  void SetUp() override {
    // old.lib has a comment and a blank line before its header, then parts R, A, B, C and D.
    write("old.lib", lib(u"#c\n\n[Libraries]\nGROUP:R\nLAND:X=9,Y=9,A=0,B=0\nENDGR:\n"
                         u"GROUP:A\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\nGROUP:B\nLAND:X=2,Y=2,A=0,B=0\n"
                         u"ENDGR:\nGROUP:C\nLAND:X=3,Y=3,A=0,B=0\nENDGR:\nGROUP:D\nENDGR:\n"));
    // Against old.lib: A's data changes, 抵抗 X is new, B comes back as B2 with the same data, D is
    // kept, and R and C are gone.
    write("new.lib", lib(u"[Libraries]\nGROUP:A\nLAND:X=1,Y=5,A=0,B=0\nENDGR:\n"
                         u"GROUP:抵抗 X\nLAND:X=7,Y=7,A=0,B=0\nENDGR:\nGROUP:B2\n"
                         u"LAND:X=2,Y=2,A=0,B=0\nENDGR:\nGROUP:D\nENDGR:\n"));
  }
};

// Marks: - removed, ~ changed, + added, > renamed. Lines follow new.lib's order, with a removed
// part placed where it stood in old.lib, so R comes first and C comes after B's rename.
constexpr char kLines[] = "- R\n~ A\n+ 抵抗 X\n> B -> B2\n- C\n";

TEST_F(DiffTest, ReportsEachDifferenceInTheNewOrder) {
  // The same five parts as old.lib in another order; B, C and D keep their order among themselves,
  // so --order reports only R and A as moved.
  write("moved.lib", lib(u"[Libraries]\nGROUP:B\nLAND:X=2,Y=2,A=0,B=0\nENDGR:\n"
                         u"GROUP:C\nLAND:X=3,Y=3,A=0,B=0\nENDGR:\nGROUP:D\nENDGR:\n"
                         u"GROUP:R\nLAND:X=9,Y=9,A=0,B=0\nENDGR:\n"
                         u"GROUP:A\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"));
  struct Case {
    std::vector<std::string> args;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {{"diff", "old.lib", "new.lib"}, {1, kLines, ""}},
      {{"diff", "--stat", "old.lib", "new.lib"},
       {1, "1 added, 2 removed, 1 changed, 1 renamed\n", ""}},
      {{"diff", "old.lib", "new.lib", "--json"},
       {1,
        R"({"version": 1, "added": [{"name": "抵抗 X"}], "removed": [{"name": "R"}, )"
        R"({"name": "C"}], "changed": [{"name": "A"}], "renamed": [{"from": "B", "to": "B2"}], )"
        R"("moved": []})"
        "\n",
        ""}},
      {{"diff", "old.lib", "old.lib"}, {0, "", ""}},
      {{"diff", "--stat", "old.lib", "old.lib"},
       {0, "0 added, 0 removed, 0 changed, 0 renamed\n", ""}},
      {{"diff", "old.lib", "moved.lib"}, {0, "", ""}},
      {{"diff", "--order", "old.lib", "moved.lib"}, {1, "^ R\n^ A\n", ""}},
      {{"diff", "--order", "--stat", "old.lib", "moved.lib"},
       {1, "0 added, 0 removed, 0 changed, 0 renamed, 2 moved\n", ""}},
      {{"diff", "--order", "--json", "old.lib", "moved.lib"},
       {1,
        R"({"version": 1, "added": [], "removed": [], "changed": [], "renamed": [], )"
        R"("moved": [{"name": "R"}, {"name": "A"}]})"
        "\n",
        ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run(c.args), c.expected);
  }
}

TEST_F(DiffTest, NamesKeepEveryByteOnOneLine) {
  // Names with a tab, a byte 0x80 and an LF inside; a lone LF does not end a line, so the third
  // name is c, LF, d.
  write("names.lib", lib(u"[Libraries]\nGROUP:a\tb\nENDGR:\n") + "GROUP:x\x80\r\nENDGR:\r\n" +
                         "GROUP:c\nd\r\nENDGR:\r\n");
  write("empty.lib", lib(u"[Libraries]\n"));
  // Text output shows the tab, the 0x80 byte and the LF as \xNN escapes, so each name stays on one
  // line.
  EXPECT_EQ(run({"diff", "empty.lib", "names.lib"}),
            (Outcome{1, "+ a\\x09b\n+ x\\x80\n+ c\\x0ad\n", ""}));
  // JSON escapes the tab and the LF as usual; the name that does not decode gets U+FFFD for its
  // byte, plus name_hex with the raw bytes 78 80.
  EXPECT_EQ(run({"diff", "--json", "names.lib", "empty.lib"}),
            (Outcome{1,
                     R"({"version": 1, "added": [], "removed": [{"name": "a\tb"}, )"
                     R"({"name": "x)"
                     "\uFFFD"
                     R"(", "name_hex": "7880"}, {"name": "c\nd"}], "changed": [], "renamed": [], )"
                     R"("moved": []})"
                     "\n",
                     ""}));
}

TEST_F(DiffTest, EitherFileMayBeStandardInputOrAPipe) {
  EXPECT_EQ(run({"diff", "-", "new.lib"}, read("old.lib")), (Outcome{1, kLines, ""}));
  EXPECT_EQ(run({"diff", "old.lib", "-"}, read("new.lib")), (Outcome{1, kLines, ""}));
#if !defined(_WIN32)  // a shell's process substitution
  // Process substitution hands the program /dev/fd paths, which are pipes rather than regular
  // files.
  EXPECT_EQ(runProgram("bash", {"-c", std::string("'") + PARTSHELF_CLI +
                                          "' diff <(cat old.lib) <(cat new.lib)"}),
            (Outcome{1, kLines, ""}));
#endif
}

TEST_F(DiffTest, AFileOfNoBytesIsALibraryWithoutParts) {
  write("none.lib", "");
  // An empty file reads as a library with no parts, so every part of new.lib shows as added.
  EXPECT_EQ(run({"diff", "none.lib", "new.lib"}), (Outcome{1, "+ A\n+ 抵抗 X\n+ B2\n+ D\n", ""}));
  EXPECT_EQ(run({"diff", "none.lib", "-"}), (Outcome{0, "", ""}));
}

TEST_F(DiffTest, TroubleExitsWithTwo) {
  // A [Library] header that 'convert' accepts is refused by diff.
  write("classic.lib", lib(u"[Library]\nGROUP:A\nENDGR:\n"));
  write("twice.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n"));
  struct Case {
    std::vector<std::string> args;
    Outcome expected;
  };
  // In the third case both files fail and both messages appear, so diff still reads the second
  // file after the first has failed.
  const std::vector<Case> cases = {
      {{"diff", "old.lib", "missing.lib"}, {2, "", "partshelf-cli: missing.lib: no such file\n"}},
      {{"diff", "classic.lib", "new.lib"},
       {2, "",
        "partshelf-cli: classic.lib:1: no \"[Libraries]\" header and no \"[DrawItems]\"; "
        "partshelf refuses the file\n"}},
      {{"diff", "--stat", "twice.lib", "missing.lib"},
       {2, "",
        "partshelf-cli: twice.lib:4: part name \"A\" is used twice (first on line 2); partshelf "
        "stops reading here\npartshelf-cli: missing.lib: no such file\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run(c.args), c.expected);
  }
  const std::string newLibrary = read("new.lib");
  // Naming OLD or NEW again as the page is refused before anything is written, and new.lib keeps
  // its bytes.
  EXPECT_EQ(run({"diff", "--html", "new.lib", "old.lib", "new.lib"}),
            (Outcome{2, "", "partshelf-cli: new.lib: is OLD or NEW; the page is not written\n"}));
  EXPECT_EQ(read("new.lib"), newLibrary);
  const Outcome page = run({"diff", "--html", "no/page.html", "old.lib", "new.lib"});
  EXPECT_EQ(page.status, 2);
  EXPECT_EQ(page.out, "");
  EXPECT_TRUE(page.err.starts_with("partshelf-cli: no/page.html: cannot be written")) << page.err;
}

TEST_F(DiffTest, HtmlPageHoldsItsPicturesAndIsWrittenBesideTheOutput) {
  EXPECT_EQ(run({"diff", "--html", "page.html", "--stat", "old.lib", "new.lib"}),
            (Outcome{1, "1 added, 2 removed, 1 changed, 1 renamed\n", ""}));
  const std::string page = read("page.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 100);
  // A tile on each side that holds the part: 2 removed, 2 changed or renamed on both, 1 added.
  std::size_t tiles = 0;
  for (std::size_t at = page.find("<img class=\"tile\""); at != std::string::npos;
       at = page.find("<img class=\"tile\"", at + 1)) {
    ++tiles;
    // 28 is the length of ' src="data:image/png;base64,': 6 characters open the attribute and 22
    // make the data URL prefix, so each tile carries its PNG inline.
    EXPECT_EQ(page.compare(page.find(" src=\"", at), 28, " src=\"data:image/png;base64,"), 0);
  }
  EXPECT_EQ(tiles, 7u);
  EXPECT_EQ(page.find("://"), std::string::npos);  // nothing fetched from elsewhere
  EXPECT_NE(page.find("<figcaption>抵抗 X</figcaption>"), std::string::npos);

  // With no difference the status is 0 and the page is still written, holding this sentence.
  EXPECT_EQ(run({"diff", "--html", "same.html", "old.lib", "old.lib"}), (Outcome{0, "", ""}));
  EXPECT_NE(read("same.html").find("No part was added, removed, changed or renamed."),
            std::string::npos);
}

using TextconvTest = CliTest;

TEST_F(TextconvTest, ShowsEveryLineReadably) {
  // CR LF ends become LF and code page 932 text becomes UTF-8. The lone CR in 'a\rb', the lone LF
  // before c and the missing final line end stay as they are, and the 0x80 byte is shown as \x80.
  const std::string library =
      lib(u"#c\n\n[Libraries]\nGROUP:抵抗 ﾃｽﾄ\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n") +
      "GROUP:y\x80\r\nREM a\rb\nc\r\nENDGR:";
  const std::string text =
      "#c\n\n[Libraries]\nGROUP:抵抗 ﾃｽﾄ\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"
      "GROUP:y\\x80\nREM a\rb\nc\nENDGR:";
  write("a.lib", library);
  write("notes.txt", "plain\nbytes \x80\xFD\n");
  EXPECT_EQ(run({"textconv", "a.lib"}), (Outcome{0, text, ""}));
  EXPECT_EQ(run({"textconv", "-"}, library), (Outcome{0, text, ""}));
  // Not a library at all: still shown, byte for byte.
  EXPECT_EQ(run({"textconv", "notes.txt"}), (Outcome{0, "plain\nbytes \\x80\\xfd\n", ""}));
}

}  // namespace
