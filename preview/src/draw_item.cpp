#include "preview/draw_item.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "field_number.h"
#include "libcore/text_scanner.h"
#include "toolkit/text_search.h"

namespace preview {

namespace {

using libcore::RenderError;

// The line index is 16-bit: a data text may have at most this many lines.
constexpr std::size_t kMaxLines = std::numeric_limits<std::int16_t>::max();
// The field scanner's position is 16-bit: it cannot walk a line of this many characters.
constexpr std::size_t kMaxLinePosition = std::numeric_limits<std::int16_t>::max();
// "LAND", "LINE" and "FLSH".
constexpr std::size_t kKeywordLength = 4;

// Kind of a keyword, 0 for a line the preview does not draw. Every line of every part is asked.
std::int32_t kindOf(std::u16string_view keyword) {
  if (keyword.size() != kKeywordLength) return 0;
  if (keyword[0] == u'L') {
    if (keyword.substr(1) == u"AND") return DrawItem::kLand;
    if (keyword.substr(1) == u"INE") return DrawItem::kLine;
  } else if (keyword == u"FLSH") {
    return DrawItem::kFlash;
  }
  return 0;
}

// Reads the fields of one drawing line, after its keyword, one by one: the name up to "=" is
// skipped, the value runs up to ",". The scanner continues where it stopped, so missing values
// are read from the line's last character and surplus fields are never reached.
class FieldReader {
 public:
  FieldReader(libcore::FieldScanner& scanner, std::u16string_view line)
      : scanner_(scanner), line_(line) {}

  RenderError single(float& value) {
    std::u16string_view text;
    if (!nextValue(text)) return RenderError::Overflow;
    return readSingle(text, value);
  }

  RenderError int16(std::int16_t& value) {
    std::u16string_view text;
    if (!nextValue(text)) return RenderError::Overflow;
    return readInt16(text, value);
  }

 private:
  // Every line is started with start 1, so the scanner can only fail by overflowing its 16-bit
  // position: on a line of more than 32767 characters, or when a scan reaches character 32767.
  bool nextValue(std::u16string_view& text) {
    if (scanner_.getField(line_, u"=", 0).error != libcore::ScanError::None) return false;
    const auto value = scanner_.getField(line_, u",", 0);
    text = value.text;
    return value.error == libcore::ScanError::None;
  }

  libcore::FieldScanner& scanner_;
  std::u16string_view line_;
};

// A reader of the line's fields in one pass, for the lines nearly every part consists of: shorter
// than the scanner's 16-bit limit, every field a name, "=" and a short decimal (field_number.h)
// that ends at the next "," (the last one at the line's end). On such a line it reads exactly the
// values FieldReader reads. On any other line, and on a value out of range, it fails, and
// FieldReader reads the line again to have the last word.
class UsualFieldReader {
 public:
  UsualFieldReader(std::u16string_view line, int fieldCount)
      : line_(line), fieldsLeft_(fieldCount) {}

  RenderError single(float& value) {
    ShortDecimal number;
    if (!next(number)) return RenderError::Conversion;  // not a usual line
    const std::optional<float> nearest = nearestFloat(number);
    if (!nearest) return RenderError::Conversion;
    value = *nearest;
    return RenderError::None;
  }

  RenderError int16(std::int16_t& value) {
    ShortDecimal number;
    if (!next(number)) return RenderError::Conversion;
    return roundToInt16(nearestDouble(number), value);
  }

 private:
  bool next(ShortDecimal& number) {
    const std::size_t equals = line_.find(u'=', position_);
    if (equals == std::u16string_view::npos) return false;
    const char16_t* const lineEnd = line_.data() + line_.size();
    const char16_t* p = line_.data() + equals + 1;
    if (!scanShortDecimal(p, lineEnd, number)) return false;
    --fieldsLeft_;
    if (p == lineEnd) {
      // Only the last field may run to the end of the line: a field after it would be read from
      // the line's last character.
      if (fieldsLeft_ != 0) return false;
    } else if (*p != u',') {
      return false;
    }
    position_ = static_cast<std::size_t>(p - line_.data()) + 1;
    return true;
  }

  std::u16string_view line_;
  std::size_t position_ = kKeywordLength + 1;
  int fieldsLeft_;
};

// The values in table order: two coordinates (four for a line), then the two attributes.
template <typename Reader>
RenderError parseFields(Reader& fields, DrawItem& item) {
  float* const coordinates[] = {&item.X1, &item.Y1, &item.X2, &item.Y2};
  const int coordinateCount = item.Kind == DrawItem::kLine ? 4 : 2;
  for (int i = 0; i < coordinateCount; ++i) {
    if (const RenderError error = fields.single(*coordinates[i]); error != RenderError::None) {
      return error;
    }
  }
  for (std::int16_t* attribute : {&item.Attr1, &item.Attr2}) {
    if (const RenderError error = fields.int16(*attribute); error != RenderError::None) {
      return error;
    }
  }
  return RenderError::None;
}

// Reads any line, by the rules of the field scanner.
RenderError parseLine(libcore::FieldScanner& scanner, std::u16string_view line,
                      std::vector<DrawItem>& items) {
  const auto keyword = scanner.getField(line, u":", 1);
  if (keyword.error != libcore::ScanError::None) return RenderError::Overflow;
  const std::int32_t kind = kindOf(keyword.text);
  if (kind == 0) return RenderError::None;
  if (items.size() == static_cast<std::size_t>(kDrawItemCapacity)) return RenderError::Capacity;

  DrawItem item;
  item.Kind = kind;
  FieldReader fields(scanner, line);
  const RenderError error = parseFields(fields, item);
  if (error == RenderError::None) items.push_back(item);
  return error;
}

// Reads a line shorter than the scanner's limit: its keyword is the text before its first ":",
// so it is one of the four-letter keywords only when the line is that keyword or starts with it
// and ":". Most lines are told apart here without the scanner.
RenderError parseShortLine(libcore::FieldScanner& scanner, std::u16string_view line,
                           std::vector<DrawItem>& items) {
  if (line.size() < kKeywordLength ||
      (line.size() > kKeywordLength && line[kKeywordLength] != u':')) {
    return RenderError::None;
  }
  const std::int32_t kind = kindOf(line.substr(0, kKeywordLength));
  if (kind == 0) return RenderError::None;
  if (line.size() == kKeywordLength) return parseLine(scanner, line, items);
  if (items.size() == static_cast<std::size_t>(kDrawItemCapacity)) return RenderError::Capacity;

  DrawItem item;
  item.Kind = kind;
  UsualFieldReader fields(line, kind == DrawItem::kLine ? 6 : 4);
  if (parseFields(fields, item) != RenderError::None) return parseLine(scanner, line, items);
  items.push_back(item);
  return RenderError::None;
}

}  // namespace

RenderError ParseDrawItems(std::u16string_view data, std::vector<DrawItem>& items) {
  items.clear();
  if (data.empty()) return RenderError::None;
  libcore::FieldScanner scanner;
  std::size_t lineCount = 0;
  for (std::size_t from = 0;;) {
    if (++lineCount > kMaxLines) return RenderError::Overflow;
    const std::size_t end = toolkit::findText(data, u"\r\n", from);
    const std::u16string_view line = data.substr(
        from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from);
    const RenderError error = line.size() < kMaxLinePosition ? parseShortLine(scanner, line, items)
                                                             : parseLine(scanner, line, items);
    if (error != RenderError::None) return error;
    if (end == std::u16string_view::npos) return RenderError::None;
    from = end + 2;
  }
}

}  // namespace preview
