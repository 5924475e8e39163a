/*
 * Implements the test behaviours that record what the runtime runs on them, or fail on request.
 * Probe's lifecycle steps go through Note, which counts them per probe and appends them to one
 * trace shared by all probes, so a test can check the order across objects. The routines run up to
 * a co_await and continue in a later frame. The constants at the end register the classes under
 * the names that error lines and starts by name use.
 */
#include "CoreProbes.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

void Probe::Note(const std::string& step) {
  ++count[step];
  Trace().push_back(label + "." + step);
}

void Probe::Update() {
  Note("Update");
  if (startRoutineInUpdate) {
    // Cleared before the start, so later Updates do not start the routine again.
    startRoutineInUpdate = false;
    StartCoroutine(ThreeSteps());
  }
}

Routine Probe::Counter() {
  for (;;) {
    ++routineSteps;
    co_await NextFrame{};
  }
}

Routine Probe::ThreeSteps() {
  ++routineSteps;
  co_await NextFrame{};
  ++routineSteps;
  co_await NextFrame{};
  ++routineSteps;
}

Routine Probe::ResumeOnce() {
  co_await NextFrame{};
  Note("resumed");
}

Routine Probe::WaitThenNote(float seconds) {
  co_await WaitSeconds{seconds};
  Note("waited");
}

// Holds a pointer and reads through it one frame later, so the caller's reference must outlive the
// wait.
Routine Probe::ReadMissingLater(Ref<GameObject>* ref) {
  co_await NextFrame{};
  Note("before");
  (void)(*ref)->name;  // throws: the reference is missing
  Note("after");
}

void Faulty::MaybeFail(const std::string& step) {
  if (step != failIn) return;
  // Both reference kinds read the same field; the test makes the difference by leaving door unset
  // or by destroying its target.
  switch (kind) {
    case Kind::MissingRef:
    case Kind::DestroyedRef:
      (void)door->name;
      break;
    case Kind::ShortArray:
      (void)steps[2];
      break;
    case Kind::PlainError:
      throw std::runtime_error("boom");
  }
}

static const bool probeRegistered = ClassRegistry::Register<Probe>("CoreProbe", [](ClassBuilder<Probe>& c) {
  c.Field("label", &Probe::label);
  c.Method("Ping", &Probe::Ping);
  c.Method("Tick", &Probe::Tick);
  c.Method("Add", &Probe::Add);
  c.Routine("Counter", &Probe::Counter);
});

static const bool earlyRegistered =
    ClassRegistry::Register<EarlyProbe>("CoreEarlyProbe", [](ClassBuilder<EarlyProbe>& c) {
      c.Inherit<Probe>();
      c.Order(-5);
    });

static const bool faultyRegistered = ClassRegistry::Register<Faulty>("CoreFaulty", [](ClassBuilder<Faulty>& c) {
  c.Field("door", &Faulty::door);
  c.Field("steps", &Faulty::steps);
});
