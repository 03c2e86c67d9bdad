#pragma once
// A temporary folder for the generated libraries of one benchmark run, removed with everything in
// it at the end.
#include <filesystem>
#include <string>

namespace bench {

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::filesystem::path file(const std::string& name) const { return folder_ / name; }
  // Writes bytes as the file `name` (safely, as the programs write) and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace bench
