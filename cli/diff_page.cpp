/*
 * Renders a LibraryDiff as one standalone HTML page. diffPage writes the head with the inline
 * style sheet and the summary line, then turns each change into a table row. Each row's two cells
 * come from tileCell, one per PageSide. tileCell draws the part's preview through that side's
 * PreviewCache, encodes it as PNG and embeds it in base64 as a data URL, so the page needs no
 * other files. Change positions index the two sides' documents, so each PageSide must hold the
 * version the diff was computed from.
 */
#include "diff_page.h"

#include <algorithm>

#include "markup_text.h"
#include "png_image.h"
#include "readable_text.h"

namespace cli {
namespace {

// Row headers are coloured by change kind through the tr class that diffPage sets; Moved has no
// rule because it never gets a row.
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 24px; color: #1f2328; background: #ffffff; }
h1 { font-size: 20px; margin: 0 0 4px; }
p { margin: 4px 0 16px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #d0d7de; padding: 8px 12px; vertical-align: top; text-align: left; }
thead th { background: #f6f8fa; }
figure { margin: 0; }
figcaption { font-family: monospace; margin-top: 4px; max-width: 160px; overflow-wrap: anywhere; }
details { margin-top: 4px; font-size: 12px; }
pre { margin: 4px 0 0; }
img.tile { display: block; width: 128px; height: 128px; image-rendering: pixelated;
           border: 1px solid #57606a; }
tr.added th { color: #1a7f37; }
tr.removed th { color: #cf222e; }
tr.changed th { color: #9a6700; }
tr.renamed th { color: #0969da; }
)";

// Standard base64 with '=' padding: each 3 input bytes become 4 digits, and a final group of 1 or
// 2 bytes is zero-filled, gives n + 1 digits and is padded to 4.
std::string base64(std::string_view bytes) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every group, padded or not, yields 4 characters, so 5 bytes reserve (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // n counts the real bytes in this group; only the last group can hold fewer than 3.
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // k <= n keeps n + 1 digits: for the 2 bytes "Ma" (0x4D 0x61), group is 0x4D6100, the digits
    // are T, W and E, and the fourth is '=', giving "TWE=".
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

// A cell with the part's tile and name, or an empty cell for a side that does not hold it.
std::string tileCell(const PageSide& side, int pos) {
  // A negative position marks the side that lacks the part: oldPos of an added part, newPos of a
  // removed one.
  if (pos < 0) return "<td></td>";
  // The name is flattened to one line and escaped once, then serves as both alt text and caption.
  const std::string name = markupText(oneLineText(side.parts.entry(pos).name));
  const toolkit::PreviewImage* image = side.previews.previewOf(pos);
  const std::string png = image ? encodePng(*image) : std::string();
  std::string cell = "<td><figure>";
  // Without a preview, or with an empty encoding, the cell keeps only the caption and the data.
  if (!png.empty()) {
    cell += "<img class=\"tile\" width=\"64\" height=\"64\" alt=\"" + name +
            "\" src=\"data:image/png;base64," + base64(png) + "\">";
  }
  cell += "<figcaption>" + name + "</figcaption></figure>";
  // The drawing lines themselves, for a change the tiles do not show.
  return cell + "<details><summary>data</summary><pre>" +
         markupText(readableText(side.parts.dataOf(pos))) + "</pre></details></td>";
}

}  // namespace

std::string diffPage(const LibraryDiff& diff, bool withOrder, const PageSide& oldSide,
                     const PageSide& newSide) {
  // Both names are escaped before they go into the title, the heading and the column heads.
  const std::string title =
      "partshelf diff: " + markupText(oldSide.shown) + " → " + markupText(newSide.shown);
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
      "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" + title +
      "</h1>\n<p class=\"summary\">" + diff.summary(withOrder) + "</p>\n";
  std::string rows;
  for (const PartChange& change : diff.changes) {
    std::string_view kind;
    switch (change.kind) {
      case ChangeKind::Added:
        kind = "added";
        break;
      case ChangeKind::Removed:
        kind = "removed";
        break;
      case ChangeKind::Changed:
        kind = "changed";
        break;
      case ChangeKind::Renamed:
        kind = "renamed";
        break;
      case ChangeKind::Moved:
        // Moves still count in the summary line when withOrder is set, but they never produce a
        // row.
        continue;  // its tile is the same on both sides
    }
    rows += "<tr class=\"" + std::string(kind) + "\"><th>" + std::string(kind) + "</th>" +
            tileCell(oldSide, change.oldPos) + tileCell(newSide, change.newPos) + "</tr>\n";
  }
  // When there are no changes, or every change was a move, a sentence replaces the table.
  if (rows.empty())
    return page + "<p>No part was added, removed, changed or renamed.</p>\n</body>\n</html>\n";
  return page + "<table>\n<thead><tr><th></th><th>" + markupText(oldSide.shown) + "</th><th>" +
         markupText(newSide.shown) + "</th></tr></thead>\n<tbody>\n" + rows +
         "</tbody>\n</table>\n</body>\n</html>\n";
}

}  // namespace cli
