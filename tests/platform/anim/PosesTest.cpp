// The family's figures move: the controllers of the gameplay content pose
// the parts of a figure built from primitives, as the game builds them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/Time.h"
#include "support/GameAssets.h"
#include "support/TestWorld.h"

namespace {
class PosesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    for (const std::string& problem : LoadGameAssets()) ADD_FAILURE() << problem;
  }
  void TearDown() override {
    Assets::Clear();
    TestWorld::TearDown();
  }
  GameObject* Part(GameObject* parent, const std::string& name, Vector3 at, Vector3 scale) {
    GameObject* g = Make(name, parent);
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalScale(scale);
    return g;
  }
  // A figure as the gameplay scene builds one: legs, shoes, arms and hands
  // under `inner` ("Body" for the mother, "Model" for the others).
  GameObject* Figure(const std::string& controller, const std::string& inner) {
    GameObject* root = Make("Figure");
    GameObject* body = Make(inner, root);
    Part(body, "LegL", {-0.1f, 0.3f, 0}, {0.1f, 0.22f, 0.1f});
    Part(body, "LegR", {0.1f, 0.3f, 0}, {0.1f, 0.22f, 0.1f});
    Part(body, "ShoeL", {-0.1f, 0.03f, 0.03f}, {0.1f, 0.06f, 0.2f});
    Part(body, "ShoeR", {0.1f, 0.03f, 0.03f}, {0.1f, 0.06f, 0.2f});
    Part(body, "ArmL", {-0.22f, 1.18f, 0.02f}, {0.075f, 0.2f, 0.075f});
    Part(body, "ArmR", {0.22f, 1.18f, 0.02f}, {0.075f, 0.2f, 0.075f});
    Part(body, "HandL", {-0.24f, 0.97f, 0.05f}, {0.085f, 0.085f, 0.085f});
    Part(body, "HandR", {0.24f, 0.97f, 0.05f}, {0.085f, 0.085f, 0.085f});
    auto* anim = root->AddComponent<Animator>();
    anim->runtimeAnimatorController.Set(Assets::Find<AnimatorController>(controller));
    EXPECT_TRUE(anim->runtimeAnimatorController) << controller;
    Live(root);
    return root;
  }
  static Vector3 At(GameObject* root, const std::string& path) { return root->transform().Find(path)->position(); }
};

TEST_F(PosesTest, TheMotherStandsStillThenWalksWithSwingingLegsAndBackToRest) {
  GameObject* m = Figure("Mother", "Body");
  auto* anim = m->GetComponent<Animator>();
  const Vector3 shoe = At(m, "Body/ShoeL"), hand = At(m, "Body/HandL");
  Frames(60);
  EXPECT_LT(glm::length(At(m, "Body/ShoeL") - shoe), 0.02f) << "standing, her feet stay put";
  anim->SetFloat("Forward", 0.5f);
  float ahead = -1, behind = 1;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const float dz = At(m, "Body/ShoeL").z - shoe.z;
    ahead = std::max(ahead, dz);
    behind = std::min(behind, dz);
  }
  EXPECT_EQ(anim->currentState(), "Walk");
  EXPECT_GT(ahead, 0.12f) << "the foot steps forward";
  EXPECT_LT(behind, -0.12f) << "and back";
  EXPECT_GT(glm::length(At(m, "Body/HandL") - hand), 0.03f) << "the hands swing with the arms";
  anim->SetFloat("Forward", 0);
  Frames(60);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_LT(glm::length(At(m, "Body/ShoeL") - shoe), 0.02f) << "standing again";
}

TEST_F(PosesTest, ChangingPaceBlendsInsteadOfJumping) {
  GameObject* m = Figure("Mother", "Body");
  auto* anim = m->GetComponent<Animator>();
  anim->SetFloat("Forward", 0.5f);
  Frames(40);
  anim->SetFloat("Forward", 1.0f);  // walk to run
  Vector3 last = At(m, "Body/ShoeL");
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const Vector3 now = At(m, "Body/ShoeL");
    EXPECT_LT(glm::length(now - last), 0.08f) << "frame " << i << " of the change";
    last = now;
  }
  EXPECT_EQ(anim->currentState(), "Run");
}

TEST_F(PosesTest, CarryingHoldsBothHandsOutInFront) {
  GameObject* m = Figure("MotherCarry", "Body");
  const Vector3 hand = At(m, "Body/HandL");
  Frames(30);
  EXPECT_GT(At(m, "Body/HandL").z - hand.z, 0.2f) << "hands forward, round the basket";
  EXPECT_GT(At(m, "Body/HandR").z - hand.z, 0.2f);
}

TEST_F(PosesTest, ASleepingChildGetsUpOutOfBedWhenWoken) {
  GameObject* boy = Figure("Sleeper", "Model");
  Transform& model = *boy->transform().Find("Model");
  model.SetLocalPosition({0, 0.072f, -0.51f});
  model.SetLocalEulerAngles({-90, 180, 0});  // lying on his back, as in the beds of level 1
  model.SetLocalScale({0.6f, 0.6f, 0.6f});
  Frames(30);
  EXPECT_LT(std::fabs(model.up().y), 0.1f) << "asleep, he lies flat";
  boy->GetComponent<Animator>()->SetTrigger("Awake");
  Frames(150);
  EXPECT_EQ(boy->GetComponent<Animator>()->currentState(), "Cheer");
  EXPECT_GT(model.up().y, 0.95f) << "up on his feet";
  EXPECT_LT(model.position().z, -1.0f) << "out past the foot of the bed";
  EXPECT_GT(At(boy, "Model/HandL").y, At(boy, "Model/LegL").y + 0.6f) << "arms up";
}

