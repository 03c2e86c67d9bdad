/*
 * Runs the partshelf-cli check command end to end. Each test writes library bytes into the
 * fixture's folder, runs the tool, and compares exit status, standard output and standard error as
 * one Outcome. The tables cover three sets of findings: the default rules, which report where
 * partshelf would refuse, stop or drop data; the --classic rules for partshelf1 libraries; and the
 * findings on files the two programs read differently. Status 0 means warnings at most, 1 an error
 * finding, and 2 a file that could not be opened.
 */
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using CheckTest = CliTest;

TEST_F(CheckTest, ReportsFindingsWithTheirLines) {
  // Cases give raw bytes, so a case can hold exact line ends or an empty file. Most go through
  // lib, whose output must end lines with CR LF, since the clean case passes while the LF case
  // fails.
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
  // a.lib is rewritten before each run, so no case sees another's file. A block before the header
  // is an error under [Libraries] but only a warning under [DrawItems]. Lone CR and lone LF each
  // count as one line end for numbering.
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
  // over.lib is full.lib with one more part appended.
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

// Findings keep the order of the arguments, each with its own file name; good.lib adds nothing.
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

// In the JSON form every argument gets a "files" entry, whether or not it opened, and all findings
// follow in one list. b.lib's part name holds the byte 0x80, which is not UTF-8. The name shows it
// as U+FFFD, and part_hex keeps the raw bytes, 7880 for x and 0x80. Names that decode cleanly
// carry no part_hex.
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
  // file_hex holds the name's bytes in hex beside the U+FFFD form, in the files entry and in the
  // finding alike. The empty file is an error with status 1, and part is null since no part is
  // named.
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
  // In JSON, standard input is named "-", not "(standard input)" as in text output; a header alone
  // gives no finding.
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
  // Each case replaces a.lib and runs check with --classic.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", c.bytes);
    EXPECT_EQ(run({"check", "--classic", "a.lib"}), c.expected);
  }
}

using CheckDifferencesTest = CliTest;

// Files that partshelf and partshelf1 read differently, each with what check says of it.
TEST_F(CheckDifferencesTest, TellsWherePartshelf1ReadsTheFileOtherwise) {
  // Texts here are UTF-16 and go through lib in the loop, so they need no byte-level line ends.
  struct Case {
    const char* what;
    std::u16string text;
    Outcome expected;
  };
  const std::string land = "LAND:X=1,Y=1,A=0,B=0";
  const std::vector<Case> cases = {
      {"ENDGR: inside a data line cuts the part",
       u"[Libraries]\nGROUP:A\nREM xENDGR:y\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\n",
       {1,
        "a.lib:3: error: \"ENDGR:\" inside a line: partshelf ends part \"A\" here and drops the "
        "rest of it, which partshelf1 keeps\n",
        ""}},
      {"ENDGR: at the end of the last data line loses nothing",
       u"[Libraries]\nGROUP:A\nLAND:X=1,Y=1,A=0,B=0ENDGR:\nGROUP:B\nENDGR:\n",
       {0,
        "a.lib:3: warning: \"ENDGR:\" inside a line: partshelf ends part \"A\" here, partshelf1 "
        "only at a line that starts with it\n",
        ""}},
      {"a part whose group: is in lower case",
       u"[Libraries]\nGROUP:A\nENDGR:\ngroup:B\nLAND:X=1,Y=1,A=0,B=0\nENDGR:\nGROUP:C\nENDGR:\n",
       {1,
        "a.lib:4: error: \"group:\" not in upper case: partshelf1 lists part \"B\" here, "
        "partshelf does not read it, and saving from partshelf drops it\n",
        ""}},
      {"an end line in lower case hides the next part inside this one",
       u"[Libraries]\nGROUP:A\nLAND:X=1,Y=1,A=0,B=0\nendgr:\nGROUP:B\nENDGR:\n",
       {1,
        "a.lib:4: warning: \"endgr:\" not in upper case: partshelf1 ends part \"A\" here, "
        "partshelf reads on to the next \"ENDGR:\"\n"
        "a.lib:5: error: part \"A\" has no \"ENDGR:\" before this part, \"B\"; partshelf reads it "
        "as \"A\"'s data\n",
        ""}},
      {"no ENDGR: before the next GROUP:",
       u"[Libraries]\nGROUP:A\nLAND:X=1,Y=1,A=0,B=0\nGROUP:B\nENDGR:\nGROUP:C\nENDGR:\n",
       {1,
        "a.lib:4: error: part \"A\" has no \"ENDGR:\" before this part, \"B\"; partshelf reads it "
        "as \"A\"'s data\n",
        ""}},
      {"a line ENDGR:GROUP:X after a part's end: a part partshelf1 does not list",
       u"[Libraries]\nGROUP:A\nENDGR:\nENDGR:GROUP:X\nENDGR:\n",
       {0,
        "a.lib:4: warning: \"GROUP:\" inside a line: partshelf reads part \"X\" here, partshelf1 "
        "does not\n",
        ""}},
      {"ENDGR:GROUP:X right at a part's end: the blocks partshelf drops",
       u"[Libraries]\nGROUP:A\nENDGR:GROUP:X\nENDGR:\n",
       {1,
        "a.lib:3: error: \"GROUP:\" directly follows \"ENDGR:\"; partshelf stops reading here and "
        "drops this block\n",
        ""}},
      {"drawing lines that draw nothing of what they say",
       u"[Libraries]\nGROUP:A\nLAMD:X=1,Y=1,A=0,B=0\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1\n"
       u"FLSH:X=1,Y=1\nREM:LAMD\nENDGR:\n",
       {0,
        "a.lib:3: warning: part \"A\": \"LAMD\" is not a drawing keyword (LAND?); partshelf draws "
        "nothing for this line\n"
        "a.lib:4: warning: part \"A\": LINE with 5 of its 6 fields; partshelf reads each missing "
        "value from the line's last character\n"
        "a.lib:5: warning: part \"A\": FLSH with 2 of its 4 fields; partshelf reads each missing "
        "value from the line's last character\n",
        ""}},
      {"control characters in a name are shown, not sent",
       u"[Libraries]\nGROUP:A\x1b[2J\nENDGR:\nGROUP:A\x1b[2J\nENDGR:\n",
       {1,
        "a.lib:4: error: part name \"A\\x1B[2J\" is used twice (first on line 2); partshelf stops "
        "reading here\n",
        ""}},
  };
  // These cases use the default rules, without --classic.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", lib(c.text));
    EXPECT_EQ(run({"check", "a.lib"}), c.expected);
  }
}

