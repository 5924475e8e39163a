// There is one ad manager for the run: the first registers itself and
// survives scene changes; a later scene's copy removes itself; the accessor
// looks only at active ad managers and never creates one.
#include "ads/AdsFixture.h"
#include "platform/core/World.h"

namespace {
// Each test gets an ad manager from the fixture or from a scene load, then checks what
// AdManager::Instance() returns. The scene builder set in SetUp() reads withCopy at the time of
// each load, so a test can switch the copies off before it loads. The rotation count of the first
// sequence serves as the mark that tells a kept manager from a fresh copy.
class InstanceTest : public AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    // Each "scene" holds its own ad manager with a rotation of two.
    Runtime::Get().SetSceneBuilder([this](const std::string& name) {
      auto s = std::make_unique<Scene>(name);
      if (withCopy) {
        GameObject* g = s->CreateObject("Ads");
        AdManager* copy = g->AddComponent<AdManager>();
        AdSequence seq;
        seq.adSequence.Add(N::EMPTY);
        seq.adSequence.Add(N::EMPTY);
        seq.skipFirst = false;
        copy->adSequences.Add(seq);
      }
      return s;
    });
  }
  void TearDown() override {
    // The builder captures this fixture, so it is cleared while the fixture still exists.
    Runtime::Get().SetSceneBuilder(nullptr);
    AdsWorld::TearDown();
  }
  bool withCopy = true;
};

TEST_F(InstanceTest, ASecondSceneWithItsOwnCopyKeepsTheFirstInstanceAndItsState) {
  AdManager* first = Go(Manager({N::EMPTY, N::EMPTY, N::EMPTY}));
  first->ShowSequence(0);
  // One request moves the count from 0 to 1. A fresh copy would start at 0, so finding 1 after
  // three scene loads shows that the state was kept.
  ASSERT_EQ(first->adSequences[0].Count(), 1);
  for (const char* scene : {"Menu", "GamePlay", "Menu"}) {
    SceneManager::LoadScene(scene);
    Frames(2);
    ASSERT_EQ(AdManager::Instance(), first) << scene;
    EXPECT_EQ(World::FindObjectsOfType<AdManager>(true).size(), 1u) << "the copy removed its whole object";
  }
  EXPECT_EQ(first->adSequences[0].Count(), 1);
  first->ShowSequence(0);
  EXPECT_EQ(first->adSequences[0].Count(), 2);
  EXPECT_EQ(first->gameObject().scene(), &Runtime::Get().persistentScene());
}

TEST_F(InstanceTest, NoAdManagerGivesNone) {
  withCopy = false;
  SceneManager::LoadScene("Menu");
  Frames(2);
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST_F(InstanceTest, AnInactiveAdManagerIsNotFound) {
  AdManager* m = Manager({N::EMPTY});
  m->gameObject().SetActive(false);
  // The object is already inactive when it goes live, so its creation step has not run;
  // SetActive(true) below runs it, with no frame in between.
  Live(&m->gameObject());
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), nullptr);
  m->gameObject().SetActive(true);
  EXPECT_EQ(AdManager::Instance(), m) << "its creation step registered it once it became active";
}

TEST_F(InstanceTest, EveryCallThroughTheAccessorWritesTheInitializeLine) {
  Go(Manager({N::EMPTY}));
  // Only the difference counts, since earlier steps may have written the line too.
  const int before = LogCount("initialize called...");
  AdManager::Instance()->ShowBanner();
  AdManager::Instance()->HideBanner02();
  EXPECT_EQ(LogCount("initialize called..."), before + 2);
}

TEST_F(InstanceTest, TheRegisteredOneGoneTheAccessorFindsAnotherActiveOne) {
  AdManager* first = Go(Manager({N::EMPTY}));
  World::Destroy(&first->gameObject());
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), nullptr);
  withCopy = true;
  GameObject* g = TestWorld::Make("LaterAds");
  AdManager* later = g->AddComponent<AdManager>();
  Live(g);
  EXPECT_EQ(AdManager::Instance(), later);
}
}  // namespace
