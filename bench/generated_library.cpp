/*
 * Builds reproducible benchmark parts from one SplitMix64 generator and writes them out as library
 * file bytes. For each serial, generateParts draws a placement offset, a language and a weighted
 * footprint. The footprint function writes its land, flash, line, arc, text and attribute lines
 * into a Drawing and returns a name stem. Remarks then pad the part, and the serial makes the name
 * unique. All draws share one Random, so adding a draw anywhere shifts every later part.
 * versionTwoLibrary and classicLibrary wrap the same GROUP blocks, encoded as code page 932, in
 * their own headers.
 */
#include "generated_library.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "toolkit/codepage.h"

namespace bench {
namespace {

// SplitMix64: tiny, and the same numbers on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // lo .. hi, both included.
  int between(int lo, int hi) {
    // hi - lo + 1 is how many values the range holds. For example, between(-5000, 5000) takes
    // next() % 10001 and adds -5000.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    // Indexes by next() % N, so each pick uses one draw.
    return items[next() % N];
  }

 private:
  std::uint64_t state_;
};

// Coordinates are held in hundredths of a unit (a unit is 0.1 mm) and written as the shortest
// decimal: 1905 is "19.05", -2700 is "-27".
std::string coordinate(int hundredths) {
  // The sign is written apart from the digits, so -5 gives "-0.05".
  std::string text = hundredths < 0 ? "-" : "";
  const int magnitude = std::abs(hundredths);
  text += std::to_string(magnitude / 100);
  const int fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    // A trailing zero is dropped: 1950 gives "19.5", while 1905 keeps both digits.
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

// Collects the drawing lines of one part, moved by the part's placement offset (footprints are
// drawn around their centre or from their first pin, as real libraries have them).
class Drawing {
 public:
  Drawing(int offsetX, int offsetY) : dx_(offsetX), dy_(offsetY) {}

  // Only positions go through the offset. Width and height are written as given, in whole units.
  void land(int x, int y, int width, int height) {
    add("LAND:X=" + xOf(x) + ",Y=" + yOf(y) + ",W=" + std::to_string(width) +
        ",H=" + std::to_string(height));
  }
  void flash(int x, int y, int drill) {
    add("FLSH:X=" + xOf(x) + ",Y=" + yOf(y) + ",D=" + std::to_string(drill) + ",L=1");
  }
  void line(int x1, int y1, int x2, int y2) {
    add("LINE:X1=" + xOf(x1) + ",Y1=" + yOf(y1) + ",X2=" + xOf(x2) + ",Y2=" + yOf(y2) +
        ",W=2,L=21");
  }
  // The silk-screen outline of a body, corners at (±halfX, ±halfY).
  void outline(int halfX, int halfY) {
    line(-halfX, -halfY, halfX, -halfY);
    line(halfX, -halfY, halfX, halfY);
    line(halfX, halfY, -halfX, halfY);
    line(-halfX, halfY, -halfX, -halfY);
  }
  void arc(int x, int y, int radius) {
    // The radius is formatted in hundredths like a coordinate, but it is not shifted by the
    // offset.
    add("ARC:X=" + xOf(x) + ",Y=" + yOf(y) + ",R=" + coordinate(radius) + ",A1=0,A2=360,W=2,L=21");
  }
  void text(int x, int y, std::string_view content) {
    add("TEXT:X=" + xOf(x) + ",Y=" + yOf(y) + ",H=10,L=21,S=" + std::string(content));
  }
  void attribute(std::string_view name, std::string_view value) {
    add("ATTR:" + std::string(name) + "=" + std::string(value));
  }
  void remark(std::string_view content) { add("REM:" + std::string(content)); }

  // Counts every line added, remarks, text and attributes included. generateParts checks this
  // count against kFewestLines and kMostLines.
  int lineCount() const { return lines_; }
  std::u16string takeData() {
    // Each byte becomes one UTF-16 unit. This keeps the text intact only while every line is
    // ASCII, as all the lines written here are.
    std::u16string data(text_.begin(), text_.end());  // ASCII only
    text_.clear();
    return data;
  }

 private:
  std::string xOf(int x) const { return coordinate(x + dx_); }
  std::string yOf(int y) const { return coordinate(y + dy_); }
  // Every line ends in CR LF, the line end GeneratedPart data carries.
  void add(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
    ++lines_;
  }

  int dx_;
  int dy_;
  std::string text_;
  int lines_ = 0;
};

std::u16string ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

struct ChipSize {
  std::string_view code;
  int padCentre;  // hundredths of a unit from the body centre
  int padWidth;   // units
  int padHeight;
};
constexpr std::array<ChipSize, 4> kChipSizes{{
    {"0402", 500, 6, 5},
    {"0603", 800, 8, 9},
    {"0805", 950, 10, 13},
    {"1206", 1500, 11, 17},
}};

struct ChipKind {
  std::u16string_view asciiName;
  std::u16string_view japaneseName;
  std::array<std::string_view, 4> values;
  std::array<std::u16string_view, 4> japaneseValues;
};
// values and japaneseValues line up by index, so chip draws one index for both. The VALUE
// attribute always takes the ASCII column.
const std::array<ChipKind, 3> kChipKinds{{
    {u"RES", u"抵抗", {"10K", "4K7", "100R", "1M"}, {u"10kΩ", u"4.7kΩ", u"100Ω", u"1MΩ"}},
    {u"CAP", u"コンデンサ", {"100N", "1U", "10P", "4U7"}, {u"0.1μF", u"1μF", u"10pF", u"4.7μF"}},
    {u"IND", u"インダクタ", {"4R7", "10U", "1U", "22U"}, {u"4.7μH", u"10μH", u"1μH", u"22μH"}},
}};

// Each footprint draws itself and returns the name stem, ASCII or Japanese.
std::u16string chip(Random& random, Drawing& d, bool japanese) {
  // The draws come in this order (size, kind, value), and every later part depends on it.
  const ChipSize& size = random.pick(kChipSizes);
  const ChipKind& kind = random.pick(kChipKinds);
  const int value = random.between(0, 3);
  d.land(-size.padCentre, 0, size.padWidth, size.padHeight);
  d.land(size.padCentre, 0, size.padWidth, size.padHeight);
  // The outline sits a tenth of a pad width outside the pads. For 0603: halfX = 800 + 8 × 60 =
  // 1280, while the pad reaches 800 + 400 = 1200; halfY = 9 × 60 = 540.
  d.outline(size.padCentre + size.padWidth * 60, size.padHeight * 60);
  d.text(0, size.padHeight * 100, "R*");
  d.attribute("VALUE", kind.values[value]);
  const std::u16string code = ascii(size.code);
  // This gives names such as "RES_0603_4K7", or the Japanese kind name with the Japanese value.
  return japanese ? std::u16string(kind.japaneseName) + u"_" + code + u"_" +
                        std::u16string(kind.japaneseValues[value])
                  : std::u16string(kind.asciiName) + u"_" + code + u"_" + ascii(kind.values[value]);
}

std::u16string sot23(Random& random, Drawing& d, bool japanese) {
  // The five-pin form comes up once in three draws: three lands on one side, two on the other.
  const bool five = random.between(0, 2) == 0;
  if (five) {
    for (const int x : {-950, 0, 950})
      d.land(x, -1300, 6, 10);
    for (const int x : {-950, 950})
      d.land(x, 1300, 6, 10);
  } else {
    d.land(-950, -1100, 8, 9);
    d.land(950, -1100, 8, 9);
    d.land(0, 1100, 8, 9);
  }
  d.outline(1500, 700);
  d.text(0, 2000, "Q*");
  const std::u16string package = five ? u"SOT-23-5" : u"SOT-23";
  return japanese ? u"トランジスタ_" + package : package;
}

std::u16string soic(Random& random, Drawing& d, bool japanese) {
  constexpr std::array<int, 3> kPins{8, 14, 16};
  const int pins = random.pick(kPins);
  const int perSide = pins / 2;
  constexpr int kPitch = 1270;  // 1.27 mm
  // This centres the row on zero. For 8 pins, perSide is 4 and first is -3 × 1270 / 2 = -1905,
  // giving lands at -1905, -635, 635 and 1905.
  const int first = -(perSide - 1) * kPitch / 2;
  for (int i = 0; i < perSide; ++i)
    d.land(first + i * kPitch, -2700, 6, 15);
  // The second row runs back from right to left, so the land lines follow the pins round the body
  // instead of restarting at the left.
  for (int i = perSide - 1; i >= 0; --i)
    d.land(first + i * kPitch, 2700, 6, 15);
  // For 8 pins: 4 × 1270 / 2 + 100 = 2640, which is 100 beyond the outermost land centre.
  const int halfLength = perSide * kPitch / 2 + 100;
  d.outline(halfLength, 1950);
  // Marks the end of the body where the first row starts.
  d.arc(-halfLength + 400, -1400, 250);
  d.text(0, 3800, "U*");
  d.attribute("PACKAGE", "SOIC-" + std::to_string(pins));
  const std::u16string package = u"SOIC-" + ascii(std::to_string(pins));
  return japanese ? u"集積回路_" + package : package + u"_150mil";
}

std::u16string qfp(Random& random, Drawing& d, bool japanese) {
  constexpr std::array<int, 3> kPins{32, 44, 48};
  const int pins = random.pick(kPins);
  const int pitch = pins == 48 ? 500 : 800;  // 0.5 or 0.8 mm
  const int perSide = pins / 4;
  // For 32 pins: perSide is 8, first is -2800 and row is 8 × 800 / 2 + 1000 = 4200.
  const int first = -(perSide - 1) * pitch / 2;
  const int row = perSide * pitch / 2 + 1000;
  // Each side starts where the previous one ended, so the lands go one way round the body. Pads on
  // the left and right sides are 15 × 4, and those on the top and bottom are 4 × 15, so each pad
  // is long across its side.
  for (int i = 0; i < perSide; ++i)
    d.land(-row, -(first + i * pitch), 15, 4);
  for (int i = 0; i < perSide; ++i)
    d.land(first + i * pitch, -row, 4, 15);
  for (int i = 0; i < perSide; ++i)
    d.land(row, first + i * pitch, 15, 4);
  for (int i = 0; i < perSide; ++i)
    d.land(-(first + i * pitch), row, 4, 15);
  // For 32 pins the body half-size is 3800, and the arc sits at (-3500, 3500).
  const int body = row - 400;
  d.outline(body, body);
  d.arc(-body + 300, body - 300, 200);
  d.text(0, row + 1200, "U*");
  const std::u16string package =
      u"QFP-" + ascii(std::to_string(pins)) + (pitch == 500 ? u"_0.5mm" : u"_0.8mm");
  return japanese ? u"マイコン_" + package : package;
}

std::u16string pinHeader(Random& random, Drawing& d, bool japanese) {
  const int rows = random.between(1, 2);
  // A single row holds 2 to 20 pins and a double row 2 to 10, so a header never has more than 20
  // pins per row.
  const int perRow = rows == 1 ? random.between(2, 20) : random.between(2, 10);
  constexpr int kPitch = 2540;  // 2.54 mm
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < perRow; ++i)
      d.flash(i * kPitch, r * kPitch, 10);
  }
  const int halfPitch = kPitch / 2;
  // The outline runs half a pitch outside the outer pins. For 1×4 it spans x from -1270 to 8890.
  d.line(-halfPitch, -halfPitch, perRow * kPitch - halfPitch, -halfPitch);
  d.line(perRow * kPitch - halfPitch, -halfPitch, perRow * kPitch - halfPitch,
         rows * kPitch - halfPitch);
  d.line(perRow * kPitch - halfPitch, rows * kPitch - halfPitch, -halfPitch,
         rows * kPitch - halfPitch);
  d.line(-halfPitch, rows * kPitch - halfPitch, -halfPitch, -halfPitch);
  d.text(0, rows * kPitch + 500, "CN*");
  // Pads the count to two digits: "1x04", "2x10".
  std::string shape =
      std::to_string(rows) + "x" + (perRow < 10 ? "0" : "") + std::to_string(perRow);
  return japanese ? u"ｺﾈｸﾀ_" + ascii(shape) : u"PINHDR_" + ascii(shape) + u"_2.54mm";
}

