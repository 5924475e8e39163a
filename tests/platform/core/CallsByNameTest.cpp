// Delayed and repeating calls by method name, in game time.
#include "CoreProbes.h"
#include "platform/core/Messages.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Frames of 1/60 s until the probe has been pinged; 0 when it never was.
int FrameOfFirstPing(Probe* p, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    Runtime::Get().Frame(1.0f / 60.0f);
    if (p->count["Ping"] > 0) return frame;
  }
  return 0;
}
}  // namespace

TEST_F(CoreTest, DelayedCallRunsOnTheFrameItsGameTimeIsReached) {
  struct Case {
    float delay;
    int frame;  // at 60 frames a second
  };
  const Case cases[] = {{0.0f, 1}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {2.0f, 120}};
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    Probe* p = LiveProbe("P");
    p->Invoke("Ping", c.delay);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    EXPECT_EQ(FrameOfFirstPing(p, 200), c.frame) << "delay " << c.delay;
    EXPECT_FALSE(p->IsInvoking());
    Frames(130);
    EXPECT_EQ(p->count["Ping"], 1) << "a delayed call runs once";
  }
}

TEST_F(CoreTest, RepeatingCallCatchesUpWithinALongFrame) {
  Probe* p = LiveProbe("P");
  p->InvokeRepeating("Tick", 0.0f, 0.03f);
  Runtime::Get().Frame(0.1f);  // due at 0, 0.03, 0.06, 0.09
  EXPECT_EQ(p->count["Tick"], 4);
  Runtime::Get().Frame(0.1f);  // 0.12, 0.15, 0.18
  EXPECT_EQ(p->count["Tick"], 7);
  EXPECT_TRUE(p->IsInvoking("Tick"));
}

TEST_F(CoreTest, DueCallsRunEarliestFirstAndTiesInTheOrderAsked) {
  Probe* p = LiveProbe("P");
  Probe* q = LiveProbe("Q");
  q->Invoke("Ping", 0.05f);
  p->InvokeRepeating("Tick", 0.0f, 0.03f);
  p->Invoke("Ping", 0.05f);  // same time as Q's, asked later
  Trace().clear();
  Runtime::Get().Frame(0.1f);
  std::vector<std::string> calls;
  for (const std::string& e : Trace())
    if (e.find(".Tick") != std::string::npos || e.find(".Ping") != std::string::npos) calls.push_back(e);
  // Ticks at 0, 0.03, 0.06 and 0.09 around the pings at 0.05.
  EXPECT_EQ(calls, (std::vector<std::string>{"P.Tick", "P.Tick", "Q.Ping", "P.Ping", "P.Tick", "P.Tick"}));
}

TEST_F(CoreTest, CancelInvokeEndsOneMethodOrAll) {
  Probe* p = LiveProbe("P");
  p->InvokeRepeating("Tick", 0.1f, 0.1f);
  p->Invoke("Ping", 5.0f);
  Frames(12);  // 0.2 s: ticks at 0.1 and 0.2
  ASSERT_EQ(p->count["Tick"], 2);
  p->CancelInvoke("Tick");
  EXPECT_FALSE(p->IsInvoking("Tick"));
  EXPECT_TRUE(p->IsInvoking("Ping"));
  EXPECT_TRUE(p->IsInvoking());
  p->CancelInvoke();
  EXPECT_FALSE(p->IsInvoking());
  Frames(400);
  EXPECT_EQ(p->count["Tick"], 2);
  EXPECT_EQ(p->count["Ping"], 0);
}

TEST_F(CoreTest, TimeScaleZeroHoldsCallsUntilItReturns) {
  Probe* p = LiveProbe("P");
  p->Invoke("Ping", 0.5f);
  p->InvokeRepeating("Tick", 0.1f, 0.1f);
  Frames(10);  // 0.167 s
  ASSERT_EQ(p->count["Tick"], 1);
  Time::timeScale = 0.0f;
  Frames(300);
  EXPECT_EQ(p->count["Tick"], 1);
  EXPECT_EQ(p->count["Ping"], 0);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  Time::timeScale = 1.0f;
  Frames(30);  // 0.667 s of game time in all
  EXPECT_EQ(p->count["Ping"], 1);
  EXPECT_EQ(p->count["Tick"], 6);
}

