// The frame loop visits a behaviour only in the steps its class has, and
// keeps its lists right when steps enable, disable, create and destroy.
#include <nlohmann/json.hpp>

#include "CoreProbes.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/StepMask.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

class OnlyFixed : public Behaviour {
 public:
  void FixedUpdate() override { ++fixedSteps; }
  int fixedSteps = 0;
};
class OnlyFrames : public Behaviour {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};
class FramesToo : public OnlyFixed {};  // inherits its parent's step
class Nothing : public Behaviour {};
// Declares an Update of another shape: cannot be told apart, so it is visited.
class Overloaded : public Behaviour {
 public:
  void Update() override {}
  void Update(int) {}
};

const bool registered =
    ClassRegistry::Register<OnlyFixed>("StepOnlyFixed", [](ClassBuilder<OnlyFixed>&) {}) &&
    ClassRegistry::Register<OnlyFrames>("StepOnlyFrames", [](ClassBuilder<OnlyFrames>&) {}) &&
    ClassRegistry::Register<Nothing>("StepNothing", [](ClassBuilder<Nothing>&) {});

TEST(StepMaskTest, AClassHasTheStepsItOrAParentOverrides) {
  EXPECT_EQ(StepsOverriddenBy<OnlyFixed>(), unsigned{kStepFixedUpdate});
  EXPECT_EQ(StepsOverriddenBy<FramesToo>(), unsigned{kStepFixedUpdate});
  EXPECT_EQ(StepsOverriddenBy<Nothing>(), 0u);
  EXPECT_TRUE(StepsOverriddenBy<Overloaded>() & kStepUpdate);
  EXPECT_EQ(StepsOverriddenBy<Probe>() & (kStepStart | kStepUpdate | kStepFixedUpdate | kStepOnGUI),
            unsigned{kStepStart | kStepUpdate | kStepFixedUpdate | kStepOnGUI});
  ASSERT_NE(ClassRegistry::Find("StepOnlyFixed"), nullptr);
  EXPECT_EQ(ClassRegistry::Find("StepOnlyFixed")->steps, unsigned{kStepFixedUpdate});
}

TEST_F(CoreTest, OnlyBehavioursWithAFrameStepAreVisitedEachFrame) {
  GameObject* g = Make("Busy");
  auto* fixed = g->AddComponent<OnlyFixed>();
  auto* frames = g->AddComponent<OnlyFrames>();
  g->AddComponent<Nothing>();
  Live(g);
  Frames(6);  // 0.1 s: five fixed steps
  EXPECT_EQ(fixed->fixedSteps, 5);
  EXPECT_EQ(frames->frames, 6);
  EXPECT_EQ(Runtime::Get().updateCount(), 1u) << "only OnlyFrames has a frame step";
  frames->SetEnabled(false);
  EXPECT_EQ(Runtime::Get().updateCount(), 0u);
  Frames(1);
  EXPECT_EQ(frames->frames, 6);
  frames->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(frames->frames, 7);
  World::Destroy(g);
  Frames(1);
  EXPECT_EQ(Runtime::Get().updateCount(), 0u);
}

// In its Update, switches other behaviours about.
class Switcher : public Behaviour {
 public:
  Behaviour* disableLater = nullptr;
  Behaviour* enableLater = nullptr;
  Behaviour* destroyLater = nullptr;
  GameObject* addTo = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    disableLater->SetEnabled(false);
    enableLater->SetEnabled(true);
    World::Destroy(destroyLater);
    addTo->AddComponent<Probe>()->label = "New";
  }
};
const bool switcherRegistered = ClassRegistry::Register<Switcher>("StepSwitcher", [](ClassBuilder<Switcher>&) {});

TEST_F(CoreTest, ChangesMadeDuringAPassAreSeenAsACopyOfTheListWouldSeeThem) {
  GameObject* g = Make("Switcher");
  auto* s = g->AddComponent<Switcher>();
  Live(g);
  Probe* off = LiveProbe("Off");
  Probe* on = LiveProbe("On");
  Probe* gone = LiveProbe("Gone");
  Probe* stays = LiveProbe("Stays");
  Frames(1);  // everyone has started
  on->SetEnabled(false);
  s->disableLater = off;
  s->enableLater = on;
  s->destroyLater = gone;
  s->addTo = &stays->gameObject();
  s->armed = true;
  Trace().clear();
  Frames(1);
  // Later in the list: the disabled one is skipped, the enabled one (started
  // before) runs, the one being destroyed still runs this frame, the new one waits.
  EXPECT_EQ(TraceOf("Off.Update").size(), 0u);
  EXPECT_EQ(TraceOf("On.Update").size(), 1u);
  EXPECT_EQ(TraceOf("Gone.Update").size(), 1u);
  EXPECT_EQ(TraceOf("Stays.Update").size(), 1u);
  EXPECT_EQ(TraceOf("New.Update").size(), 0u);
  Trace().clear();
  Frames(1);
  EXPECT_EQ(TraceOf("New.Start").size(), 1u);
  EXPECT_EQ(TraceOf("New.Update").size(), 1u);
  EXPECT_EQ(TraceOf("Gone.").size(), 0u);
}

}  // namespace