std::u16string to220(Random& random, Drawing& d, bool japanese) {
  for (int i = 0; i < 3; ++i)
    d.flash(i * 2540, 0, 12);
  // The body reaches one pitch beyond both outer pins, which sit at 0, 2540 and 5080.
  d.line(-2540, -300, 7620, -300);
  d.line(7620, -300, 7620, 1500);
  d.line(7620, 1500, -2540, 1500);
  d.line(-2540, 1500, -2540, -300);
  d.line(-2540, 1200, 7620, 1200);  // the tab
  d.text(2540, 2200, "IC*");
  const bool regulator = random.between(0, 1) == 0;
  // Only the regulator, one part in two, gets a VALUE line.
  if (regulator) d.attribute("VALUE", "7805");
  return japanese ? (regulator ? u"三端子ﾚｷﾞｭﾚｰﾀ_TO-220" : u"パワートランジスタ_TO-220")
                  : (regulator ? u"REG_TO-220" : u"TR_TO-220");
}

using Footprint = std::u16string (*)(Random&, Drawing&, bool);

struct WeightedFootprint {
  Footprint draw;
  int weight;
};
// The weights add up to 100, matching pickFootprint's roll of 0..99.
constexpr std::array<WeightedFootprint, 6> kFootprints{{
    {chip, 35},
    {sot23, 10},
    {soic, 20},
    {qfp, 10},
    {pinHeader, 20},
    {to220, 5},
}};

