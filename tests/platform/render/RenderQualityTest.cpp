// The stored quality choice: what an absent or strange value reads as, and
// the round the settings button goes.
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderQuality.h"

namespace {
class RenderQualityTest : public ::testing::Test {
 protected:
  // The first assertion below expects nothing stored, so each test starts and ends with the prefs
  // closed.
  void SetUp() override { PlayerPrefs::Close(); }
  void TearDown() override { PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(RenderQualityTest, StoredValuesReadAsTheirChoice) {
  EXPECT_EQ(RenderQualitySetting::Get(), RenderQuality::Auto) << "nothing stored";
  struct Case {
    int stored;
    RenderQuality read;
  } cases[] = {{0, RenderQuality::Auto}, {1, RenderQuality::Sharp}, {2, RenderQuality::Fast},
               {7, RenderQuality::Auto}, {-1, RenderQuality::Auto}};
  // 7 and -1 lie on either side of the three stored numbers, and both must fall back to Auto.
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(RenderQualitySetting::kPrefKey, c.stored);
    EXPECT_EQ(RenderQualitySetting::Get(), c.read) << c.stored;
  }
}

TEST_F(RenderQualityTest, TheButtonGoesRoundTheThreeAndStoresEach) {
  RenderQuality q = RenderQualitySetting::Get();
  const char* names[] = {"Sharp", "Fast", "Auto"};
  // With nothing stored the round starts at Auto, so three steps give Sharp, Fast, Auto. Each step
  // is read back through Get, which checks Set as well as Next.
  for (const char* name : names) {
    q = RenderQualitySetting::Next(q);
    RenderQualitySetting::Set(q);
    EXPECT_EQ(RenderQualitySetting::Name(RenderQualitySetting::Get()), name);
  }
  // The round ends on Auto, stored as 0; the key is spelled out here instead of taken from
  // kPrefKey.
  EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 0);
}
