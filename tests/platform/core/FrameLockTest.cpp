// A step that asks for a load, a Reset or a service change while the frame
// runs: the frame finishes on the objects it started with, and the change
// happens at its end. Run under ASan, a change made mid-step shows up as a
// read of freed memory.
#include <functional>
#include <nlohmann/json.hpp>

#include "CoreProbes.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

// Runs `act` in its frame step, once.
class Meddler : public Behaviour {
 public:
  std::function<void()> act;
  void Update() override {
    if (auto a = std::exchange(act, nullptr)) a();
  }
};

const bool meddlerRegistered = ClassRegistry::Register<Meddler>("CoreMeddler", [](ClassBuilder<Meddler>&) {});

// Counts the hooks the runtime calls.
class CountingService : public RuntimeService {
 public:
  void BeginFrame() override { ++begins; }
  void LateFrame() override { ++lates; }
  void Draw() override { ++draws; }
  int begins = 0, lates = 0, draws = 0;
};

// Hands a behaviour a step from inside its own hook, as physics reports do.
class ReportingService : public RuntimeService {
 public:
  Meddler* listener = nullptr;
  void FixedStep(float) override {
    if (Meddler* m = std::exchange(listener, nullptr)) Runtime::Get().RunStep(m, "OnTriggerEnter", [m] { m->Update(); });
  }
};

class FrameLockTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Runtime::Get().SetSceneBuilder([](const std::string& name) {
      Trace().push_back("load " + name);
      auto s = std::make_unique<Scene>(name);
      s->CreateObject("N")->AddComponent<Probe>()->label = "N";
      return s;
    });
  }
  // "First" meddles; "After" runs its steps after it in the same frame.
  Meddler* Meddle(std::function<void()> act) {
    GameObject* g = Make("M");
    Meddler* m = g->AddComponent<Meddler>();
    Live(g);
    after = LiveProbe("After");
    Frames(1);  // everything has started
    Trace().clear();
    m->act = std::move(act);
    return m;
  }
  // The trace without the fixed steps, which depend on the frame times.
  static std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (const std::string& e : Trace())
      if (e.find("FixedUpdate") == std::string::npos) out.push_back(e);
    return out;
  }
  Probe* after = nullptr;
};

TEST_F(FrameLockTest, ALoadAskedForInAStepHappensAtTheEndOfTheFrame) {
  bool asked = false;
  Meddle([&] { asked = Runtime::Get().LoadNow("Next"); });
  Frames(1);
  EXPECT_TRUE(asked);
  // The rest of the frame still runs on the old scene, then the load.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"After.Update", "load Next", "After.OnDisable", "After.OnDestroy",
                                                "N.Awake", "N.OnEnable"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(FrameLockTest, AResetAskedForInAStepHappensAfterTheFrameAndKeepsALoadAskedForAfterIt) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string sceneAfter;
  };
  const Case cases[] = {
      {"reset", [] { Runtime::Get().Reset(); }, ""},
      {"load then reset", [] { Runtime::Get().LoadNow("Early"); Runtime::Get().Reset(); }, ""},
      {"reset then load", [] { Runtime::Get().Reset(); Runtime::Get().LoadNow("Next"); }, "Next"},
      {"reset then requested load", [] { Runtime::Get().Reset(); SceneManager::LoadScene("Next"); }, "Next"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().Reset();
    Meddle(c.act);
    Frames(1);
    EXPECT_EQ(Steps().front(), "After.Update") << "the frame ran to its end first";
    EXPECT_EQ(TraceOf("After.OnGUI").size(), 1u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.sceneAfter);
    EXPECT_EQ(Time::frameCount, 0) << "the Reset happened";
    EXPECT_EQ(Runtime::Get().behaviourCount(), c.sceneAfter.empty() ? 0u : 1u);
    EXPECT_FALSE(Runtime::Get().loadPending());
    Frames(2);  // the fresh runtime runs
    EXPECT_EQ(ErrorLines(), 0);
  }
}

TEST_F(FrameLockTest, ServicesAddedOrRemovedInAStepChangeAtTheEndOfTheFrame) {
  // Enough new services that adding them at once would move the list the
  // reporting service is being called from.
  std::vector<std::unique_ptr<CountingService>> added;
  for (int i = 0; i < 32; ++i) added.push_back(std::make_unique<CountingService>());
  CountingService removed;
  ReportingService reports;
  Runtime::Get().AddService(&reports);
  Runtime::Get().AddService(&removed);
  Meddler* m = Meddle(nullptr);
  m->act = [&] {
    for (auto& s : added) Runtime::Get().AddService(s.get());
    Runtime::Get().RemoveService(&removed);
  };
  reports.listener = m;
  const int beginsBefore = removed.begins;
  Runtime::Get().Frame(0.02f);  // one fixed step: the report runs the step
  EXPECT_EQ(removed.begins, beginsBefore + 1);
  EXPECT_EQ(removed.lates, beginsBefore) << "a removed service is not called again";
  EXPECT_EQ(added.front()->begins + added.back()->lates, 0) << "new services join after the frame";
  Frames(1);
  EXPECT_EQ(added.front()->begins, 1);
  EXPECT_EQ(added.back()->draws, 1);
  EXPECT_EQ(removed.begins, beginsBefore + 1);
  for (auto& s : added) Runtime::Get().RemoveService(s.get());
  Runtime::Get().RemoveService(&reports);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(FrameLockTest, SwappingTheObjectsUnderARunningStepIsAClearError) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* line;
  };
  const Case cases[] = {
      {"install", [] { Runtime::Get().Install(std::make_unique<Scene>("Other")); },
       "error in CoreMeddler.Update on /M: Runtime::Install was called while a frame runs; ask for a scene load "
       "(SceneManager::LoadScene) instead"},
      {"frame", [] { Runtime::Get().Frame(0.02f); },
       "error in CoreMeddler.Update on /M: Runtime::Frame was called while a frame runs; a frame cannot run inside "
       "a step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().Reset();
    log->Clear();
    Meddle(c.act);
    const long long frame = Time::frameCount;
    Frames(1);
    EXPECT_EQ(LogCount(c.line), 1);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(Time::frameCount, frame + 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    EXPECT_EQ(after->count["Update"], 2) << "the frame goes on";
  }
}

// Steps outside a frame (a button, a scenario call) are locked too: the load
// waits for the next frame instead of freeing the caller's own object.
TEST_F(FrameLockTest, ALoadAskedForInAStepBetweenFramesWaitsForTheNextFrame) {
  Meddler* m = Meddle(nullptr);
  bool asked = false;
  Runtime::Get().RunStep(m, "Press", [&] {
    asked = Runtime::Get().LoadNow("Next");
    EXPECT_EQ(m->gameObject().name, "M") << "the caller's object is still there";
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
