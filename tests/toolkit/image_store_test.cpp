#include "toolkit/image_store.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

PreviewImage imageWithPixel(int x) {
  PreviewImage image;
  image.setPixel(x, 0, PaletteColor::Red);
  return image;
}

TEST(ImageStore, KeepsOrderAndFindsByKey) {
  ImageStore store;
  EXPECT_TRUE(store.add(u"_dummy", PreviewImage()));
  EXPECT_TRUE(store.add(u"img_B", imageWithPixel(1)));
  EXPECT_TRUE(store.add(u"img_A", imageWithPixel(2)));

  ASSERT_EQ(store.count(), 3);
  EXPECT_EQ(store.key(1), u"img_B");
  EXPECT_EQ(store.image(2), imageWithPixel(2));
  EXPECT_EQ(store.indexOf(u"img_A"), 2);
  ASSERT_NE(store.find(u"img_B"), nullptr);
  EXPECT_EQ(*store.find(u"img_B"), imageWithPixel(1));
  EXPECT_EQ(store.indexOf(u"img_a"), std::nullopt);  // keys are case-sensitive
  EXPECT_EQ(store.find(u"img_"), nullptr);
}

TEST(ImageStore, RefusesATakenKeyAndKeepsTheFirstImage) {
  ImageStore store;
  ASSERT_TRUE(store.add(u"img_A", imageWithPixel(1)));
  EXPECT_FALSE(store.add(u"img_A", imageWithPixel(2)));
  EXPECT_EQ(store.count(), 1);
  EXPECT_EQ(*store.find(u"img_A"), imageWithPixel(1));
}

TEST(ImageStore, ClearForgetsKeys) {
  ImageStore store;
  store.add(u"img_A", imageWithPixel(1));
  store.clear();
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.find(u"img_A"), nullptr);
  EXPECT_TRUE(store.add(u"img_A", imageWithPixel(2)));
  EXPECT_EQ(store.indexOf(u"img_A"), 0);
}

}  // namespace
}  // namespace toolkit
