/*
 * Shows version information in a box that cannot be resized: the window icon, four plain-text
 * labels and two buttons, in three columns. Label4 is made to look like a link and, through the
 * dialog's own event filter, opens its own text with the desktop's openExternal. Command2 opens
 * kBugReportAddress the same way. Command1 accepts and Esc rejects, and neither result changes
 * anything.
 */
#include "partshelf/form5.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace partshelf {
namespace {

// Plain text format keeps a label from reading its text as rich text.
QLabel* newLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

Form5::Form5(toolkit::Desktop& desktop, QWidget* parent) : QDialog(parent), desktop_(desktop) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The main window's icon: a dialog inherits it from its parent, else the application's.
  Image1->setPixmap(windowIcon().pixmap(32, 32));
  Image1->setFixedSize(32, 32);

  Label1 = newLabel(QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ"), "Label1", this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = newLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.00"), "Label2", this);
  // Label4_Click opens this same text, so the label shows exactly where a click goes.
  Label4 = newLabel(QStringView(kSiteAddress).toString(), "Label4", this);
  QFont italic = Label4->font();
  italic.setItalic(true);
  Label4->setFont(italic);
  QPalette blue = Label4->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label4->setPalette(blue);
  Label4->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter below catches the release of a click on it.
  Label4->installEventFilter(this);
  Label3 = newLabel(QStringLiteral("Copyright (C) 2026 partshelf developers"), "Label3", this);

  Command1 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("ﾊﾞｸﾞ報告(&B)"), this);
  Command2->setObjectName(QStringLiteral("Command2"));

  auto* icon = new QVBoxLayout;
  icon->addWidget(Image1);
  icon->addStretch();
  auto* labels = new QVBoxLayout;
  // Label3 goes last, below Label4, whatever the numbering suggests.
  for (QLabel* label : {Label1, Label2, Label4, Label3})
    labels->addWidget(label);
  labels->addStretch();
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(icon);
  layout->addSpacing(8);
  layout->addLayout(labels, 1);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  // The dialog stays at its layout's size hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(Command1, Command2);
  Command1->setFocus();

  // Esc rejects the dialog, as Command1 closes it.
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
}

// Reacts only to a left-button release that ends inside Label4's rect, so a press dragged off the
// label does nothing. Returning true stops the event. All else goes to the base filter.
bool Form5::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label4 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Label4->rect().contains(mouse->position().toPoint())) {
      Label4_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The result of an open is not looked at: without a handler nothing happens, and the box stays.
void Form5::Command2_Click() {
  desktop_.openExternal(QStringView(kBugReportAddress).toString());
}

void Form5::Label4_Click() {
  desktop_.openExternal(Label4->text());
}

}  // namespace partshelf
