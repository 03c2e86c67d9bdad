#include "classic/library_file.h"

#include <system_error>

#include "append_lines.h"
#include "library_lines.h"
#include "toolkit/codepage.h"

namespace classic {
namespace {

using toolkit::FileError;

constexpr std::string_view kLineEnd = "\r\n";

// Deletion used to write its copy under this name; a copy left behind by an interrupted run goes
// once a deletion has succeeded.
void removeLeftoverTemporary(const std::filesystem::path& library) {
  std::filesystem::path leftover = library;
  leftover += ".tmp";
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(leftover, error))) return;
  std::filesystem::remove(leftover, error);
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

  std::string data;
  bool collecting = false;
  LineReader lines(file.bytes);
  while (const auto line = lines.next()) {
    if (isHeaderLine(*line)) {
      if (!collecting && partNameBytes(*line) == *wanted) collecting = true;
    } else if (collecting) {
      if (isEndLine(*line)) return {toolkit::decodeCp932(data), FileError::None};
      data += *line;
      data += kLineEnd;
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

  std::string kept;
  kept.reserve(file.bytes.size() + kLineEnd.size());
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
    kept += *line;
    kept += kLineEnd;
  }

  const FileError written = toolkit::writeFileAtomically(library, kept);
  if (written == FileError::None) removeLeftoverTemporary(library);
  return written;
}

FileError createLibrary(const std::filesystem::path& library) {
  return toolkit::writeFileAtomically(library, "[Library]\r\n");
}

}  // namespace classic