TEST_F(CheckDifferencesTest, ClassicRulesSayWhenNoLibraryIsFound) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string cause;
  };
  // The byte strings carry an explicit length because they hold NUL bytes, which would end a plain
  // C string literal early. Each case must fail with status 1 and a line-1 error naming its cause.
  const std::vector<Case> cases = {
      {"UTF-16 with a byte-order mark", std::string("\xFF\xFE[\0L\0", 6),
       "the file is UTF-16 text, and libraries are code page 932"},
      {"UTF-16 without one", std::string("G\0R\0O\0U\0P\0:\0A\0\r\0\n\0", 18),
       "the file is UTF-16 text, and libraries are code page 932"},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "the file holds NUL bytes, so it is no text file"},
      {"text without a part or a header", lib(u"just text\n"),
       "no line starts with GROUP:, and no [Library] header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("a.lib", c.bytes);
    EXPECT_EQ(run({"check", "--classic", "a.lib"}),
              (Outcome{1, "a.lib:1: error: no library found: " + c.cause + "\n", ""}));
  }
  // A new, empty library is one.
  write("a.lib", lib(u"[Library]\n"));
  // A header with no part is a valid classic library.
  EXPECT_EQ(run({"check", "--classic", "a.lib"}), (Outcome{0, "", ""}));
}

TEST_F(CheckDifferencesTest, StandardInputNamedTwiceIsReadOnce) {
  const std::string twice = lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n");
  const std::string finding =
      "(standard input):4: error: part name \"A\" is used twice (first on line 2); partshelf "
      "stops reading here\n";
  // Both "-" arguments report the same findings from input given once, and the status stays 1.
  EXPECT_EQ(run({"check", "-", "-"}, twice), (Outcome{1, finding + finding, ""}));
}

#if !defined(_WIN32)  // process substitution and FIFOs are POSIX ones
// What scripts and git hand over: a pipe, read like a file by every command that only reads.
TEST_F(CheckDifferencesTest, ReadOnlyCommandsReadPipes) {
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n"));
  // A classic library whose part R1 has the single data line x.
  write("c.lib", lib(u"[Library]\nGROUP:R1\nx\nENDGR:\n"));
  // Runs the command through bash, so <(...) process substitution hands the tool a pipe path.
  const auto viaPipe = [&](const std::string& command) {
    return runProgram("bash", {"-c", command});
  };
  // Quoted so the executable's path stays one word in the shell command.
  const std::string cli = std::string("'") + PARTSHELF_CLI + "'";
  // check names findings by the path it was given, and the test expects bash's pipe path
  // /dev/fd/63 there.
  EXPECT_EQ(viaPipe(cli + " check <(cat a.lib)").out.substr(0, 11), "/dev/fd/63:");
  EXPECT_EQ(viaPipe(cli + " list <(cat a.lib)").out, "A\n");
  EXPECT_EQ(viaPipe(cli + " classic list <(cat c.lib)"), (Outcome{0, "R1\n", ""}));
  EXPECT_EQ(viaPipe(cli + " classic read R1 <(cat c.lib)"), (Outcome{0, "x\n", ""}));
  // convert reads the classic library from the pipe and writes new.lib, which the default list
  // then reads.
  EXPECT_EQ(viaPipe(cli + " convert <(cat c.lib) new.lib"), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "new.lib"}), (Outcome{0, "R1\n", ""}));
}
#endif

}  // namespace
