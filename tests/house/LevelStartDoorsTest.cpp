// Every level starts with the mother clear of the doors' triggers: no door
// slides open (with its sound) the moment a level begins.
#include "house/DoorTrigger.h"
#include "platform/anim/Animator.h"
#include "support/RealHouse.h"

namespace {
class LevelStart : public RealHouse, public ::testing::WithParamInterface<int> {};

TEST_P(LevelStart, NoDoorOpensWhenTheLevelBegins) {
  Open(GetParam());
  Frames(60);
  for (DoorTrigger* door : World::FindObjectsOfType<DoorTrigger>(true)) {
    Animator* leaf = door->animator.get();
    ASSERT_TRUE(leaf);
    EXPECT_FALSE(leaf->GetBool("openDoor")) << door->transform().parent()->gameObject().name << " opens at the start of level "
                                            << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, ::testing::Range(0, 25));
}  // namespace
