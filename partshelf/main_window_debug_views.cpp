// The TEST menu of the main window: the parts with the keys of their previews, what the preview
// cache holds, and the drawing buffer itself.
#include "app_info.h"
#include "main_window.h"
#include "picture_box.h"
#include "toolkit/text.h"

namespace partshelf {
namespace {

constexpr std::u16string_view kOpenBracket = u"[";
constexpr std::u16string_view kLineEnd = u"\r\n";

}  // namespace

void MainWindow::ViewCurrentList() {
  std::u16string text;
  for (const libcore::PartEntry& entry : document_.entries()) {
    text.append(entry.name)
        .append(kOpenBracket)
        .append(libcore::PartCollection::keyFor(entry.id))
        .append(kLineEnd);
  }
  message(kAppInfo.title, QString::fromStdU16String(text), toolkit::MessageIcon::Information);
}

void MainWindow::ViewCurrentList2() {
  std::u16string text;
  for (int i = 0; i < previews_.pictureCount(); ++i) {
    text.append(toolkit::decimal(i + 1))
        .append(kOpenBracket)
        .append(libcore::PartCollection::keyFor(previews_.pictureOwner(i)))
        .append(kLineEnd);
  }
  message(kAppInfo.title, QString::fromStdU16String(text), toolkit::MessageIcon::Information);
}

void MainWindow::mnuTEST_dbg3_Click() {
  drawingBox->setVisible(drawingBox->isHidden());
}

}  // namespace partshelf
