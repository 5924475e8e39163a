#pragma once
// The frame loop and everything that lives for the whole run: the loaded
// scene, the objects kept across loads, calls by name, timed sequences and the
// services. One frame runs, in this order:
//   1. fixed steps for the scaled time built up (Time::fixedDeltaTime each),
//      each behaviours' FixedUpdate, then the services' simulation and reports;
//   2. Start of every behaviour that has not started;
//      then the taps and clicks that came in since the last frame, so a
//      scene's start steps always run before its buttons hear of a tap;
//   3. Update;
//   4. timed sequences whose wait is over;
//   5. delayed and repeating calls that are due;
//   6. destruction of what was destroyed (and delayed destroys now due);
//   7. a requested scene load;
//   8. drawing, then OnGUI;
//   9. what steps asked for that must wait for the frame's end: a Reset (and
//      a load asked for after it), services added or removed.
//
// While a frame or a step runs, the runtime is locked: LoadNow from a step is
// a requested load (phase 7, or the next frame's when asked for after it), a
// Reset or a service change waits for phase 9; what would swap the object
// lists under the running step (Install, a nested Frame) fails with
// RuntimeLocked. DestroyImmediate stays allowed: what it
// destroys is freed only in the frame's destruction phase.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Coroutines.h"
#include "platform/core/KindIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/StepList.h"

class Behaviour;
class Component;
class GameObject;
class RuntimeService;

// A call that would change the object lists while a frame or a step runs.
class RuntimeLocked : public std::logic_error {
 public:
  // `instead` says what the caller can do.
  RuntimeLocked(const std::string& call, const std::string& instead);
};

class Runtime {
 public:
  static Runtime& Get();

  // Back to a fresh start: no scene, no calls, time at zero, class-wide
  // fields at their program-start values. Services stay. Asked for during a
  // frame, it happens at the end of that frame.
  void Reset();

  void Frame(float realDeltaSeconds);

  Scene& scene() { return *scene_; }
  Scene& persistentScene() { return persistent_; }
  Scheduler& scheduler() { return scheduler_; }
  Coroutines& coroutines() { return coroutines_; }
  KindIndex& kinds() { return kinds_; }

  // Scene loading goes through the content layer, which builds the new scene
  // (returning null, after logging why, when it cannot).
  using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& name)>;
  void SetSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
  void RequestLoad(const std::string& name) { requestedScene_ = name; }
  bool loadPending() const { return !requestedScene_.empty(); }
  // Loads at once (used at start-up and by tests); false when it failed.
  // Asked for during a frame, it is a requested load (true: asked for).
  bool LoadNow(const std::string& name);
  // Makes a freshly built scene current and runs its creation steps. Not
  // during a frame (RuntimeLocked).
  void Install(std::unique_ptr<Scene> s);
  // Runs creation and enable steps for a built object tree that is now part
  // of a live scene (loads and Instantiate).
  void GoLive(GameObject& root);

  // Taps and clicks from the window: held until the input point of the next
  // frame (after the start steps).
  void QueueInput(std::function<void()> deliver) { input_.push_back(std::move(deliver)); }
  // Some behaviour of the live scene waits for its start step (a scene just
  // loaded, say).
  bool startsPending() const;

  // During a frame an added service joins at the end of the frame; a removed
  // one is never called again.
  void AddService(RuntimeService* s);
  void RemoveService(RuntimeService* s);
  const std::vector<RuntimeService*>& services() const { return services_; }
  bool locked() const { return lockDepth_ > 0; }

  // Behaviour bookkeeping (called by GameObject and Behaviour).
  void RegisterBehaviour(Behaviour* b);
  void Activate(Behaviour* b);
  void Deactivate(Behaviour* b, bool objectDeactivated = true);

  void Destroy(GameObject* g, float delay = 0);
  void Destroy(Component* c, float delay = 0);
  void DestroyImmediate(GameObject* g);
  void DontDestroyOnLoad(GameObject* g);

  // Runs one step of a behaviour; a content error or other failure is written
  // as one error line naming class, object and step, and the game goes on.
  // The same line again (a step failing every frame) is written at most once
  // every few seconds, with how often it recurred meanwhile.
  template <class F>
  void RunStep(Behaviour* b, const char* step, F&& f) {
    Lock lock(*this);
    try {
      f();
    } catch (const std::exception& e) {
      ReportStepError(b, step, e);
    }
  }
  void ReportStepError(Behaviour* b, const char* step, const std::exception& e);
  static constexpr double kRepeatQuietSeconds = 5;  // real time between two lines of one error

  long long stepErrors() const { return stepErrors_; }
  size_t behaviourCount() const { return behaviours_.size(); }
  // Behaviours the frame visits in Update (enabled, started, with a frame step).
  size_t updateCount() const { return update_.size(); }

 private:
  // Held by a running frame or step; what it defers is settled by Frame.
  struct Lock {
    explicit Lock(Runtime& r) : rt(r) { ++rt.lockDepth_; }
    ~Lock() { --rt.lockDepth_; }
    Runtime& rt;
  };
  Runtime();
  void ResetNow();
  void Settle();
  bool Load(const std::string& name);
  void InstallScene(std::unique_ptr<Scene> s);
  void FixedSteps();
  void StartPending();
  void DeliverInput();
  void UpdateAll();
  void DestroyPending();
  void DoLoad();
  void DestroyTree(GameObject& g);
  void DestroyComponentNow(Component* c);
  void Join(Behaviour* b);   // into the lists of the steps its class has
  void Leave(Behaviour* b);  // out of every step list
  void MarkDead(Behaviour* b);
  void SweepDead();

  std::unique_ptr<Scene> scene_;
  Scene persistent_{"DontDestroyOnLoad"};
  Scheduler scheduler_;
  std::vector<std::function<void()>> input_;
  Coroutines coroutines_;
  KindIndex kinds_;
  std::vector<Behaviour*> behaviours_;  // every registered behaviour, dead ones until swept
  bool deadToSweep_ = false;
  // Who each repeating step visits: enabled and started behaviours whose class
  // has that step; and the enabled ones still waiting for their Start.
  StepList fixedUpdate_, update_, onGUI_, startPending_;
  unsigned long long nextSequence_ = 0;
  std::vector<RuntimeService*> services_;
  SceneBuilder builder_;
  std::string requestedScene_;
  double fixedAccumulator_ = 0;
  struct PendingDestroy {
    std::shared_ptr<ObjectHandle> target;
    double due;
    bool isObject;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  long long stepErrors_ = 0;
  struct Repeats {
    double lastWritten = 0;  // unscaled time of the last line
    long long unwritten = 0;  // recurrences since then
  };
  std::unordered_map<std::string, Repeats> errorRepeats_;  // by error line
  int lockDepth_ = 0;
  bool resetPending_ = false;
  std::vector<RuntimeService*> servicesToAdd_;
  bool servicesRemoved_ = false;  // entries of services_ set to null during a frame
};
