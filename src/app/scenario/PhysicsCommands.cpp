// Scenario commands that move a body in and out of a trigger volume (their
// rows, with usage and effect, are at the end). Each runs frames until a
// physics step has reported the change, and fails after 1 s when none runs
// (game time frozen).
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
using Args = ScenarioArgs;
// This is real time, so the wait also ends when game time stands still. The failure text in
// WaitForStep spells out "1 s" and has to change together with this value.
constexpr float kWaitSeconds = 1.0f;
constexpr float kClearance = 0.05f;  // how far outside a volume `leave` puts the body

// The trigger is kept by instance id, so a record left behind by a destroyed volume holds no
// dangling pointer. Leave uses `from` only when it is asked about this same trigger.
struct Entered {
  uint64_t trigger = 0;
  Vector3 from{0, 0, 0};
};
// Where each body stood before `enter`, by the body's object.
std::map<uint64_t, Entered>& EnteredFrom() {
  // The map lives as long as the program and holds one record per body. A second `enter` replaces
  // the first: after entering A and then B, leaving B aims for the spot inside A.
  static std::map<uint64_t, Entered> m;
  return m;
}

// Resolve fills this before anything moves. The pointers are plain ones and frames may destroy
// what they point to, so Enter and Leave put the colliders into Ref before running any.
struct Parties {
  std::string zoneAddress, bodyAddress;
  GameObject* zone = nullptr;
  GameObject* body = nullptr;
  Collider* trigger = nullptr;
  Collider* solid = nullptr;
};

// The search goes depth first: the object's own colliders come before those of its children, and
// the first active trigger wins. Null means that the whole subtree has none.
Collider* FindTrigger(GameObject& g) {
  for (Collider* c : g.GetComponents<Collider>())
    if (c->isTrigger && c->isActiveAndEnabled()) return c;
  for (Transform* child : g.transform().children())
    if (Collider* c = FindTrigger(child->gameObject())) return c;
  return nullptr;
}

// A CharacterBody is preferred, then a collider that is not a trigger, then whatever collider is
// there. Whether it is enabled is not tested here.
Collider* FindBodyCollider(GameObject& g) {
  if (auto* cb = g.GetComponent<CharacterBody>()) return cb;
  for (Collider* c : g.GetComponents<Collider>())
    if (!c->isTrigger) return c;
  return g.GetComponent<Collider>();
}

bool Resolve(ScenarioContext& ctx, const Args& args, Parties& p, std::string& message) {
  if (args.empty()) {
    message = "an object to move into, got none";
    return false;
  }
  p.zoneAddress = args[0];
  // With `by` the words are {OBJECT, by, OBJECT2}, so the body is the third word; ByBody has
  // checked the middle one.
  p.bodyAddress = args.size() >= 3 ? args[2] : "tag:Player";
  std::string error;
  if (!(p.zone = ctx.Resolve(p.zoneAddress, error))) {
    message = p.zoneAddress + " to exist, got " + error;
    return false;
  }
  if (!(p.body = ctx.Resolve(p.bodyAddress, error))) {
    message = p.bodyAddress + " to exist, got " + error;
    return false;
  }
  if (!(p.trigger = FindTrigger(*p.zone))) {
    message = p.zoneAddress + " to have an enabled trigger volume, got none";
    return false;
  }
  if (!(p.solid = FindBodyCollider(*p.body))) {
    message = p.bodyAddress + " to have a body or collider, got none";
    return false;
  }
  return true;
}

// Runs frames until a physics step has run; explains why when none does.
bool WaitForStep(ScenarioContext& ctx, const std::string& what, std::string& message) {
  PhysicsWorld& world = PhysicsWorld::Instance();
  // The count is taken when the wait begins, so callers have to move the body first; the step
  // waited for then runs with the new position.
  long long before = world.stepCount();
  if (ctx.RunUntil([&] { return world.stepCount() > before; }, kWaitSeconds)) return true;
  message = "a physics step to report " + what + " within 1 s, got none: " +
            (Time::timeScale == 0 ? std::string("game time is frozen (time scale 0)")
                                  : std::string("the physics service is not running"));
  return false;
}

bool BoxesOverlap(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
  // One axis with a gap is enough to separate the boxes. Faces that just touch count as
  // overlapping, because the comparisons are strict.
  for (int i = 0; i < 3; ++i)
    if (aMax[i] < bMin[i] || bMax[i] < aMin[i]) return false;
  return true;
}

