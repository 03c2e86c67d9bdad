#include "json_string.h"

#include "toolkit/text.h"

namespace cli {
namespace {

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void appendUnicodeEscape(std::string& out, char16_t c) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += kHex[(c >> shift) & 0xF];
}

}  // namespace

std::string jsonString(std::u16string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  std::size_t runBegin = 0;  // start of the characters not yet written, all plain
  const auto flushRun = [&](std::size_t end) {
    out += toolkit::toUtf8(text.substr(runBegin, end - runBegin));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      ++i;  // a pair: one plain character
      continue;
    }
    const char* escape = nullptr;
    switch (c) {
      case u'"':
        escape = "\\\"";
        break;
      case u'\\':
        escape = "\\\\";
        break;
      case u'\b':
        escape = "\\b";
        break;
      case u'\f':
        escape = "\\f";
        break;
      case u'\n':
        escape = "\\n";
        break;
      case u'\r':
        escape = "\\r";
        break;
      case u'\t':
        escape = "\\t";
        break;
      default:
        if (c >= 0x20 && !isHighSurrogate(c) && !isLowSurrogate(c)) continue;
    }
    flushRun(i);
    if (escape) {
      out += escape;
    } else {
      appendUnicodeEscape(out, c);
    }
    runBegin = i + 1;
  }
  flushRun(text.size());
  out += '"';
  return out;
}

}  // namespace cli
