/*
 * Builds a fixed-size version box with the window icon, four plain-text labels and two buttons,
 * laid out in three columns. The site label is made to look and act like a link: the dialog
 * filters its events, and a left-button release inside it passes the label's own text to the
 * desktop's openExternal. The bug-report button passes kBugReportAddress the same way. The close
 * button accepts and Esc rejects, and neither result changes anything.
 */
#include "partshelf/about_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace partshelf {
namespace {

// Plain text format, so a label never reads what it holds as rich text.
QLabel* newLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

AboutDialog::AboutDialog(toolkit::Desktop& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

  iconLabel = new QLabel(this);
  iconLabel->setObjectName(QStringLiteral("Image1"));
  // The main window's icon: a dialog inherits it from its parent, else the application's.
  iconLabel->setPixmap(windowIcon().pixmap(32, 32));
  iconLabel->setFixedSize(32, 32);

  titleLabel = newLabel(QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"), "Label1", this);
  QFont bold = titleLabel->font();
  bold.setBold(true);
  titleLabel->setFont(bold);
  versionLabel = newLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.00"), "Label2", this);
  // The label's text is the address itself, and openSite reads it back from the label, so changing
  // this text changes where a click goes.
  siteLabel = newLabel(QStringView(kSiteAddress).toString(), "Label4", this);
  QFont italic = siteLabel->font();
  italic.setItalic(true);
  siteLabel->setFont(italic);
  QPalette blue = siteLabel->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  siteLabel->setPalette(blue);
  siteLabel->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the dialog's eventFilter watches this label for the release
  // of a click.
  siteLabel->installEventFilter(this);
  copyrightLabel =
      newLabel(QStringLiteral("Copyright (C) 2026 partshelf developers"), "Label3", this);

  closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  closeButton->setObjectName(QStringLiteral("Command1"));
  closeButton->setDefault(true);
  bugReportButton = new QPushButton(QStringLiteral("ﾊﾞｸﾞ報告(&B)"), this);
  bugReportButton->setObjectName(QStringLiteral("Command2"));

  auto* icon = new QVBoxLayout;
  icon->addWidget(iconLabel);
  icon->addStretch();
  auto* labels = new QVBoxLayout;
  for (QLabel* label : {titleLabel, versionLabel, siteLabel, copyrightLabel})
    labels->addWidget(label);
  labels->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(closeButton);
  buttons->addWidget(bugReportButton);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(icon);
  layout->addSpacing(8);
  layout->addLayout(labels, 1);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(closeButton, bugReportButton);
  closeButton->setFocus();

  // Esc rejects the dialog, as closeButton closes it.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(bugReportButton, &QPushButton::clicked, this, &AboutDialog::reportBug);
}

// Only a left-button release on siteLabel counts, and only if the release point lies inside the
// label's rect, so a press dragged off the label opens nothing. Returning true ends the event
// there. Every other event goes on to the base filter.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == siteLabel && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        siteLabel->rect().contains(mouse->position().toPoint())) {
      openSite();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The result of an open is not looked at: without a handler nothing happens, and the box stays.
void AboutDialog::reportBug() {
  desktop_.openExternal(QStringView(kBugReportAddress).toString());
}

void AboutDialog::openSite() {
  desktop_.openExternal(siteLabel->text());
}

}  // namespace partshelf
