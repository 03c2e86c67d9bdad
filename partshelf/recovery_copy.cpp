/*
 * Keeps a copy of the open document's unsaved changes on disk, and offers copies left by other
 * runs. While the document is modified, each state change restarts a single-shot timer, and the
 * timer writes the library as <id>.lib and then its origin as <id>.ini. That write happens under a
 * lock file <id>.lock held from the first write until the program ends. When the document stops
 * being modified, or the user closes the window, the copy's files are removed. offerLeftCopies
 * walks the other ids' .ini files, skips those whose lock is held, and asks whether to restore,
 * discard or keep each one.
 */
#include "recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>
#include <cstring>
#include <optional>

#include "libcore/document.h"
#include "libcore/library_writer.h"
#include "main_window.h"

namespace partshelf {
namespace {

using toolkit::MessageAnswer;

// Two custom answers for the restore question, told apart from the standard Cancel used for
// "later".
constexpr MessageAnswer kRestore = toolkit::customAnswer(0);
constexpr MessageAnswer kDiscard = toolkit::customAnswer(1);

// A path exactly as the document holds it, lone surrogates (bytes of a file name that are no
// UTF-8) included, which a settings file's text would not keep.
QByteArray bytesOf(std::u16string_view text) {
  // The UTF-16 code units go in as raw bytes, two per unit, so nothing converts them.
  return QByteArray(reinterpret_cast<const char*>(text.data()),
                    static_cast<qsizetype>(text.size() * sizeof(char16_t)));
}

std::u16string textOf(const QByteArray& bytes) {
  // Integer division drops an odd trailing byte: 7 bytes give 3 code units.
  std::u16string text(static_cast<std::size_t>(bytes.size()) / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes.constData(), text.size() * sizeof(char16_t));
  return text;
}

void writeSource(QSettings& info, const libcore::DocumentSource& source) {
  info.setValue(QStringLiteral("kind"), static_cast<int>(source.kind));
  info.setValue(QStringLiteral("readWhole"), source.readWhole);
  info.setValue(QStringLiteral("partsRead"), source.partsRead);
  // Removing first keeps an earlier write's stamp from outliving a source that now has none.
  info.remove(QStringLiteral("stamp"));
  if (const std::optional<toolkit::FileStamp>& stamp = source.snapshot.stamp()) {
    info.beginGroup(QStringLiteral("stamp"));
    info.setValue(QStringLiteral("device"), QVariant::fromValue(stamp->device));
    info.setValue(QStringLiteral("inode"), QVariant::fromValue(stamp->inode));
    info.setValue(QStringLiteral("size"), QVariant::fromValue(stamp->size));
    info.setValue(QStringLiteral("modified"), QVariant::fromValue(stamp->modifiedNs));
    info.setValue(QStringLiteral("statusChanged"), QVariant::fromValue(stamp->statusChangedNs));
    info.endGroup();
  }
}

libcore::DocumentSource readSource(QSettings& info) {
  libcore::DocumentSource source;
  source.kind = static_cast<libcore::FileKind>(info.value(QStringLiteral("kind")).toInt());
  // A missing readWhole reads as true.
  source.readWhole = info.value(QStringLiteral("readWhole"), true).toBool();
  source.partsRead = info.value(QStringLiteral("partsRead")).toInt();
  // The group exists only when writeSource had a stamp to write; without it the snapshot keeps its
  // default.
  if (info.childGroups().contains(QStringLiteral("stamp"))) {
    info.beginGroup(QStringLiteral("stamp"));
    source.snapshot =
        libcore::FileSnapshot::ofStamp({info.value(QStringLiteral("device")).toULongLong(),
                                        info.value(QStringLiteral("inode")).toULongLong(),
                                        info.value(QStringLiteral("size")).toULongLong(),
                                        info.value(QStringLiteral("modified")).toLongLong(),
                                        info.value(QStringLiteral("statusChanged")).toLongLong()});
    info.endGroup();
  }
  return source;
}

}  // namespace

QString RecoveryCopy::defaultFolder() {
#ifdef Q_OS_WIN
  const QString state = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // An unset or relative XDG_STATE_HOME falls back to ~/.local/state.
  if (state.isEmpty() || QDir::isRelativePath(state)) {
    state = QDir::homePath() + QStringLiteral("/.local/state");
  }
#endif
  return state + QStringLiteral("/partshelf/recovery");
}

RecoveryCopy::RecoveryCopy(MainWindow& window, const QString& folder)
    : window_(window), folder_(folder), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  // Each change restarts the delay, so a burst of edits is written once, kDelayMs after the last
  // of them.
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::write);
  // Only a close by the user removes the copy; the destructor leaves the files to be offered
  // later.
  connect(&window_, &MainWindow::closedByUser, this, &RecoveryCopy::discard);
  window_.document().addObserver(this);
}

