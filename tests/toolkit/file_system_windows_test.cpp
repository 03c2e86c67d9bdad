// The file operations on Windows: what its file system does differently from POSIX (read-only
// attributes, files in use, names that are no ANSI text).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/held_lock.h"
#include "toolkit/file_system.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

class WindowsFileSystemTest : public testing::Test {
 protected:
  void TearDown() override { clearWriteFaults(); }

  fs::path make(const std::wstring& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    test_support::writeBytes(path, bytes);
    return path;
  }
  std::vector<std::string> names() const { return temp_.names(); }

  test_support::TempFolder temp_;
  const fs::path folder_ = temp_.path();
};

const std::string kOld = "[Libraries]\r\nold\r\n";
const std::string kNew = "[Libraries]\r\nnew\r\n";

// Names outside every ANSI code page go through the UTF-16 calls unchanged.
TEST_F(WindowsFileSystemTest, ReadsWritesAndAppendsUnderAnyName) {
  const fs::path file = folder_ / L"部品\u00E9\u0416.lib";
  EXPECT_EQ(readWholeFile(file).error, FileError::NotFound);
  EXPECT_EQ(writeFileAtomically(file, kOld), FileError::None);
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::None);
  EXPECT_EQ(appendToFile(file, "end\r\n"), FileError::None);
  EXPECT_EQ(readWholeFile(file).bytes, kNew + "end\r\n");
  EXPECT_TRUE(fileExists(file));
  EXPECT_EQ(names().size(), 1u);  // no temporary file left

  EXPECT_EQ(readWholeFile(folder_).error, FileError::NotAFile);
  EXPECT_FALSE(fileExists(folder_));
}

TEST_F(WindowsFileSystemTest, AReadOnlyFileIsNotChanged) {
  const fs::path file = make(L"a.lib", kOld);
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::ReadOnly);
  EXPECT_EQ(appendToFile(file, "more"), FileError::ReadOnly);
  EXPECT_EQ(readWholeFile(file).bytes, kOld);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A change and a read wait for another program's change to end, and give up as Busy.
TEST_F(WindowsFileSystemTest, ChangesAndReadsWaitForTheLock) {
  const fs::path file = make(L"a.lib", kOld);
  test_support::HeldLock held(file);
  ASSERT_EQ(held.status(), FileError::None);
  setLockWait(std::chrono::milliseconds(50));
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::Busy);
  EXPECT_EQ(readWholeFile(file).error, FileError::Busy);
  setLockWait(std::chrono::milliseconds(5000));
  held.release();
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::None);
  EXPECT_EQ(readWholeFile(file).bytes, kNew);
}

// A file with a second name is rewritten in place, so both names keep showing the new content,
// and no recovery copy stays behind.
TEST_F(WindowsFileSystemTest, AFileWithTwoNamesKeepsBoth) {
  const fs::path file = make(L"a.lib", kOld);
  ASSERT_TRUE(::CreateHardLinkW((folder_ / L"b.lib").c_str(), file.c_str(), nullptr));
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::None);
  EXPECT_EQ(readWholeFile(folder_ / L"b.lib").bytes, kNew);
  EXPECT_TRUE(isSameFile(file, folder_ / L"b.lib"));
  EXPECT_EQ(names(), (std::vector<std::string>{"a.lib", "b.lib"}));
  EXPECT_TRUE(recoveryCopiesOf(file).empty());
}

// Failures carry the system's own words.
TEST_F(WindowsFileSystemTest, AFailureCarriesTheSystemsReason) {
  const FileStatus missing = readWholeFile(folder_ / L"missing" / L"a.lib").error;
  EXPECT_EQ(missing.error, FileError::NotFound);
  EXPECT_FALSE(missing.reason.message().empty());
  EXPECT_EQ(missing.reason.message().find("error "), std::string::npos) << missing.reason.message();
}

// A killed save's temporary file holds no lock: the next save removes it.
TEST_F(WindowsFileSystemTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
  const fs::path file = make(L"a.lib", kOld);
  fs::path leftOver;
  {
    AtomicFileWriter killed(file);
    ASSERT_EQ(killed.open(), FileError::None);
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != L"a.lib") leftOver = entry.path();
    }
  }
  ASSERT_FALSE(leftOver.empty());
  test_support::writeBytes(leftOver, "half");  // as a killed save leaves it, held by nobody
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::None);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
}

TEST_F(WindowsFileSystemTest, AFailedWriteLeavesTheFileAsItWas) {
  const fs::path file = make(L"a.lib", kOld);
  failWritesAfter(0);
  EXPECT_EQ(writeFileAtomically(file, kNew), FileError::WriteFailed);
  EXPECT_EQ(appendToFile(file, "more"), FileError::WriteFailed);
  clearWriteFaults();
  EXPECT_EQ(readWholeFile(file).bytes, kOld);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
}

TEST_F(WindowsFileSystemTest, SameFileByIdentityNotByName) {
  const fs::path file = make(L"a.lib", kOld);
  make(L"b.lib", kOld);
  ASSERT_TRUE(::CreateHardLinkW((folder_ / L"link.lib").c_str(), file.c_str(), nullptr));
  EXPECT_TRUE(isSameFile(file, folder_ / L"link.lib"));
  EXPECT_TRUE(isSameFile(file, folder_ / L"." / L"A.LIB"));
  EXPECT_FALSE(isSameFile(file, folder_ / L"b.lib"));
  EXPECT_FALSE(isSameFile(file, folder_ / L"missing.lib"));
}

}  // namespace
}  // namespace toolkit
