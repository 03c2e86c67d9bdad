#include "library_check.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "toolkit/marker_cursor.h"
#include "output.h"
#include "preview/draw_item.h"
#include "preview/part_preview.h"
#include "toolkit/codepage.h"
#include "toolkit/drawing_buffer.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kHeader = u"[Libraries]";
constexpr std::u16string_view kBoardMarker = u"[DrawItems]";
constexpr std::u16string_view kClassicHeader = u"[Library]";
constexpr std::u16string_view kGroupStart = u"GROUP:";
constexpr std::u16string_view kGroupEnd = u"ENDGR:";
constexpr std::u16string_view kUnnamedPart = u"名称未設定";
// partshelf counts parts in a signed 16-bit number: it reads this many and saves one fewer.
constexpr int kMostPartsRead = 32767;
constexpr std::string_view kStops = "; partshelf stops reading here";

std::string inQuotes(std::u16string_view text) {
  return "\"" + toolkit::toUtf8(text) + "\"";
}

bool isLineEnd(char16_t c) {
  return c == u'\r' || c == u'\n';
}

// Turns character positions into 1-based line numbers in one pass over the text: positions must
// come in increasing order. A line ends at CR LF, at a lone CR or at a lone LF.
class LineCounter {
 public:
  explicit LineCounter(std::u16string_view text) : text_(text) {}

  int lineAt(std::size_t pos) {
    for (; position_ < pos && position_ < text_.size(); ++position_) {
      const char16_t c = text_[position_];
      const bool crBeforeLf =
          c == u'\r' && position_ + 1 < text_.size() && text_[position_ + 1] == u'\n';
      if (isLineEnd(c) && !crBeforeLf) ++line_;
    }
    return line_;
  }

 private:
  std::u16string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

class Checker {
 public:
  explicit Checker(std::u16string_view text) : text_(text), blockLines_(text) {}

  std::vector<Finding> run() {
    if (const std::size_t header = text_.find(std::u16string(kHeader) + std::u16string(kLineEnd));
        header != std::u16string_view::npos) {
      checkBlocksBefore(header, kHeader);
      checkBlocks(header);
    } else if (const std::size_t board = text_.find(kBoardMarker);
               board != std::u16string_view::npos) {
      checkClassicHeaders();
      checkBlocksBefore(board, kBoardMarker);
      checkBlocks(board);
    } else {
      checkRefusal();
      checkClassicHeaders();
    }
    return numbered();
  }

 private:
  struct Pending {
    std::size_t pos;  // where in the text the finding points
    Finding finding;  // without its line
  };

  void add(std::size_t pos, Severity severity, std::string_view code, std::string message,
           std::optional<std::u16string> part = std::nullopt) {
    pending_.push_back({pos, {0, severity, code, std::move(message), std::move(part)}});
  }

  // The findings in text order with their line numbers, counted in one pass.
  std::vector<Finding> numbered() {
    std::ranges::stable_sort(pending_, {}, &Pending::pos);
    LineCounter lines(text_);
    std::vector<Finding> findings;
    findings.reserve(pending_.size());
    for (Pending& p : pending_) {
      p.finding.line = lines.lineAt(p.pos);
      findings.push_back(std::move(p.finding));
    }
    return findings;
  }

  void checkRefusal() {
    const std::size_t header = text_.find(kHeader);
    if (header != std::u16string_view::npos) {
      add(header, Severity::Error, "header-without-crlf",
          "\"[Libraries]\" is not followed by CR LF; partshelf refuses the file");
    } else {
      add(0, Severity::Error, "not-a-library",
          "no \"[Libraries]\" header and no \"[DrawItems]\"; partshelf refuses the file");
    }
  }

  // Lines that are exactly "[Library]", in a file without the version-2 header.
  void checkClassicHeaders() {
    for (std::size_t at = text_.find(kClassicHeader); at != std::u16string_view::npos;
         at = text_.find(kClassicHeader, at + 1)) {
      const std::size_t end = at + kClassicHeader.size();
      if ((at == 0 || isLineEnd(text_[at - 1])) && (end == text_.size() || isLineEnd(text_[end]))) {
        add(at, Severity::Warning, "classic-header",
            "\"[Library]\" is partshelf1's header, which partshelf does not accept "
            "('partshelf-cli convert' makes a version-2 copy)");
      }
    }
  }

  void checkBlocksBefore(std::size_t start, std::u16string_view marker) {
    for (std::size_t at = text_.find(kGroupStart); at < start; at = text_.find(kGroupStart, at + 1))
      add(at, Severity::Warning, "block-before-header",
          "block before " + inQuotes(marker) + "; partshelf does not read it");
  }

