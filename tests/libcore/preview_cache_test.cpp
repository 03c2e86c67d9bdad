// The previews beside a document, kept by each part's identity: a rename keeps the picture, new
// data is drawn again, a change of ratio draws everything anew.
#include "libcore/preview_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_test_support.h"

namespace libcore {
namespace {

using toolkit::PreviewImage;

constexpr std::u16string_view kDot = u"LAND:X=0,Y=0,A=1,B=1\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";
constexpr std::u16string_view kTwoDots = u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=3,Y=2,A=1,B=1\r\n";

PreviewImage pictureOf(std::u16string_view data, std::int16_t ratio) {
  toolkit::DrawingBuffer buffer;
  EXPECT_EQ(preview::drawPartPreview(data, ratio, buffer), RenderError::None);
  return buffer.snapshot();
}

std::vector<std::u16string> pictureKeysOf(const PreviewCache& previews) {
  std::vector<std::u16string> keys;
  for (int i = 0; i < previews.pictureCount(); ++i)
    keys.push_back(PartCollection::keyFor(previews.pictureOwner(i)));
  return keys;
}

class PreviewCacheTest : public testing::Test {
 protected:
  void apply(Command command) { ASSERT_FALSE(document_.apply(std::move(command)).refused()); }

  libcore_test::RealDocument library_;
  Document& document_ = library_.document;
  PreviewCache& previews_ = library_.previews;
};

TEST_F(PreviewCacheTest, ANewPartIsDrawnAtOnceAtTheCacheRatio) {
  previews_.setRatio(2);
  apply(AddPart{u"dot", std::u16string(kTwoDots)});
  apply(AddPart{u"blank", u""});
  EXPECT_EQ(pictureKeysOf(previews_), (std::vector<std::u16string>{u"key_0", u"key_1"}));
  ASSERT_NE(previews_.previewOf(0), nullptr);
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kTwoDots, 2));
  EXPECT_EQ(*previews_.previewOf(1), PreviewImage());  // empty data: all black
  // The buffer holds the last picture drawn.
  EXPECT_EQ(previews_.drawingBuffer().snapshot(), PreviewImage());
}

// Pictures follow the part, never its name: two parts swapping names keep their own pictures.
TEST_F(PreviewCacheTest, RenamesKeepThePictureAndNewDataIsDrawnAgain) {
  apply(AddPart{u"a", std::u16string(kDot)});
  apply(AddPart{u"b", std::u16string(kLine)});
  apply(RenamePart{0, u"c"});
  apply(RenamePart{1, u"a"});
  apply(RenamePart{0, u"b"});
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kDot, 1));
  EXPECT_EQ(*previews_.previewOf(1), pictureOf(kLine, 1));

  apply(ReplaceData{0, std::u16string(kTwoDots)});
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kTwoDots, 1));
  apply(Undo{});
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kDot, 1));
  // One picture per part, redrawn in its place.
  EXPECT_EQ(previews_.pictureCount(), 2);

  // A part put back by undoing its removal shows its own picture again.
  apply(RemovePart{0});
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kLine, 1));
  apply(Undo{});
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kDot, 1));
  EXPECT_EQ(*previews_.previewOf(1), pictureOf(kLine, 1));
}

TEST_F(PreviewCacheTest, ANewRatioForgetsEveryPictureUntilDrawnAgain) {
  apply(AddPart{u"a", std::u16string(kDot)});
  apply(AddPart{u"b", std::u16string(kLine)});
  apply(AddPart{u"c", std::u16string(kTwoDots)});
  apply(RemovePart{1});

  previews_.setRatio(4);
  EXPECT_EQ(previews_.pictureCount(), 0);
  previews_.drawAll();
  EXPECT_EQ(pictureKeysOf(previews_), (std::vector<std::u16string>{u"key_0", u"key_2"}));
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kDot, 4));
  EXPECT_EQ(*previews_.previewOf(1), pictureOf(kTwoDots, 4));
  EXPECT_EQ(previews_.drawingBuffer().snapshot(), pictureOf(kTwoDots, 4));
  // A ratio is a way of looking at the parts: the document is as it was.
  EXPECT_TRUE(document_.isModified());
  EXPECT_EQ(document_.count(), 2);
}

TEST_F(PreviewCacheTest, APartThatDoesNotDrawHasNoPicture) {
  Document document{DataCheck{}};
  PreviewCache previews(document,
                        [](std::u16string_view data, std::int16_t, toolkit::DrawingBuffer&) {
                          return data == u"bad" ? RenderError::Conversion : RenderError::None;
                        });
  ASSERT_FALSE(document.apply(AddPart{u"good", u""}).refused());
  ASSERT_FALSE(document.apply(AddPart{u"bad", u"bad"}).refused());
  EXPECT_NE(previews.previewOf(0), nullptr);
  EXPECT_EQ(previews.previewOf(1), nullptr);
  EXPECT_EQ(previews.pictureCount(), 1);
}

TEST_F(PreviewCacheTest, EmptyingOrReplacingTheDocumentForgetsThePictures) {
  apply(AddPart{u"a", std::u16string(kDot)});
  document_.clear();
  EXPECT_EQ(previews_.pictureCount(), 0);

  // A library read into a document of its own, then taken over with the pictures drawn for it.
  apply(AddPart{u"mine", std::u16string(kLine)});
  libcore_test::RealDocument other;
  ASSERT_FALSE(other.document.apply(AddPart{u"theirs", std::u16string(kTwoDots)}).refused());
  document_.adopt(std::move(other.document));
  EXPECT_EQ(previews_.pictureCount(), 0);
  previews_.adopt(std::move(other.previews));
  EXPECT_EQ(previews_.pictureCount(), 1);
  EXPECT_EQ(*previews_.previewOf(0), pictureOf(kTwoDots, 1));
  EXPECT_EQ(other.previews.pictureCount(), 0);
}

}  // namespace
}  // namespace libcore
