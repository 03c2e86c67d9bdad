/*
 * Builds the JSON fragments of the machine-readable output. jsonString escapes a UTF-8 string,
 * field pairs a key with library text converted to UTF-8, and hexTwin appends the key + "_hex"
 * entry in lower-case hex. The jsonField overloads decide when that twin is needed. They look for
 * lone surrogates or a NUL, or compare the text's code page 932 encoding with the bytes it was
 * read from. bytesOfHex turns a twin back into bytes.
 */
#include "json_string.h"

#include <algorithm>

#include "output.h"
#include "toolkit/codepage.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool isSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// True when `text` holds a surrogate that is not part of a pair: an undecodable byte.
bool holdsLoneSurrogate(std::u16string_view text) {
  // A high surrogate directly followed by a low one is a pair, and both are skipped: D800 DC00
  // passes, while DC00 alone, or D800 at the end, returns true.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSurrogate(text[i])) continue;
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

// Two lower-case digits per byte, high nibble first: 0xA5 gives "a5".
std::string hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::string field(std::string_view key, std::u16string_view text) {
  return jsonString(std::string(key)) + ": " + jsonString(toolkit::toUtf8(text));
}

std::string hexTwin(std::string_view key, std::string_view bytes) {
  // Hex digits need no JSON escaping, so they are quoted directly.
  return ", " + jsonString(std::string(key) + "_hex") + ": \"" + hex(bytes) + "\"";
}

// True when an argument cannot give the text back: it holds undecodable bytes or a NUL.
bool cannotBeSaid(std::u16string_view text) {
  return holdsLoneSurrogate(text) || text.find(u'\0') != std::u16string_view::npos;
}

}  // namespace

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string jsonField(std::string_view key, std::u16string_view text) {
  std::string out = field(key, text);
  if (cannotBeSaid(text)) out += hexTwin(key, toolkit::encodeCp932(text));
  return out;
}

std::string jsonField(std::string_view key, std::u16string_view text, std::string_view bytes) {
  std::string out = field(key, text);
  // Here the original bytes are known, so the twin holds them; it is also added when re-encoding
  // the text gives different bytes.
  if (cannotBeSaid(text) || toolkit::encodeCp932(text) != bytes) out += hexTwin(key, bytes);
  return out;
}

std::optional<std::string> bytesOfHex(std::string_view hex) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // An odd count cannot form whole bytes; an empty string gives an empty result.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    // Any non-hex character rejects the whole input; both upper and lower case digits are
    // accepted.
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

std::string jsonPathField(std::string_view key, std::string_view argument) {
  const std::u16string text = pathText(argument);
  std::string out = field(key, text);
  // Only lone surrogates trigger the twin here, and it holds the argument's raw bytes rather than
  // a re-encoding.
  if (holdsLoneSurrogate(text)) out += hexTwin(key, argument);
  return out;
}

}  // namespace cli
