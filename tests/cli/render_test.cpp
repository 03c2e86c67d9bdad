/*
 * Drives partshelf-cli's render command, which turns a library's parts into 64 by 64 pictures plus
 * a manifest.json in an output folder. Each test checks the exact sorted file list of the folders
 * involved. expectDrawn compares every pixel with what preview::drawPartPreview paints into a
 * DrawingBuffer, so the command's pictures are held to the in-process renderer. rasterized turns
 * an SVG back into pixels so the same check applies to SVG output. The remaining tests fix which
 * output folders render replaces, that a failed run leaves everything as it was, and that links
 * placed in or as the folder are not written through.
 */
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <regex>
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

// These views serve twice: encoded into the library and passed to drawPartPreview as the expected
// drawing, so both sides render the same data.
constexpr std::u16string_view kLands = u"LAND:X=0,Y=0,A=0,B=0\r\nLAND:X=30,Y=20,A=0,B=0\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";

// Gives a library with lands at position 1 and line at position 2. Only the part data goes through
// encodeCp932 directly; the group framing goes through lib.
std::string twoParts() {
  return lib(u"[Libraries]\nGROUP:lands\n") + toolkit::encodeCp932(kLands) +
         lib(u"ENDGR:\nGROUP:line\n") + toolkit::encodeCp932(kLine) + lib(u"ENDGR:\n");
}

// QImage loads by file name and gives a null image when the file cannot be read, which then fails
// the size check in expectDrawn.
QImage load(const cli_test::fs::path& file) {
  return QImage(QString::fromStdString(file));
}

// Sorted so comparisons do not depend on the order in which the directory is iterated.
std::vector<std::string> filesIn(const cli_test::fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : cli_test::fs::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// Every pixel of the picture in the colour the renderer gives it.
void expectDrawn(const QImage& picture, std::u16string_view data, std::int16_t ratio) {
  // An ASSERT here returns from this helper only; the calling test goes on with its later checks.
  toolkit::DrawingBuffer buffer;
  ASSERT_EQ(preview::drawPartPreview(data, ratio, buffer), libcore::RenderError::None);
  ASSERT_EQ(picture.size(), QSize(64, 64));
  int differing = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Opaque alpha is ORed in because QImage::pixel returns ARGB while rgbOf gives only the
      // colour.
      const QRgb expected = 0xFF000000u | toolkit::rgbOf(buffer.snapshot().pixel(x, y));
      if (picture.pixel(x, y) != expected) ++differing;
    }
  }
  // Counting mismatches gives one failure per picture instead of one per pixel.
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, WritesEachPreviewAtTheRatio) {
  write("a.lib", twoParts());
  struct Case {
    std::vector<std::string> ratioArgs;
    std::int16_t ratio;
  };
  // Three ways to set the ratio: the default of 1, a separate value, and the = form. Each writes
  // its own folder (pics1, pics2, pics10), so all three stay for the checks below.
  for (const Case& c : std::vector<Case>{{{}, 1}, {{"--ratio", "2"}, 2}, {{"--ratio=10"}, 10}}) {
    SCOPED_TRACE(c.ratio);
    const std::string out = "pics" + std::to_string(c.ratio);
    std::vector<std::string> args{"render", "--out", out, "a.lib"};
    // The ratio options go right after render, ahead of --out and the file.
    args.insert(args.begin() + 1, c.ratioArgs.begin(), c.ratioArgs.end());
    EXPECT_EQ(run(args), (Outcome{0, "", ""}));
    EXPECT_EQ(filesIn(folder_ / out),
              (std::vector<std::string>{"1.png", "2.png", "manifest.json"}));
    expectDrawn(load(folder_ / out / "1.png"), kLands, c.ratio);
    expectDrawn(load(folder_ / out / "2.png"), kLine, c.ratio);
  }

  // At ratio 2 the lands sit at (0, 40) and (60, 0), the line runs from (0, 10) to (20, 0).
  const QImage lands = load(folder_ / "pics2" / "1.png");
  const QImage line = load(folder_ / "pics2" / "2.png");
  // As the expected points show, x is scaled by the ratio and y counts down from the part's
  // largest y. Land (30,20) at ratio 2 lands at x 60 and y 2*(20-20)=0, and land (0,0) lands at y
  // 2*20=40.
  EXPECT_EQ(lands.pixelColor(0, 40), QColor(Qt::red));
  EXPECT_EQ(lands.pixelColor(60, 0), QColor(Qt::red));
  // (30,20) is the unscaled place of the second land and must stay background.
  EXPECT_EQ(lands.pixelColor(30, 20), QColor(Qt::black));
  EXPECT_EQ(line.pixelColor(0, 10), QColor(Qt::green));
  EXPECT_EQ(line.pixelColor(20, 0), QColor(Qt::green));
  // For the line, y counts down from 5: (10,5) maps to (20,0). (40,20) is off the line.
  EXPECT_EQ(line.pixelColor(40, 20), QColor(Qt::black));
}

