#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/Splash.h"
#include "platform/core/Time.h"

namespace {

class SplashTest : public FlowTest {
 protected:
  void Build() {
    GameObject* g = Make("Splash");
    g->AddComponent<Splash>();
    Live(g);
  }
};

TEST_F(SplashTest, MovesOnToTheMenuAfterTwoSeconds) {
  Build();
  Frames(19, 0.1f);  // 1.9 s
  EXPECT_TRUE(loads.empty());
  Frames(2, 0.1f);
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

TEST_F(SplashTest, CountsGameTime) {
  Build();
  Frames(1, 0.1f);
  Time::timeScale = 0;
  Frames(50, 0.1f);
  EXPECT_TRUE(loads.empty());
  Time::timeScale = 1;
  Frames(21, 0.1f);
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

}  // namespace
