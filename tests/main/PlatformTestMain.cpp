// The runtime's tests: its own classes are registered, the game's are not linked.
#include <gtest/gtest.h>

#include "platform/PlatformClasses.h"

int main(int argc, char** argv) {
  RegisterPlatformClasses();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
