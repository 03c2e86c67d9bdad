#include "toolkit/image_store.h"

#include <gtest/gtest.h>

#include "toolkit/text.h"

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

TEST(ImageStore, FindsEveryKeyOfAFullStore) {
  // Short keys live inside their strings: the index must still find them after many more adds.
  ImageStore store;
  for (int i = 0; i < 5000; ++i) {
    const std::u16string key = (i % 2 == 0 ? u"k" : u"img_a_much_longer_key_") + decimal(i);
    ASSERT_TRUE(store.add(key, imageWithPixel(i % 64)));
  }
  for (int i = 0; i < 5000; ++i) {
    const std::u16string key = (i % 2 == 0 ? u"k" : u"img_a_much_longer_key_") + decimal(i);
    ASSERT_EQ(store.indexOf(key), i);
    EXPECT_EQ(store.key(i), key);
    EXPECT_EQ(*store.find(key), imageWithPixel(i % 64));
  }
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
