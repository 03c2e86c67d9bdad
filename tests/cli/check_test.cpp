#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using CheckTest = CliTest;

TEST_F(CheckTest, ReportsFindingsWithTheirLines) {
  struct Case {
    const char* what;
    std::string bytes;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"clean", lib(u"#c\n\n[Libraries]\nGROUP:A\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"), {0, "", ""}},
      {"empty", "", {1, "a.lib:1: error: the file is empty; partshelf cannot read it\n", ""}},
      {"no header",
       lib(u"just text\n"),
       {1,
        "a.lib:1: error: no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses the "
        "file\n",
        ""}},
      {"LF line ends",
       "#c\n[Libraries]\nGROUP:A\nENDGR:\n",
       {1, "a.lib:2: error: \"[Libraries]\" is not followed by CR LF; partshelf refuses the file\n",
        ""}},
      {"partshelf1's library",
       lib(u"[Library]\nGROUP:A\nENDGR:\n"),
       {1,
        "a.lib:1: error: no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses the "
        "file\n"
        "a.lib:1: warning: \"[Library]\" is partshelf1's header, which partshelf does not accept "
        "('partshelf-cli convert' makes a version-2 copy)\n",
        ""}},
      // The block before the header is a part to partshelf1 that a save from partshelf drops.
      {"surprises that still open",
       lib(u"GROUP:Early\nENDGR:\n[Libraries]\nGROUP:\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"
           u"GROUP:Last\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\n"),
       {1,
        "a.lib:1: error: block before \"[Libraries]\"; partshelf does not read it, and saving "
        "from partshelf drops it\n"
        "a.lib:4: warning: part without a name; partshelf calls it \"名称未設定1\"\n"
        "a.lib:7: warning: part \"Last\" has no \"ENDGR:\"; its data runs to the end of the file\n",
        ""}},
      {"everything that stops the read, on past each stop",
       lib(u"[Libraries]\nGROUP:A\nENDGR:\n"
           u"GROUP:B\nLAND:X=1,Y=1,A=0,B=0\nREM "
           u"anything\nLINE:X1=0,Y1=0,X2=z,Y2=1,W=1,L=1\nENDGR:\n"
           u"GROUP:A\nENDGR:\nGROUP:名称未設定1\nENDGR:\nGROUP:\nENDGR:\n"
           u"GROUP:C\nLAND:X=1,Y=1,A=70000,B=0\nENDGR:GROUP:D\nENDGR:\nGROUP:E\nENDGR:\n"),
       {1,
        "a.lib:7: error: part \"B\": a drawing value is not a number; partshelf stops reading "
        "here\n"
        "a.lib:9: error: part name \"A\" is used twice (first on line 2); partshelf stops reading "
        "here\n"
        "a.lib:13: warning: part without a name; partshelf calls it \"名称未設定1\"\n"
        "a.lib:13: error: part name \"名称未設定1\" is used twice (first on line 11); "
        "partshelf stops reading here\n"
        "a.lib:16: error: part \"C\": a drawing value is out of range; partshelf stops reading "
        "here\n"
        "a.lib:17: error: \"GROUP:\" directly follows \"ENDGR:\"; partshelf stops reading here "
        "and drops the 2 blocks from here on\n",
        ""}},
      {"a part that parses but cannot be drawn points at its block",
       lib(u"[Libraries]\nGROUP:Huge\nLAND:X=3e38,Y=0,A=0,B=0\nLAND:X=-3e38,Y=0,A=0,B=0\nENDGR:\n"),
       {1,
        "a.lib:2: error: part \"Huge\": a drawing value is out of range; partshelf stops reading "
        "here\n",
        ""}},
      {"board file",
       lib(u"PCB\nGROUP:X\nENDGR:\n[DrawItems]\nGROUP:U1\nENDGR:\nGROUP:\nENDGR:"),
       {0,
        "a.lib:2: warning: block before \"[DrawItems]\"; partshelf does not read it\n"
        "a.lib:7: warning: part without a name; partshelf calls it \"名称未設定1\"\n",
        ""}},
      {"lone CR and lone LF end lines too",
       "#a\r#b\n[Libraries]\r\nGROUP:\r\nENDGR:\r\n",
       {0, "a.lib:4: warning: part without a name; partshelf calls it \"名称未設定1\"\n", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", c.bytes);
    EXPECT_EQ(run({"check", "a.lib"}), c.expected);
  }
}

TEST_F(CheckTest, CountsPartsUpToTheLimit) {
  std::string library = lib(u"[Libraries]\n");
  for (int i = 0; i < 32767; ++i)
    library += "GROUP:p" + std::to_string(i) + "\r\nENDGR:\r\n";
  write("full.lib", library);
  write("over.lib", library + "GROUP:one more\r\nENDGR:\r\n");
  EXPECT_EQ(run({"check", "full.lib"}),
            (Outcome{0,
                     "full.lib:65534: warning: the 32,767th part: partshelf reads it but saves at "
                     "most 32,766 parts\n",
                     ""}));
  EXPECT_EQ(
      run({"check", "over.lib"}),
      (Outcome{1, "over.lib:65536: error: more than 32,767 parts; partshelf stops reading here\n",
               ""}));
}

TEST_F(CheckTest, SeveralFilesEachFindingWithItsFile) {
  write("good.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\n"));
  write("twice.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n"));
  write("odd.lib", lib(u"[Libraries]\nGROUP:\nENDGR:\n"));
  const std::string twice =
      "twice.lib:4: error: part name \"A\" is used twice (first on line 2); partshelf stops "
      "reading here\n";
  const std::string odd =
      "odd.lib:2: warning: part without a name; partshelf calls it \"名称未設定1\"\n";
  EXPECT_EQ(run({"check", "good.lib", "odd.lib"}), (Outcome{0, odd, ""}));
  EXPECT_EQ(run({"check", "good.lib", "twice.lib", "odd.lib"}), (Outcome{1, twice + odd, ""}));
  // A file that cannot be opened does not stop the others; it decides the status.
  EXPECT_EQ(run({"check", "twice.lib", "missing.lib", "odd.lib"}),
            (Outcome{2, twice + odd, "partshelf-cli: missing.lib: no such file\n"}));
  // Standard input, named as such.
  EXPECT_EQ(run({"check", "-"}, read("twice.lib")),
            (Outcome{1,
                     "(standard input):4: error: part name \"A\" is used twice (first on line 2); "
                     "partshelf stops reading here\n",
                     ""}));
}

