/*
 * Runs partshelf-cli's list command through the CliTest fixture and compares the whole Outcome:
 * exit status, standard output and standard error. Each test writes a library with write, using
 * lib to turn the UTF-16 text into the file's bytes, and then runs the command. A plain listing
 * prints one part name per line. --json prints a single object holding version, kind, parts and
 * error. A read that stops partway still reports the parts read before the stop, with status 1,
 * while a file that cannot be opened gives status 2.
 */
#include <string>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using ListTest = CliTest;

// The comment line before the header does not stop the read. The name with a space and slashes is
// kept as it is. The empty GROUP: name is listed under the generated name in the expected output,
// and the Japanese name comes out as UTF-8.
TEST_F(ListTest, PrintsNamesInListOrderAndWhatWasReadBeforeAStop) {
  write("a.lib", lib(u"#comment\n[Libraries]\nGROUP:R 1/4W\nENDGR:\nGROUP:\nENDGR:\n"
                     u"GROUP:抵抗\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"));
  EXPECT_EQ(run({"list", "a.lib"}), (Outcome{0, "R 1/4W\n名称未設定1\n抵抗\n", ""}));

  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:B\nENDGR:\nGROUP:A\nENDGR:\n"
                     u"GROUP:C\nENDGR:\n"));
  // The fault as 'check' tells it, in English, at the same line.
  EXPECT_EQ(run({"list", "a.lib"}),
            (Outcome{1, "A\nB\n",
                     "partshelf-cli: a.lib:6: part name \"A\" is used twice (first on line 2); "
                     "partshelf stops reading here\n"}));
}

// Each case pairs the file's raw bytes with the exact JSON line and stderr text expected. Keys are
// key_N by zero-based place among the listed parts.
TEST_F(ListTest, JsonForEveryOutcome) {
  struct Case {
    const char* what;
    std::string bytes;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"library; quotes, controls and an undecodable byte escaped, data keeps CR LF",
       lib(u"[Libraries]\nGROUP:say \"hi\" \\\t\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n") +
           "GROUP:x\x80\r\nENDGR:\r\n",
       {0,
        R"({"version": 2, "kind": "library", "parts": [)"
        R"({"key": "key_0", "name": "say \"hi\" \\\t", "data": "LAND:X=1,Y=1,A=0,B=0\r\n"}, )"
        R"({"key": "key_1", "name": "x)"
        "\uFFFD"
        R"(", "name_hex": "7880", "data": ""}], )"
        R"("error": null})"
        "\n",
        ""}},
      {"board file, read from [DrawItems] on without asking",
       lib(u"BOARD\nGROUP:before\nENDGR:\n[DrawItems]\nGROUP:U1\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\n"
           u"ENDGR:\n"),
       {0,
        R"({"version": 2, "kind": "board", "parts": [)"
        R"({"key": "key_0", "name": "U1", "data": "LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\r\n"}], )"
        R"("error": null})"
        "\n",
        ""}},
      {"refused: partshelf1's header",
       lib(u"[Library]\nGROUP:R1\nENDGR:\n"),
       {1,
        R"({"version": 2, "kind": null, "parts": [], "error": {"kind": "not-a-library", )"
        R"("message": "no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses )"
        R"(the file", "line": 1}})"
        "\n",
        "partshelf-cli: a.lib:1: no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf "
        "refuses the file\n"}},
      {"stopped at a draw-item error",
       lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:B\nLAND:X=?,Y=0,A=0,B=0\nENDGR:\nGROUP:C\nENDGR:"
           u"\n"),
       {1,
        R"({"version": 2, "kind": "library", "parts": [{"key": "key_0", "name": "A", "data": ""}], )"
        R"("error": {"kind": "bad-drawing", "message": "part \"B\": a drawing value is not a )"
        R"(number; partshelf stops reading here", "line": 5}})"
        "\n",
        "partshelf-cli: a.lib:5: part \"B\": a drawing value is not a number; partshelf stops "
        "reading here\n"}},
      {"empty file",
       "",
       {1,
        R"({"version": 2, "kind": null, "parts": [], "error": {"kind": "empty-file", )"
        R"("message": "the file is empty; partshelf cannot read it", "line": 1}})"
        "\n",
        "partshelf-cli: a.lib:1: the file is empty; partshelf cannot read it\n"}},
  };
  // a.lib is rewritten for every case, so no case sees the bytes of an earlier one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", c.bytes);
    EXPECT_EQ(run({"list", "--json", "a.lib"}), c.expected);
  }
}

// Open failures give status 2. Their JSON error has no line field, and the stderr message has no
// line number.
TEST_F(ListTest, JsonAlsoForAFileThatCannotBeOpened) {
  // Relative names resolve inside folder_, so this directory is what --json meets as folder.lib.
  cli_test::fs::create_directory(folder_ / "folder.lib");
  EXPECT_EQ(run({"list", "--json", "missing.lib"}),
            (Outcome{2,
                     R"({"version": 2, "kind": null, "parts": [], "error": {"kind": )"
                     R"("no-such-file", "message": "no such file"}})"
                     "\n",
                     "partshelf-cli: missing.lib: no such file\n"}));
  EXPECT_EQ(run({"list", "--json", "folder.lib"}),
            (Outcome{2,
                     R"({"version": 2, "kind": null, "parts": [], "error": {"kind": )"
                     R"("not-a-file", "message": "not a regular file"}})"
                     "\n",
                     "partshelf-cli: folder.lib: not a regular file\n"}));
}

TEST_F(ListTest, ReadsStandardInput) {
  const std::string library = lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n");
  EXPECT_EQ(run({"list", "-"}, library),
            (Outcome{1, "A\n",
                     "partshelf-cli: (standard input):4: part name \"A\" is used twice (first on "
                     "line 2); partshelf stops reading here\n"}));
  // Empty standard input is treated like an empty file.
  EXPECT_EQ(run({"list", "-"}, ""),
            (Outcome{1, "",
                     "partshelf-cli: (standard input):1: the file is empty; partshelf cannot read "
                     "it\n"}));
}

// PARTSHELF_SAMPLE_LIBRARY names the sample library. All fifteen names must come out in file
// order, including the half-width katakana ones, with nothing on stderr.
TEST_F(ListTest, ReadsTheExampleLibraryCleanly) {
  const std::string sample = PARTSHELF_SAMPLE_LIBRARY;
  EXPECT_EQ(run({"list", sample}),
            (Outcome{0,
                     "R1608\n抵抗 2012\nSOIC-8\nコネクタ 4P 2.0mm\n電解コンデンサ φ5\nC1005\n"
                     "SOT-23\nLED 3mm 赤\nﾋﾟﾝﾍｯﾀﾞ 1x6 2.54mm\nQFP-32 0.8mm\nタクトスイッチ 6mm\n"
                     "水晶振動子 HC-49\n取付穴 M3\nUSB Micro-B コネクタ\nﾀﾞｲｵｰﾄﾞ SOD-123\n",
                     ""}));
  // check must pass the same file with no output at all.
  EXPECT_EQ(run({"check", sample}), (Outcome{0, "", ""}));
}

}  // namespace
