/*
 * Tests 'convert', which turns a classic library into one partshelf reads, by running the program
 * through CliTest and comparing whole Outcomes. Inputs are written with lib(), so lines end in CR
 * LF and text is code page 932, except where a case needs other bytes. Each refusal is checked
 * twice: no output file may appear, and a forced conversion onto its own input must leave that
 * input's bytes as they were.
 */
#include <string>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using ConvertTest = CliTest;

TEST_F(ConvertTest, TurnsAClassicLibraryIntoOnePartshelfReads) {
  // The input holds a comment line before any part, a lowercase group: header, an Endgr: line with
  // text after it, a lone CR inside data, a part ended only by the next GROUP:, an unnamed part
  // and a last part with no ENDGR: at all.
  write("old.lib", lib(u"[Library]\n# outside any part\nGROUP:R1\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"
                       u"group:抵抗 2012\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\nEndgr: anything\n"
                       u"GROUP:open\nL1\rL2\nGROUP:\nENDGR:\nGROUP:tail\nT1"));
  EXPECT_EQ(run({"convert", "old.lib", "new.lib"}), (Outcome{0, "", ""}));
  // Keys count up from key_0 in file order. The lone CR splits L1 and L2 into two lines, the empty
  // GROUP: gets the name 名称未設定1, and each data line comes out ending in CR LF.
  EXPECT_EQ(run({"list", "--json", "new.lib"}),
            (Outcome{0,
                     R"({"version": 2, "kind": "library", "parts": [)"
                     R"({"key": "key_0", "name": "R1", "data": "LAND:X=1,Y=1,A=0,B=0\r\n"}, )"
                     R"({"key": "key_1", "name": "抵抗 2012", )"
                     R"("data": "LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\r\n"}, )"
                     R"({"key": "key_2", "name": "open", "data": "L1\r\nL2\r\n"}, )"
                     R"({"key": "key_3", "name": "名称未設定1", "data": ""}, )"
                     R"({"key": "key_4", "name": "tail", "data": "T1\r\n"}], "error": null})"
                     "\n",
                     ""}));
}

TEST_F(ConvertTest, WritesNothingThatPartshelfWouldReadOnlyInPart) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string cause;
  };
  // Refusals that come from the parts end in this suffix; the two no-part causes below spell out
  // their own ending.
  const std::string nothing = "; partshelf would stop reading there; nothing written";
  const std::vector<Case> cases = {
      {"a name used twice",
       lib(u"[Library]\nGROUP:A\nx\nENDGR:\nGROUP:B\nENDGR:\nGROUP:A\nENDGR:\n"),
       "line 7: part name \"A\" is used twice (first on line 2)" + nothing},
      {"an unnamed part named as a named one", lib(u"GROUP:名称未設定1\nENDGR:\nGROUP:\nENDGR:\n"),
       "line 3: part name \"名称未設定1\" is used twice (first on line 1)" + nothing},
      {"a drawing line partshelf cannot read", lib(u"GROUP:A\nLAND:X=a,Y=0,A=0,B=0\nENDGR:\n"),
       "line 1: part \"A\": a drawing value is not a number" + nothing},
      {"no part: LF line ends only", "[Library]\nGROUP:A\nx\nENDGR:\n",
       "no part found: no line starts with GROUP: (lines end at CR or CR LF, so a file with LF "
       "line ends only is one line); nothing written"},
      {"no part: text without GROUP:", lib(u"[Library]\nREM nothing\n"),
       "no part found: no line starts with GROUP: (lines end at CR or CR LF, so a file with LF "
       "line ends only is one line); nothing written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("old.lib", c.bytes);
    // Exit status 1, nothing on standard output, and one line on standard error that names the
    // input file.
    const Outcome refused{1, "", "partshelf-cli: old.lib: " + c.cause + "\n"};
    EXPECT_EQ(run({"convert", "old.lib", "new.lib"}), refused);
    EXPECT_FALSE(exists("new.lib"));
    // Onto itself, the input stays as it was.
    EXPECT_EQ(run({"convert", "--force", "old.lib", "old.lib"}), refused);
    EXPECT_EQ(read("old.lib"), c.bytes);
  }
}

TEST_F(ConvertTest, OntoItsOwnInputWhenEveryPartIsKept) {
  write("a.lib", lib(u"[Library]\nGROUP:A\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\nGROUP:B\nENDGR:\n"));
  // A library whose every part is kept may be written over its own input with --force.
  EXPECT_EQ(run({"convert", "--force", "a.lib", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"check", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "a.lib"}), (Outcome{0, "A\nB\n", ""}));
  // An empty input is an empty library.
  write("empty.lib", "");
  // Zero bytes hold no GROUP: line, yet unlike the no-part cases above this converts to a library
  // that lists nothing.
  EXPECT_EQ(run({"convert", "empty.lib", "new.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "new.lib"}), (Outcome{0, "", ""}));
}

TEST_F(ConvertTest, ReplacesAnExistingFileOnlyWhenForced) {
  write("old.lib", lib(u"GROUP:A\nENDGR:\n"));
  write("new.lib", "keep me");
  // Without --force an existing output file is refused with exit 1 and keeps its bytes; --force is
  // accepted after the file names as well.
  EXPECT_EQ(run({"convert", "old.lib", "new.lib"}),
            (Outcome{1, "", "partshelf-cli: new.lib: exists already (--force replaces it)\n"}));
  EXPECT_EQ(read("new.lib"), "keep me");

  EXPECT_EQ(run({"convert", "old.lib", "new.lib", "--force"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "new.lib"}), (Outcome{0, "A\n", ""}));
}

TEST_F(ConvertTest, WritesNothingWhenDataCannotBeKept) {
  write("old.lib", lib(u"#\nGROUP:ok\nENDGR:\nGROUP:A\nx ENDGR: y\nENDGR:\n"));
  EXPECT_EQ(
      run({"convert", "old.lib", "new.lib"}),
      (Outcome{1, "",
               "partshelf-cli: old.lib: line 5: the data of part \"A\" holds \"ENDGR:\", which "
               "partshelf would take as its end; nothing written\n"}));
  EXPECT_FALSE(exists("new.lib"));
}

}  // namespace
