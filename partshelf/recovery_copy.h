#pragma once
// Unsaved changes survive the program ending without its user closing it (the session ends, the
// program is killed or crashes, the window system goes away): a moment after each change the
// document is copied into the user's state folder, never beside the library; saving, or closing
// the window as the user asked, removes the copy. At the next start copies that no running
// partshelf holds are offered back, to restore or to discard.
//
// Each running window keeps its copy as <id>.lib (the library as it would be saved), <id>.ini
// (which file it belongs to and what was known of that file) and <id>.lock, held as long as the
// program runs, so that another partshelf started meanwhile leaves the copy alone.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "libcore/document_observer.h"

namespace partshelf {

class MainWindow;

class RecoveryCopy final : public QObject, private libcore::DocumentObserver {
  Q_OBJECT

 public:
  // How long after a change the copy is written: changes in quick succession are written once.
  static constexpr int kDelayMs = 1000;

  // The folder of the user's recovery copies: partshelf/recovery in the user's state folder
  // ($XDG_STATE_HOME, by default ~/.local/state).
  static QString defaultFolder();

  // Keeps copies of window's document in folder, made when first needed.
  RecoveryCopy(MainWindow& window, const QString& folder);
  ~RecoveryCopy() override;

  // Offers the copies left by programs that ended without their user closing them, newest first,
  // until one is restored; true when one was. Copies the user puts off stay for the next start.
  bool offerLeftCopies();
  // Writes the copy at once when a change is waiting for it (the program is about to end).
  void writeNow();
  // A change is waiting to be copied.
  bool pending() const { return timer_.isActive(); }
  // The copy of this window, once written.
  QString copyPath() const;

 private:
  void stateChanged() override;
  void write();
  // Removes this window's copy: the document equals its file, or its user let the changes go.
  void discard();
  QString pathOf(const QString& id, const char* extension) const;

  MainWindow& window_;
  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  QTimer timer_;
  bool written_ = false;
};

}  // namespace partshelf
