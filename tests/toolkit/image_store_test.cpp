/*
 * Tests ImageStore: images keep the order they were added in, each is found by its exact,
 * case-sensitive key, a key already taken is refused and the first image kept, and clear() starts
 * again at index 0. Images are compared by equality, so tests build distinct ones with
 * imageWithPixel.
 */
#include "toolkit/image_store.h"

#include <gtest/gtest.h>

#include "toolkit/text.h"

namespace toolkit {
namespace {

// Images built with different x differ only in which pixel of row 0 is red, so tests can tell them
// apart.
PreviewImage imageWithPixel(int x) {
  PreviewImage image;
  image.setPixel(x, 0, PaletteColor::Red);
  return image;
}

TEST(ImageStore, KeepsOrderAndFindsByKey) {
  ImageStore store;
  // An empty image is an entry like any other and takes index 0, so img_B gets 1 and img_A gets 2.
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

// Keys and pictures are kept in blocks, reused after clear(): every key of a full store, a key
// longer than a block among them, is found with its picture, in a second filling too.
TEST(ImageStore, FindsEveryKeyOfAFullStoreAgainAfterClear) {
  const auto keyOf = [](int i) {
    // Key 2500 is 40000 characters of x; other even i give short keys such as k4, odd i long ones
    // such as img_a_much_longer_key_5.
    if (i == 2500) return std::u16string(40000, u'x');
    return (i % 2 == 0 ? u"k" : u"img_a_much_longer_key_") + decimal(i);
  };
  ImageStore store;
  for (int filling = 0; filling < 2; ++filling) {
    store.clear();
    for (int i = 0; i < 5000; ++i)
      ASSERT_TRUE(store.add(keyOf(i), imageWithPixel((i + filling) % 64)));
    ASSERT_EQ(store.count(), 5000);
    for (int i = 0; i < 5000; ++i) {
      ASSERT_EQ(store.indexOf(keyOf(i)), i);
      EXPECT_EQ(store.key(i), keyOf(i));
      EXPECT_EQ(*store.find(keyOf(i)), imageWithPixel((i + filling) % 64));
    }
    // keyOf(4999) was added just before, so a second add is refused.
    EXPECT_FALSE(store.add(keyOf(4999), PreviewImage()));
    EXPECT_EQ(store.find(u"k5000"), nullptr);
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