TEST_F(CheckTest, JsonFindings) {
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:\nENDGR:\nGROUP:A\nENDGR:\n"));
  write("b.lib", lib(u"[Libraries]\n") + "GROUP:x\x80\r\nLAND:X=?,Y=0,A=0,B=0\r\nENDGR:\r\n");
  EXPECT_EQ(
      run({"check", "--json", "a.lib", "missing.lib", "b.lib"}),
      (Outcome{2,
               R"({"version": 1, "files": [{"file": "a.lib", "error": null}, )"
               R"({"file": "missing.lib", "error": {"kind": "no-such-file", )"
               R"("message": "no such file"}}, {"file": "b.lib", "error": null}], "findings": [)"
               R"({"file": "a.lib", "line": 4, "severity": "warning", "code": "unnamed-part", )"
               R"("message": "part without a name; partshelf calls it \"名称未設定1\"", )"
               R"("part": "名称未設定1"}, )"
               R"({"file": "a.lib", "line": 6, "severity": "error", "code": "duplicate-name", )"
               R"("message": "part name \"A\" is used twice (first on line 2); partshelf stops )"
               R"(reading here", "part": "A"}, )"
               R"({"file": "b.lib", "line": 3, "severity": "error", "code": "bad-drawing", )"
               R"("message": "part \"x)"
               "\uFFFD"
               R"(\": a drawing value is not a number; )"
               R"(partshelf stops reading here", "part": "x)"
               "\uFFFD"
               R"(", "part_hex": "7880"}]})"
               "\n",
               "partshelf-cli: missing.lib: no such file\n"}));
#if !defined(_WIN32)  // names of bytes that are not UTF-8 are POSIX ones
  // A file name that is not UTF-8 keeps its bytes.
  write("b\xff.lib", "");
  EXPECT_EQ(run({"check", "--json", "b\xff.lib"}),
            (Outcome{1,
                     R"({"version": 1, "files": [{"file": "b)"
                     "\uFFFD"
                     R"(.lib", )"
                     R"("file_hex": "62ff2e6c6962", "error": null}], "findings": [{"file": "b)"
                     "\uFFFD"
                     R"(.lib", "file_hex": "62ff2e6c6962", "line": 1, )"
                     R"("severity": "error", "code": "empty-file", "message": "the file is )"
                     R"(empty; partshelf cannot read it", "part": null}]})"
                     "\n",
                     ""}));
#endif
  EXPECT_EQ(run({"check", "--json", "-"}, lib(u"[Libraries]\n")),
            (Outcome{0,
                     R"({"version": 1, "files": [{"file": "-", "error": null}], "findings": []})"
                     "\n",
                     ""}));
}

TEST_F(CheckTest, ClassicRulesForPartshelf1Libraries) {
  struct Case {
    const char* what;
    std::string bytes;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"a library partshelf1 made",
       lib(u"[Library]\nGROUP:A\nx\nENDGR:\ngroup:B\nEndgr:\n"),
       {0, "", ""}},
      {"empty", "", {0, "", ""}},
      {"name used twice, part without an end",
       lib(u"[Library]\nGROUP:A\nENDGR:\nGROUP:B\nx\nGROUP:A\nENDGR:\n"),
       {1,
        "a.lib:4: error: part \"B\" has no ENDGR: line before the next part or the end of the "
        "file; partshelf1 cannot read it as it stands\n"
        "a.lib:6: warning: part name \"A\" is used twice (first on line 2); partshelf1 opens only "
        "the first and removes both\n",
        ""}},
      {"LF line ends",
       "[Library]\nGROUP:A\nENDGR:\n",
       {0,
        "a.lib:1: warning: no part found: partshelf1 ends lines at CR or CR LF, and this file's "
        "lines end in LF only\n",
        ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", c.bytes);
    EXPECT_EQ(run({"check", "--classic", "a.lib"}), c.expected);
  }
}

}  // namespace
