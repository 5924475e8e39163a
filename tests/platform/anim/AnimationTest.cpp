/*
 * Checks how clips turn into poses on a small object tree, and which clip texts the reader
 * refuses. Clips are read from JSON, added to an Animation component and reached through one state
 * per clip, which holds its time, weight and enabled flag. Some tests set those fields by hand and
 * call Sample to apply the pose at once; others call Play and let frames move the time. Results
 * are read back from the transforms of the cupboard and its hinge.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Time.h"

namespace {
// A cupboard whose door swings on a hinge child and whose body rises.
const char* kSwing = R"({ "name": "Swing", "length": 2,
  "curves": [ { "path": "Hinge", "rotation": [ [0, [0, 0, 0]], [2, [0, 90, 0]] ] },
              { "path": "", "position": [ [0, [0, 0, 0]], [1, [0, 1, 0]], [2, [0, 1, 4]] ] } ] })";
// Both keys hold the same position, so this clip gives (2, 0, 0) at any time, and it has no curve
// for the hinge.
const char* kLift = R"({ "name": "Lift", "length": 1,
  "curves": [ { "path": "", "position": [ [0, [2, 0, 0]], [1, [2, 0, 0]] ] } ] })";

void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

class AnimationTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ReadAsset("clips", kSwing);
    ReadAsset("clips", kLift);
    cupboard = Make("Cupboard");
    // The child's name has to equal the curve's path, "Hinge", for the rotation to find it; the
    // empty path means the cupboard itself.
    hinge = Make("Hinge", cupboard);
    anim = cupboard->AddComponent<Animation>();
    anim->clips.Add(Assets::Find<AnimationClip>("Swing"));
    anim->clips.Add(Assets::Find<AnimationClip>("Lift"));
    Live(cupboard);
  }
  float HingeYaw() { return hinge->transform().localEulerAngles().y; }
  GameObject* cupboard = nullptr;
  GameObject* hinge = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplingAtAFractionGivesTheInterpolatedPose) {
  struct Case {
    float fraction;
    float yaw;
    Vector3 position;
  };
  // At 0.75 of two seconds the time is 1.5: the yaw is 67.5 of 90, and the position lies halfway
  // between the keys at 1 and 2 seconds, so z is 2.
  for (const Case& c : std::vector<Case>{{0, 0, {0, 0, 0}}, {0.25f, 22.5f, {0, 0.5f, 0}},
                                         {0.75f, 67.5f, {0, 1, 2}}, {1, 90, {0, 1, 4}}}) {
    SCOPED_TRACE(c.fraction);
    AnimationState& s = (*anim)["Swing"];
    s.enabled = true;
    s.weight = 1;
    s.normalizedTime = c.fraction;
    anim->Sample();
    // The state is switched off again so that each round starts from the same setup.
    s.enabled = false;
    EXPECT_NEAR(HingeYaw(), c.yaw, 1e-3);
    ExpectNear(cupboard->transform().localPosition(), c.position);
  }
}

TEST_F(AnimationTest, TwoEnabledStatesBlendByWeight) {
  AnimationState& swing = anim->GetState("Swing");
  AnimationState& lift = anim->GetState("Lift");
  swing.enabled = lift.enabled = true;
  swing.normalizedTime = 0.5f;  // body at (0, 1, 0), hinge at 45
  swing.weight = 0.25f;
  lift.weight = 0.75f;  // body at (2, 0, 0)
  anim->Sample();
  // A quarter of (0, 1, 0) plus three quarters of (2, 0, 0) gives (1.5, 0.25, 0).
  ExpectNear(cupboard->transform().localPosition(), {1.5f, 0.25f, 0});
  // Only Swing moves the hinge, and its weight alone is below 1: a quarter of the way.
  EXPECT_NEAR(HingeYaw(), 11.25f, 1e-2);
}

TEST_F(AnimationTest, PlayMovesTheStateWithGameTimeAndStopsAtTheEnd) {
  anim->Play("Swing");
  Frames(30, 1.0f / 30);  // one second of two
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  EXPECT_NEAR(anim->GetState("Swing").normalizedTime, 0.5f, 1e-3);
  EXPECT_NEAR(HingeYaw(), 45, 0.1);
  // With the time scale at zero, frames still run but the state must not advance.
  Time::timeScale = 0;
  Frames(10, 1.0f / 30);
  EXPECT_NEAR(anim->GetState("Swing").normalizedTime, 0.5f, 1e-3);
  // The time scale is global, so it has to be set back before the clip can go on.
  Time::timeScale = 1;
  // 40 frames are about 1.33 seconds, more than the one second left, so the clip reaches its end.
  Frames(40, 1.0f / 30);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(HingeYaw(), 90, 0.1);  // the end pose stays
  ExpectNear(cupboard->transform().localPosition(), {0, 1, 4});
}

TEST_F(AnimationTest, PlayStopsTheOtherStates) {
  anim->Play("Swing");
  anim->Play("Lift");
  EXPECT_FALSE(anim->GetState("Swing").enabled);
  EXPECT_TRUE(anim->IsPlaying("Lift"));
}

TEST_F(AnimationTest, AClipNameWithNoClipIsAContentError) {
  // HasState is the way to ask without an exception; both the lookup and Play throw for an unknown
  // name.
  EXPECT_FALSE(anim->HasState("Fall"));
  EXPECT_THROW((*anim)["Fall"], ContentError);
  EXPECT_THROW(anim->Play("Fall"), ContentError);
}

TEST(AnimationClipReader, RejectsBadKeys) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each row breaks one rule, such as a key at 2 in a clip of length 1, or a key at 0.2 after one
  // at 0.5.
  const std::vector<Case> cases = {
      {R"({ "name": "C", "length": 0 })", "\"length\" must be a number above 0"},
      {R"({ "name": "C", "curves": [ { "path": "A" } ] })", "needs \"position\" or \"rotation\" keys"},
      {R"({ "name": "C", "curves": [ { "rotation": [ [0, [0, 0]] ] } ] })", "expected [TIME, [X, Y, Z]]"},
      {R"({ "name": "C", "length": 1, "curves": [ { "rotation": [ [2, [0, 0, 0]] ] } ] })", "time outside 0..1"},
      {R"({ "name": "C", "curves": [ { "position": [ [0.5, [0, 0, 0]], [0.2, [0, 0, 0]] ] } ] })", "increasing time"},
      {R"({ "name": "C", "wrap": "pingpong" })", "once, loop or clamp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadAsset("clips", c.json);
      // Reached only if the reader took the bad text. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const FieldValueError& e) {
      // Only a part of the message is compared, so the reader may add details around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
}  // namespace