// A bad value gives status 2, a pointer to the help, and no folder. The list covers zero, eleven,
// a negative value, text, a decimal, a leading space, trailing junk and an empty value.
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

// A run that fails writes nothing: a read that stops (a name used twice) leaves the pictures of
// the earlier run as they were, as does a refused file.
TEST_F(RenderTest, WritesNothingForAStoppedReadOrARefusedFile) {
  // A first good run leaves a manifest to compare against after the failed runs.
  write("one.lib", lib(u"[Libraries]\nGROUP:only\nENDGR:\n"));
  ASSERT_EQ(run({"render", "--out", "pics", "one.lib"}).status, 0);
  const std::string manifest = read("pics/manifest.json");
  // The duplicate name stops the read, so the run ends with status 1 and pics keeps its earlier
  // manifest.
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:A\nENDGR:\n"));
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}).status, 1);
  EXPECT_EQ(read("pics/manifest.json"), manifest);
  // A folder that does not exist yet is not created by a failing run.
  EXPECT_EQ(run({"render", "--out", "none", "a.lib"}).status, 1);
  EXPECT_FALSE(exists("none"));

  // A file with neither header is refused.
  write("b.lib", lib(u"GROUP:A\nENDGR:\n"));
  EXPECT_EQ(run({"render", "--out", "none", "b.lib"}).status, 1);
  EXPECT_FALSE(exists("none"));
  // Only the inputs and the first run's folder remain, so the failed runs left nothing behind.
  EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"a.lib", "b.lib", "one.lib", "pics"}));
}

TEST_F(RenderTest, ManifestNamesEachPicture) {
  write("a.lib", twoParts());
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}), (Outcome{0, "", ""}));
  // position is the part's 1-based place in the library and names the file. key is zero-based, so
  // position 1 goes with key_0.
  EXPECT_EQ(read("pics/manifest.json"),
            R"({"version": 1, "source": "a.lib", "ratio": 1, "format": "png", "pictures": [)"
            R"({"position": 1, "name": "lands", "key": "key_0", "file": "1.png"}, )"
            R"({"position": 2, "name": "line", "key": "key_1", "file": "2.png"}]})"
            "\n");

  // One part by name keeps its position; names in the files; standard input.
  EXPECT_EQ(run({"render", "--part", "line", "--name-files", "--ratio", "3", "--out", "one", "-"},
                twoParts()),
            (Outcome{0, "", ""}));
  // Picked alone, line keeps position 2. --name-files adds -name to the file name.
  EXPECT_EQ(filesIn(folder_ / "one"), (std::vector<std::string>{"2-line.png", "manifest.json"}));
  EXPECT_EQ(read("one/manifest.json"),
            R"({"version": 1, "source": "-", "ratio": 3, "format": "png", "pictures": [)"
            R"({"position": 2, "name": "line", "key": "key_1", "file": "2-line.png"}]})"
            "\n");
  expectDrawn(load(folder_ / "one" / "2-line.png"), kLine, 3);

  // Names must match in full: lines does not pick line, and the run fails without making a folder.
  EXPECT_EQ(run({"render", "--part", "lines", "--out", "none", "a.lib"}),
            (Outcome{1, "", "partshelf-cli: a.lib: no part named \"lines\"; nothing written\n"}));
  EXPECT_FALSE(exists("none"));
}