TEST_F(CoreTest, CallsRunOnADeactivatedObject) {
  GameObject* parent = Make("Room");
  Probe* p = AddProbe("P", parent);
  Live(parent);
  p->Invoke("Ping", 0.1f);
  p->InvokeRepeating("Tick", 0.1f, 0.1f);
  parent->SetActive(false);
  Frames(31);  // 0.517 s
  EXPECT_EQ(p->count["Ping"], 1);
  EXPECT_EQ(p->count["Tick"], 5);
  EXPECT_EQ(p->count["Update"], 0);
}

TEST_F(CoreTest, PendingCallsEndWithTheirScene) {
  Probe* kept = LiveProbe("Kept");
  World::DontDestroyOnLoad(&kept->gameObject());
  Probe* gone = LiveProbe("Gone");
  Ref<Probe> goneRef(gone);
  gone->Invoke("Ping", 0.2f);
  gone->InvokeRepeating("Tick", 0.0f, 0.1f);
  kept->InvokeRepeating("Tick", 0.1f, 0.1f);
  Frames(1);
  ASSERT_EQ(TraceOf("Gone.Tick").size(), 1u);

  Runtime::Get().Install(std::make_unique<Scene>("Other"));
  EXPECT_TRUE(goneRef.missing());
  EXPECT_EQ(Runtime::Get().scheduler().size(), 1u);  // only the kept object's call is left
  Frames(60);
  EXPECT_EQ(TraceOf("Gone.Tick").size(), 1u);
  EXPECT_TRUE(TraceOf("Gone.Ping").empty());
  EXPECT_EQ(kept->count["Tick"], 10);
}

TEST_F(CoreTest, PendingCallsEndWithTheirDestroyedObject) {
  Probe* p = LiveProbe("P");
  p->Invoke("Ping", 0.1f);
  p->InvokeRepeating("Tick", 0.0f, 0.05f);
  World::Destroy(&p->gameObject());
  Frames(30);
  // The first frame's due tick runs before destruction; nothing after it.
  EXPECT_EQ(TraceOf("P.Tick").size(), 1u);
  EXPECT_TRUE(TraceOf("P.Ping").empty());
  EXPECT_EQ(Runtime::Get().scheduler().size(), 0u);
}

TEST_F(CoreTest, UnknownMethodWritesOneErrorLineAndTheGameGoesOn) {
  Probe* p = LiveProbe("P");
  p->Invoke("Nope", 0.0f);
  p->InvokeRepeating("Nada", 0.0f, 0.1f);
  p->Invoke("Ping", 0.2f);
  Frames(30);
  EXPECT_EQ(LogCount("Trying to Invoke method: CoreProbe.Nope couldn't be called."), 1);
  EXPECT_EQ(LogCount("Trying to Invoke method: CoreProbe.Nada couldn't be called."), 1);
  EXPECT_EQ(ErrorLines(), 2);
  EXPECT_FALSE(p->IsInvoking("Nada"));
  EXPECT_EQ(p->count["Ping"], 1);
  EXPECT_EQ(p->count["Update"], 30);
}

// A message carries no value: a method that takes an integer is no receiver
// (calling it with a made-up 0 would look like success), while every
// component with a plain method of that name runs it.
TEST_F(CoreTest, SendMessageReachesOnlyMethodsWithoutAnArgument) {
  GameObject* box = Make("Box");
  Probe* first = box->AddComponent<Probe>();
  Probe* second = box->AddComponent<EarlyProbe>();
  Live(box);
  struct Case {
    const char* method;
    int receivers;
  };
  const Case cases[] = {{"Ping", 2}, {"Add", 0}, {"Nothing", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(*box, c.method), c.receivers) << c.method;
    for (Probe* p : {first, second}) EXPECT_EQ(p->count.count(c.method), c.receivers > 0 ? 1u : 0u) << c.method;
  }
  EXPECT_EQ(first->count["Ping"], 1);
  EXPECT_EQ(ErrorLines(), 0);
}
