#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "preview/part_preview.h"
#include "toolkit/drawing_buffer.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

using RenderTest = CliTest;

constexpr std::u16string_view kLands = u"LAND:X=0,Y=0,A=0,B=0\r\nLAND:X=30,Y=20,A=0,B=0\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";

std::string twoParts() {
  return lib(u"[Libraries]\nGROUP:lands\n") + toolkit::encodeCp932(kLands) +
         lib(u"ENDGR:\nGROUP:line\n") + toolkit::encodeCp932(kLine) + lib(u"ENDGR:\n");
}

QImage load(const cli_test::fs::path& file) {
  return QImage(QString::fromStdString(file));
}

std::vector<std::string> filesIn(const cli_test::fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : cli_test::fs::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// Every pixel of the picture in the colour the renderer gives it.
void expectDrawn(const QImage& picture, std::u16string_view data, std::int16_t ratio) {
  toolkit::DrawingBuffer buffer;
  ASSERT_EQ(preview::drawPartPreview(data, ratio, buffer), libcore::RenderError::None);
  ASSERT_EQ(picture.size(), QSize(64, 64));
  int differing = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const QRgb expected = 0xFF000000u | toolkit::rgbOf(buffer.snapshot().pixel(x, y));
      if (picture.pixel(x, y) != expected) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, WritesEachPreviewAtTheRatio) {
  write("a.lib", twoParts());
  struct Case {
    std::vector<std::string> ratioArgs;
    std::int16_t ratio;
  };
  for (const Case& c : std::vector<Case>{{{}, 1}, {{"--ratio", "2"}, 2}, {{"--ratio=10"}, 10}}) {
    SCOPED_TRACE(c.ratio);
    const std::string out = "pics" + std::to_string(c.ratio);
    std::vector<std::string> args{"render", "--out", out, "a.lib"};
    args.insert(args.begin() + 1, c.ratioArgs.begin(), c.ratioArgs.end());
    EXPECT_EQ(run(args), (Outcome{0, "", ""}));
    EXPECT_EQ(filesIn(folder_ / out), (std::vector<std::string>{"1.png", "2.png"}));
    expectDrawn(load(folder_ / out / "1.png"), kLands, c.ratio);
    expectDrawn(load(folder_ / out / "2.png"), kLine, c.ratio);
  }

  // At ratio 2 the lands sit at (0, 40) and (60, 0), the line runs from (0, 10) to (20, 0).
  const QImage lands = load(folder_ / "pics2" / "1.png");
  const QImage line = load(folder_ / "pics2" / "2.png");
  EXPECT_EQ(lands.pixelColor(0, 40), QColor(Qt::red));
  EXPECT_EQ(lands.pixelColor(60, 0), QColor(Qt::red));
  EXPECT_EQ(lands.pixelColor(30, 20), QColor(Qt::black));
  EXPECT_EQ(line.pixelColor(0, 10), QColor(Qt::green));
  EXPECT_EQ(line.pixelColor(20, 0), QColor(Qt::green));
  EXPECT_EQ(line.pixelColor(40, 20), QColor(Qt::black));
}

TEST_F(RenderTest, RefusesARatioOutsideOneToTen) {
  write("a.lib", twoParts());
  for (const std::string ratio : {"0", "11", "-1", "x", "1.5", " 2", "2x", ""}) {
    SCOPED_TRACE(ratio);
    EXPECT_EQ(run({"render", "--ratio", ratio, "--out", "pics", "a.lib"}),
              (Outcome{2, "",
                       "partshelf-cli: --ratio must be a whole number from 1 to 10, not '" + ratio +
                           "'\nTry 'partshelf-cli render --help'.\n"}));
    EXPECT_FALSE(exists("pics"));
  }
}

TEST_F(RenderTest, WritesThePartsReadBeforeAStopAndNothingForARefusedFile) {
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n"));
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}).status, 1);
  EXPECT_EQ(filesIn(folder_ / "pics"), std::vector<std::string>{"1.png"});

  write("b.lib", lib(u"GROUP:A\nENDGR:\n"));
  EXPECT_EQ(run({"render", "--out", "none", "b.lib"}).status, 1);
  EXPECT_FALSE(exists("none"));
}

}  // namespace