Footprint pickFootprint(Random& random) {
  // Walks the table, subtracting weights. For a roll of 50: 50 - 35 = 15, then 15 - 10 = 5, and 5
  // < 20 picks soic.
  int roll = random.between(0, 99);
  for (const WeightedFootprint& f : kFootprints) {
    if (roll < f.weight) return f.draw;
    roll -= f.weight;
  }
  // With weights summing to 100 the loop returns for every roll. This line only matters for a
  // table whose weights add up to less.
  return kFootprints.back().draw;
}

constexpr int kFewestLines = 5;
constexpr int kMostLines = 60;

std::string serialText(int serial) {
  std::string digits = std::to_string(serial);
  // Pads to five digits: 7 gives "00007", 32767 gets no padding, and longer serials stay unpadded.
  return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// Wraps each part between "GROUP:name" and "ENDGR:", then encodes the whole text in one call.
std::string blocks(const std::vector<GeneratedPart>& parts) {
  std::u16string text;
  for (const GeneratedPart& part : parts) {
    text += u"GROUP:" + part.name + u"\r\n";
    text += part.data;
    text += u"ENDGR:\r\n";
  }
  return toolkit::encodeCp932(text);
}

}  // namespace

std::vector<GeneratedPart> generateParts(int count, std::uint64_t seed) {
  Random random(seed);
  std::vector<GeneratedPart> parts;
  // A count of zero gives an empty vector.
  parts.reserve(static_cast<std::size_t>(count));
  for (int serial = 1; serial <= count; ++serial) {
    // About half the parts are drawn around their centre, the rest from somewhere near it.
    const bool centred = random.between(0, 1) == 0;
    // An offset moves the drawing up to 5000 hundredths, 50 units, either way on each axis.
    Drawing drawing(centred ? 0 : random.between(-5000, 5000),
                    centred ? 0 : random.between(-5000, 5000));
    const bool japanese = random.between(0, 1) == 0;
    std::u16string name = pickFootprint(random)(random, drawing, japanese);
    const int remarks = random.between(0, 3);
    // Adds at least `remarks` lines and keeps going while the part has fewer than kFewestLines
    // lines.
    for (int i = 0; i < remarks || drawing.lineCount() < kFewestLines; ++i)
      drawing.remark("rev " + std::to_string(random.between(1, 9)));
    // The largest part shown, a 48-pin QFP with three remarks, has 48 + 4 + 1 + 1 + 3 = 57 lines,
    // within kMostLines.
    if (drawing.lineCount() > kMostLines) throw std::logic_error("footprint with too many lines");
    // The serial comes last, and since each serial is distinct, so is each name.
    name.append(u"_").append(ascii(serialText(serial)));
    // A character that code page 932 cannot hold would not survive the round trip, so the name
    // would differ.
    if (toolkit::decodeCp932(toolkit::encodeCp932(name)) != name) {
      throw std::logic_error("part name outside code page 932");
    }
    parts.push_back(GeneratedPart{std::move(name), drawing.takeData()});
  }
  return parts;
}

std::string versionTwoLibrary(const std::vector<GeneratedPart>& parts) {
  // The part count in the second comment line is taken from parts.size().
  return "#Generated by Orvane Library Manager v2\r\n#partshelf benchmark library, " +
         std::to_string(parts.size()) + " parts\r\n\r\n[Libraries]\r\n" + blocks(parts);
}

std::string classicLibrary(const std::vector<GeneratedPart>& parts) {
  return "[Library]\r\n" + blocks(parts);
}

}  // namespace bench
