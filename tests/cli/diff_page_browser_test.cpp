// The page of 'diff --html' in a real browser: headless Chromium loads it without an error and
// shows every tile.
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using cli_test::CliTest;
using cli_test::lib;
using cli_test::Outcome;

class DiffPageBrowserTest : public CliTest {
 protected:
  // Runs headless Chromium on `page` with a fresh profile and nothing fetched in the background;
  // `what` is --dump-dom or --screenshot=FILE.
  Outcome chromium(const std::string& what, const std::string& page) const {
    return runProgram(
        "timeout", {"120", "chromium", "--headless", "--no-sandbox", "--disable-gpu",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--no-first-run",
                    "--user-data-dir=" + (folder_ / "profile").string(), "--window-size=800,1200",
                    "--virtual-time-budget=5000", what, "file://" + (folder_ / page).string()});
  }
};

// Counts, once the page has loaded, its tiles and those shown whole as 64 x 64 pictures, and
// every error the page met (a script error, a picture that does not decode or load).
constexpr char kErrorCatcher[] =
    "<script>window.pageErrors = []; addEventListener('error', e => pageErrors.push("
    "String(e.message || (e.target && e.target.src))), true);</script>";
constexpr char kTileCounter[] =
    "<script>addEventListener('load', () => { const tiles = [...document.images]; "
    "const shown = tiles.filter(t => t.complete && t.naturalWidth === 64 && "
    "t.naturalHeight === 64 && t.getBoundingClientRect().width >= 64); "
    "document.body.setAttribute('data-check', tiles.length + ' tiles, ' + shown.length + "
    "' shown, ' + pageErrors.length + ' errors'); });</script>";

TEST_F(DiffPageBrowserTest, LoadsWithoutErrorsAndShowsTheTiles) {
  write("old.lib", lib(u"[Libraries]\nGROUP:R1608\nLAND:X=8,Y=8,W=9,H=10\nENDGR:\n"
                       u"GROUP:旧部品\nLINE:X1=2,Y1=2,X2=40,Y2=40,W=1,L=21\nENDGR:\n"
                       u"GROUP:SOT23\nLAND:X=10,Y=30,W=8,H=9\nENDGR:\n"));
  write("new.lib", lib(u"[Libraries]\nGROUP:R1608\nLAND:X=8,Y=8,W=9,H=10\n"
                       u"LINE:X1=0,Y1=20,X2=30,Y2=20,W=1,L=21\nENDGR:\n"
                       u"GROUP:コネクタ <4P> & \"x\"\nLAND:X=20,Y=20,W=10,H=10\nENDGR:\n"
                       u"GROUP:SOT-23\nLAND:X=10,Y=30,W=8,H=9\nENDGR:\n"));
  ASSERT_EQ(run({"diff", "--html", "page.html", "old.lib", "new.lib"}),
            (Outcome{1, "~ R1608\n- 旧部品\n+ コネクタ <4P> & \"x\"\n> SOT23 -> SOT-23\n", ""}));

  std::string page = read("page.html");
  page.insert(page.find("<head>") + 6, kErrorCatcher);
  page.insert(page.rfind("</body>"), kTileCounter);
  write("checked.html", page);
  const Outcome dom = chromium("--dump-dom", "checked.html");
  ASSERT_EQ(dom.status, 0) << "is chromium installed (scripts/setup)? " << dom.err;
  // changed and renamed: a tile on each side; added and removed: one.
  EXPECT_NE(dom.out.find("data-check=\"6 tiles, 6 shown, 0 errors\""), std::string::npos)
      << dom.out;
  EXPECT_NE(dom.out.find("コネクタ &lt;4P&gt; &amp; \"x\""), std::string::npos);

  // The screenshot holds the previews' own colours: black tiles with red lands, green lines.
  ASSERT_EQ(chromium("--screenshot=" + (folder_ / "shot.png").string(), "page.html").status, 0);
  const QImage shot(QString::fromStdString((folder_ / "shot.png").string()));
  ASSERT_FALSE(shot.isNull());
  int black = 0, red = 0, green = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
      black += pixel == 0x000000;
      red += pixel == 0xFF0000;
      green += pixel == 0x00FF00;
    }
  }
  EXPECT_GT(black, 6 * 100 * 100);  // six tiles shown at twice their size
  EXPECT_GT(red, 0);
  EXPECT_GT(green, 0);
}

}  // namespace
