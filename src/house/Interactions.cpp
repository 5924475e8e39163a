/*
 * Casts a ray through the middle of the view each frame, highlights what can be used there and
 * acts on E. Update takes the direct hit or, failing that, the choice of NearestUsable, then picks
 * the thing up or sends the switch its message. A held thing hangs under the carry spot that Start
 * creates on the camera; Update spins it and waits for the throw while FixedUpdate draws it to the
 * spot. Without a main camera at Start there is no spot, and Update does nothing.
 */
#include "house/Interactions.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "house/Lightswitch.h"
#include "house/Pickupable.h"
#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Messages.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/GUI.h"

void RegisterInteractions() {
  ClassRegistry::Register<Interactions>("Interactions", [](ClassBuilder<Interactions>& c) {
    c.Field("rayDistance", &Interactions::rayDistance);
    c.Field("throwForce", &Interactions::throwForce);
    c.Field("crosshair", &Interactions::crosshair).Optional("no crosshair is drawn; what lies under the view's centre is still taken");
    c.Field("eButton", &Interactions::eButton).Optional("no E hint is drawn beside what can be taken");
    c.Field("showDemoMessage", &Interactions::showDemoMessage);
  });
}

namespace {

const Vector3 kCarrySpot{0, -0.196f, 1.091f};
const char* const kDemoMessage = "Use the light switches in the rooms! And remember - China breaks!";

// Moves `from` towards `to` along the arc between them, as far as fraction t.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  // Length and direction are blended separately: halfway from (2, 0, 0) to (0, 4, 0) lies a vector
  // of length 3 at 45 degrees.
  const float a = glm::length(from), b = glm::length(to);
  // A vector without length has no direction to turn, so the way is a straight line. FixedUpdate
  // takes this branch, its target being the zero vector.
  if (a < 1e-6f || b < 1e-6f) return from + (to - from) * t;
  const Vector3 na = from / a, nb = to / b;
  const float angle = std::acos(std::fmin(std::fmax(glm::dot(na, nb), -1.0f), 1.0f));
  const float length = a + (b - a) * t;
  // For nearly parallel vectors the sine below is close to zero and cannot be divided by.
  if (angle < 1e-4f) return na * length;
  const Vector3 dir = (na * std::sin((1 - t) * angle) + nb * std::sin(t * angle)) / std::sin(angle);
  return dir * length;
}
}  // namespace

void Interactions::Start() {
  cam = Camera::main();
  if (!cam) {
    Debug::LogError("Main camera tag not found in scene!");
    return;
  }
  // Side of the square E hint, taken from the texture's width.
  pot = eButton ? static_cast<float>(eButton->width) : 0;
  GameObject* spot = Runtime::Get().scene().CreateObject("carrySpot", &cam->gameObject());
  spot->transform().SetLocalPosition(kCarrySpot);
  spot->transform().SetRotation(Quaternion(1, 0, 0, 0));
  Runtime::Get().GoLive(*spot);
  FPS_parentSlot = spot;
}

GameObject* Interactions::NearestUsable(const Ray& ray) const {
  // A cup or a switch is a small target: one the view passes close by, in
  // plain sight and within reach, counts as looked at.
  const Vector3 dir = glm::normalize(ray.direction);
  GameObject* best = nullptr;
  // Starting from the limit lets one comparison do two jobs: it refuses what is too far off the
  // ray and keeps the smallest miss so far.
  float bestMiss = kNearMiss;
  auto consider = [&](GameObject& thing) {
    if (&thing == carriedObject.get()) return;
    const Vector3 to = thing.transform().position() - ray.origin;
    // The offset is split into a part along the view and a part across it. A cup 2 m ahead and 0.1
    // m aside has along 2 and miss 0.1, which is near enough; a thing behind the camera has a
    // negative along.
    const float along = glm::dot(to, dir);
    if (along <= 0 || along > rayDistance) return;
    const float miss = glm::length(to - dir * along);
    if (miss >= bestMiss) return;
    RaycastHit sight;
    // In sight means that a ray towards the thing's position meets that thing first. The extra
    // 0.05 m lets the ray reach a surface lying just behind that position.
    if (!Physics::Raycast(ray.origin, to, sight, glm::length(to) + 0.05f) || sight.gameObject.get() != &thing) return;
    best = &thing;
    bestMiss = miss;
  };
  for (Pickupable* p : World::FindObjectsOfType<Pickupable>()) consider(p->gameObject());
  for (Lightswitch* l : World::FindObjectsOfType<Lightswitch>()) consider(l->gameObject());
  return best;
}

