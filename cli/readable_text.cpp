/*
 * Converts UTF-16 text to UTF-8, copying runs of ordinary characters whole. Each code unit that
 * stands for an undecodable byte, and in one-line mode each control character, is written as
 * lowercase \xNN. Outside one-line mode the CR of a CR LF is dropped.
 */
#include "readable_text.h"

#include "toolkit/codepage.h"
#include "toolkit/text.h"

namespace cli {
namespace {

void appendByte(std::string& out, unsigned byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

bool isControl(char16_t c) {
  return c < 0x20 || c == 0x7F;
}

std::string readable(std::u16string_view text, bool oneLine) {
  std::string out;
  out.reserve(text.size());
  std::size_t run = 0;  // start of the characters not written yet
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // In one-line mode a CR LF is not merged; instead both characters are escaped as controls.
    const bool crlf = !oneLine && c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if (!crlf && !toolkit::isEscapedByte(c) && !(oneLine && isControl(c))) continue;
    out += toolkit::toUtf8(text.substr(run, i - run));
    // Setting run past i means the current character is never copied, so a dropped CR simply
    // vanishes.
    run = i + 1;
    // Subtracting 0xDC00 recovers the byte from a code unit that isEscapedByte marks, so 0xDC81 is
    // written as \x81.
    if (!crlf) appendByte(out, toolkit::isEscapedByte(c) ? c - 0xDC00u : c);
  }
  out += toolkit::toUtf8(text.substr(run));
  return out;
}

}  // namespace

std::string readableText(std::u16string_view text) {
  return readable(text, false);
}

std::string oneLineText(std::u16string_view text) {
  return readable(text, true);
}

}  // namespace cli
