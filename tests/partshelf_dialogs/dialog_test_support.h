#pragma once
// What the dialog tests share: a document checking and drawing with the real preview layer, the
// name-check prompt, and showing a dialog as the active window so that focus and keys behave as
// for a user.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcore/document.h"
#include "libcore/preview_cache.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"
#include "toolkit/desktop.h"

namespace partshelf_test {

// Drawing lines that render.
constexpr std::u16string_view kDot = u"LAND:X=0,Y=0,A=1,B=1\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";

using NamedData = std::pair<std::u16string_view, std::u16string_view>;

// A library holding the given parts, in that order. checkData is the document's parse rule;
// without one any data is taken, as from a file.
struct Library {
  libcore::Document document;
  libcore::PreviewCache previews{document, preview::drawPartPreview};

  explicit Library(const std::vector<NamedData>& named = {},
                   libcore::DataCheck checkData = preview::checkPartData)
      : document(std::move(checkData)) {
    for (const auto& [name, data] : named)
      apply(libcore::AddPart{std::u16string(name), std::u16string(data)});
  }
  // Applies what a dialog returned, as the main window does.
  void apply(libcore::Command command) {
    EXPECT_FALSE(document.apply(std::move(command)).refused());
  }
  // The parts as (name, data), in list order: a dialog itself changes none.
  std::vector<std::pair<std::u16string, std::u16string>> parts() const {
    std::vector<std::pair<std::u16string, std::u16string>> listed;
    for (int pos = 0; pos < document.count(); ++pos)
      listed.emplace_back(document.entry(pos).name, document.dataOf(pos));
    return listed;
  }
};

// The question the name check asks about one character.
inline toolkit::MessageBoxRequest namePrompt(const QString& character) {
  return {
      QStringLiteral("続行しますか？"),
      QStringLiteral("許可されていない文字\"") + character + QStringLiteral("\"が使われています."),
      toolkit::MessageIcon::Warning,
      toolkit::MessageButtons::OkCancel,
      {}};
}

inline void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The widgets that take the focus, from the current one on, as Tab walks through them.
inline std::vector<QString> tabWalk(QWidget& window, int steps) {
  std::vector<QString> names;
  for (int i = 0; i < steps; ++i) {
    QWidget* focused = window.focusWidget();
    names.push_back(focused ? focused->objectName() : QString());
    QTest::keyClick(focused ? focused : &window, Qt::Key_Tab);
  }
  return names;
}

}  // namespace partshelf_test
