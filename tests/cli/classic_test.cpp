/*
 * Drives the classic subcommands and the convert command through the CLI runner. The classic
 * subcommands read and change partshelf1-style libraries whose header is [Library]. Each test
 * writes exact bytes, runs the tool with optional standard input, and compares the Outcome and
 * often the file's bytes afterwards, so a refused change must leave the file byte for byte as it
 * was. Terminal-side text is UTF-8 with LF line ends, while the file side is code page 932 with CR
 * LF. sys/stat.h is included on POSIX only, for mkfifo.
 */
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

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

TEST_F(ClassicTest, RemovingAMissingPartLeavesTheFileAsItIs) {
  // A rewrite would end the last line with CR LF.
  const std::string library = lib(u"[Library]\ngroup:A\nENDGR:\nGROUP:B\n") + "ENDGR:";
  // The file has no line end after its last ENDGR:, so an identical read after the failed remove
  // shows no rewrite happened. "a" does not match the part named A, while "A" does, though its
  // line starts with lower-case group:.
  write("a.lib", library);
  EXPECT_EQ(run({"classic", "remove", "a", "a.lib"}),
            (Outcome{1, "", "partshelf-cli: a.lib: no part named \"a\"\n"}));
  EXPECT_EQ(read("a.lib"), library);
  EXPECT_EQ(run({"classic", "remove", "A", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("a.lib"), lib(u"[Library]\nGROUP:B\nENDGR:\n"));
}

TEST_F(ClassicTest, NewAndAppendWriteTheCodePageWithCrLf) {
  // new writes exactly the header and CR LF, and refuses an existing file unless --force is given.
  EXPECT_EQ(run({"classic", "new", "n.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("n.lib"), "[Library]\r\n");
  EXPECT_EQ(run({"classic", "new", "n.lib"}),
            (Outcome{1, "", "partshelf-cli: n.lib: exists already (--force replaces it)\n"}));

  // Terminal text: UTF-8 with LF line ends; the last line end is the one before ENDGR:.
  EXPECT_EQ(
      run({"classic", "append", "コンデンサ", "n.lib"}, "LAND:X=0,Y=0,A=0,B=0\nREM 日本語\r\n"),
      (Outcome{0, "", ""}));
  // The stored part has CR LF line ends and closes with ENDGR:; read gives the data back as UTF-8
  // with LF.
  EXPECT_EQ(read("n.lib"),
            lib(u"[Library]\nGROUP:コンデンサ\nLAND:X=0,Y=0,A=0,B=0\nREM 日本語\nENDGR:\n"));
  EXPECT_EQ(run({"classic", "read", "コンデンサ", "n.lib"}),
            (Outcome{0, "LAND:X=0,Y=0,A=0,B=0\nREM 日本語\n", ""}));

  // --force replaces the library with a fresh header, dropping the appended part.
  EXPECT_EQ(run({"classic", "new", "--force", "n.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("n.lib"), "[Library]\r\n");
}

// Every case appends to the same a.lib, then checks that its single header line is untouched.
TEST_F(ClassicTest, AppendRefusesWhatTheLibraryCannotHold) {
  struct Case {
    const char* what;
    std::string name;
    std::string input;
    std::string cause;
  };
  // Input in code page 932 and a surrogate encoded as UTF-8 are both refused as not UTF-8.
  const std::vector<Case> cases = {
      {"line end in the name", "A\nB", "x", "a part name cannot hold a line end"},
      {"name outside the code page", "LED 😀", "x",
       "the name holds a character that code page 932 cannot hold"},
      {"data outside the code page", "A", "x 😀\n",
       "the data holds a character that code page 932 cannot hold"},
      {"data not UTF-8", "A", "x \xff\n", "the data on standard input is not UTF-8"},
      {"data in code page 932", "A", "\x83\x65\n", "the data on standard input is not UTF-8"},
      {"a surrogate in UTF-8", "A", "\xed\xa0\x80\n", "the data on standard input is not UTF-8"},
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
  // A classic library with the one part A, which every case tries to change.
  const std::string library = "[Library]\r\nGROUP:A\r\nENDGR:\r\n";
  write("ro.lib", library);
  // Only read bits remain, so each change fails as read-only; the final read shows the file
  // unchanged.
  fs::permissions(folder_ / "ro.lib", fs::perms::owner_read | fs::perms::group_read);
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
  };
  std::vector<Case> cases = {
      {{"classic", "remove", "A", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
      {{"classic", "append", "B", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
      {{"classic", "new", "--force", "ro.lib"}, {1, "", "partshelf-cli: ro.lib: is read-only\n"}},
  };
#if !defined(_WIN32)  // FIFOs, and the system's words for a long name, are POSIX ones
  // A FIFO is refused as not a regular file, with status 1 for append and 2 for remove.
  ASSERT_EQ(::mkfifo((folder_ / "fifo.lib").c_str(), 0644), 0);
  // A 300-character name makes creating the file fail, and the message carries the system's own
  // text in parentheses.
  const std::string longName = std::string(300, 'x') + ".lib";
  cases.insert(
      cases.end(),
      {
          {{"classic", "append", "B", "fifo.lib"},
           {1, "", "partshelf-cli: fifo.lib: not a regular file\n"}},
          {{"classic", "remove", "A", "fifo.lib"},
           {2, "", "partshelf-cli: fifo.lib: not a regular file\n"}},
          {{"classic", "new", longName},
           {1, "", "partshelf-cli: " + longName + ": cannot be written (File name too long)\n"}},
      });
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    // Each run gets x and a line end on standard input, the data append needs.
    EXPECT_EQ(run(c.args, "x\n"), c.outcome);
  }
  EXPECT_EQ(read("ro.lib"), library);
}

// For each part text, the output of read is appended under a new name, must read back the same,
// and must then be removable. Two rounds show that the remove leaves the library ready for the
// same append again. The texts put blank lines at the start or end of the data.
TEST_F(ClassicTest, WhatReadPrintsAppendsAsTheSamePart) {
  const std::vector<std::u16string> parts = {
      u"L 1\nL 2\n", u"L 1\n\n", u"\nL 2\n", u"日本語 ±\n", u"L 1\n\n\n",
  };
  for (const std::u16string& part : parts) {
    // The trace shows the part's code page 932 bytes.
    SCOPED_TRACE(testing::PrintToString(toolkit::encodeCp932(part)));
    write("a.lib", lib(u"[Library]\nGROUP:A\n" + part + u"ENDGR:\n"));
    const Outcome printed = run({"classic", "read", "A", "a.lib"});
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(run({"classic", "append", "B", "a.lib"}, printed.out), (Outcome{0, "", ""}));
      EXPECT_EQ(run({"classic", "read", "B", "a.lib"}), printed);
      EXPECT_EQ(run({"classic", "remove", "B", "a.lib"}).status, 0);
    }
  }
  // A byte-order mark before the data is not part of it.
  EXPECT_EQ(run({"classic", "append", "C", "a.lib"}, "\xEF\xBB\xBFL 1\n"), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"classic", "read", "C", "a.lib"}), (Outcome{0, "L 1\n", ""}));
}

TEST_F(ClassicTest, ListsAsJsonAndReadsStandardInput) {
  const std::string library =
      lib(u"[Library]\nGROUP:R1\nENDGR:\ngroup:open\nx\n") + "GROUP:x\x80\r\nENDGR:\r\n";
  write("a.lib", library);
  // Classic list's JSON is version 2, while check's is version 1. name_hex appears only for the
  // name holding the undecodable byte.
  const Outcome json{0,
                     R"({"version": 2, "parts": [{"name": "R1", "line": 2, "ended": true}, )"
                     R"({"name": "open", "line": 4, "ended": false}, )"
                     R"({"name": "x)"
                     "\uFFFD"
                     R"(", "name_hex": "7880", "line": 6, "ended": true}], "error": null})"
                     "\n",
                     ""};
  EXPECT_EQ(run({"classic", "list", "--json", "a.lib"}), json);
  // Standard input gives the same JSON.
  EXPECT_EQ(run({"classic", "list", "--json", "-"}, library), json);
  // A missing file still gets a JSON report, with empty parts and the error, plus the
  // standard-error line and status 2.
  EXPECT_EQ(run({"classic", "list", "--json", "missing.lib"}),
            (Outcome{2,
                     R"({"version": 2, "parts": [], "error": {"kind": "no-such-file", )"
                     R"("message": "no such file"}})"
                     "\n",
                     "partshelf-cli: missing.lib: no such file\n"}));
  // The plain list shows the undecodable byte as U+FFFD.
  EXPECT_EQ(run({"classic", "list", "-"}, library), (Outcome{0, "R1\nopen\nx\uFFFD\n", ""}));
  // R1 has no data lines, so read prints nothing and succeeds.
  EXPECT_EQ(run({"classic", "read", "R1", "-"}, library), (Outcome{0, "", ""}));
  // "open" has no ENDGR: before the next part: none of that part's lines are taken for its data.
  EXPECT_EQ(run({"classic", "read", "open", "-"}, library),
            (Outcome{1, "",
                     "partshelf-cli: (standard input): no part named \"open\" that ends in an "
                     "ENDGR: line\n"}));
  EXPECT_EQ(run({"classic", "read", "none", "-"}, library),
            (Outcome{1, "",
                     "partshelf-cli: (standard input): no part named \"none\" that ends in an "
                     "ENDGR: line\n"}));
}

using ClassicExactTest = CliTest;

// "≒" has two codes, 0x81E0 and 0x8790: the list gives the second's bytes, which address it alone.
TEST_F(ClassicExactTest, NamesThatPrintAlikeAreAddressedByTheirBytes) {
  // Three parts: the two codes for the same sign, each with one data line, and a name holding the
  // control byte 0x01.
  const std::string library =
      "[Library]\r\nGROUP:\x81\xE0\r\njis\r\nENDGR:\r\nGROUP:\x87\x90\r\n"
      "nec\r\nENDGR:\r\nGROUP:n\x01\r\nENDGR:\r\n";
  write("a.lib", library);
  EXPECT_EQ(run({"classic", "list", "--json", "a.lib"}),
            (Outcome{0,
                     R"({"version": 2, "parts": [{"name": "≒", "line": 2, "ended": true}, )"
                     R"({"name": "≒", "name_hex": "8790", "line": 5, "ended": true}, )"
                     R"({"name": "n\u0001", "line": 8, "ended": true}], "error": null})"
                     "\n",
                     ""}));
  EXPECT_EQ(run({"classic", "list", "a.lib"}), (Outcome{0, "≒\n≒\nn\\x01\n", ""}));
  EXPECT_EQ(run({"classic", "read", "--name-hex", "8790", "a.lib"}), (Outcome{0, "nec\n", ""}));
  // The text name reaches the 0x81E0 part, so --name-hex is the only way to the other one.
  EXPECT_EQ(run({"classic", "read", "≒", "a.lib"}), (Outcome{0, "jis\n", ""}));
  // Hex is accepted in lower case. Removing 81e0 leaves the other sign and n\x01, and a second
  // removal fails with status 1.
  EXPECT_EQ(run({"classic", "remove", "--name-hex", "81e0", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"classic", "list", "a.lib"}), (Outcome{0, "≒\nn\\x01\n", ""}));
  EXPECT_EQ(run({"classic", "remove", "--name-hex", "81e0", "a.lib"}),
            (Outcome{1, "", "partshelf-cli: a.lib: no part with the bytes 81e0\n"}));
  // --name-hex takes the place of the NAME argument, so adding one is a usage error with status 2.
  EXPECT_EQ(run({"classic", "read", "--name-hex", "8790", "A", "a.lib"}),
            (Outcome{2, "",
                     "partshelf-cli: too many arguments\nTry 'partshelf-cli classic read "
                     "--help'.\n"}));
}

TEST_F(ClassicExactTest, AppendRefusesDataThatWouldStartOrEndAPart) {
  struct Case {
    const char* what;
    std::string input;
    int line;
  };
  // Refused lines are numbered from 1 within the data, and endgr: is refused in any letter case.
  const std::vector<Case> cases = {
      {"a line starting with GROUP:", "LAND:X=0,Y=0,A=0,B=0\nGROUP:B\nx\n", 2},
      {"a line starting with endgr: in any case", "endgr:\n", 1},
      {"ENDGR: inside a line", "REM\nREM\nREM xENDGR:y\n", 3},
  };
  write("a.lib", "[Library]\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run({"classic", "append", "A", "a.lib"}, c.input),
              (Outcome{1, "",
                       "partshelf-cli: a.lib: line " + std::to_string(c.line) +
                           " of the data would start or end a part (it starts with GROUP: or "
                           "ENDGR:, or holds ENDGR:); nothing written\n"}));
    // Nothing is written for a refused append.
    EXPECT_EQ(read("a.lib"), "[Library]\r\n");
  }
}

// "-" is standard input or output wherever a command takes a file.
TEST_F(ClassicExactTest, ADashIsStandardInputAndOutput) {
  // Two parts: A with one data line and B with none.
  const std::string library = lib(u"[Library]\nGROUP:A\nx\nENDGR:\nGROUP:B\nENDGR:\n");
  // With "-", remove reads the library from standard input and writes the result to standard
  // output.
  EXPECT_EQ(run({"classic", "remove", "A", "-"}, library),
            (Outcome{0, lib(u"[Library]\nGROUP:B\nENDGR:\n"), ""}));
  EXPECT_EQ(run({"classic", "remove", "C", "-"}, library),
            (Outcome{1, "", "partshelf-cli: (standard input): no part named \"C\"\n"}));
  // new with "-" prints the header.
  EXPECT_EQ(run({"classic", "new", "-"}), (Outcome{0, "[Library]\r\n", ""}));
  // append cannot take "-" because standard input carries its data, so this is a usage error with
  // status 2.
  EXPECT_EQ(run({"classic", "append", "A", "-"}, "x\n"),
            (Outcome{2, "",
                     "partshelf-cli: FILE cannot be \"-\": standard input holds the data\nTry "
                     "'partshelf-cli classic append --help'.\n"}));
  // None of the runs created a file literally named "-".
  EXPECT_FALSE(exists("-"));

  write("old.lib", library);
  // convert writes the library to standard output in the new form: comment lines, an empty line,
  // the [Libraries] header, then the parts as they were.
  EXPECT_EQ(run({"convert", "old.lib", "-"}).out,
            lib(u"#Generated by Orvane Library Manager v2\n#partshelf 2.00 - Orvane parts "
                u"library\n\n[Libraries]\nGROUP:A\nx\nENDGR:\nGROUP:B\nENDGR:\n"));
  // convert also reads its input from standard input.
  EXPECT_EQ(run({"convert", "-", "new.lib"}, library), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"list", "new.lib"}), (Outcome{0, "A\nB\n", ""}));
  EXPECT_FALSE(exists("-"));
}

}  // namespace
