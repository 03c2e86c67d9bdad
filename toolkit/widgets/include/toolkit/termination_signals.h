#pragma once
// The signals with which a desktop session or another program ends a program (SIGTERM, SIGHUP),
// delivered as a Qt signal on the event loop instead of ending the program on the spot, so that it
// can keep what must not be lost before it ends. A signal handler may do almost nothing itself: it
// only writes the signal's number into a pipe the event loop watches. Where the system has no
// such signals nothing is received.
#include <QObject>

class QSocketNotifier;

namespace toolkit {

class TerminationSignals final : public QObject {
  Q_OBJECT

 public:
  // Takes the signals over; at most one at a time. Destroyed, it gives them back to the system's
  // default, which ends the program.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 signals:
  // The program was asked to end by this signal.
  void received(int signalNumber);

 private:
  void readSignal();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace toolkit
