// The level table as a whole: a row for every level in its place, every
// named delayed call a row schedules is one the pick point answers, and no
// level is left that can neither be finished from the start nor has a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/LevelTable.h"
#include "mission/StepNeeds.h"
#include "platform/core/ClassRegistry.h"
#include "progress/Progress.h"

namespace {

TEST(LevelTable, EachLevelHasItsOwnRowAndNoOtherIndexHasOne) {
  for (int level = 0; level < Progress::kLevelCount; ++level) {
    const LevelRow* row = LevelTable::Find(level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->level, level);
    EXPECT_GT(row->countdown, 0) << level;
  }
  for (int outside : {-1, Progress::kLevelCount, 1000}) {
    EXPECT_EQ(LevelTable::Find(outside), nullptr) << outside;
    EXPECT_EQ(LevelTable::FindStep(outside, "Point", 0), nullptr) << outside;
  }
}

TEST(LevelTable, EveryDelayedCallOfARowIsAnsweredByThePoint) {
  const ClassDesc* point = ClassRegistry::Find("PickPointScript");
  ASSERT_NE(point, nullptr);
  auto answered = [&](const std::string& method) {
    return LevelTable::SharedHalf(method.c_str()) != nullptr &&
           std::any_of(point->methods.begin(), point->methods.end(),
                       [&](const MethodDesc& m) { return m.name == method; });
  };
  for (int level = 0; level < Progress::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const std::vector<std::string> scheduled = StepNeeds::DelayedCallsOf(level);
    for (const std::string& method : scheduled) EXPECT_TRUE(answered(method)) << method;
    // A level's own part of a delayed call is dead unless one of its steps schedules that call.
    for (const LaterStep& half : LevelTable::Find(level)->later)
      EXPECT_NE(std::find(scheduled.begin(), scheduled.end(), half.method), scheduled.end()) << half.method;
  }
  for (const char* method : LevelTable::DelayedMethods()) EXPECT_TRUE(answered(method)) << method;
}

TEST(LevelTable, ALevelWithoutStepsIsFinishedFromTheStart) {
  for (int level = 0; level < Progress::kLevelCount; ++level) {
    const LevelRow& row = *LevelTable::Find(level);
    EXPECT_EQ(row.steps.empty(), row.finishFromStart) << level;
  }
}

}  // namespace
