/*
 * Decides whether a folder may be replaced by a new render. earlierRenderIn accepts a missing or
 * empty folder, or one in which every entry is either the manifest or a file that the manifest
 * names. For any other folder it returns a refusal text instead. manifestFiles reads the manifest
 * with a small scanner that only accepts text starting the way render writes it, and jsonStringAt
 * decodes each quoted string it meets. isRenderFileName separately tells which names render gives
 * its files.
 */
#include "render_folder.h"

#include <algorithm>
#include <string_view>

#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// Appended to each refusal that the user can get past by giving another folder.
constexpr std::string_view kGiveAnother =
    "; give a new or empty folder, or one of an earlier render";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes code in one to three UTF-8 bytes, which is enough because a four-digit escape is at most
// 0xFFFF and surrogates are rejected first; for example, 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The JSON string that starts at json[at] (its opening quote), decoded; `at` ends on its closing
// quote. Nothing for a string render never writes (a surrogate escape) or one cut short.
std::optional<std::string> jsonStringAt(std::string_view json, std::size_t& at) {
  std::string text;
  for (++at; at < json.size(); ++at) {
    const char c = json[at];
    if (c == '"') return text;
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last character leaves the string unclosed.
    if (++at == json.size()) return std::nullopt;
    switch (const char escaped = json[at]) {
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'u': {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
          const int digit = ++at < json.size() ? hexValue(json[at]) : -1;
          if (digit < 0) return std::nullopt;
          code = code * 16 + static_cast<unsigned>(digit);
        }
        if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;
        appendUtf8(text, code);
        break;
      }
      default:
        text += escaped;  // '"', '\\', '/'
    }
  }
  // The text ended before a closing quote.
  return std::nullopt;
}

// The values of the "file" members of a manifest as render writes it; nothing for other text.
std::optional<std::vector<std::string>> manifestFiles(std::string_view json) {
  // Any text not starting exactly like this is refused, even valid JSON laid out differently.
  if (!json.starts_with("{\"version\": 1, ")) return std::nullopt;
  std::vector<std::string> files;
  std::optional<std::string> key;  // the string just read, while it may be a member's name
  bool fileValue = false;          // the next string is the value of "file"
  // Each string becomes a possible key; a ':' after it, with only spaces or newlines between,
  // makes the next string a "file" value when the key was "file"; any other character such as ','
  // or '}' cancels both. For example, "file": "3-cap.png" adds 3-cap.png.
  for (std::size_t at = 0; at < json.size(); ++at) {
    const char c = json[at];
    if (c == '"') {
      // jsonStringAt leaves at on the closing quote, so the loop's ++at resumes after it.
      std::optional<std::string> text = jsonStringAt(json, at);
      if (!text) return std::nullopt;
      if (fileValue) files.push_back(std::move(*text));
      // A file value is never kept as a key, so a ':' after it cannot start another member.
      key = fileValue ? std::nullopt : std::move(text);
      fileValue = false;
    } else if (c == ':') {
      fileValue = key == "file";
      key.reset();
    } else if (c != ' ' && c != '\n') {
      key.reset();
      fileValue = false;
    }
  }
  return files;
}

}  // namespace

bool isRenderFileName(const std::filesystem::path& name) {
  if (name == kManifest) return true;
  const std::string text = name.string();
  // The stem is the text before the last dot, or the whole name when there is no dot.
  const std::string_view stem = std::string_view(text).substr(0, text.rfind('.'));
  if (name.extension() != ".png" && name.extension() != ".svg") return false;
  const std::size_t digits = std::find_if_not(stem.begin(), stem.end(), isDigit) - stem.begin();
  // "12-cap.png" gives stem "12-cap" with 2 digits followed by '-', so it passes; "12.svg" passes
  // with all digits; "cap.png" and "12a.png" fail.
  return digits > 0 && (digits == stem.size() || stem[digits] == '-');
}

EarlierRender earlierRenderIn(const std::filesystem::path& folder) {
  std::error_code error;
  // symlink_status does not follow a link, so a link to a folder is refused below rather than
  // looked into.
  const auto status = std::filesystem::symlink_status(folder, error);
  // A missing folder yields no refusal and no files, the same as an empty one.
  if (!std::filesystem::exists(status)) return {};
  if (std::filesystem::is_symlink(status)) {
    return {"is a symbolic link; give the folder it points to", {}};
  }
  if (!std::filesystem::is_directory(status)) return {"is not a folder", {}};
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // is_directory follows links, so the symlink test keeps a link to a folder in the list as a
    // plain name, which the manifest must then name.
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
      return {"holds folders" + std::string(kGiveAnother), {}};
    }
    names.push_back(entry.path().filename());
  }
  if (error) return {"cannot be listed", {}};
  if (names.empty()) return {};
  const std::filesystem::path manifest = folder / kManifest;
  const bool hasManifest =
      std::filesystem::is_regular_file(std::filesystem::symlink_status(manifest, error));
  const toolkit::ReadResult read =
      hasManifest ? toolkit::readWholeFile(manifest, 1 << 26) : toolkit::ReadResult{};
  // A manifest that cannot be read gets the same refusal as one that does not parse.
  const std::optional<std::vector<std::string>> files =
      hasManifest && read.error == toolkit::FileError::None ? manifestFiles(read.bytes)
                                                            : std::nullopt;
  if (!files) {
    return {"is not the folder of an earlier render (it holds no manifest.json of one)" +
                std::string(kGiveAnother),
            {}};
  }
  // Every entry except the manifest must equal some "file" value; values naming files that are no
  // longer there do not matter.
  for (const std::filesystem::path& name : names) {
    // Compared as paths: the names were made from these strings.
    const auto made = [&name](const std::string& file) {
      return std::filesystem::path(file) == name;
    };
    if (name != kManifest && std::none_of(files->begin(), files->end(), made)) {
      return {"holds " + toolkit::toUtf8(toolkit::textFromPath(name)) +
                  ", which the earlier render did not make" + std::string(kGiveAnother),
              {}};
    }
  }
  // The names returned include manifest.json itself.
  return {std::nullopt, std::move(names)};
}

}  // namespace cli
