// A step that meets bad content writes one line and the game goes on.
#include "CoreProbes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

struct FaultCase {
  const char* step;
  Faulty::Kind kind;
  int runsIn3Frames;  // the step's runs in three frames of 0.02 s; one line for all of them
  const char* line;
};

class ContentErrorRule : public CoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentErrorRule, OneLineNamingTheFieldAndOthersKeepRunning) {
  const FaultCase& c = GetParam();
  GameObject* house = Make("House");
  GameObject* hall = Make("Hall", house);
  Faulty* f = Make("Faulty", hall)->AddComponent<Faulty>();
  f->failIn = c.step;
  f->kind = c.kind;  // door and steps are named by their class, though nothing ever set them
  if (c.kind == Faulty::Kind::DestroyedRef) {
    GameObject* door = Make("Door", house);
    f->door.Set(door);
    Live(house);
    World::DestroyImmediate(door);
  }
  Probe* healthy = AddProbe("Healthy", hall);
  Live(house);

  Frames(3, 0.02f);
  EXPECT_EQ(LogCount(c.line), 1);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(Runtime::Get().stepErrors(), c.runsIn3Frames);
  EXPECT_EQ(f->updates, 3);  // a failed step does not stop the behaviour's later steps
  EXPECT_EQ(healthy->count["Update"], 3);
  EXPECT_EQ(healthy->count["FixedUpdate"], 2);  // the first frame's step comes before Start
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ContentErrorRule,
    ::testing::Values(
        FaultCase{"Update", Faulty::Kind::MissingRef, 3,
                  "content error in CoreFaulty.Update on /House/Hall/Faulty: field door: missing reference"},
        FaultCase{"Update", Faulty::Kind::DestroyedRef, 3,
                  "content error in CoreFaulty.Update on /House/Hall/Faulty: field door: reference to a "
                  "destroyed object"},
        FaultCase{"Start", Faulty::Kind::MissingRef, 1,
                  "content error in CoreFaulty.Start on /House/Hall/Faulty: field door: missing reference"},
        FaultCase{"Start", Faulty::Kind::ShortArray, 1,
                  "content error in CoreFaulty.Start on /House/Hall/Faulty: field steps[2]: index 2 outside an "
                  "array of 0"},
        FaultCase{"Awake", Faulty::Kind::MissingRef, 1,
                  "content error in CoreFaulty.Awake on /House/Hall/Faulty: field door: missing reference"},
        FaultCase{"FixedUpdate", Faulty::Kind::ShortArray, 2,
                  "content error in CoreFaulty.FixedUpdate on /House/Hall/Faulty: field steps[2]: index 2 "
                  "outside an array of 0"},
        FaultCase{"OnGUI", Faulty::Kind::PlainError, 3, "error in CoreFaulty.OnGUI on /House/Hall/Faulty: boom"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.step) + std::to_string(info.index); });

// A step that fails every frame (a companion without an animator, a reference
// left out of the file) writes its line at once, then one line every few
// seconds of real time with how often it came back, even while game time stands.
TEST_F(CoreTest, AnErrorInEveryFrameIsWrittenOnceAndThenCountedEveryFewSeconds) {
  GameObject* hall = Make("Hall");
  Faulty* f = Make("Faulty", hall)->AddComponent<Faulty>();
  f->failIn = "Update";
  Faulty* other = Make("Other", hall)->AddComponent<Faulty>();
  other->failIn = "Update";
  other->kind = Faulty::Kind::ShortArray;
  Live(hall);
  Time::timeScale = 0;
  const std::string line = "content error in CoreFaulty.Update on /Hall/Faulty: field door: missing reference";
  const std::string otherLine =
      "content error in CoreFaulty.Update on /Hall/Other: field steps[2]: index 2 outside an array of 0";

  Frames(1, 0.25f);  // frames of 0.25 s, exact in binary
  EXPECT_EQ(LogCount(line), 1) << "the first at once";
  Frames(19, 0.25f);  // up to 4.75 s after the first line
  EXPECT_EQ(ErrorLines(), 2) << "one line for each of the two errors";
  Frames(1, 0.25f);  // 5 s after it
  EXPECT_EQ(LogCount(line + " (20 times since the last such line)"), 1);
  EXPECT_EQ(LogCount(otherLine + " (20 times since the last such line)"), 1);
  Frames(28, 0.25f);  // 12 s in all
  EXPECT_EQ(LogCount(line + " (20 times since the last such line)"), 2);
  EXPECT_EQ(ErrorLines(), 6);
  EXPECT_EQ(Runtime::Get().stepErrors(), 2 * 49) << "every failure counts";
  EXPECT_EQ(f->updates, 49) << "the step stops, the game goes on";
}

// A reference that the code assigns keeps the name of the field it is.
TEST_F(CoreTest, AFieldAssignedInCodeKeepsItsNameInErrorLines) {
  Faulty* f = Make("Faulty")->AddComponent<Faulty>();
  f->failIn = "Update";
  GameObject* door = Make("Door");
  f->door = door;
  f->door = nullptr;
  f->door = Ref<GameObject>();
  f->steps = Array<int>{1, 2};
  EXPECT_EQ(f->door.fieldName(), "door");
  EXPECT_EQ(f->steps.fieldName(), "steps");
  Ref<GameObject> copy = f->door;
  EXPECT_EQ(copy.fieldName(), "door") << "a copy says where it came from";
}
