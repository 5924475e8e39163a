// A step that meets bad content writes one line and the game goes on.
#include "CoreProbes.h"
#include "platform/core/World.h"

struct FaultCase {
  const char* step;
  Faulty::Kind kind;
  int linesIn3Frames;  // the step's runs in three frames of 0.02 s
  const char* line;
};

class ContentErrorRule : public CoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentErrorRule, OneLinePerFailedStepAndOthersKeepRunning) {
  const FaultCase& c = GetParam();
  GameObject* house = Make("House");
  GameObject* hall = Make("Hall", house);
  Faulty* f = Make("Faulty", hall)->AddComponent<Faulty>();
  f->failIn = c.step;
  f->kind = c.kind;
  f->door.SetFieldName("door");
  f->steps.SetFieldName("steps");
  if (c.kind == Faulty::Kind::DestroyedRef) {
    GameObject* door = Make("Door", house);
    f->door.Set(door);
    Live(house);
    World::DestroyImmediate(door);
  }
  Probe* healthy = AddProbe("Healthy", hall);
  Live(house);

  Frames(3, 0.02f);
  EXPECT_EQ(LogCount(c.line), c.linesIn3Frames);
  EXPECT_EQ(ErrorLines(), c.linesIn3Frames);
  EXPECT_EQ(Runtime::Get().stepErrors(), c.linesIn3Frames);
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
