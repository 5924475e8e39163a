#pragma once
// The frame loop and everything that lives for the whole run: the loaded
// scene, the objects kept across loads, calls by name, timed sequences and the
// services. One frame runs, in this order:
//   1. fixed steps for the scaled time built up (Time::fixedDeltaTime each),
//      each behaviours' FixedUpdate, then the services' simulation and reports;
//   2. Start of every behaviour that has not started;
//   3. Update;
//   4. timed sequences whose wait is over;
//   5. delayed and repeating calls that are due;
//   6. destruction of what was destroyed (and delayed destroys now due);
//   7. a requested scene load;
//   8. drawing, then OnGUI.
#include <functional>
#include <memory>
#include <string>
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

class Runtime {
 public:
  static Runtime& Get();

  // Back to a fresh start: no scene, no calls, time at zero, class-wide
  // fields at their program-start values. Services stay.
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
  bool LoadNow(const std::string& name);
  // Makes a freshly built scene current and runs its creation steps.
  void Install(std::unique_ptr<Scene> s);
  // Runs creation and enable steps for a built object tree that is now part
  // of a live scene (loads and Instantiate).
  void GoLive(GameObject& root);

  void AddService(RuntimeService* s);
  void RemoveService(RuntimeService* s);
  const std::vector<RuntimeService*>& services() const { return services_; }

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
  template <class F>
  void RunStep(Behaviour* b, const char* step, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportStepError(b, step, e);
    }
  }
  void ReportStepError(Behaviour* b, const char* step, const std::exception& e);

  long long stepErrors() const { return stepErrors_; }
  size_t behaviourCount() const { return behaviours_.size(); }
  // Behaviours the frame visits in Update (enabled, started, with a frame step).
  size_t updateCount() const { return update_.size(); }

 private:
  Runtime();
  void FixedSteps();
  void StartPending();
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
};
