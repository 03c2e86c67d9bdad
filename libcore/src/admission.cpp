/*
 * Decides, without changing anything, whether a command may be applied to a collection with its
 * history, and if not, why: a Refusal with its reason and, for text, the offending character and
 * line. admit visits the command by kind. Adds and renames go through checkName. Adds and data
 * replacements go through checkData, which tests encodability first, then library markers, then
 * the optional draw check, so only the first fault found is reported. Undo and redo only ask the
 * history.
 */
#include "libcore/admission.h"

#include <algorithm>
#include <string_view>

#include "toolkit/codepage.h"
#include "toolkit/library_format.h"

namespace libcore {
namespace {

using Reason = Refusal::Reason;

constexpr Refusal kAccepted{};

bool validPos(const PartCollection& parts, int pos) {
  return pos >= 0 && pos < parts.count();
}

// The whole code point at text[at], a surrogate pair taken together.
char32_t codePointAt(std::u16string_view text, std::size_t at) {
  // A high surrogate followed by a low one makes one code point: 0xD83D 0xDE00 gives 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600. A lone or final surrogate is returned as it stands.
  const char16_t c = text[at];
  if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
      text[at + 1] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
  }
  return c;
}

// The character, and the line it stands on (1-based).
Refusal unencodable(std::u16string_view text, Reason reason) {
  const std::size_t at = toolkit::firstUnencodable(text);
  if (at == std::u16string_view::npos) return kAccepted;
  const std::u16string_view before = text.substr(0, at);
  const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), u'\n'));
  return {reason, codePointAt(text, at), line};
}

Refusal checkName(const PartCollection& parts, std::u16string_view name) {
  // Line breaks are refused before anything else, so a name with CR or LF gets NameBreaksLine
  // whatever else is wrong with it.
  if (name.find_first_of(u"\r\n") != std::u16string_view::npos) return {Reason::NameBreaksLine};
  if (const Refusal r = unencodable(name, Reason::NameUnencodable); r.refused()) return r;
  if (parts.nameTaken(name)) return {Reason::NameTaken};
  return kAccepted;
}

Refusal checkData(const DataCheck& check, std::u16string_view data) {
  if (const Refusal r = unencodable(data, Reason::DataUnencodable); r.refused()) return r;
  // A positive line means the data holds a marker there; no character goes with this reason, hence
  // 0.
  if (const int line = toolkit::library_format::firstMarkerLine(data); line > 0) {
    return {Reason::DataHoldsMarker, 0, line};
  }
  // A document that is only read, never changed (the command-line tool's), has no check.
  if (!check) return kAccepted;
  if (const DataFault fault = check(data); fault.error != RenderError::None) {
    return {Reason::DataDoesNotDraw, 0, fault.line, fault.error};
  }
  return kAccepted;
}

}  // namespace

Refusal admit(const PartCollection& parts, const EditHistory& history, const DataCheck& check,
              const Command& command) {
  struct Visitor {
    const PartCollection& parts;
    const EditHistory& history;
    const DataCheck& check;

    Refusal operator()(const AddPart& c) const {
      // The count is checked before the name, so a full collection refuses any add as
      // TooManyParts. At kMostSavedParts listed parts one more would exceed the limit.
      if (parts.count() >= kMostSavedParts) return {Reason::TooManyParts};
      if (const Refusal r = checkName(parts, c.name); r.refused()) return r;
      return checkData(check, c.data);
    }
    Refusal operator()(const RenamePart& c) const {
      if (!validPos(parts, c.pos)) return {Reason::NoSuchPart};
      // Keeping the part's own name is accepted before checkName, which would otherwise find the
      // name taken by this very part.
      if (parts.entry(c.pos).name == c.name) return kAccepted;
      return checkName(parts, c.name);
    }
    Refusal operator()(const ReplaceData& c) const {
      if (!validPos(parts, c.pos)) return {Reason::NoSuchPart};
      // Unchanged data is accepted without any check, even data that would fail one.
      if (parts.dataOf(c.pos) == c.data) return kAccepted;
      return checkData(check, c.data);
    }
    Refusal operator()(const RemovePart& c) const {
      return validPos(parts, c.pos) ? kAccepted : Refusal{Reason::NoSuchPart};
    }
    Refusal operator()(const Undo&) const {
      return history.canUndo() ? kAccepted : Refusal{Reason::NothingToUndo};
    }
    Refusal operator()(const Redo&) const {
      return history.canRedo() ? kAccepted : Refusal{Reason::NothingToRedo};
    }
  };
  return std::visit(Visitor{parts, history, check}, command);
}

}  // namespace libcore
