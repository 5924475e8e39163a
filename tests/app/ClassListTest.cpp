// Every class of the game and the runtime, as linked into the game: one name
// each, and every base a class inherits from is registered.
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"

TEST(GameClasses, HaveOneNameEachAndRegisteredBases) {
  EXPECT_EQ(ClassRegistry::Problems(), std::vector<std::string>{});
  EXPECT_NE(ClassRegistry::Find("GameManager"), nullptr);
}
