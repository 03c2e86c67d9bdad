#pragma once
// The classic program's operations on a library file. Each one reads or rewrites the file once
// and keeps nothing; failures come back as a status and nothing is shown or printed.
//
// Line rules: a line ends at CR or CR LF (a lone LF does not end one); a header line starts with
// "GROUP:" and an end line with "ENDGR:", both in any letter case; the part name is the rest of
// the header line, verbatim. Every line written ends with CR LF.
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/file_system.h"

namespace classic {

struct PartNameList {
  std::vector<std::u16string> names;  // one per header line, in file order; empty on failure
  toolkit::FileStatus error;
};

// The part names of every header line of the library.
PartNameList listPartNames(const std::filesystem::path& library);

// The name of a part to find: as text, compared with the decoded names exactly (so the two codes
// some characters have in the code page are one name), or as the exact bytes of the name, which
// tell even those apart. An empty name is a name like any other (a header line that is just
// "GROUP:").
class PartName {
 public:
  // Any text: a string, a view, a literal.
  template <typename Text>
  requires std::convertible_to<const Text&, std::u16string_view> PartName(const Text& text)
      : text_(std::u16string_view(text)) {}
  static PartName exactBytes(std::string bytes);

  // Whether the header line names this part.
  bool names(std::string_view headerLine) const;

 private:
  PartName() = default;
  std::u16string text_;
  std::optional<std::string> bytes_;
};

struct PartReadResult {
  // The data text of the first block of the part: its lines, each followed by CR LF. Nothing
  // when there is no such block or it ends without an end line (at the next header line or the
  // end of the file), so that no other part's lines are taken for its data.
  std::optional<std::u16string> data;
  toolkit::FileStatus error;
};

// Reads one part.
PartReadResult readPart(const std::filesystem::path& library, const PartName& name);

struct PartBlock {
  std::u16string name;
  std::u16string data;    // its lines, each followed by CR LF
  int line = 0;           // 1-based line number of its header line
  bool ended = false;     // closed by an end line, not by the next header line or the file's end
  std::string nameBytes;  // the name as the file holds it
};

struct PartBlockList {
  std::vector<PartBlock> blocks;  // one per header line, in file order; empty on failure
  toolkit::FileStatus error;
};

// Every block of the library in one pass: a header line and the lines after it up to the next
// end line, or up to the next header line or the end of the file when no end line comes first,
// so every data line belongs to exactly one block. Lines outside blocks are passed over.
PartBlockList readPartBlocks(const std::filesystem::path& library);

// Appends the block "GROUP:" + name, the data text unchanged followed by CR LF, and "ENDGR:" at
// the end of the library, creating the file when missing. The library is replaced only by its
// complete new version: on failure, or when the program is killed, it stays as it was. When the
// file's last line has no line end, the block starts on a new line.
toolkit::FileStatus appendPart(const std::filesystem::path& library, std::u16string_view name,
                               std::u16string_view data);

struct PartRemoval {
  enum class Outcome {
    Removed,   // every block of the name is gone
    NotFound,  // no header line carries the name; the library was not rewritten
    Failed,    // the library could not be read or written; it is unchanged
  };
  Outcome outcome = Outcome::Failed;
  toolkit::FileStatus error;  // why it failed
};

// Removes every block whose header line names the part, by the same rule listing uses (the
// prefix in any letter case, the name compared exactly); all other lines stay, in order. A
// removed block without an end line ends at the next header line. The library is replaced only
// by a completely written new version and is unchanged on failure. No file but the library and
// the save's own temporary files is touched (not one named like the library plus ".tmp", which
// another program may have left).
PartRemoval removePart(const std::filesystem::path& library, const PartName& name);

// What removePart leaves of a library's content, for content that is no file (standard input);
// nothing when no header line names the part.
std::optional<std::string> contentWithout(std::string_view library, const PartName& name);

// removePart for callers that do not tell a missing part from a removed one: both succeed.
toolkit::FileStatus deletePart(const std::filesystem::path& library, const PartName& name);

// Overwrites a part in one rewrite of the library: every block of the name goes (as with
// removePart) and the new block, written as appendPart writes it, ends the file. Where there was
// no such part, this is an append. On failure the library is byte for byte as it was.
toolkit::FileStatus replacePart(const std::filesystem::path& library, std::u16string_view name,
                                std::u16string_view data);

// The content of a new, empty library: the single line "[Library]".
inline constexpr std::string_view kNewLibrary = "[Library]\r\n";

// Makes the library a new, empty one.
toolkit::FileStatus createLibrary(const std::filesystem::path& library);

}  // namespace classic
