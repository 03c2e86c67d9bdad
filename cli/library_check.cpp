/*
 * Finds what partshelf's reader would refuse or read differently in a library, and where
 * partshelf1 reads the same text another way. checkLibrary decodes the bytes from code page 932
 * and hands the text to a Checker. Its run() locates the header, then walks the part blocks with
 * BlockWalker, checking each block's markers, drawing and name. Findings are collected with their
 * text position rather than a line, so checks may add them in any order. numbered() sorts them by
 * position and only then assigns line numbers. A failed drawing or a duplicate name does not end
 * the walk.
 */
#include "library_check.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "output.h"
#include "preview/draw_failure.h"
#include "preview/draw_line_check.h"
#include "toolkit/codepage.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace cli {
namespace {

using namespace toolkit::library_format;

// partshelf counts parts in a signed 16-bit number: it reads this many and saves one fewer.
constexpr int kMostPartsRead = 32767;
// Appended to messages where partshelf stops reading; kSaveDrops is appended where a save would
// lose the text.
constexpr std::string_view kStops = "; partshelf stops reading here";
constexpr std::string_view kSaveDrops = ", and saving from partshelf drops it";

std::string inQuotes(std::u16string_view text) {
  return "\"" + shownText(text) + "\"";
}

bool isLineEnd(char16_t c) {
  return c == u'\r' || c == u'\n';
}

// The line of partshelf1's that starts at `at`, without its line end.
std::u16string_view lineAt(std::u16string_view text, std::size_t at) {
  // When no CR follows, the view runs to the end of the text.
  const std::size_t end = text.find(u'\r', at);
  return text.substr(at, end == std::u16string_view::npos ? end : end - at);
}

class Checker {
 public:
  explicit Checker(std::u16string_view text) : text_(text), blockLines_(text) {}

  // With no start found, only the reasons for refusal and stray classic headers are reported. A
  // board start also gets the classic-header check, and any other start goes straight to the
  // blocks.
  std::vector<Finding> run() {
    const Start start = findStart(text_);
    if (start.kind == Start::Kind::None) {
      checkRefusal();
      checkClassicHeaders();
    } else {
      if (start.kind == Start::Kind::Board) checkClassicHeaders();
      checkBlocks(start);
    }
    return numbered();
  }

 private:
  struct Pending {
    std::size_t pos;  // where in the text the finding points
    Finding finding;  // without its line
  };

  // line stays 0 until numbered() fills it from pos.
  void add(std::size_t pos, Severity severity, std::string_view code, std::string message,
           std::optional<std::u16string> part = std::nullopt) {
    pending_.push_back({pos, {0, severity, code, std::move(message), std::move(part)}});
  }

