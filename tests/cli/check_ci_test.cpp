// check's forms for CI: GitHub annotations, a JUnit report, and warnings that fail.
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

class CheckCiTest : public CliTest {
 protected:
  void SetUp() override {
    write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:\nENDGR:\nGROUP:A\nENDGR:\n"));
    write("w.lib", lib(u"[Libraries]\nGROUP:\nENDGR:\n"));
    write("ok.lib", lib(u"[Libraries]\nGROUP:OK\nENDGR:\n"));
  }
};

// The message check gives for a "GROUP:" line with an empty name; the quoted name is the one
// partshelf substitutes.
constexpr char kUnnamed[] = "part without a name; partshelf calls it \"名称未設定1\"";
constexpr char kTwice[] =
    "part name \"A\" is used twice (first on line 2); partshelf stops reading here";
// Goes to standard error, not into the report, for a file that cannot be opened.
constexpr char kMissing[] = "partshelf-cli: missing.lib: no such file\n";

// Status 2 from the unopenable file outranks status 1 from the error findings. Each finding's line
// becomes a line= property, and missing.lib's annotation carries none.
TEST_F(CheckCiTest, GithubAnnotationsMarkEachLine) {
  write("x,y.lib", lib(u"[Libraries]\nGROUP:50%\nENDGR:\nGROUP:50%\nENDGR:\n"));
  EXPECT_EQ(run({"check", "--format", "github", "a.lib", "ok.lib", "missing.lib", "x,y.lib"}),
            (Outcome{2,
                     std::string("::warning file=a.lib,line=4::") + kUnnamed + "\n" +
                         "::error file=a.lib,line=6::" + kTwice + "\n" +
                         "::error file=missing.lib::no such file\n"
                         // "," and ":" would end a property, "%" starts an escape.
                         "::error file=x%2Cy.lib,line=4::part name \"50%25\" is used twice "
                         "(first on line 2); partshelf stops reading here\n",
                     kMissing}));
  // Standard input has no file property, so its location moves into the message text; with only a
  // warning the status is 0.
  EXPECT_EQ(run({"check", "--format=github", "-"}, read("w.lib")),
            (Outcome{0, std::string("::warning::(standard input):2: ") + kUnnamed + "\n", ""}));
}

// tests counts the four files. failures=1 is a.lib, the only file with an error, and errors=1 is
// missing.lib. A warning-only file goes to system-out rather than failure, a file without findings
// gets an empty element, and quotes in messages become &quot;.
TEST_F(CheckCiTest, JunitReportHasOneCasePerFile) {
  const std::string unnamed = "part without a name; partshelf calls it &quot;名称未設定1&quot;";
  EXPECT_EQ(
      run({"check", "--format", "junit", "a.lib", "w.lib", "ok.lib", "missing.lib"}),
      (Outcome{2,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<testsuites name=\"partshelf-cli check\" tests=\"4\" failures=\"1\" errors=\"1\">\n"
               "  <testsuite name=\"partshelf-cli check\" tests=\"4\" failures=\"1\" "
               "errors=\"1\">\n"
               "    <testcase classname=\"partshelf-cli check\" name=\"a.lib\">\n"
               "      <failure message=\"1 error, 1 warning\">line 4: warning: " +
                   unnamed +
                   "\nline 6: error: part name &quot;A&quot; is used twice (first on line 2); "
                   "partshelf stops reading here\n</failure>\n"
                   "    </testcase>\n"
                   "    <testcase classname=\"partshelf-cli check\" name=\"w.lib\">\n"
                   "      <system-out>line 2: warning: " +
                   unnamed +
                   "\n</system-out>\n"
                   "    </testcase>\n"
                   "    <testcase classname=\"partshelf-cli check\" name=\"ok.lib\"/>\n"
                   "    <testcase classname=\"partshelf-cli check\" name=\"missing.lib\">\n"
                   "      <error type=\"no-such-file\" message=\"no such file\"/>\n"
                   "    </testcase>\n"
                   "  </testsuite>\n"
                   "</testsuites>\n",
               kMissing}));
  // --werror makes the warning-only w.lib fail with status 1, yet the counts in its message stay
  // "0 errors, 1 warning".
  const Outcome failing = run({"check", "--format", "junit", "--werror", "w.lib"});
  EXPECT_EQ(failing.status, 1);
  EXPECT_NE(failing.out.find("<failure message=\"0 errors, 1 warning\">line 2: warning: "),
            std::string::npos)
      << failing.out;
}

// --werror changes the status only: the printed findings are the same, and with no warning the
// status stays 0.
TEST_F(CheckCiTest, WerrorMakesWarningsFail) {
  const std::string warning = std::string("w.lib:2: warning: ") + kUnnamed + "\n";
  EXPECT_EQ(run({"check", "w.lib", "ok.lib"}), (Outcome{0, warning, ""}));
  EXPECT_EQ(run({"check", "--werror", "w.lib", "ok.lib"}), (Outcome{1, warning, ""}));
  EXPECT_EQ(run({"check", "--werror", "ok.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(run({"check", "--werror", "--format", "github", "w.lib"}).status, 1);
}

}  // namespace