RecoveryCopy::~RecoveryCopy() {
  window_.document().removeObserver(this);
}

QString RecoveryCopy::pathOf(const QString& id, const char* extension) const {
  return folder_ + QLatin1Char('/') + id + QLatin1Char('.') + QLatin1String(extension);
}

QString RecoveryCopy::copyPath() const {
  return pathOf(id_, "lib");
}

void RecoveryCopy::stateChanged() {
  if (window_.document().isModified()) {
    timer_.start();
  } else {
    discard();
  }
}

void RecoveryCopy::writeNow() {
  if (pending()) write();
}

void RecoveryCopy::write() {
  timer_.stop();
  const libcore::Document& document = window_.document();
  // Checked again because the document may have become unmodified during the delay.
  if (!document.isModified()) return;
  // The lock is taken on the first write and kept in lock_ after that.
  if (!lock_) {
    QDir().mkpath(folder_);
    auto lock = std::make_unique<QLockFile>(pathOf(id_, "lock"));
    // Held for as long as the program runs: a copy is another program's only when its
    // program has ended.
    lock->setStaleLockTime(0);
    // If the lock cannot be taken, nothing is written, and the next change tries again.
    if (!lock->tryLock(0)) return;
    lock_ = std::move(lock);
  }
  // The library first, then what it belongs to: a copy counts once both are there.
  if (libcore::writeLibraryFile(document.parts(), copyPath().toStdU16String()) !=
      libcore::WriteOutcome::Written) {
    // A failed library write returns before the info file is touched, so written_ keeps its last
    // value.
    return;
  }
  QSettings info(pathOf(id_, "ini"), QSettings::IniFormat);
  info.setValue(QStringLiteral("file"), bytesOf(document.file()));
  writeSource(info, document.source());
  info.sync();
  // written_ tells discard whether there are files to remove.
  written_ = info.status() == QSettings::NoError;
}

void RecoveryCopy::discard() {
  timer_.stop();
  // The lock file stays either way, since lock_ is still held.
  if (!written_) return;
  QFile::remove(pathOf(id_, "ini"));
  QFile::remove(copyPath());
  written_ = false;
}

bool RecoveryCopy::offerLeftCopies() {
  const QFileInfoList found = QDir(folder_).entryInfoList({QStringLiteral("*.ini")}, QDir::Files,
                                                          QDir::Time);  // newest first
  for (const QFileInfo& entry : found) {
    const QString id = entry.completeBaseName();
    // This run's own files are skipped.
    if (id == id_) continue;
    QLockFile theirs(pathOf(id, "lock"));
    // Stale time 0 stops a lock being judged stale by its age alone. theirs is released when the
    // iteration ends.
    theirs.setStaleLockTime(0);
    // Held: the program that wrote the copy is running.
    if (!theirs.tryLock(0)) continue;
    const QString copy = pathOf(id, "lib");
    const auto forget = [&] {
      QFile::remove(entry.filePath());
      QFile::remove(copy);
    };
    // An info file without its library was never completed, so both are cleared.
    if (!QFileInfo::exists(copy)) {
      forget();
      continue;
    }
    QSettings info(entry.filePath(), QSettings::IniFormat);
    // An empty path means the document had no file, and the question then shows the untitled name.
    const std::u16string file = textOf(info.value(QStringLiteral("file")).toByteArray());
    const libcore::DocumentSource source = readSource(info);

    toolkit::MessageBoxRequest question{
        QStringLiteral("復元しますか？"),
        QStringLiteral("保存されていない変更が残っています.\r\n%1\r\n変更を復元しますか？")
            .arg(file.empty() ? QStringLiteral("名称未設定.lib") : QString::fromStdU16String(file)),
        toolkit::MessageIcon::Question};
    question.customButtons = {{QStringLiteral("復元(&R)"), kRestore},
                              {QStringLiteral("破棄(&D)"), kDiscard},
                              {QStringLiteral("後で(&L)"), MessageAnswer::Cancel}};
    question.defaultAnswer = kRestore;
    const MessageAnswer answer = window_.desktop().messageBox(&window_, question);
    // "Later", or any answer other than the two custom ones, leaves both files for another start.
    if (answer == kDiscard) forget();
    if (answer != kRestore) continue;
    // A failed restore reports the copy's path and keeps its files.
    if (!window_.restoreCopy(copy, QString::fromStdU16String(file), source)) {
      window_.desktop().messageBox(
          &window_, {QStringLiteral("ｴﾗｰ"), QStringLiteral("変更を復元できませんでした."),
                     toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, copy});
      continue;
    }
    // The changes are safe in this window's own copy before the old one goes.
    write();
    // The old files go only once this window's copy was written. One restore ends the search, and
    // the function returns true.
    if (written_) forget();
    return true;
  }
  // No copy was restored.
  return false;
}

}  // namespace partshelf
