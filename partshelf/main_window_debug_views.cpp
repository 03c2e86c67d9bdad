// The TEST menu of the main window: what the list entries point to, what the image store holds,
// and the drawing buffer itself.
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
  for (const libcore::PartEntry& entry : parts_.entries()) {
    text.append(entry.name).append(kOpenBracket).append(entry.iconKey).append(kLineEnd);
  }
  message(kAppInfo.title, QString::fromStdU16String(text), toolkit::MessageIcon::Information);
}

void MainWindow::ViewCurrentList2() {
  std::u16string text;
  const toolkit::ImageStore& images = parts_.images();
  for (int i = 0; i < images.count(); ++i) {
    text.append(toolkit::decimal(i + 1))
        .append(kOpenBracket)
        .append(images.key(i))
        .append(kLineEnd);
  }
  message(kAppInfo.title, QString::fromStdU16String(text), toolkit::MessageIcon::Information);
}

void MainWindow::mnuTEST_dbg3_Click() {
  drawingBox->setVisible(drawingBox->isHidden());
}

}  // namespace partshelf