// Every --part and --name-hex counts; a name given as its bytes needs no typing.
TEST_F(RenderTest, SeveralPartsByNameOrByTheirBytes) {
  // Part 3 is appended as raw bytes, so its name cannot be decoded. --name-hex 7880 picks it by
  // those bytes instead.
  write("a.lib", lib(u"[Libraries]\nGROUP:A\nENDGR:\nGROUP:B\nENDGR:\n") +
                     "GROUP:x\x80\r\nENDGR:\r\n" + lib(u"GROUP:C\nENDGR:\n"));
  EXPECT_EQ(
      run({"render", "--part", "C", "--name-hex", "7880", "--part=A", "--out", "pics", "a.lib"}),
      (Outcome{0, "", ""}));
  // Files follow library positions whatever the order of the options: A is 1, the byte-named part
  // is 3, and C is 4.
  EXPECT_EQ(filesIn(folder_ / "pics"),
            (std::vector<std::string>{"1.png", "3.png", "4.png", "manifest.json"}));
  // One unknown name fails the whole run, even though A exists.
  EXPECT_EQ(run({"render", "--part", "A", "--part", "D", "--out", "none", "a.lib"}),
            (Outcome{1, "", "partshelf-cli: a.lib: no part named \"D\"; nothing written\n"}));
  // A digit that is not hex is a usage error, status 2, not a lookup failure.
  EXPECT_EQ(run({"render", "--name-hex", "78z0", "--out", "none", "a.lib"}),
            (Outcome{2, "",
                     "partshelf-cli: --name-hex takes the bytes of a name as hex digits, two a "
                     "byte\nTry 'partshelf-cli render --help'.\n"}));
  EXPECT_FALSE(exists("none"));
}

