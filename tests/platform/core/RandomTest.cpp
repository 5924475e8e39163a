// The seedable random source.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace {
// Reseeds the shared source before drawing, so the result depends on the seed and the count, not
// on what ran earlier.
std::vector<float> Draw(uint64_t seed, int n) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::value());
  return out;
}
}  // namespace

TEST(RandomSource, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42, 50), Draw(42, 50));
  EXPECT_NE(Draw(42, 50), Draw(43, 50));
  Random::InitState(7);
  int a = Random::Range(0, 1000);
  float b = Random::Range(-1.0f, 1.0f);
  Random::InitState(7);
  // The draws repeat in the same order as above, integer then float, because both come from the
  // one seeded source.
  EXPECT_EQ(Random::Range(0, 1000), a);
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), b);
}

TEST(RandomSource, IntegerRangeIsHalfOpen) {
  struct Case {
    int lo, hi;
  };
  // The ranges start at zero, span it, lie above it, and hold a single value: {5, 6} can give only
  // 5.
  const Case cases[] = {{0, 2}, {-3, 3}, {10, 13}, {5, 6}};
  Random::InitState(1234);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // With the bounds checked on each draw, hi - lo distinct values means none was missed: {-3, 3}
    // must give all six from -3 to 2.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << "every value in [" << c.lo << ", " << c.hi << ")";
  }
  EXPECT_EQ(Random::Range(4, 4), 4);  // an empty range gives its lower end
  EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomSource, FloatsStayInTheirRange) {
  Random::InitState(99);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(2.5f, 3.0f);
    ASSERT_GE(r, 2.5f);
    ASSERT_LE(r, 3.0f);
  }
}
