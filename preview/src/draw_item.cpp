#include "preview/draw_item.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "field_number.h"
#include "libcore/text_scanner.h"

namespace preview {

namespace {

using libcore::RenderError;

// The line index is 16-bit: a data text may have at most this many lines.
constexpr std::size_t kMaxLines = std::numeric_limits<std::int16_t>::max();

// Kind of a keyword, 0 for a line the preview does not draw.
std::int32_t kindOf(std::u16string_view keyword) {
  if (keyword == u"LAND") return DrawItem::kLand;
  if (keyword == u"LINE") return DrawItem::kLine;
  if (keyword == u"FLSH") return DrawItem::kFlash;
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

// The values in table order: two coordinates (four for a line), then the two attributes.
RenderError parseFields(FieldReader& fields, DrawItem& item) {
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

}  // namespace

RenderError ParseDrawItems(std::u16string_view data, std::vector<DrawItem>& items) {
  items.clear();
  if (data.empty()) return RenderError::None;
  libcore::FieldScanner scanner;
  std::size_t lineCount = 0;
  for (std::size_t from = 0;;) {
    if (++lineCount > kMaxLines) return RenderError::Overflow;
    const std::size_t end = data.find(u"\r\n", from);
    const std::u16string_view line = data.substr(
        from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from);
    if (const RenderError error = parseLine(scanner, line, items); error != RenderError::None) {
      return error;
    }
    if (end == std::u16string_view::npos) return RenderError::None;
    from = end + 2;
  }
}

}  // namespace preview
