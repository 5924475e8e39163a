// Timed sequences: waits, time scale, and what stops them.
#include "CoreProbes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
Coroutines& Running() { return Runtime::Get().coroutines(); }
}  // namespace

TEST_F(CoreTest, NextFrameResumesOnTheFollowingFrame) {
  Probe* p = LiveProbe("P");
  p->StartCoroutine(p->ThreeSteps());
  EXPECT_EQ(p->routineSteps, 1);  // runs at once up to its first wait
  Frames(1);
  EXPECT_EQ(p->routineSteps, 2);
  Frames(1);
  EXPECT_EQ(p->routineSteps, 3);
  // The third step was the last, so the sequence leaves the list in the frame in which it ends.
  EXPECT_EQ(Running().running(), 0u);
  Frames(3);
  EXPECT_EQ(p->routineSteps, 3);
}

TEST_F(CoreTest, SequenceStartedInUpdateWaitsForTheNextFrame) {
  Probe* p = LiveProbe("P");
  p->startRoutineInUpdate = true;
  Frames(1);  // the coroutine phase of the same frame must not resume it
  EXPECT_EQ(p->routineSteps, 1);
  Frames(1);
  EXPECT_EQ(p->routineSteps, 2);
}

TEST_F(CoreTest, WaitSecondsCountsGameTimeAndScaleZeroHoldsIt) {
  Probe* p = LiveProbe("P");
  p->StartCoroutine(p->WaitThenNote(0.5f));
  Frames(10);
  Time::timeScale = 0.0f;
  // At 60 frames a second these would be about 3.3 s, far beyond the 0.5 s wait, if scaled time
  // did not stand still.
  Frames(200);
  EXPECT_EQ(p->count["waited"], 0);
  Time::timeScale = 1.0f;
  Frames(19);  // 29 frames of game time: 0.483 s
  EXPECT_EQ(p->count["waited"], 0);
  Frames(1);  // 0.5 s
  EXPECT_EQ(p->count["waited"], 1);
}

TEST_F(CoreTest, DeactivationStopsSequencesForGood) {
  GameObject* room = Make("Room");
  Probe* p = AddProbe("P", room);
  Live(room);
  p->StartCoroutine(p->Counter());
  Frames(3);
  // One step at the start and one in each of the three frames.
  ASSERT_EQ(p->routineSteps, 4);
  room->SetActive(false);
  // Checked before another frame runs: deactivation itself removes the sequence. The later
  // reactivation does not bring it back, so the count stays at 4.
  EXPECT_EQ(Running().running(), 0u);
  Frames(3);
  room->SetActive(true);
  Frames(3);
  EXPECT_EQ(p->routineSteps, 4);
}

TEST_F(CoreTest, DisablingTheBehaviourLeavesItsSequencesRunning) {
  Probe* p = LiveProbe("P");
  p->StartCoroutine(p->Counter());
  // Disabled before the first frame, so Update does not run even once while Counter goes on.
  p->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(p->count["OnDisable"], 1);
  EXPECT_EQ(p->count["Update"], 0);
  EXPECT_EQ(p->routineSteps, 4);  // only the object's deactivation stops them
}

TEST_F(CoreTest, DestructionStopsSequences) {
  Probe* p = LiveProbe("P");
  Probe* other = LiveProbe("Other");
  p->StartCoroutine(p->Counter());
  other->StartCoroutine(other->Counter());
  World::Destroy(&p->gameObject());
  Frames(1);  // the sequence still resumes in the frame of the Destroy call
  // The sequence that is left belongs to Other; destroying P took only P's own.
  EXPECT_EQ(Running().running(), 1u);
  Frames(3);
  // One step at the start, one in the frame of the Destroy call and three after it.
  EXPECT_EQ(other->routineSteps, 5);
  EXPECT_EQ(TraceOf("P.OnDestroy").size(), 1u);
}

TEST_F(CoreTest, StopAllCoroutinesStopsOnlyTheOwnersSequences) {
  Probe* p = LiveProbe("P");
  Probe* other = LiveProbe("Other");
  p->StartCoroutine(p->Counter());
  p->StartCoroutine(p->ThreeSteps());
  other->StartCoroutine(other->Counter());
  p->StopAllCoroutines();
  Frames(2);
  // Each of the two sequences took its first step when it was started, and both add to the same
  // counter. Neither adds anything after the stop.
  EXPECT_EQ(p->routineSteps, 2);
  EXPECT_EQ(other->routineSteps, 3);
}

TEST_F(CoreTest, StartingOnAnInactiveObjectIsRefused) {
  Probe* p = AddProbe("Sleeper");
  p->gameObject().SetActive(false);
  Live(&p->gameObject());
  p->StartCoroutine(p->ThreeSteps());
  p->StartCoroutine("Counter");
  // Starting with a routine and starting by name are refused with the same line, hence two.
  EXPECT_EQ(LogCount("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"), 2);
  // Not even the part before the first wait has run, so a refused routine leaves no effects
  // behind.
  EXPECT_EQ(p->routineSteps, 0);
  EXPECT_EQ(Running().running(), 0u);
}

TEST_F(CoreTest, StartingByName) {
  Probe* p = LiveProbe("P");
  p->StartCoroutine("Counter");
  Frames(2);
  // One step at the start and two frames, just as when the routine is passed directly.
  EXPECT_EQ(p->routineSteps, 3);
  p->StartCoroutine("NoSuchRoutine");
  EXPECT_TRUE(Logged("Coroutine 'NoSuchRoutine' couldn't be started: CoreProbe has no routine of that name"));
  // Only Counter is running: the unknown name added nothing and did not disturb it.
  EXPECT_EQ(Running().running(), 1u);
}

TEST_F(CoreTest, ContentErrorInsideASequenceStopsOnlyThatSequence) {
  Probe* p = LiveProbe("P");
  Ref<GameObject> door;
  // This reference is a local variable and not a registered field, so it gets by hand the name
  // that the error line prints.
  door.SetFieldName("door");
  p->StartCoroutine(p->ReadMissingLater(&door));
  p->StartCoroutine(p->Counter());
  Frames(5);
  EXPECT_EQ(LogCount("content error in CoreProbe.coroutine on /P: field door: missing reference"), 1);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(p->count["before"], 1);
  // The throw comes between the two notes, so "before" is noted and "after" is not.
  EXPECT_EQ(p->count["after"], 0);
  // One step at the start and five frames: Counter misses none, although the other sequence failed
  // beside it.
  EXPECT_EQ(p->routineSteps, 6);
  EXPECT_EQ(p->count["Update"], 5);
  EXPECT_EQ(Running().running(), 1u);
}
