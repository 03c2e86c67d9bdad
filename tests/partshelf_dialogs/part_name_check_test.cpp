/*
 * Checks CheckPartName, which walks a name one character at a time and, for each character outside
 * PartNameAlphabet, asks through the desktop whether to keep it. Each case queues the questions it
 * expects, in order, with the answer to each. The name is accepted only when every question is
 * answered OK. The first Cancel ends the walk, so the characters after it are never asked about. A
 * character here is a code point: a surrogate pair is asked about once, and a lone half is asked
 * about on its own.
 */
#include "partshelf/part_name_check.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

using partshelf_test::namePrompt;
using toolkit::MessageAnswer;

TEST(CheckPartName, AsksAboutEachCharacterOutsideTheAlphabetUntilCancel) {
  const MessageAnswer ok = MessageAnswer::Ok;
  const MessageAnswer cancel = MessageAnswer::Cancel;
  const struct {
    const char* what;
    QString name;
    // The characters asked about, with the answers given.
    std::vector<std::pair<QString, MessageAnswer>> questions;
    // What CheckPartName must return: true for an empty name, a name wholly inside the alphabet,
    // or one whose every question got OK.
    bool accepted;
  } cases[] = {
      {"whole alphabet",
       QString::fromUtf16(PartNameAlphabet.data(), PartNameAlphabet.size()),
       {},
       true},
      {"empty name", QString(), {}, true},
      {"space, OK", QStringLiteral("ab cd"), {{QStringLiteral(" "), ok}}, true},
      {"space, Cancel", QStringLiteral("ab cd"), {{QStringLiteral(" "), cancel}}, false},
      {"two full stops, OK then Cancel",
       QStringLiteral("a.b.c"),
       {{QStringLiteral("."), ok}, {QStringLiteral("."), cancel}},
       false},
      {"Cancel leaves the rest unasked",
       QStringLiteral("é.x"),
       {{QStringLiteral("é"), cancel}},
       false},
      {"four full-width characters",
       QStringLiteral("ＡＢ１２"),
       {{QStringLiteral("Ａ"), ok},
        {QStringLiteral("Ｂ"), ok},
        {QStringLiteral("１"), ok},
        {QStringLiteral("２"), ok}},
       true},
      {"tab and kana",
       QStringLiteral("R\tｱ"),
       {{QStringLiteral("\t"), ok}, {QStringLiteral("ｱ"), ok}},
       true},
      {"quotation mark", QStringLiteral("a\"b"), {{QStringLiteral("\""), ok}}, true},
      {"pair beyond the basic plane is one character",
       QStringLiteral("x😀y"),
       {{QStringLiteral("😀"), ok}},
       true},
      {"lone surrogate half",
       QString::fromUtf16(u"a\xD800"
                          "b"),
       {{QString(QChar(0xD800)), ok}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit::ScriptedDesktop desktop;
    // Queued before the call, in the order the characters appear in the name; two equal characters
    // are asked about twice.
    for (const auto& [character, answer] : c.questions)
      desktop.expectMessage(namePrompt(character), answer);
    EXPECT_EQ(CheckPartName(desktop, nullptr, c.name), c.accepted);
    // Run after each case, so the questions queued and those the check actually put must agree.
    EXPECT_TRUE(desktop.verify());
  }
}

}  // namespace
}  // namespace partshelf
