#pragma once
// Small behaviours that write down what the runtime asks of them, shared by
// the runtime core tests.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ContentError.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "support/TestWorld.h"

// Every step of every probe, as "label.Step", in the order they ran.
std::vector<std::string>& Trace();

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  std::map<std::string, int> count;  // runs per step
  bool startRoutineInUpdate = false;
  int routineSteps = 0;

  bool hideInAwake = false;  // deactivates its own object in its creation step

  void Awake() override {
    Note("Awake");
    if (hideInAwake) gameObject().SetActive(false);
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override;
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Called by name.
  void Ping() { Note("Ping"); }
  void Tick() { Note("Tick"); }
  void Add(int n) { count["Add"] += n; }

  // Timed sequences.
  Routine Counter();              // one step a frame, forever
  Routine ThreeSteps();           // three steps a frame apart
  Routine ResumeOnce();           // notes "resumed" one frame later
  Routine WaitThenNote(float s);  // notes "waited" after s seconds of game time
  Routine ReadMissingLater(Ref<GameObject>* ref);  // uses ref after one frame

  void Note(const std::string& step);
};

// Runs its steps first (lower execution order).
class EarlyProbe : public Probe {};

// Fails in one chosen step, the way bad content makes a step fail.
class Faulty : public Behaviour {
 public:
  enum class Kind { MissingRef, DestroyedRef, ShortArray, PlainError };
  std::string failIn;
  Kind kind = Kind::MissingRef;
  Ref<GameObject> door;
  Array<int> steps;
  int updates = 0;

  void Awake() override { MaybeFail("Awake"); }
  void Start() override { MaybeFail("Start"); }
  void Update() override {
    ++updates;
    MaybeFail("Update");
  }
  void FixedUpdate() override { MaybeFail("FixedUpdate"); }
  void OnGUI() override { MaybeFail("OnGUI"); }

 private:
  void MaybeFail(const std::string& step);
};

// A fresh runtime, an empty trace and no scene builder left over.
class CoreTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Trace().clear();
    Runtime::Get().SetSceneBuilder(nullptr);
  }
  void TearDown() override {
    Runtime::Get().SetSceneBuilder(nullptr);
    TestWorld::TearDown();
    Trace().clear();
  }
  // A new object with one probe labelled `label`; Live() the tree afterwards.
  Probe* AddProbe(const std::string& label, GameObject* parent = nullptr) {
    Probe* p = Make(label, parent)->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  // A live root object with one probe.
  Probe* LiveProbe(const std::string& label) {
    Probe* p = AddProbe(label);
    Live(&p->gameObject());
    return p;
  }
  int ErrorLines() const {
    int n = 0;
    for (const LogLine& l : log->lines) n += l.level == LogLevel::Error ? 1 : 0;
    return n;
  }
  // The trace entries that start with `prefix`.
  static std::vector<std::string> TraceOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : Trace())
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};
