/*
 * Runs the frame loop and makes changes asked for by running steps wait until no loop is using the
 * data they touch. A behaviour goes through RegisterBehaviour, Activate and StartPending into the
 * step lists, and Deactivate and MarkDead take it out again. Destroyed objects lose their handle's
 * pointer at once but stay in graveyard_ until the raw pointers in behaviours_ have been swept.
 * RunStep wraps the behaviour callbacks: it holds the lock and turns a std::exception into a log
 * line.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/Time.h"

namespace {
constexpr float kMaxFrameDelta = 0.25f;  // a stalled frame must not run a burst of fixed steps
bool silentTeardown = false;           // Reset destroys without running steps
}  // namespace

Runtime& Runtime::Get() {
  static Runtime rt;
  return rt;
}

Runtime::Runtime() : scene_(std::make_unique<Scene>("")) {}

RuntimeLocked::RuntimeLocked(const std::string& call, const std::string& instead)
    : std::logic_error(call + " was called while a frame runs; " + instead) {}

void Runtime::Reset() {
  if (locked()) {
    // The running step and the ones after it still use the objects.
    resetPending_ = true;
    requestedScene_.clear();  // a load asked for before the Reset is forgotten with it
    return;
  }
  ResetNow();
}

// Reached only with the lock free, from Reset or from Settle, so no step is using the objects
// freed here.
void Runtime::ResetNow() {
  resetPending_ = false;
  silentTeardown = true;
  // Loops over a copy of the roots, because DestroyTree takes each root out of the scene while the
  // loop runs.
  for (GameObject* r : std::vector<GameObject*>(scene_->roots())) DestroyTree(*r);
  for (GameObject* r : std::vector<GameObject*>(persistent_.roots())) DestroyTree(*r);
  silentTeardown = false;
  for (RuntimeService* s : services_)
    if (s) s->SceneUnloaded();
  coroutines_.Clear();
  scheduler_.Clear();
  behaviours_.clear();
  deadToSweep_ = false;
  for (StepList* l : {&fixedUpdate_, &update_, &onGUI_, &startPending_}) l->Clear();
  pendingDestroy_.clear();
  kinds_.Clear();
  // Freed after the lists above are emptied, since those hold raw pointers to these objects.
  graveyard_.clear();
  scene_ = std::make_unique<Scene>("");
  requestedScene_.clear();
  input_.clear();
  fixedAccumulator_ = 0;
  stepErrors_ = 0;
  errorRepeats_.clear();
  Time::Reset();
  ClassRegistry::ResetStatics();
  Application::ResetQuit();
}

void Runtime::AddService(RuntimeService* s) {
  if (locked()) {
    // Joins at the end of the frame, so no loop over the services sees the list grow.
    if (std::find(servicesToAdd_.begin(), servicesToAdd_.end(), s) == servicesToAdd_.end())
      servicesToAdd_.push_back(s);
    return;
  }
  if (std::find(services_.begin(), services_.end(), s) == services_.end()) services_.push_back(s);
}

void Runtime::RemoveService(RuntimeService* s) {
  // A service added and removed within one frame is still in the waiting list and must not join
  // later.
  servicesToAdd_.erase(std::remove(servicesToAdd_.begin(), servicesToAdd_.end(), s), servicesToAdd_.end());
  if (locked()) {
    // The entry stays, empty, until the end of the frame: a loop over the
    // services may be running.
    std::replace(services_.begin(), services_.end(), s, static_cast<RuntimeService*>(nullptr));
    servicesRemoved_ = true;
    return;
  }
  services_.erase(std::remove(services_.begin(), services_.end(), s), services_.end());
}

// Must run outside the frame's lock: under it, AddService would only queue the services again. The
// reset and its load come first, so service changes made by the new scene's steps are picked up
// below.
void Runtime::Settle() {
  if (resetPending_) {
    // Taken out beforehand because ResetNow clears the request.
    std::string after = std::move(requestedScene_);  // asked for after the Reset
    ResetNow();
    if (!after.empty()) Load(after);
  }
  if (servicesRemoved_) {
    services_.erase(std::remove(services_.begin(), services_.end(), nullptr), services_.end());
    servicesRemoved_ = false;
  }
  std::vector<RuntimeService*> added = std::move(servicesToAdd_);
  servicesToAdd_.clear();
  for (RuntimeService* s : added) AddService(s);
}

void Runtime::RegisterBehaviour(Behaviour* b) {
  const ClassDesc* d = b->classDesc();
  b->executionOrder = d ? d->executionOrder : 0;
  b->steps = d ? d->steps : kAllSteps;  // a class nobody registered may have any step
  b->sequence = nextSequence_++;
  behaviours_.push_back(b);
}

void Runtime::Join(Behaviour* b) {
  if (b->steps & kStepFixedUpdate) fixedUpdate_.Insert(b);
  if (b->steps & kStepUpdate) update_.Insert(b);
  if (b->steps & kStepOnGUI) onGUI_.Insert(b);
}

// Leaving startPending_ too means a behaviour disabled before its Start does not start until it is
// enabled again.
void Runtime::Leave(Behaviour* b) {
  for (StepList* l : {&fixedUpdate_, &update_, &onGUI_, &startPending_}) l->Remove(b);
}

// The pointer stays in behaviours_ until SweepDead, which must run before the object is freed
// because it reads the dead flag.
void Runtime::MarkDead(Behaviour* b) {
  b->dead = true;
  Leave(b);
  deadToSweep_ = true;
}

void Runtime::SweepDead() {
  if (!deadToSweep_) return;
  std::erase_if(behaviours_, [](Behaviour* b) { return b->dead; });
  deadToSweep_ = false;
}

void Runtime::Activate(Behaviour* b) {
  if (b->dead || !b->gameObject().activeInHierarchy()) return;
  if (!b->awoken) {
    b->awoken = true;
    RunStep(b, "Awake", [b] { b->Awake(); });
  }
  // Checked again because Awake may have destroyed the behaviour or deactivated its object.
  if (b->dead || !b->gameObject().activeInHierarchy()) return;
  if (b->enabled() && !b->enableFired) {
    // Set before the callback, so an Activate call made from inside OnEnable does not fire it
    // twice.
    b->enableFired = true;
    // Start runs once in a lifetime, so a re-enabled behaviour goes straight back to its step
    // lists. Joining before OnEnable lets Leave undo it if that step disables the behaviour.
    if (b->started)
      Join(b);
    else
      startPending_.Insert(b);
    RunStep(b, "OnEnable", [b] { b->OnEnable(); });
  }
}

void Runtime::Deactivate(Behaviour* b, bool objectDeactivated) {
  if (b->enableFired) {
    b->enableFired = false;
    Leave(b);
    if (!silentTeardown) RunStep(b, "OnDisable", [b] { b->OnDisable(); });
  }
  // With objectDeactivated false the behaviour's timed sequences keep running.
  if (objectDeactivated) coroutines_.StopOwnedBy(b);
}

void Runtime::Frame(float realDelta) {
  if (locked()) throw RuntimeLocked("Runtime::Frame", "a frame cannot run inside a step");
  Settle();  // what steps run between frames asked for
  {
    Lock lock(*this);
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;
    // The cap applies before the scale: a 2 second stall at timeScale 0.5 advances game time by
    // 0.125, while unscaledTime gets the full 2.
    Time::deltaTime = std::min(realDelta, kMaxFrameDelta) * Time::timeScale;
    Time::time += Time::deltaTime;

    for (RuntimeService* s : services_)
      if (s) s->BeginFrame();
    FixedSteps();
    // A behaviour joins fixedUpdate_ only here or after it has started, so its Start comes before
    // its first FixedUpdate.
    StartPending();
    DeliverInput();
    UpdateAll();
    coroutines_.RunDue();
    scheduler_.RunDue();
    for (RuntimeService* s : services_)
      if (s) s->LateFrame();
    DestroyPending();
    DoLoad();
    for (RuntimeService* s : services_)
      if (s) s->Draw();
    onGUI_.ForEach(nextSequence_, [this](Behaviour* b) { RunStep(b, "OnGUI", [b] { b->OnGUI(); }); });
  }
  Settle();
}

void Runtime::FixedSteps() {
  fixedAccumulator_ += Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  // A zero step would never use up the accumulator and the loop would not end.
  if (step <= 0) return;
  // With a step of 0.02 and 0.05 built up, two steps run and 0.01 carries over. The small
  // tolerance keeps rounding from delaying a step that is due by a whole frame.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    Time::fixedTime += step;
    Time::inFixedStep = true;
    fixedUpdate_.ForEach(nextSequence_,
                         [this](Behaviour* b) { RunStep(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
    for (RuntimeService* s : services_)
      if (s) s->FixedStep(static_cast<float>(step));
    Time::inFixedStep = false;
  }
}

void Runtime::StartPending() {
  startPending_.ForEach(nextSequence_, [this](Behaviour* b) {
    // Marked and moved before Start runs, so if Start disables the behaviour, Leave removes it
    // from the lists and a later enable does not start it again.
    b->started = true;
    startPending_.Remove(b);
    Join(b);
    if (b->steps & kStepStart) RunStep(b, "Start", [b] { b->Start(); });
  });
}

bool Runtime::startsPending() const {
  for (const Behaviour* b : behaviours_)
    if (!b->dead && !b->started && b->enableFired) return true;
  return false;
}

void Runtime::DeliverInput() {
  std::vector<std::function<void()>> input;
  // Swapped out first, so input queued by a handler waits for the next frame instead of growing
  // the list being walked.
  input.swap(input_);
  for (auto& deliver : input) RunStep(nullptr, "input", deliver);
}

void Runtime::UpdateAll() {
  update_.ForEach(nextSequence_, [this](Behaviour* b) { RunStep(b, "Update", [b] { b->Update(); }); });
}

void Runtime::ReportStepError(Behaviour* b, const char* step, const std::exception& e) {
  ++stepErrors_;
  std::string who = b ? b->className() + "." + step + " on " + b->gameObject().path() : std::string(step);
  std::string line;
  if (auto* ce = dynamic_cast<const ContentError*>(&e))
    line = "content error in " + who + ": field " + ce->field() + ": " + ce->what();
  else
    line = "error in " + who + ": " + e.what();
  // A step that fails every frame must not bury the log: the first line at
  // once, then one line every few seconds saying how often it came back.
  auto [it, first] = errorRepeats_.try_emplace(line);
  Repeats& r = it->second;
  if (!first) {
    ++r.unwritten;
    // A step failing once a second from time 0 is logged at 0, stays quiet for four failures, and
    // at 5 is logged with "5 times". Real time is used so that pausing the game does not stretch
    // the quiet period.
    if (Time::unscaledTime - r.lastWritten < kRepeatQuietSeconds) return;
  }
  std::string count;
  if (r.unwritten > 1) count = " (" + std::to_string(r.unwritten) + " times since the last such line)";
  r.lastWritten = Time::unscaledTime;
  r.unwritten = 0;
  Debug::LogError(line + count);
}

void Runtime::Destroy(GameObject* g, float delay) {
  if (!g) return;
  if (delay <= 0) g->MarkDestroyRequested();  // a delayed one is marked when it is due
  // Keeps the handle, not the pointer, so an object destroyed by another route before the due time
  // is recognized. The delay counts in scaled game time.
  pendingDestroy_.push_back({g->handle(), Time::time + std::max(0.0f, delay), true});
}

void Runtime::Destroy(Component* c, float delay) {
  if (!c) return;
  // The hierarchy is walked through transforms, so destroying one takes its whole object with it.
  if (dynamic_cast<Transform*>(c)) {
    Destroy(&c->gameObject(), delay);
    return;
  }
  if (delay <= 0) c->MarkDestroyRequested();
  pendingDestroy_.push_back({c->handle(), Time::time + std::max(0.0f, delay), false});
}

void Runtime::DestroyImmediate(GameObject* g) {
  if (g) DestroyTree(*g);
}

void Runtime::DestroyTree(GameObject& root) {
  // Collect the subtree; the disable steps run first, then the destroy steps.
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    tree.push_back(&g);
    for (Transform* c : g.transform().children()) collect(c->gameObject());
  };
  collect(root);
  std::vector<Behaviour*> bs;
  for (GameObject* g : tree)
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()))
        if (!b->dead) bs.push_back(b);
  // Every OnDisable in the tree runs before the first OnDestroy, while the handles of the whole
  // tree still resolve.
  for (Behaviour* b : bs) Deactivate(b);
  for (Behaviour* b : bs) {
    if (b->awoken && !silentTeardown) RunStep(b, "OnDestroy", [b] { b->OnDestroy(); });
    MarkDead(b);
    scheduler_.Cancel(b, nullptr);
    // Deactivate may have stopped these already, but OnDestroy can start new ones.
    coroutines_.StopOwnedBy(b);
  }
  for (GameObject* g : tree) {
    g->MarkDestroyRequested();
    for (RuntimeService* s : services_)
      if (s) s->ObjectDestroyed(*g);
  }
  // Read before the root is detached, since the scene is needed below to release ownership.
  Scene* owner = root.scene();
  root.DetachFromParent();
  kinds_.Changed();
  // Released all at once: one by one, a whole scene's teardown would search
  // what it owns once per object.
  std::vector<std::unique_ptr<GameObject>> owned =
      owner ? owner->Release(tree) : std::vector<std::unique_ptr<GameObject>>(tree.size());
  // Pairs owned[k] with tree[k], so Release has to return its results in tree order.
  for (size_t k = 0; k < tree.size(); ++k) {
    GameObject* g = tree[k];
    // From here references read null, though the memory lasts until graveyard_ is cleared, so a
    // step still running on the object can finish.
    g->handle()->object = nullptr;
    for (auto& c : g->components()) c->handle()->object = nullptr;
    // Part of the tree may belong to the persistent scene, so whatever the owner did not hold is
    // looked up there.
    if (!owned[k] && owner != &persistent_) owned[k] = persistent_.Release(g);
    if (owned[k]) graveyard_.push_back(std::move(owned[k]));
  }
}

void Runtime::DestroyComponentNow(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // A dead behaviour has already had its destroy steps, which must not run twice.
    if (b->dead) return;
    Deactivate(b);
    if (b->awoken) RunStep(b, "OnDestroy", [b] { b->OnDestroy(); });
    MarkDead(b);
    scheduler_.Cancel(b, nullptr);
    coroutines_.StopOwnedBy(b);
  }
  c->handle()->object = nullptr;
  kinds_.Changed();
  if (auto owned = c->gameObject().ReleaseComponent(c)) graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyPending() {
  // Destroy steps may destroy more; keep going until nothing due is left.
  for (int round = 0; round < 100 && !pendingDestroy_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.due <= Time::time + 1e-9 ? due : later).push_back(p);
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      // Null when an earlier entry already took the object, for example a child listed after its
      // parent or the same object asked for twice.
      Object* o = p.target->object;
      if (!o) continue;
      if (p.isObject)
        DestroyTree(*static_cast<GameObject*>(o));
      else
        DestroyComponentNow(static_cast<Component*>(o));
    }
  }
  // The sweeps come before the graveyard is emptied, because behaviours_ still points at the dead
  // behaviours in it.
  SweepDead();
  scheduler_.Sweep();
  kinds_.Purge();
  graveyard_.clear();
}

void Runtime::DontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  // Works on the topmost ancestor, so asking for a child keeps the whole tree; a tree that is
  // already persistent is left alone.
  GameObject* root = &g->transform().root()->gameObject();
  Scene* from = root->scene();
  if (!from || from == &persistent_) return;
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    tree.push_back(&o);
    for (Transform* c : o.transform().children()) collect(c->gameObject());
  };
  collect(*root);
  from->RemoveRoot(root);
  std::unique_ptr<GameObject> rootOwned = from->Release(root);
  std::vector<std::unique_ptr<GameObject>> rest;
  // Starts at 1 because tree[0] is the root, released above. Only ownership moves, so pointers to
  // the objects stay valid.
  for (size_t i = 1; i < tree.size(); ++i)
    if (auto o = from->Release(tree[i])) rest.push_back(std::move(o));
  if (rootOwned) persistent_.Adopt(std::move(rootOwned), std::move(rest));
}

bool Runtime::LoadNow(const std::string& name) {
  if (locked()) {
    // True then means the load was asked for; the name may still fail to build.
    RequestLoad(name);  // the steps still running use the old scene's objects
    return true;
  }
  return Load(name);
}

bool Runtime::Load(const std::string& name) {
  if (!builder_) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene files are available");
    return false;
  }
  // The new scene is built before the old one is touched, so a failed build leaves the current
  // scene running.
  std::unique_ptr<Scene> s = builder_(name);
  if (!s) return false;
  InstallScene(std::move(s));
  return true;
}

void Runtime::Install(std::unique_ptr<Scene> s) {
  if (locked())
    throw RuntimeLocked("Runtime::Install", "ask for a scene load (SceneManager::LoadScene) instead");
  InstallScene(std::move(s));
}

// Called between frames or from DoLoad, when no step is running, so the old objects can be freed
// at once. Roots of the persistent scene are not touched.
void Runtime::InstallScene(std::unique_ptr<Scene> s) {
  for (GameObject* r : std::vector<GameObject*>(scene_->roots())) DestroyTree(*r);
  for (RuntimeService* svc : services_)
    if (svc) svc->SceneUnloaded();
  SweepDead();
  scheduler_.Sweep();
  kinds_.Purge();
  graveyard_.clear();
  // Destroys still pending belong to the old scene, except those of kept objects.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [](const PendingDestroy& p) { return !p.target->object; }),
                        pendingDestroy_.end());
  // Made current, and announced to the services, before GoLive, so creation steps already see the
  // new scene through scene().
  scene_ = std::move(s);
  for (RuntimeService* svc : services_)
    if (svc) svc->SceneLoaded(*scene_);
  for (GameObject* r : std::vector<GameObject*>(scene_->roots())) GoLive(*r);
}

void Runtime::GoLive(GameObject& root) {
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    // Objects already live keep their registration; new ones below them still go live.
    if (!g.live()) {
      g.SetLive(true);
      for (auto& c : g.components()) {
        kinds_.Add(c.get());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) RegisterBehaviour(b);
      }
    }
    for (Transform* c : g.transform().children()) mark(c->gameObject());
  };
  mark(root);
  // Activation waits until the whole tree is registered, so creation steps can find components
  // anywhere in it through kinds_.
  root.RefreshActivation();
}

void Runtime::DoLoad() {
  // After a Reset asked for in this frame, the load waits for the Reset.
  if (requestedScene_.empty() || resetPending_) return;
  std::string name = std::move(requestedScene_);
  // Cleared before loading, so a load requested by the new scene's creation steps survives for the
  // next frame.
  requestedScene_.clear();
  Load(name);
}
