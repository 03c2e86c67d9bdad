#include "classic/library_file.h"

#include <optional>
#include <string>
#include <system_error>

#include "append_lines.h"
#include "block_bytes.h"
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

// Collects the lines of the file outside every block of the part into `kept` and counts those
// blocks. A header line is matched as listing reads it, so whatever the list shows can be removed.
int collectAllBut(std::string_view file, const PartName& name, LineCollector& kept) {
  int removed = 0;
  bool skipping = false;
  Lines lines(file);
  while (const auto line = lines.next()) {
    switch (line->role) {
      case Role::Header:
        // A header line also ends a removed block that had no end line of its own, so the parts
        // after such a block stay.
        skipping = name.names(line->text);
        if (skipping) {
          ++removed;
          continue;
        }
        break;
      case Role::Data:
      case Role::End:
        if (skipping) continue;
        break;
      case Role::Outside:
        break;
    }
    kept.add(line->text);
  }
  return removed;
}

// Rewrites the library without the blocks of the part and with `appended` at its end, in one
// replacement of the file. Without such blocks and with nothing to append, nothing is written.
PartRemoval rewriteWithout(const std::filesystem::path& library, const PartName& name,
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

PartName PartName::exactBytes(std::string bytes) {
  PartName name;
  name.bytes_ = std::move(bytes);
  return name;
}

bool PartName::names(std::string_view headerLine) const {
  if (bytes_) return toolkit::library_format::partNameOf(headerLine) == *bytes_;
  return partNameOf(headerLine) == text_;
}

PartNameList listPartNames(const std::filesystem::path& library) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return {{}, file.error};
  PartNameList list;
  Lines lines(file.bytes);
  while (const auto line = lines.next()) {
    if (line->role == Role::Header) list.names.push_back(partNameOf(line->text));
  }
  return list;
}

PartReadResult readPart(const std::filesystem::path& library, const PartName& name) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != FileError::None) return {std::nullopt, file.error};
  LineCollector data(file.bytes);
  bool collecting = false;
  Lines lines(file.bytes);
  while (const auto line = lines.next()) {
    switch (line->role) {
      case Role::Header:
        // The next header ends the part without an end line: it has no data that reads back.
        if (collecting) return {};
        collecting = name.names(line->text);
        break;
      case Role::Data:
        if (collecting) data.add(line->text);
        break;
      case Role::End:
        if (collecting) return {toolkit::decodeCp932(data.joined()), FileError::None};
        break;
      case Role::Outside:
        break;
    }
  }
  return {};
}

FileStatus appendPart(const std::filesystem::path& library, std::u16string_view name,
                      std::u16string_view data) {
  return appendLines(library, blockBytes(name, data));
}

PartRemoval removePart(const std::filesystem::path& library, const PartName& name) {
  return rewriteWithout(library, name, {});
}

std::optional<std::string> contentWithout(std::string_view library, const PartName& name) {
  LineCollector kept(library);
  if (collectAllBut(library, name, kept) == 0) return std::nullopt;
  return kept.joined();
}

FileStatus deletePart(const std::filesystem::path& library, const PartName& name) {
  return removePart(library, name).error;
}

FileStatus replacePart(const std::filesystem::path& library, std::u16string_view name,
                       std::u16string_view data) {
  return rewriteWithout(library, name, blockBytes(name, data)).error;
}

FileStatus createLibrary(const std::filesystem::path& library) {
  return toolkit::writeFileAtomically(library, kNewLibrary);
}

}  // namespace classic