TEST_F(RenderTest, FileNamesFromPartNamesStayInTheFolder) {
  write("a.lib", lib(u"[Libraries]\nGROUP:../R 1/4W\nENDGR:\nGROUP:tab\there\nENDGR:\n"
                     u"GROUP:\nENDGR:\nGROUP:-x\nENDGR:\n"));
  EXPECT_EQ(run({"render", "--name-files", "--out", "pics", "a.lib"}), (Outcome{0, "", ""}));
  // Each slash becomes an underscore, so ../R 1/4W turns into one name that stays in pics. The tab
  // becomes an underscore too. The empty name takes its generated name, and a leading dash is
  // kept.
  EXPECT_EQ(filesIn(folder_ / "pics"),
            (std::vector<std::string>{"1-.._R 1_4W.png", "2-tab_here.png", "3-名称未設定1.png",
                                      "4--x.png", "manifest.json"}));
  // The = form lets a value start with a dash. The new run replaces pics as a whole, leaving only
  // 4.png.
  EXPECT_EQ(run({"render", "--part=-x", "--out", "pics", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(filesIn(folder_ / "pics"), (std::vector<std::string>{"4.png", "manifest.json"}));
}

// The pixels an SVG picture paints in red and green, from its unit-high rectangles.
QImage rasterized(const std::string& svg) {
  // The picture starts black because the SVG paints only its coloured pixels.
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(Qt::black);
  // Each path's fill is six hex digits and d holds its runs; the pattern follows the exact
  // attribute order of render's output.
  const std::regex path(R"re(<path fill="#([0-9a-f]{6})" d="([^"]*)"/>)re");
  // A run is M x y, then h with a width, v1, and h back by the same width (backreference \3), then
  // z: a rectangle one pixel high.
  const std::regex run(R"re(M(\d+) (\d+)h(\d+)v1h-\3z)re");
  for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
    // The hex fill becomes an opaque QRgb to match expectDrawn's expected values.
    const QRgb colour = 0xFF000000u | std::stoul((*p)[1].str(), nullptr, 16);
    const std::string d = (*p)[2].str();
    for (std::sregex_iterator r(d.begin(), d.end(), run); r != end; ++r) {
      const int x = std::stoi((*r)[1].str());
      const int y = std::stoi((*r)[2].str());
      for (int i = 0; i < std::stoi((*r)[3].str()); ++i)
        picture.setPixel(x + i, y, colour);
    }
  }
  return picture;
}

TEST_F(RenderTest, SvgShowsThePixelsOfThePng) {
  write("a.lib", twoParts());
  // Ratio 4 makes the runs longer, which checks that the widths add up.
  for (const std::string ratio : {"1", "4"}) {
    SCOPED_TRACE(ratio);
    EXPECT_EQ(run({"render", "--format", "svg", "--ratio", ratio, "--out", "svg", "a.lib"}),
              (Outcome{0, "", ""}));
    EXPECT_EQ(filesIn(folder_ / "svg"),
              (std::vector<std::string>{"1.svg", "2.svg", "manifest.json"}));
    const std::string lands = read("svg/1.svg");
    // The SVG must declare a 64 by 64 view with crisp edges, so its rectangles map one to one onto
    // pixels.
    EXPECT_TRUE(
        lands.starts_with(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" )"
                          R"(height="64" viewBox="0 0 64 64" shape-rendering="crispEdges">)"))
        << lands;
    const std::int16_t r = static_cast<std::int16_t>(std::stoi(ratio));
    expectDrawn(rasterized(lands), kLands, r);
    expectDrawn(rasterized(read("svg/2.svg")), kLine, r);
  }
}

TEST_F(RenderTest, ReplacesThePicturesOfAnEarlierRunAsAWhole) {
  write("a.lib", twoParts());
  write("one.lib", lib(u"[Libraries]\nGROUP:only\nENDGR:\n"));
  ASSERT_EQ(run({"render", "--out", "pics", "a.lib"}).status, 0);
  // The folder is replaced as a whole: 2.png from the two-part run is gone, and nothing else
  // appears beside pics.
  EXPECT_EQ(run({"render", "--out", "pics", "one.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(filesIn(folder_ / "pics"), (std::vector<std::string>{"1.png", "manifest.json"}));
  EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"a.lib", "one.lib", "pics"}));

  // An empty folder is filled; a folder with anything else in it is refused and left alone: one
  // with a folder in it, a folder of photographs (no manifest), and an earlier render's folder
  // that holds a file the render did not make.
  cli_test::fs::create_directories(folder_ / "empty");
  // A trailing slash on the folder name is accepted.
  EXPECT_EQ(run({"render", "--out", "empty/", "one.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(filesIn(folder_ / "empty"), (std::vector<std::string>{"1.png", "manifest.json"}));
  // The shared tail of every refused-folder message.
  const std::string giveAnother = "; give a new or empty folder, or one of an earlier render\n";
  cli_test::fs::create_directories(folder_ / "docs" / "sub");
  // A folder holding a subfolder is refused first, even though it also holds a 1.png.
  write("docs/1.png", "photo");
  EXPECT_EQ(run({"render", "--out", "docs", "one.lib"}),
            (Outcome{1, "", "partshelf-cli: docs: holds folders" + giveAnother}));
  // With the subfolder gone, the lack of a manifest.json is what refuses the folder.
  cli_test::fs::remove(folder_ / "docs" / "sub");
  write("docs/2.svg", "drawing");
  EXPECT_EQ(run({"render", "--out", "docs", "one.lib"}),
            (Outcome{1, "",
                     "partshelf-cli: docs: is not the folder of an earlier render (it holds no "
                     "manifest.json of one)" +
                         giveAnother}));
  // A refused folder keeps its files and their content.
  EXPECT_EQ(filesIn(folder_ / "docs"), (std::vector<std::string>{"1.png", "2.svg"}));
  EXPECT_EQ(read("docs/1.png"), "photo");
  // An earlier render's folder is refused once it holds a file that render did not make.
  write("pics/notes.txt", "mine");
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}),
            (Outcome{1, "",
                     "partshelf-cli: pics: holds notes.txt, which the earlier render did not "
                     "make" +
                         giveAnother}));
  EXPECT_EQ(filesIn(folder_ / "pics"),
            (std::vector<std::string>{"1.png", "manifest.json", "notes.txt"}));
}

TEST_F(RenderTest, NeverWritesThroughALinkPlantedInTheFolder) {
  write("a.lib", twoParts());
  write("precious", "keep");
  ASSERT_EQ(run({"render", "--out", "pics", "a.lib"}).status, 0);
  cli_test::fs::remove(folder_ / "pics" / "1.png");
  // The picture is swapped for a link to precious.
  cli_test::fs::create_symlink(folder_ / "precious", folder_ / "pics" / "1.png");
  // The rerun replaces the link with a file of its own instead of writing into precious.
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}), (Outcome{0, "", ""}));
  EXPECT_EQ(read("precious"), "keep");
  EXPECT_FALSE(cli_test::fs::is_symlink(folder_ / "pics" / "1.png"));
  expectDrawn(load(folder_ / "pics" / "1.png"), kLands, 1);

  // A manifest that is a link is no earlier render's.
  cli_test::fs::remove(folder_ / "pics" / "manifest.json");
  // A manifest that is a link does not count as an earlier render's, so the run fails with status
  // 1 and precious is unchanged.
  cli_test::fs::create_symlink(folder_ / "precious", folder_ / "pics" / "manifest.json");
  EXPECT_EQ(run({"render", "--out", "pics", "a.lib"}).status, 1);
  EXPECT_EQ(read("precious"), "keep");

  // A link as the folder itself is refused: replacing it would not touch the folder it names.
  cli_test::fs::create_directory(folder_ / "real");
  // A directory link given as the output is refused with status 1, and the folder it names stays
  // empty.
  cli_test::fs::create_directory_symlink(folder_ / "real", folder_ / "link");
  EXPECT_EQ(
      run({"render", "--out", "link", "a.lib"}),
      (Outcome{1, "", "partshelf-cli: link: is a symbolic link; give the folder it points to\n"}));
  EXPECT_TRUE(filesIn(folder_ / "real").empty());
}

}  // namespace
