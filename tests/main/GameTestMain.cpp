// The game's tests: every class registered, as when the game starts.
#include <gtest/gtest.h>

#include "app/EveryClass.h"

int main(int argc, char** argv) {
  RegisterEveryClass();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
