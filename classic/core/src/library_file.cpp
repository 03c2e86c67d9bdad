#include "classic/library_file.h"

#include <optional>
#include <string>
#include <system_error>

#include "append_lines.h"
#include "library_lines.h"
#include "line_collector.h"
#include "toolkit/codepage.h"

namespace classic {
namespace {

using toolkit::FileError;
using toolkit::FileStatus;

// Writes the collected lines, then `tail`, as the library's new content; the library is replaced
// only once the whole content is on disk. The few long pieces of a library with CR LF line ends
// are written straight from the file's bytes; many short ones (other line ends) are joined first.
FileStatus replaceContent(toolkit::AtomicFileWriter& writer, LineCollector& content,
                          std::string_view tail) {
  constexpr std::size_t kMostPiecesWrittenApart = 1024;
  if (content.pieces().size() > kMostPiecesWrittenApart) {
    std::string joined = content.joined();
    joined += tail;
    if (const FileStatus error = writer.write(joined); error != FileError::None) return error;
    return writer.commit();
  }
  for (const std::string_view piece : content.pieces()) {
    if (const FileStatus error = writer.write(piece); error != FileError::None) return error;
  }
  if (const FileStatus error = writer.write(tail); error != FileError::None) return error;
  return writer.commit();
}

// A block as partshelf1 writes it: "GROUP:" in upper case and the name, the data text unchanged
// followed by CR LF, and "ENDGR:".
std::string blockBytes(std::u16string_view name, std::u16string_view data) {
  std::u16string block;
  block.reserve(name.size() + data.size() + 24);
  block += u"GROUP:";
  block += name;
  block += u"\r\n";
  block += data;
  block += u"\r\nENDGR:\r\n";
  return toolkit::encodeCp932(block);
}

// Collects the lines of the file outside every block of the part into `kept` and counts those
// blocks. A header line is matched as listing reads it, so whatever the list shows can be removed.
int collectAllBut(std::string_view file, std::u16string_view name, LineCollector& kept) {
  int removed = 0;
  bool skipping = false;
  LineReader lines(file);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) {
      // A header line also ends a removed block that had no end line of its own, so the parts
      // after such a block stay.
      skipping = partNameOf(*line) == name;
      if (skipping) {
        ++removed;
        continue;
      }
    } else if (skipping) {
      if (isEndLine(*line)) skipping = false;
      continue;
    }
    kept.add(*line);
  }
  return removed;
}

// Rewrites the library without the blocks of the part and with `appended` at its end, in one
// replacement of the file. Without such blocks and with nothing to append, nothing is written.
PartRemoval rewriteWithout(const std::filesystem::path& library, std::u16string_view name,
                           std::string_view appended) {
  using Outcome = PartRemoval::Outcome;
  toolkit::AtomicFileWriter writer(library);
  // The writer holds the library's lock from here on, so no other program changes it between the
  // read and the replacement.
  if (const FileStatus error = writer.open(toolkit::AtomicFileWriter::Target::MustExist);
      error != FileError::None) {
    return {Outcome::Failed, error};
  }
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return {Outcome::Failed, file.error};
  LineCollector kept(file.bytes);
  const int removed = collectAllBut(file.bytes, name, kept);
  if (removed == 0 && appended.empty()) return {Outcome::NotFound, FileError::None};
  if (const FileStatus error = replaceContent(writer, kept, appended); error != FileError::None) {
    return {Outcome::Failed, error};
  }
  return {removed == 0 ? Outcome::NotFound : Outcome::Removed, FileError::None};
}

}  // namespace

PartNameList listPartNames(const std::filesystem::path& library) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return {{}, file.error};
  PartNameList list;
  LineReader lines(file.bytes);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) list.names.push_back(partNameOf(*line));
  }
  return list;
}

PartReadResult readPart(const std::filesystem::path& library, std::u16string_view name) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return {std::nullopt, file.error};
  LineCollector data(file.bytes);
  bool collecting = false;
  LineReader lines(file.bytes);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) {
      if (!collecting && partNameOf(*line) == name) collecting = true;
    } else if (collecting) {
      if (isEndLine(*line)) return {toolkit::decodeCp932(data.joined()), FileError::None};
      data.add(*line);
    }
  }
  return {};
}

FileStatus appendPart(const std::filesystem::path& library, std::u16string_view name,
                      std::u16string_view data) {
  return appendLines(library, blockBytes(name, data));
}

PartRemoval removePart(const std::filesystem::path& library, std::u16string_view name) {
  return rewriteWithout(library, name, {});
}

FileStatus deletePart(const std::filesystem::path& library, std::u16string_view name) {
  return removePart(library, name).error;
}

FileStatus replacePart(const std::filesystem::path& library, std::u16string_view name,
                       std::u16string_view data) {
  return rewriteWithout(library, name, blockBytes(name, data)).error;
}

FileStatus createLibrary(const std::filesystem::path& library) {
  return toolkit::writeFileAtomically(library, "[Library]\r\n");
}

}  // namespace classic
