#include "toolkit/termination_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#endif

namespace toolkit {

#ifdef Q_OS_UNIX
namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP};
// The pipe from the handler to the event loop: the handler writes to [0], the loop reads [1].
int pipeEnds[2] = {-1, -1};

extern "C" void passOn(int signalNumber) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a signal the loop has not read: this one adds nothing.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &number, 1);
  errno = saved;
}

void handleWith(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kSignals)
    ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
  handleWith(passOn);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  handleWith(SIG_DFL);
  delete notifier_;
  for (int& end : pipeEnds) {
    ::close(end);
    end = -1;
  }
}

void TerminationSignals::readSignal() {
  unsigned char number = 0;
  while (::read(pipeEnds[1], &number, 1) == 1)
    emit received(number);
}

#else

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readSignal() {}

#endif

}  // namespace toolkit
