#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

// Collects chosen lines of a file as new content in which every line ends in CR LF. The content
// is kept as pieces that point into the file: runs of lines that already end in CR LF, taken in
// one piece each, and a CR LF for each line that ended otherwise. Rewriting a large library then
// needs no second copy of it in memory.
class LineCollector {
 public:
  // `file` must outlive the collector and its pieces.
  explicit LineCollector(std::string_view file) : file_(file) {}

  // Adds a line that Lines read from `file`; lines must come in file order.
  void add(std::string_view line);

  // The content collected so far, in order.
  const std::vector<std::string_view>& pieces();
  std::string joined();

 private:
  void endRun();

  std::string_view file_;
  std::vector<std::string_view> pieces_;
  std::size_t runBegin_ = 0;  // [runBegin_, runEnd_) of file_: collected, not yet a piece
  std::size_t runEnd_ = 0;
};

}  // namespace classic
