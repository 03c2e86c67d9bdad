// Recovery copies of rewrites in place (a library with a second name is rewritten in place): found
// by any name of the library, and never taken for an interrupted save when the save completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "toolkit/file_status_text.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

class RecoveryCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::writeBytes(file_, old_);
    fs::create_hard_link(file_, temp_ / "b.lib");
  }
  void TearDown() override { clearWriteFaults(); }

  std::vector<std::string> names() const { return temp_.names(); }

  test_support::TempFolder temp_;
  const fs::path file_ = temp_ / "a.lib";
  const std::string old_ = "[Libraries]\r\n" + std::string(100, 'o') + "\r\n";
  // Two pieces for the write into the library: the first lands, the second fails.
  const std::string new_ = "[Libraries]\r\n" + std::string(3 << 20, 'n') + "\r\n";
};

// A disk that refuses the new content refuses the old one too (a quota on a copy-on-write file
// system): the library is left part-written, and the failure says so and where the old content
// is. Any name of the library finds that copy, also after the library is renamed.
TEST_F(RecoveryCopyTest, ARewriteThatCannotPutTheOldContentBackSaysWhereItIs) {
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  failAfter(FaultPoint::Write, 3, full);  // the temporary file, the copy, a piece of the library
  failAfter(FaultPoint::Restore, 0, full);
  const FileStatus status = writeFileAtomically(file_, new_);
  clearWriteFaults();
  EXPECT_EQ(status, FileError::WriteFailed);
  EXPECT_EQ(status.reason, full);
  ASSERT_FALSE(status.recoveryCopy.empty());
  EXPECT_EQ(test_support::readBytes(status.recoveryCopy), old_);
  const std::string left = test_support::readBytes(file_);
  EXPECT_NE(left, old_);
  EXPECT_NE(left, new_);
  EXPECT_NE(fileStatusText(status).find(textFromPath(status.recoveryCopy)), std::u16string::npos);

  const std::vector<fs::path> copies{status.recoveryCopy};
  EXPECT_EQ(recoveryCopiesOf(file_), copies);
  EXPECT_EQ(recoveryCopiesOf(temp_ / "b.lib"), copies);
  fs::rename(file_, temp_ / "c.lib");
  EXPECT_EQ(recoveryCopiesOf(temp_ / "c.lib"), copies);
  test_support::writeBytes(temp_ / "other.lib", old_);
  EXPECT_TRUE(recoveryCopiesOf(temp_ / "other.lib").empty());

  // Later saves keep it: it is the user's to take back.
  EXPECT_EQ(writeFileAtomically(temp_ / "b.lib", new_), FileError::None);
  EXPECT_EQ(recoveryCopiesOf(temp_ / "b.lib"), copies);
}

// A save that completed but cannot remove its copy (or its temporary file) is no interrupted
// save; the next save clears both away.
TEST_F(RecoveryCopyTest, ACopyThatCannotBeRemovedAfterASaveIsNoInterruptedSave) {
  failAfter(FaultPoint::Remove, 0, std::make_error_code(std::errc::io_error));
  EXPECT_EQ(writeFileAtomically(file_, new_), FileError::None);
  clearWriteFaults();
  EXPECT_EQ(test_support::readBytes(temp_ / "b.lib"), new_);
  EXPECT_TRUE(recoveryCopiesOf(file_).empty());
  EXPECT_GT(names().size(), 2u);
  EXPECT_EQ(writeFileAtomically(file_, old_), FileError::None);
  EXPECT_EQ(names(), (std::vector<std::string>{"a.lib", "b.lib"}));
}

}  // namespace
}  // namespace toolkit
