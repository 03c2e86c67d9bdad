/*
 * Shows a help text file read-only in a fixed-width modal window, or a warning naming the file and
 * the reading error. showHelpFile reads the whole file and decodes it as UTF-8. It then builds a
 * HelpViewer on the stack and hands it to the desktop's showModal, so the window lasts only until
 * it is closed.
 */
#include "toolkit/help_viewer.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/desktop.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace toolkit {
namespace {

// Room for the help texts' lines of up to 80 halfwidth columns, and for a good part of them.
constexpr int kColumns = 84;
constexpr int kLines = 32;

// The toolkit's text functions give UTF-16 strings; this turns them into QStrings for the message
// box.
QString qtext(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

}  // namespace

HelpViewer::HelpViewer(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), textView(new QPlainTextEdit(this)), closeButton(new QPushButton(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(title);
  textView->setObjectName(QStringLiteral("textView"));
  textView->setReadOnly(true);
  // The texts line their columns up by characters.
  textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Wrapping would break the columns that the fixed font lines up.
  textView->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView->setPlainText(text);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setText(QStringLiteral("閉じる"));
  // The default button, so Enter closes the window.
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(closeButton, QDialogButtonBox::AcceptRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textView);
  layout->addWidget(buttons);
  // Sized from the font itself: 84 widths of "M", one of the widest letters, across, and 32 line
  // spacings down.
  const QFontMetrics metrics(textView->font());
  resize(metrics.horizontalAdvance(QString(kColumns, QLatin1Char('M'))),
         metrics.lineSpacing() * kLines);
}

void showHelpFile(Desktop& desktop, QWidget* owner, const QString& path, const QString& title,
                  TextStyle style) {
  const ReadResult read = readWholeFile(pathFromText(path.toStdU16String()));
  // Any error other than None ends here, and the viewer is not shown.
  if (read.error != FileError::None) {
    desktop.messageBox(owner, {qtext(styledText(u"エラー", style)),
                               qtext(styledText(u"ヘルプファイルを開けませんでした。", style)) +
                                   QStringLiteral("\n") + path,
                               MessageIcon::Warning, MessageButtons::Ok,
                               qtext(fileStatusText(read.error, style))});
    return;
  }
  // The owner is the viewer's parent, so the modal window stays over it.
  HelpViewer viewer(title, QString::fromUtf8(read.bytes), owner);
  desktop.showModal(viewer);
}

}  // namespace toolkit
