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
      {"empty", "", {1, "1: error: the file is empty; partshelf cannot read it\n", ""}},
      {"no header",
       lib(u"just text\n"),
       {1,
        "1: error: no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses the file\n",
        ""}},
      {"LF line ends",
       "#c\n[Libraries]\nGROUP:A\nENDGR:\n",
       {1, "2: error: \"[Libraries]\" is not followed by CR LF; partshelf refuses the file\n", ""}},
      {"partshelf1's library",
       lib(u"[Library]\nGROUP:A\nENDGR:\n"),
       {1,
        "1: error: no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses the file\n"
        "1: warning: \"[Library]\" is partshelf1's header, which partshelf does not accept "
        "('partshelf-cli convert' makes a version-2 copy)\n",
        ""}},
      {"surprises that still open",
       lib(u"GROUP:Early\nENDGR:\n[Libraries]\nGROUP:\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n"
           u"GROUP:Last\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\n"),
       {0,
        "1: warning: block before \"[Libraries]\"; partshelf does not read it\n"
        "4: warning: part without a name; partshelf calls it \"名称未設定1\"\n"
        "7: warning: part \"Last\" has no \"ENDGR:\"; its data runs to the end of the file\n",
        ""}},
      {"everything that stops the read, on past each stop",
       lib(u"[Libraries]\nGROUP:A\nENDGR:\n"
           u"GROUP:B\nLAND:X=1,Y=1,A=0,B=0\nREM "
           u"anything\nLINE:X1=0,Y1=0,X2=z,Y2=1,W=1,L=1\nENDGR:\n"
           u"GROUP:A\nENDGR:\nGROUP:名称未設定1\nENDGR:\nGROUP:\nENDGR:\n"
           u"GROUP:C\nLAND:X=1,Y=1,A=70000,B=0\nENDGR:GROUP:D\nENDGR:\nGROUP:E\nENDGR:\n"),
       {1,
        "7: error: part \"B\": a drawing value is not a number; partshelf stops reading here\n"
        "9: error: part name \"A\" is used twice (first on line 2); partshelf stops reading here\n"
        "13: warning: part without a name; partshelf calls it \"名称未設定1\"\n"
        "13: error: part name \"名称未設定1\" is used twice (first on line 11); "
        "partshelf stops reading here\n"
        "16: error: part \"C\": a drawing value is out of range; partshelf stops reading here\n"
        "17: warning: \"GROUP:\" directly follows \"ENDGR:\"; partshelf stops reading here and "
        "drops the 2 blocks from here on\n",
        ""}},
      {"a part that parses but cannot be drawn points at its block",
       lib(u"[Libraries]\nGROUP:Huge\nLAND:X=3e38,Y=0,A=0,B=0\nLAND:X=-3e38,Y=0,A=0,B=0\nENDGR:\n"),
       {1,
        "2: error: part \"Huge\": a drawing value is out of range; partshelf stops reading here\n",
        ""}},
      {"board file",
       lib(u"PCB\nGROUP:X\nENDGR:\n[DrawItems]\nGROUP:U1\nENDGR:\nGROUP:\nENDGR:"),
       {0,
        "2: warning: block before \"[DrawItems]\"; partshelf does not read it\n"
        "7: warning: part without a name; partshelf calls it \"名称未設定1\"\n",
        ""}},
      {"lone CR and lone LF end lines too",
       "#a\r#b\n[Libraries]\r\nGROUP:\r\nENDGR:\r\n",
       {0, "4: warning: part without a name; partshelf calls it \"名称未設定1\"\n", ""}},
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
  EXPECT_EQ(
      run({"check", "full.lib"}),
      (Outcome{
          0,
          "65534: warning: the 32,767th part: partshelf reads it but saves at most 32,766 parts\n",
          ""}));
  EXPECT_EQ(
      run({"check", "over.lib"}),
      (Outcome{1, "65536: error: more than 32,767 parts; partshelf stops reading here\n", ""}));
}

}  // namespace
