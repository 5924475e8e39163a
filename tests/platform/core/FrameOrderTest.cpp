// The order of one frame, the creation steps and the execution order.
#include <algorithm>

#include "CoreProbes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using Steps = std::vector<std::string>;

namespace {
long IndexOf(const std::string& entry) {
  auto it = std::find(Trace().begin(), Trace().end(), entry);
  return it == Trace().end() ? -1 : static_cast<long>(it - Trace().begin());
}
}  // namespace

TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
  Probe* a = LiveProbe("A");
  Probe* v = LiveProbe("V");
  World::DontDestroyOnLoad(&a->gameObject());
  Frames(1);  // both start; 1/60 s builds up, short of a fixed step

  // What the next frame has to do, phase by phase.
  Probe* b = a->gameObject().AddComponent<Probe>();
  b->label = "B";
  a->StartCoroutine(a->ResumeOnce());
  a->Invoke("Ping", 0.03f);
  World::Destroy(&v->gameObject());
  Runtime::Get().SetSceneBuilder([](const std::string& name) {
    Trace().push_back("load " + name);
    auto s = std::make_unique<Scene>(name);
    s->CreateObject("N")->AddComponent<Probe>()->label = "N";
    return s;
  });
  SceneManager::LoadScene("Next");
  Trace().clear();

  // 0.08 s at half speed: 0.04 s of game time, two fixed steps of 0.02 s.
  Time::timeScale = 0.5f;
  Runtime::Get().Frame(0.08f);

  const Steps expected = {
      "A.FixedUpdate", "V.FixedUpdate", "A.FixedUpdate", "V.FixedUpdate",  // B has not started yet
      "B.Start",
      "A.Update",      "V.Update",      "B.Update",
      "A.resumed",                   // timed sequence
      "A.Ping",                      // delayed call
      "V.OnDisable",   "V.OnDestroy",  // destruction
      "load Next",     "N.Awake",     "N.OnEnable",  // scene load
      "A.OnGUI",       "B.OnGUI",  // N has not started, so it draws nothing yet
  };
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_FALSE(Runtime::Get().loadPending());
}

TEST_F(CoreTest, CreationStepsRunInSceneOrderAndStartOnceBeforeUpdate) {
  auto level = std::make_unique<Scene>("Level");
  auto add = [](GameObject* g, const std::string& label) { g->AddComponent<Probe>()->label = label; };
  GameObject* r1 = level->CreateObject("R1");
  add(r1, "R1");
  add(level->CreateObject("C", r1), "C");
  GameObject* r2 = level->CreateObject("R2");
  add(r2, "R2");
  GameObject* hidden = level->CreateObject("H", r2);
  add(hidden, "H");
  hidden->SetActive(false);

  Runtime::Get().Install(std::move(level));
  EXPECT_EQ(Trace(), (Steps{"R1.Awake", "R1.OnEnable", "C.Awake", "C.OnEnable", "R2.Awake", "R2.OnEnable"}));

  Trace().clear();
  Frames(3);
  for (const std::string label : {"R1", "C", "R2"}) {
    Steps own = TraceOf(label + ".");
    // Frames 2 and 3 each build up one fixed step of 0.02 s.
    EXPECT_EQ(own, (Steps{label + ".Start", label + ".Update", label + ".OnGUI",        //
                          label + ".FixedUpdate", label + ".Update", label + ".OnGUI",  //
                          label + ".FixedUpdate", label + ".Update", label + ".OnGUI"}))
        << label;
  }
  EXPECT_TRUE(TraceOf("H.").empty());
}

TEST_F(CoreTest, LowerExecutionOrderRunsFirstWhateverTheSceneOrder) {
  Probe* late = LiveProbe("Late");
  GameObject* g = Make("Early");
  EarlyProbe* early = g->AddComponent<EarlyProbe>();
  early->label = "Early";
  Live(g);
  ASSERT_EQ(early->className(), "CoreEarlyProbe");
  // Creation follows the scene; the frame steps follow the execution order.
  EXPECT_LT(IndexOf("Late.Awake"), IndexOf("Early.Awake"));

  Trace().clear();
  Frames(2);
  EXPECT_LT(IndexOf("Early.Start"), IndexOf("Late.Start"));
  EXPECT_LT(IndexOf("Early.Update"), IndexOf("Late.Update"));
  EXPECT_EQ(TraceOf("Early.Update").size(), 2u);
  EXPECT_EQ(late->count["Update"], 2);
  // Inherited methods stay callable by name.
  early->Invoke("Ping", 0);
  Frames(1);
  EXPECT_EQ(early->count["Ping"], 1);
}
