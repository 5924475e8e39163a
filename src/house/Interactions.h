#pragma once
// The first-person hands: the object under the centre of the view is
// highlighted; E picks up a small thing (carried in front of the camera,
// spinning, thrown along the view by the next E at least 0.3 s later) or
// presses a light switch. Where the view ray meets nothing to take or press,
// a thing or switch it passes within `kNearMiss` of, in plain sight, counts
// as looked at instead.
// Draws the crosshair, the E hint and a tip.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

class Camera;
class Transform;

class Interactions : public Behaviour {
 public:
  static constexpr float kThrowDelay = 0.3f;
  static constexpr float kSpinDegrees = 90.0f;  // a second, while carried
  static constexpr float kNearMiss = 0.15f;     // metres between the view ray and a thing it counts as on

 private:
  Ref<Camera> cam;

 public:
  float rayDistance = 3;
  float throwForce = 10;
  Ref<Texture> crosshair;
  Ref<Texture> eButton;

 private:
  Ref<GameObject> FPS_parentSlot;  // the carry spot, a child of the camera
  float pot = 0;
  bool moving = false;
  Ref<GameObject> carriedObject;
  bool droppable = false;
  Ref<GameObject> lastRecognized;

 public:
  bool showDemoMessage = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI() override;

  void Recognize(Transform& t);
  void Deselect();
  void RotateObject();
  void DropObject();
  void PickUpObject(Transform& t);
  Routine delay(float secs);
  // The carryable thing or light switch the ray passes closest to, within
  // kNearMiss and reach, that nothing hides; none when there is none.
  GameObject* NearestUsable(const Ray& ray) const;

  GameObject* carried() const { return carriedObject.get(); }
  GameObject* highlighted() const { return lastRecognized.get(); }
  GameObject* carrySpot() const { return FPS_parentSlot.get(); }
  bool canThrow() const { return droppable; }
};
