#pragma once
// The findings of 'check' in the forms CI systems read: GitHub Actions' annotation lines and a
// JUnit XML report.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library_check.h"
#include "output.h"

namespace cli {

// One checked file: its name as text output shows it, whether it is standard input, why it could
// not be checked (none when it was) and its findings.
struct CheckedFile {
  std::string_view shown;
  bool standardInput;
  const std::optional<Failure>& error;
  const std::vector<Finding>& findings;
};

// "::error file=F,line=N::message" or "::warning ...", one line per finding (and one for a file
// that cannot be opened), with the characters that would end a field escaped.
std::string githubAnnotations(const CheckedFile& checked);

// One test case per file: it fails with its errors (and its warnings when `warningsFail`), is an
// error when the file cannot be opened, and passes otherwise, its warnings then shown as output.
class JunitReport {
 public:
  explicit JunitReport(bool warningsFail) : warningsFail_(warningsFail) {}
  void add(const CheckedFile& checked);
  std::string xml() const;

 private:
  bool warningsFail_;
  std::string cases_;
  int count_ = 0;
  int failures_ = 0;
  int errors_ = 0;
};

}  // namespace cli
