#include "classic/library_file.h"

#include <system_error>

#include "append_lines.h"
#include "library_lines.h"
#include "line_collector.h"
#include "toolkit/codepage.h"

namespace classic {
namespace {

using toolkit::FileError;

// Deletion used to write its copy under this name; a copy left behind by an interrupted run goes
// once a deletion has succeeded.
void removeLeftoverTemporary(const std::filesystem::path& library) {
  std::filesystem::path leftover = library;
  leftover += ".tmp";
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(leftover, error))) return;
  std::filesystem::remove(leftover, error);
}

// Writes the collected lines as the library's new content; the library is replaced only once the
// whole content is on disk. The few long pieces of a library with CR LF line ends are written
// straight from the file's bytes; many short ones (other line ends) are joined first.
FileError replaceContent(const std::filesystem::path& library, LineCollector& content) {
  constexpr std::size_t kMostPiecesWrittenApart = 1024;
  if (content.pieces().size() > kMostPiecesWrittenApart) {
    return toolkit::writeFileAtomically(library, content.joined());
  }
  toolkit::AtomicFileWriter writer(library);
  if (const FileError error = writer.open(); error != FileError::None) return error;
  for (const std::string_view piece : content.pieces()) {
    if (const FileError error = writer.write(piece); error != FileError::None) return error;
  }
  return writer.commit();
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
  const std::optional<std::string> wanted = nameAsBytes(name);
  if (!wanted) return {};

  LineCollector data(file.bytes);
  bool collecting = false;
  LineReader lines(file.bytes);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) {
      if (!collecting && partNameBytes(*line) == *wanted) collecting = true;
    } else if (collecting) {
      if (isEndLine(*line)) return {toolkit::decodeCp932(data.joined()), FileError::None};
      data.add(*line);
    }
  }
  return {};
}

FileError appendPart(const std::filesystem::path& library, std::u16string_view name,
                     std::u16string_view data) {
  std::u16string block;
  block.reserve(name.size() + data.size() + 24);
  block += u"GROUP:";
  block += name;
  block += u"\r\n";
  block += data;
  block += u"\r\nENDGR:\r\n";
  return appendLines(library, toolkit::encodeCp932(block));
}

FileError deletePart(const std::filesystem::path& library, std::u16string_view name) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return file.error;
  const std::optional<std::string> wanted = nameAsBytes(name);
  const std::string removedHeader = wanted ? "GROUP:" + *wanted : std::string();

  LineCollector kept(file.bytes);
  bool skipping = false;
  LineReader lines(file.bytes);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) {
      // A header line also ends a removed block that had no end line of its own, so the parts
      // after such a block stay.
      skipping = wanted && *line == removedHeader;
      if (skipping) continue;
    } else if (skipping) {
      if (isEndLine(*line)) skipping = false;
      continue;
    }
    kept.add(*line);
  }

  const FileError written = replaceContent(library, kept);
  if (written == FileError::None) removeLeftoverTemporary(library);
  return written;
}

FileError createLibrary(const std::filesystem::path& library) {
  return toolkit::writeFileAtomically(library, "[Library]\r\n");
}

}  // namespace classic
