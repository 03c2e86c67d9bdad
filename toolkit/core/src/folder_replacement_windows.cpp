// FolderReplacement on Windows, with the standard library's file calls: Windows has no exchange
// of two folders in one step, so the old folder steps aside under a temporary name first.
#include <fstream>
#include <random>
#include <system_error>

#include "toolkit/folder_replacement.h"

namespace toolkit {
namespace {

// A fresh name beside `folder`: "." + its name + `kind` + six digits.
std::filesystem::path besideName(const std::filesystem::path& folder, const wchar_t* kind) {
  static std::mt19937 random{std::random_device{}()};
  const std::filesystem::path parent =
      folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
  return parent /
         (L"." + folder.filename().native() + kind + std::to_wstring(100000 + random() % 900000));
}

}  // namespace

FolderReplacement::FolderReplacement(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (!folder_.has_filename()) folder_ = folder_.parent_path();
}

FolderReplacement::~FolderReplacement() {
  if (fresh_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(fresh_, ignored);
}

std::string FolderReplacement::open() {
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path fresh = besideName(folder_, L".new-");
    if (std::filesystem::create_directory(fresh, error)) {
      fresh_ = fresh;
      return {};
    }
    if (error) return error.message();
  }
  return std::make_error_code(std::errc::file_exists).message();
}

std::string FolderReplacement::add(const std::string& name, std::string_view bytes) {
  const std::filesystem::path file = fresh_ / name;
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    return std::make_error_code(std::errc::file_exists).message();
  }
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? std::string() : std::make_error_code(std::errc::io_error).message();
}

std::string FolderReplacement::commit() {
  std::error_code error;
  // A missing folder is simply renamed into place.
  if (!std::filesystem::exists(folder_, error)) {
    std::filesystem::rename(fresh_, folder_, error);
    if (error) return error.message();
    fresh_.clear();
    return {};
  }
  const std::filesystem::path old = besideName(folder_, L".old-");
  std::filesystem::rename(folder_, old, error);
  if (error) return error.message();
  std::filesystem::rename(fresh_, folder_, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::rename(old, folder_, ignored);  // the old set back in place
    return error.message();
  }
  fresh_.clear();
  std::filesystem::remove_all(old, error);
  if (error) leftOver_ = old;
  return {};
}

}  // namespace toolkit
