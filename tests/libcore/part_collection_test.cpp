// The collection's index of names, through many removals and renames: a name is taken exactly
// while a listed part bears it.
#include "libcore/part_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/text.h"

namespace libcore {
namespace {

TEST(PartCollection, ANameIsTakenExactlyWhileAListedPartBearsIt) {
  PartCollection parts;
  constexpr int kParts = 2000;
  const auto name = [](int i) { return u"P" + toolkit::decimal(i); };
  for (int i = 0; i < kParts; ++i)
    ASSERT_TRUE(parts.insert(i, parts.newId(name(i), u"")));
  EXPECT_FALSE(parts.insert(parts.count(), parts.newId(name(7), u"")));
  EXPECT_EQ(parts.count(), kParts);

  // Every third part removed, every fifth of the rest renamed.
  for (int pos = parts.count() - 1; pos >= 0; --pos) {
    if (parts.entry(pos).id % 3 == 0) parts.erase(pos);
  }
  for (int pos = 0; pos < parts.count(); ++pos) {
    if (parts.entry(pos).id % 5 == 0)
      parts.rename(pos, u"R" + toolkit::decimal(parts.entry(pos).id));
  }
  for (int i = 0; i < kParts; ++i) {
    SCOPED_TRACE(i);
    const bool listed = i % 3 != 0;
    const bool renamed = listed && i % 5 == 0;
    EXPECT_EQ(parts.nameTaken(name(i)), listed && !renamed);
    EXPECT_EQ(parts.nameTaken(u"R" + toolkit::decimal(i)), renamed);
  }
  // A freed name is free to list again.
  EXPECT_TRUE(parts.insert(0, parts.newId(name(3), u"")));
  EXPECT_TRUE(parts.nameTaken(name(3)));
}

}  // namespace
}  // namespace libcore
