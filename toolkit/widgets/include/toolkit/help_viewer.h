#pragma once
// The programs' own reader for their help texts, for a desktop with no program to open a text
// file: the text, read-only, in a modal window shown through the desktop seam.
#include <QDialog>

#include "toolkit/file_status_text.h"

class QPlainTextEdit;
class QPushButton;

namespace toolkit {

class Desktop;

class HelpViewer final : public QDialog {
 public:
  // Named "HelpViewer"; the title is the help text's name.
  HelpViewer(const QString& title, const QString& text, QWidget* parent = nullptr);

  QPlainTextEdit* textView;
  QPushButton* closeButton;
};

// Shows the UTF-8 text file at path (a path of this system) in a HelpViewer titled `title`. A
// file that cannot be read is said so instead, with its path and why, in the program's style.
void showHelpFile(Desktop& desktop, QWidget* owner, const QString& path, const QString& title,
                  TextStyle style);

}  // namespace toolkit