bool Enter(ScenarioContext& ctx, const Args& args, std::string& message) {
  Parties p;
  if (!Resolve(ctx, args, p, message)) return false;
  Ref<Collider> trigger(p.trigger), solid(p.solid);
  Transform& t = p.body->transform();
  Vector3 centre = p.trigger->transform().TransformPoint(p.trigger->center);
  // The collider's centre may lie away from the object's position, and it is the centre that has
  // to land in the volume. With the collider 1 above the body's position and the volume's centre
  // at (5, 1, 0), the body is placed at (5, 0, 0).
  Vector3 bodyOffset = p.solid->transform().TransformPoint(p.solid->center) - t.position();
  // The position has to be stored before the move below, or Leave would be sent back to the middle
  // of the volume.
  EnteredFrom()[p.body->instanceId()] = {p.trigger->instanceId(), t.position()};
  t.SetPosition(centre - bodyOffset);

  std::string what = p.bodyAddress + " entering " + p.zoneAddress;
  if (!WaitForStep(ctx, what, message)) return false;
  // The body is tested before the volume, so the entry fails when both are gone. Both tests have
  // to come before Overlapping, which dereferences the two references.
  if (!solid) {
    message = what + ", got the body destroyed";
    return false;
  }
  // A zone that goes away on the entry took it (a key picked up).
  if (!trigger) return true;
  if (!PhysicsWorld::Instance().Overlapping(*trigger, *solid)) {
    message = what + " after a physics step, got no entry (only bodies: a Rigidbody or CharacterBody are reported)";
    return false;
  }
  return true;
}

bool Leave(ScenarioContext& ctx, const Args& args, std::string& message) {
  Parties p;
  if (!Resolve(ctx, args, p, message)) return false;
  Ref<Collider> trigger(p.trigger), solid(p.solid);
  PhysicsWorld& world = PhysicsWorld::Instance();
  Transform& t = p.body->transform();
  Vector3 zMin, zMax, bMin, bMax;
  if (!world.Bounds(*p.trigger, zMin, zMax) || !world.Bounds(*p.solid, bMin, bMax)) {
    message = p.bodyAddress + " and " + p.zoneAddress + " to take part in physics, got one disabled";
    return false;
  }

  Vector3 here = t.position();
  Vector3 target = here;
  bool chosen = false;
  auto& entered = EnteredFrom();
  // The remembered spot is used only for the volume that was entered last; leaving another one
  // takes the sideways route below.
  if (auto it = entered.find(p.body->instanceId()); it != entered.end() && it->second.trigger == p.trigger->instanceId()) {
    Vector3 shift = it->second.from - here;
    // The body's box is tried at the old spot first, because the body may have stood inside the
    // volume from the start or the volume may have moved since.
    if (!BoxesOverlap(zMin, zMax, bMin + shift, bMax + shift)) {
      target = it->second.from;
      chosen = true;
    }
    // The record is dropped whether or not its spot was usable, so it serves a single `leave`.
    entered.erase(it);
  }
  if (!chosen) {
    // The shortest way out sideways.
    float best = 1e30f;
    // Only x and z are tried, so the body keeps its height.
    for (int axis : {0, 2}) {
      // The two candidates move the body just past the far side and just past the near side. With
      // the volume from 0 to 4 and the body from 2.5 to 3.5 they are 1.55 and -3.55; the shorter
      // wins and the body ends up from 4.05 to 5.05.
      float out[2] = {zMax[axis] - bMin[axis] + kClearance, zMin[axis] - bMax[axis] - kClearance};
      for (float d : out)
        if (std::abs(d) < best) {
          best = std::abs(d);
          // Starting again from `here` drops the shift of an earlier candidate, so the body moves
          // along one axis only.
          target = here;
          target[axis] += d;
        }
    }
  }
  t.SetPosition(target);

  std::string what = p.bodyAddress + " leaving " + p.zoneAddress;
  if (!WaitForStep(ctx, what, message)) return false;
  // If the step destroyed the volume or the body, nothing can be inside any more and the command
  // succeeds.
  if (trigger && solid && world.Overlapping(*trigger, *solid)) {
    message = what + " after a physics step, got it still inside";
    return false;
  }
  return true;
}

// "by OBJECT2" or nothing after the volume.
std::string ByBody(const Args& args, const std::string& usage) {
  // The row's limits of 1 to 3 words would let two words through, such as OBJECT and a lone `by`;
  // this accepts only one word, or three with `by` in the middle.
  return args.size() == 1 || (args.size() == 3 && args[1] == "by") ? "" : ScenarioShapes::Usage(usage);
}
}  // namespace

std::vector<ScenarioCommand> PhysicsScenarioCommands() {
  return {
      MakeScenarioCommand("enter", "enter OBJECT [by OBJECT2]",
                          "move the body OBJECT2 (default `tag:Player`) to the centre of OBJECT's trigger volume, "
                          "then run frames until a physics step has reported it; with game time frozen it fails "
                          "after 1 s",
                          1, 3, Enter, ByBody),
      MakeScenarioCommand("leave", "leave OBJECT [by OBJECT2]",
                          "move the body back out of that volume (where it stood before entering, or just outside), "
                          "the same way",
                          1, 3, Leave, ByBody),
  };
}
