/*
 * Formats the outcome of checking files for CI systems: githubAnnotations gives the
 * workflow-command lines of one file, and JunitReport takes one test case per file through add,
 * then xml wraps all cases in a single suite. The report keeps the case text together with counts
 * of tests, failures and errors, so xml reflects every file added so far.
 */
#include "check_report.h"

#include "markup_text.h"
#include "output.h"

namespace cli {
namespace {

std::string_view severityWord(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

// GitHub's workflow commands end a message at a line end and a property also at "," and ":";
// such characters, and "%" itself, are written as "%" and two hexadecimal digits.
std::string githubEscaped(std::string_view text, bool property) {
  // For example, with `property` set, "a:b,c%" becomes "a%3Ab%2Cc%25"; without it only "%", CR and
  // LF change.
  std::string out;
  for (const char c : text) {
    if (c == '%') {
      out += "%25";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else if (property && c == ':') {
      out += "%3A";
    } else if (property && c == ',') {
      out += "%2C";
    } else {
      out += c;
    }
  }
  return out;
}

// "1 error", "0 warnings", "2 errors".
std::string counted(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

std::string githubAnnotations(const CheckedFile& checked) {
  // Standard input has no file to annotate: its name goes into the message instead.
  const bool named = !checked.standardInput;
  const std::string file = githubEscaped(checked.shown, true);
  std::string lines;
  if (checked.error) {
    const std::string message = githubEscaped(checked.error->message, false);
    lines += named ? "::error file=" + file + "::" + message + "\n"
                   : "::error::" + file + ": " + message + "\n";
  }
  for (const Finding& finding : checked.findings) {
    const std::string line = std::to_string(finding.line);
    lines += "::" + std::string(severityWord(finding.severity));
    // A named file gives "::warning file=a.lib,line=3::MESSAGE"; standard input gives
    // "::warning::(standard input):3: MESSAGE".
    lines += named ? " file=" + file + ",line=" + line + "::" : "::" + file + ":" + line + ": ";
    lines += githubEscaped(finding.message, false) + "\n";
  }
  return lines;
}

void JunitReport::add(const CheckedFile& checked) {
  // Every file counts as a test, including one that could not be opened.
  ++count_;
  cases_ +=
      "    <testcase classname=\"partshelf-cli check\" name=\"" + markupText(checked.shown) + "\"";
  // A file that could not be opened is a JUnit error rather than a failure, and its findings are
  // not looked at.
  if (checked.error) {
    ++errors_;
    cases_ += ">\n      <error type=\"" + std::string(checked.error->kind) + "\" message=\"" +
              markupText(checked.error->message) + "\"/>\n    </testcase>\n";
    return;
  }
  int errorCount = 0;
  std::string text;
  for (const Finding& finding : checked.findings) {
    if (finding.severity == Severity::Error) ++errorCount;
    text += "line " + std::to_string(finding.line) + ": " +
            std::string(severityWord(finding.severity)) + ": " + finding.message + "\n";
  }
  // Every finding that is not an error counts as a warning, as severityWord names it.
  const int warningCount = static_cast<int>(checked.findings.size()) - errorCount;
  // No findings gives a self-closed test case, which passes.
  if (text.empty()) {
    cases_ += "/>\n";
    return;
  }
  // With 0 errors and 2 warnings the case passes with the warnings as output, unless warnings
  // fail, when it becomes a failure "0 errors, 2 warnings".
  if (errorCount > 0 || warningsFail_) {
    ++failures_;
    cases_ += ">\n      <failure message=\"" + counted(errorCount, "error") + ", " +
              counted(warningCount, "warning") + "\">" + markupText(text) + "</failure>\n";
  } else {
    cases_ += ">\n      <system-out>" + markupText(text) + "</system-out>\n";
  }
  cases_ += "    </testcase>\n";
}

std::string JunitReport::xml() const {
  // The same counts go on both the testsuites and the testsuite element.
  const std::string counts = " tests=\"" + std::to_string(count_) + "\" failures=\"" +
                             std::to_string(failures_) + "\" errors=\"" + std::to_string(errors_) +
                             "\"";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"partshelf-cli check\"" +
         counts + ">\n  <testsuite name=\"partshelf-cli check\"" + counts + ">\n" + cases_ +
         "  </testsuite>\n</testsuites>\n";
}

}  // namespace cli