// A clip that holds one part raised by `lift`.
std::unique_ptr<AnimationClip> Raise(const std::string& name, const std::string& part, float lift) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = name;
  clip->length = 1;
  ClipCurve curve;
  curve.path = part;
  curve.position = {{0, {0, lift, 0}}, {1, {0, lift, 0}}};
  clip->curves.push_back(curve);
  return clip;
}

// The clips shown change under a figure (its state changes, content is read
// again): what the new clip moves moves, what only the old one moved fades
// back and is at rest once the fade is over, and nothing is left of a clip
// that is gone.
TEST_F(PosesTest, WhenTheClipChangesWhatItNoLongerMovesGoesBackToRest) {
  auto c = std::make_unique<AnimatorController>();
  c->name = "Wave";
  c->parameters = {AnimatorParameter{"switch", AnimatorParameterType::Trigger}};
  c->states = {"Left", "Right"};
  c->transitions = {AnimatorTransition{0, 1, {AnimatorCondition{0, AnimatorCondition::Op::If, 0}}}};
  c->poses = {"test.left", "test.right"};
  Assets::Add(std::move(c));
  Assets::Add(Raise("test.left", "Body/HandL", 0.5f));
  Assets::Add(Raise("test.right", "Body/HandR", 0.3f));
  GameObject* f = Figure("Wave", "Body");
  auto* anim = f->GetComponent<Animator>();
  const Vector3 left = At(f, "Body/HandL"), right = At(f, "Body/HandR");
  Frames(30);
  EXPECT_NEAR(At(f, "Body/HandL").y - left.y, 0.5f, 1e-4f);
  EXPECT_EQ(At(f, "Body/HandR"), right);

  anim->SetTrigger("switch");
  Frames(5);
  EXPECT_EQ(anim->currentState(), "Right");
  const float l = At(f, "Body/HandL").y - left.y, r = At(f, "Body/HandR").y - right.y;
  EXPECT_GT(l, 0.05f) << "fading out, not dropped";
  EXPECT_LT(l, 0.45f);
  EXPECT_GT(r, 0.02f) << "fading in";
  EXPECT_LT(r, 0.28f);
  Frames(30);
  EXPECT_EQ(At(f, "Body/HandL"), left) << "back at rest";
  EXPECT_NEAR(At(f, "Body/HandR").y - right.y, 0.3f, 1e-4f);

  Assets::Add(Raise("test.right", "Body/HandL", 0.2f));  // the old clip is gone
  Frames(1);
  EXPECT_EQ(At(f, "Body/HandR"), right);
  EXPECT_NEAR(At(f, "Body/HandL").y - left.y, 0.2f, 1e-4f);
}

TEST_F(PosesTest, APartMovedByHandIsPosedAgainInTheNextFrame) {
  // Standing after a walk: the arms are held by still keys, the hands follow
  // them, the legs are back at rest. A pose that holds still must still put
  // back a part that something else moved, exactly where it was.
  GameObject* m = Figure("Mother", "Body");
  auto* anim = m->GetComponent<Animator>();
  anim->SetFloat("Forward", 0.5f);
  Frames(60);
  anim->SetFloat("Forward", 0);
  Frames(60);
  ASSERT_EQ(anim->currentState(), "Idle");
  for (const char* path : {"Body/ArmL", "Body/HandL", "Body/LegL", "Body/ShoeR"}) {
    Transform& part = *m->transform().Find(path);
    const Vector3 position = part.localPosition();
    const Quaternion rotation = part.localRotation();
    Frames(1);
    ASSERT_EQ(part.localPosition(), position) << path << " holds still";
    part.SetLocalPosition(position + Vector3(0.1f, 0.2f, 0.3f));
    Frames(1);
    EXPECT_EQ(part.localPosition(), position) << path << " moved";
    EXPECT_EQ(part.localRotation(), rotation) << path << " moved";
    part.SetLocalRotation(Math::Euler({30, 40, 50}));
    Frames(1);
    EXPECT_EQ(part.localPosition(), position) << path << " turned";
    EXPECT_EQ(part.localRotation(), rotation) << path << " turned";
  }
}

TEST_F(PosesTest, AMissingPoseClipIsReportedOnceAndTheFigureRests) {
  auto c = std::make_unique<AnimatorController>();
  c->name = "Broken";
  c->states = {"Idle"};
  c->poses = {"no.such.clip"};
  Assets::Add(std::move(c));
  GameObject* f = Figure("Broken", "Body");
  const Vector3 shoe = At(f, "Body/ShoeL");
  Frames(10);
  EXPECT_EQ(LogCount("Animator on /Figure: controller 'Broken' poses state 'Idle' with clip 'no.such.clip', which does not exist."), 1);
  EXPECT_EQ(At(f, "Body/ShoeL"), shoe);
}
}  // namespace
