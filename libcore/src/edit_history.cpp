#include "libcore/edit_history.h"

#include <utility>

namespace libcore {

void EditHistory::record(EditStep step) {
  // The file's state was among the undone steps: no redo leads back to it any more.
  if (clean_ && *clean_ > done_.size()) clean_.reset();
  done_.push_back(std::move(step));
  undone_.clear();
}

void EditHistory::stepBack() {
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
}

void EditHistory::stepForward() {
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  clean_ = 0;
}

}  // namespace libcore
