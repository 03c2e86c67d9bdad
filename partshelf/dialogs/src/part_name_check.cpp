/*
 * Asks the user about each character of a name that is not in PartNameAlphabet, with one OK/Cancel
 * warning per character, in order. Cancel on any of them returns false at once. True means every
 * character was allowed or kept.
 */
#include "partshelf/part_name_check.h"

namespace partshelf {
namespace {

bool inAlphabet(QChar c) {
  return PartNameAlphabet.find(c.unicode()) != std::u16string_view::npos;
}

}  // namespace

bool CheckPartName(toolkit::Desktop& desktop, QWidget* owner, const QString& name) {
  const qsizetype n = name.size();
  // A disallowed character is asked about again at each place it occurs.
  for (qsizetype i = 0; i < n; ++i) {
    if (inAlphabet(name[i])) continue;
    // A character beyond the basic plane is one question, not one per half.
    const qsizetype width =
        (name[i].isHighSurrogate() && i + 1 < n && name[i + 1].isLowSurrogate()) ? 2 : 1;
    const QString character = name.mid(i, width);
    i += width - 1;
    const toolkit::MessageAnswer answer =
        desktop.messageBox(owner, {QStringLiteral("続行しますか？"),
                                   QStringLiteral("許可されていない文字\"") + character +
                                       QStringLiteral("\"が使われています."),
                                   toolkit::MessageIcon::Warning,
                                   toolkit::MessageButtons::OkCancel,
                                   {}});
    if (answer == toolkit::MessageAnswer::Cancel) return false;
  }
  return true;
}

}  // namespace partshelf
