#include "line_collector.h"

namespace classic {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void LineCollector::add(std::string_view line) {
  const std::size_t begin = static_cast<std::size_t>(line.data() - file_.data());
  const std::size_t end = begin + line.size();
  if (begin != runEnd_) {
    endRun();
    runBegin_ = begin;
  }
  if (file_.substr(end, kLineEnd.size()) == kLineEnd) {
    runEnd_ = end + kLineEnd.size();
    return;
  }
  // A line ended by CR alone or by the end of the file gets its CR LF here.
  runEnd_ = end;
  endRun();
  pieces_.push_back(kLineEnd);
}

const std::vector<std::string_view>& LineCollector::pieces() {
  endRun();
  return pieces_;
}

std::string LineCollector::joined() {
  std::size_t size = 0;
  for (const std::string_view piece : pieces())
    size += piece.size();
  std::string content;
  content.reserve(size);
  for (const std::string_view piece : pieces_)
    content += piece;
  return content;
}

void LineCollector::endRun() {
  if (runEnd_ > runBegin_) pieces_.push_back(file_.substr(runBegin_, runEnd_ - runBegin_));
  runBegin_ = runEnd_;
}

}  // namespace classic