  // Walks the blocks from `start` exactly as the reader does.
  void checkBlocks(std::size_t start) {
    toolkit::MarkerCursor cursor;
    cursor.readUntil(u"", text_, false, static_cast<std::int32_t>(start + 1));
    int blocks = 0;
    int unnamed = 0;
    std::size_t lastGroupPos = 0;
    while (true) {
      const std::int32_t before = cursor.cursor();
      if (cursor.readUntil(kGroupStart, text_, false, 0).empty()) {
        if (cursor.cursor() != before) checkDroppedBlocks(static_cast<std::size_t>(before - 1));
        break;
      }
      const std::size_t groupPos =
          static_cast<std::size_t>(cursor.cursor() - 1) - kGroupStart.size();
      if (blocks == kMostPartsRead) {
        add(groupPos, Severity::Error, "too-many-parts",
            std::string("more than 32,767 parts").append(kStops));
        return;
      }
      ++blocks;
      lastGroupPos = groupPos;

      std::u16string name(cursor.readUntil(kLineEnd, text_, false, 0));
      if (name.empty()) {
        name = std::u16string(kUnnamedPart) + toolkit::decimal(++unnamed);
        add(groupPos, Severity::Warning, "unnamed-part",
            "part without a name; partshelf calls it " + inQuotes(name), name);
      }
      const std::size_t dataPos = static_cast<std::size_t>(cursor.cursor() - 1);
      const std::u16string_view data = cursor.readUntil(kGroupEnd, text_, true, 0);
      if (text_.substr(dataPos + data.size(), kGroupEnd.size()) != kGroupEnd) {
        add(groupPos, Severity::Warning, "missing-endgr",
            "part " + inQuotes(name) + " has no \"ENDGR:\"; its data runs to the end of the file",
            name);
      }
      checkPart(name, groupPos, dataPos, data);
    }
    if (blocks == kMostPartsRead) {
      add(lastGroupPos, Severity::Warning, "last-part-not-saved",
          "the 32,767th part: partshelf reads it but saves at most 32,766 parts");
    }
  }

  // "GROUP:" right after "ENDGR:" at `pos` ends the read.
  void checkDroppedBlocks(std::size_t pos) {
    int dropped = 0;
    for (std::size_t at = pos; at != std::u16string_view::npos;
         at = text_.find(kGroupStart, at + 1))
      ++dropped;
    add(pos, Severity::Warning, "dropped-blocks",
        "\"GROUP:\" directly follows \"ENDGR:\"; partshelf stops reading here and drops " +
            (dropped == 1 ? std::string("this block")
                          : "the " + std::to_string(dropped) + " blocks from here on"));
  }

  // The preview and the name, as partshelf takes a part: drawn first, then stored by name.
  void checkPart(const std::u16string& name, std::size_t groupPos, std::size_t dataPos,
                 std::u16string_view data) {
    if (const libcore::RenderError error = preview::drawPartPreview(data, 1, buffer_);
        error != libcore::RenderError::None) {
      const std::optional<std::size_t> line = firstFailingLine(data);
      add(line ? dataPos + *line : groupPos, Severity::Error, "bad-drawing",
          "part " + inQuotes(name) + ": " + std::string(describe(error)).append(kStops), name);
      return;
    }
    const auto [first, added] = readNames_.try_emplace(name, blockLines_.lineAt(groupPos));
    if (!added) {
      add(groupPos, Severity::Error, "duplicate-name",
          "part name " + inQuotes(name) + " is used twice (first on line " +
              std::to_string(first->second) + ")" + std::string(kStops),
          name);
    }
  }

  // Where in `data` the line starts that makes the draw-item parser fail, or nothing when the
  // part parses and fails only in drawing. A prefix of whole lines fails exactly when one of its
  // lines does, so a binary search over the line ends finds the first failing line.
  std::optional<std::size_t> firstFailingLine(std::u16string_view data) {
    if (preview::ParseDrawItems(data, items_) == libcore::RenderError::None) return std::nullopt;
    std::vector<std::size_t> ends;  // where each line ends, its CR LF included
    for (std::size_t at = data.find(kLineEnd); at != std::u16string_view::npos;
         at = data.find(kLineEnd, at + kLineEnd.size()))
      ends.push_back(at + kLineEnd.size());
    ends.push_back(data.size());
    std::size_t low = 0;
    std::size_t high = ends.size() - 1;  // fails: the whole data
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (preview::ParseDrawItems(data.substr(0, ends[mid]), items_) !=
          libcore::RenderError::None) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low == 0 ? 0 : ends[low - 1];
  }

  std::u16string_view text_;
  std::vector<Pending> pending_;
  // The names of the parts read so far, with the line of their block. The lines are counted as
  // the walk goes, apart from the final numbering of the findings.
  std::unordered_map<std::u16string, int> readNames_;
  LineCounter blockLines_;
  toolkit::DrawingBuffer buffer_;
  std::vector<preview::DrawItem> items_;
};

}  // namespace

std::vector<Finding> checkLibrary(std::string_view bytes) {
  if (bytes.empty()) {
    return {{1, Severity::Error, "empty-file", "the file is empty; partshelf cannot read it", {}}};
  }
  const std::u16string text = toolkit::decodeCp932(bytes);
  return Checker(text).run();
}

}  // namespace cli