  // The findings in text order with their line numbers, counted in one pass.
  std::vector<Finding> numbered() {
    // The stable sort keeps findings at one position in the order they were added, e.g.
    // unnamed-part before group-inside-line for the same block start.
    std::ranges::stable_sort(pending_, {}, &Pending::pos);
    LineCounter<char16_t> lines(text_);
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
    // findStart found no start, yet the header text can still be present; then it lacks the CR LF
    // the reader needs.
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
    // Searching again from at + 1 finds every occurrence. An occurrence counts only when it fills
    // a whole line, bounded on each side by the text's start or end or by CR or LF.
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

  // Walks the blocks from `start` exactly as the reader does, and where partshelf1 reads the
  // text otherwise.
  void checkBlocks(const Start& start) {
    BlockWalker blocks(text_, start.at);
    int count = 0;
    std::size_t lastStart = 0;
    // The blocks whose "ENDGR:" stands inside a line, by its position.
    std::unordered_map<std::size_t, std::u16string> cutInsideLine;
    while (const std::optional<Block> block = blocks.next()) {
      // The test comes before the count, so it fires on the 32,768th block, and the return skips
      // the dropped-block and unread checks.
      if (count == kMostPartsRead) {
        add(block->start, Severity::Error, "too-many-parts",
            std::string("more than 32,767 parts").append(kStops));
        return;
      }
      ++count;
      lastStart = block->start;
      // For an unnamed block this is the name the reader makes up.
      const std::u16string name = block->partName();
      checkBlockEnds(*block, name, blocks.insideOf(*block));
      if (block->ended && !block->endsLine) {
        // Keyed by where the data ends, which is where that ENDGR: stands, so checkUnread can
        // match it with text the walker left unread at the same position.
        cutInsideLine.emplace(block->dataBegin + block->data.size(), name);
      }
      // checkPart runs after the marker checks, so its findings follow theirs at an equal
      // position.
      checkPart(name, *block);
    }
    // Exactly 32,767 parts were read, so the last one would not survive a save.
    if (count == kMostPartsRead) {
      add(lastStart, Severity::Warning, "last-part-not-saved",
          "the 32,767th part: partshelf reads it but saves at most 32,766 parts");
    }
    // cutAt() is npos when no GROUP: directly follows an ENDGR:.
    if (blocks.cutAt() != std::u16string_view::npos) checkDroppedBlocks(blocks.cutAt());
    checkUnread(start, blocks, cutInsideLine);
  }

  // How the block starts and ends, for partshelf and for partshelf1.
  void checkBlockEnds(const Block& block, const std::u16string& name,
                      const std::vector<Inside>& inside) {
    // A nonzero number means the name passed in was made up by the reader.
    if (block.unnamedNumber != 0) {
      add(block.start, Severity::Warning, "unnamed-part",
          "part without a name; partshelf calls it " + inQuotes(name), name);
    }
    if (!block.startsLine) {
      add(block.start, Severity::Warning, "group-inside-line",
          "\"GROUP:\" inside a line: partshelf reads part " + inQuotes(name) +
              " here, partshelf1 does not",
          name);
    }
    if (!block.ended) {
      add(block.start, Severity::Warning, "missing-endgr",
          "part " + inQuotes(name) + " has no \"ENDGR:\"; its data runs to the end of the file",
          name);
    }
    // Each marker the walker found inside this block's data is one of three: a lowercase end
    // marker, an uppercase GROUP: swallowed because ENDGR: is missing, or a lowercase group
    // header.
    for (const Inside& marker : inside) {
      if (marker.kind == Inside::Kind::End) {
        add(marker.at, Severity::Warning, "lowercase-marker",
            "\"" + shownText(lineAt(text_, marker.at).substr(0, kGroupEnd.size())) +
                "\" not in upper case: partshelf1 ends part " + inQuotes(name) +
                " here, partshelf reads on to the next \"ENDGR:\"",
            name);
      } else if (marker.upperCase) {
        add(marker.at, Severity::Error, "missing-endgr",
            "part " + inQuotes(name) + " has no \"ENDGR:\" before this part, " +
                inQuotes(partNameOf(lineAt(text_, marker.at))) + "; partshelf reads it as " +
                inQuotes(name) + "'s data",
            name);
      } else {
        add(marker.at, Severity::Error, "lowercase-marker",
            headerWord(marker.at) + " not in upper case: partshelf1 lists part " +
                inQuotes(partNameOf(lineAt(text_, marker.at))) +
                " here, partshelf reads it as data of part " + inQuotes(name),
            name);
      }
    }
  }

  // "group:" as the line at `at` writes it, in quotes.
  std::string headerWord(std::size_t at) const {
    return "\"" + shownText(lineAt(text_, at).substr(0, kGroupStart.size())) + "\"";
  }

  // "GROUP:" right after "ENDGR:" at `pos` ends the read.
  void checkDroppedBlocks(std::size_t pos) {
    int dropped = 0;
    // Counts the block at pos and every later GROUP: in the text: with two more after pos, the
    // message names the 3 blocks from here on.
    for (std::size_t at = pos; at != std::u16string_view::npos;
         at = text_.find(kGroupStart, at + 1))
      ++dropped;
    add(pos, Severity::Error, "dropped-blocks",
        "\"GROUP:\" directly follows \"ENDGR:\"; partshelf stops reading here and drops " +
            (dropped == 1 ? std::string("this block")
                          : "the " + std::to_string(dropped) + " blocks from here on"));
  }

  // What partshelf1 reads in the text partshelf passes over.
  void checkUnread(const Start& start, const BlockWalker& blocks,
                   const std::unordered_map<std::size_t, std::u16string>& cutInsideLine) {
    const bool board = start.kind == Start::Kind::Board;
    const std::u16string_view marker = board ? kBoardHeader : kHeader;
    // Positions where the walker reports a Rest left unread; they are matched below against ENDGR:
    // cuts inside lines.
    std::unordered_map<std::size_t, bool> restLost;
    for (const Unread& unread : blocks.unread()) {
      if (unread.kind == Unread::Kind::Rest) {
        restLost[unread.at] = true;
        continue;
      }
      const std::u16string name(partNameOf(lineAt(text_, unread.at)));
      // Before the header, an unread block is a warning for a board and an error otherwise, since
      // only a saved library loses it.
      if (unread.at < start.at) {
        // A board is never saved over, so nothing of it is lost.
        add(unread.at, board ? Severity::Warning : Severity::Error, "block-before-header",
            "block before " + inQuotes(marker) + "; partshelf does not read it" +
                (board ? std::string() : std::string(kSaveDrops)));
      } else if (unread.at > blocks.cutAt()) {
        // When cutAt() is npos nothing exceeds it, so this branch applies only after a cut.
        continue;  // told with the blocks dropped there
      } else {
        add(unread.at, Severity::Error, "lowercase-marker",
            headerWord(unread.at) + " not in upper case: partshelf1 lists part " + inQuotes(name) +
                " here, partshelf does not read it" + std::string(kSaveDrops));
      }
    }
    // The map's iteration order does not matter, since numbered() sorts by position.
    for (const auto& [at, name] : cutInsideLine) {
      if (restLost.contains(at)) {
        // A Rest at the same position means the text after the cut is lost, not merely read
        // differently.
        add(at, Severity::Error, "endgr-inside-line",
            "\"ENDGR:\" inside a line: partshelf ends part " + inQuotes(name) +
                " here and drops the rest of it, which partshelf1 keeps",
            name);
      } else {
        add(at, Severity::Warning, "endgr-inside-line",
            "\"ENDGR:\" inside a line: partshelf ends part " + inQuotes(name) +
                " here, partshelf1 only at a line that starts with it",
            name);
      }
    }
  }

  // The preview and the name, as partshelf takes a part: drawn first, then stored by name.
  void checkPart(const std::u16string& name, const Block& block) {
    // Drawn at ratio 1, as partshelf draws previews on open.
    if (const preview::DrawFailure failure = preview::findDrawFailure(block.data, 1);
        failure.error != libcore::RenderError::None) {
      add(failure.line > 0 ? block.dataBegin + failure.at : block.start, Severity::Error,
          "bad-drawing",
          "part " + inQuotes(name) + ": " + std::string(describe(failure.error)).append(kStops),
          name);
      // Returning before the name is stored makes a failed part count as not read, so a later part
      // with the same name gets no duplicate-name finding.
      return;
    }
    for (const preview::DrawLineWarning& warning : preview::checkDrawLines(block.data)) {
      add(block.dataBegin + warning.at, Severity::Warning, "drawing-line",
          "part " + inQuotes(name) + ": " + drawLineProblem(warning), name);
    }
    // try_emplace keeps the first line seen, so every later duplicate cites the first block, not
    // the previous one.
    const auto [first, added] = readNames_.try_emplace(name, blockLines_.lineAt(block.start));
    if (!added) {
      add(block.start, Severity::Error, "duplicate-name",
          "part name " + inQuotes(name) + " is used twice (first on line " +
              std::to_string(first->second) + ")" + std::string(kStops),
          name);
    }
  }

  static std::string drawLineProblem(const preview::DrawLineWarning& warning) {
    const std::string meant = shownText(warning.meant);
    if (warning.kind == preview::DrawLineWarning::Kind::NearKeyword) {
      return inQuotes(warning.keyword) + " is not a drawing keyword (" + meant +
             "?); partshelf draws nothing for this line";
    }
    // A line with 2 of 4 fields reads "… with 2 of its 4 fields".
    return meant + " with " + std::to_string(warning.fields) + " of its " +
           std::to_string(warning.needed) +
           " fields; partshelf reads each missing value from the line's last character";
  }

  // A view into the decoded text, which must outlive the Checker; checkLibrary keeps it for the
  // whole run.
  std::u16string_view text_;
  std::vector<Pending> pending_;
  // The names of the parts read so far, with the line of their block. The lines are counted as
  // the walk goes, apart from the final numbering of the findings.
  std::unordered_map<std::u16string, int> readNames_;
  // Gives block-start lines during the walk, separately from the counter numbered() makes.
  LineCounter<char16_t> blockLines_;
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
