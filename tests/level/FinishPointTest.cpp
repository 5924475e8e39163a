// The finish point completes the level once, for the mother only, and only
// when the level allows finishing.
#include "LevelScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

TEST_F(LevelSceneTest, TheFinishPointAnswersOnlyTheMotherWhenFinishingIsAllowed) {
  struct Case {
    const char* tag;
    bool canFinish;
    bool completes;
  };
  const Case cases[] = {
      {"Player", true, true},   {"Player", false, false}, {"Untagged", true, false},
      {"Point", true, false},   {"player", true, false},  {"Husband", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.canFinish ? " may finish" : " may not finish"));
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    Open(1);  // unlocked level 0, so a completion shows in the store
    Play();
    finish->canFinish = c.canFinish;
    GameObject* visitor = Make("Visitor");
    visitor->tag = c.tag;
    BoxCollider* body = visitor->AddComponent<BoxCollider>();  // not live: only handed to the entry step
    finish->OnTriggerEnter(*body);
    EXPECT_EQ(ui->IsInvoking("CompleteWait"), c.completes);
    EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), c.completes ? 1 : 0);
    EXPECT_EQ(finish->gameObject().activeSelf(), !c.completes);
  }
}

// The ring and its arrow mean "this ends the level": they show exactly while
// the level allows finishing, from the start in the levels that allow it then.
TEST_F(LevelSceneTest, TheFinishMarksShowOnlyWhileFinishingIsAllowed) {
  for (int level : {0, 1, 9, 21}) {
    SCOPED_TRACE(level);
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    std::vector<GameObject*> marks;
    beforeLive = [&] {
      for (const char* name : {"Disc", "Ring", "Arrow"}) {
        marks.push_back(Make(name, &finish->gameObject()));
        finish->marks.Add(marks.back());
      }
    };
    Open(level);
    Play();
    Frames(1);
    const bool fromStart = level == 0 || level == 9;
    for (GameObject* m : marks) EXPECT_EQ(m->activeSelf(), fromStart) << m->name;
    finish->canFinish = true;
    Frames(1);
    for (GameObject* m : marks) EXPECT_TRUE(m->activeSelf()) << m->name;
    finish->canFinish = false;
    Frames(1);
    for (GameObject* m : marks) EXPECT_FALSE(m->activeSelf()) << m->name;
  }
  beforeLive = nullptr;
}

class FinishPointPhysicsTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    Runtime::Get().AddService(&PhysicsWorld::Instance());
    beforeLive = [this] {
      auto* zone = finish->gameObject().AddComponent<BoxCollider>();
      zone->isTrigger = true;
      zone->size = {2, 2, 2};
      zone->center = {0, 1, 0};
      mother->AddComponent<CharacterBody>();
    };
  }
  void TearDown() override {
    LevelSceneTest::TearDown();
    Runtime::Get().RemoveService(&PhysicsWorld::Instance());
  }
  // Far from everything, then a few physics steps so the move is noticed.
  void Away(GameObject* g) {
    g->transform().SetPosition({-50, 0, -50});
    Seconds(0.25f);
  }
  void Into(GameObject* g) {
    g->transform().SetPosition(finish->transform().position() - Vector3(0, 0.5f, 0));
    Seconds(0.25f);
  }
};

TEST_F(FinishPointPhysicsTest, WalkingInCompletesOnceWhenAllowed) {
  Open(3);  // finishing waits for the task chain here
  Play();
  ASSERT_FALSE(finish->canFinish);
  Away(mother);

  GameObject* ball = Make("Ball");
  ball->transform().SetPosition({-40, 0, -40});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  ball->AddComponent<Rigidbody>()->useGravity = false;
  Live(ball);
  finish->canFinish = true;
  Into(ball);
  EXPECT_FALSE(ui->IsInvoking("CompleteWait")) << "a body not tagged Player";
  Away(ball);

  finish->canFinish = false;
  Into(mother);
  EXPECT_FALSE(ui->IsInvoking("CompleteWait")) << "the chain has not allowed finishing yet";
  EXPECT_TRUE(finish->gameObject().activeSelf());
  Away(mother);

  finish->canFinish = true;
  Into(mother);
  EXPECT_TRUE(ui->IsInvoking("CompleteWait"));
  EXPECT_FALSE(finish->gameObject().activeSelf());
  Seconds(1.5f);
  EXPECT_TRUE(ui->completePanel->activeSelf());
}

}  // namespace