void Interactions::Update() {
  if (!cam) return;
  RaycastHit hit;
  const Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  const bool hitSomething = Physics::Raycast(ray, hit, rayDistance) && hit.gameObject;
  GameObject* nearby = nullptr;
  // The wall behind a cup is a hit too, so the wider search also runs when the thing hit is of no
  // use. If it finds nothing, the wall stays the thing seen and is neither painted nor pressed.
  if (!hitSomething || (!hit.gameObject->GetComponent<Pickupable>() && !hit.gameObject->GetComponent<Lightswitch>()))
    nearby = NearestUsable(ray);
  if (hitSomething || nearby) {
    GameObject& seen = nearby ? *nearby : *hit.gameObject;
    const bool pickable = seen.GetComponent<Pickupable>() != nullptr;
    // lastRecognized holds a single object, so the old highlight must be cleared before a new one
    // is set, or it would stay green.
    Deselect();
    if (pickable) {
      Recognize(seen.transform());
      if (Input::GetKeyDown("e") && !carriedObject) {
        PickUpObject(seen.transform());
        StartCoroutine(delay(kThrowDelay));
      }
    } else if (seen.GetComponent<Lightswitch>()) {
      Recognize(seen.transform());
      if (Input::GetKeyDown("e")) SendMessage(seen, "SwitchLight");
    }
  } else {
    Deselect();
  }
  // Comes after the picking up, so droppable decides whether the E press of this very frame may
  // count as a throw.
  if (carriedObject && droppable) {
    RotateObject();
    DropObject();
  }
}

void Interactions::Recognize(Transform& t) {
  if (auto* r = t.gameObject().GetComponent<MeshRenderer>()) {
    r->SetColor(Color{0, 1, 0, 1});
    lastRecognized = &t.gameObject();
  }
}

void Interactions::Deselect() {
  if (!lastRecognized) return;
  // Left white, not as it was: the highlight does not remember the colour.
  if (auto* r = lastRecognized->GetComponent<MeshRenderer>()) r->SetColor(Color{1, 1, 1, 1});
  lastRecognized = Ref<GameObject>();
}

void Interactions::PickUpObject(Transform& t) {
  Deselect();
  if (carriedObject) return;
  auto* body = t.gameObject().GetComponent<Rigidbody>();
  if (!body) return;  // nothing to hold it by
  carriedObject = &t.gameObject();
  // A kinematic body is not driven by forces, so it can follow the carry spot. DropObject has to
  // undo this before its impulse, which would otherwise have no effect.
  body->isKinematic = true;
  t.SetParent(&FPS_parentSlot->transform(), true);
  moving = true;
  t.SetRotation(Quaternion(1, 0, 0, 0));
}

Routine Interactions::delay(float secs) {
  // Still true from an earlier carry, so it is cleared before the wait; otherwise the E that picks
  // a thing up could throw it too.
  droppable = false;
  co_await WaitSeconds{secs};
  droppable = true;
}

void Interactions::RotateObject() {
  carriedObject->transform().Rotate(Vector3(0, 1, 0), kSpinDegrees * Time::deltaTime);
}

// Runs after the highlighting in Update, so once a throw is possible its Deselect leaves nothing
// painted while the thing is held.
void Interactions::DropObject() {
  Deselect();
  if (!Input::GetKeyDown("e")) return;
  moving = false;
  // Taken before carriedObject is emptied, because the body is still needed for the push.
  GameObject& thrown = *carriedObject;
  thrown.transform().SetParent(nullptr, true);
  carriedObject = Ref<GameObject>();
  if (auto* body = thrown.GetComponent<Rigidbody>()) {
    body->isKinematic = false;
    body->AddForce(cam->transform().forward() * throwForce, ForceMode::Impulse);
  }
}

void Interactions::FixedUpdate() {
  if (!moving || !FPS_parentSlot) return;
  if (auto* mesh = FPS_parentSlot->GetComponentInChildren<MeshRenderer>()) {
    Transform& t = mesh->transform();
    // Each physics step covers a fixed share of the distance left, so the thing slows as it
    // arrives: a step of 0.02 s would cover a tenth.
    t.SetLocalPosition(Slerp(t.localPosition(), Vector3(0, 0, 0), 5 * Time::fixedDeltaTime));
  }
}

void Interactions::OnGUI() {
  if (crosshair)
    GUI::DrawTexture(Rect{std::floor(Application::screenWidth / 2.0f), std::floor(Application::screenHeight / 2.0f),
                          static_cast<float>(crosshair->width), static_cast<float>(crosshair->height)},
                     crosshair.get());
  if (lastRecognized && eButton)
    GUI::DrawTexture(Rect{Application::screenWidth - pot, Application::screenHeight - pot, pot, pot}, eButton.get());
  if (showDemoMessage) GUI::Label(Rect{20, 20, 300, 50}, kDemoMessage);
}
