#pragma once
// China that breaks: a collision harder than 5.5 metres a second swaps the
// whole thing for its broken variant, whose pieces fly apart, come to rest
// after 3 seconds and are cleared away after `removeShards` seconds.
#include "platform/audio/AudioClip.h"
#include "platform/content/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Rigidbody;

class Destructible : public Behaviour {
 public:
  static constexpr float kBreakSpeed = 5.5f;
  static constexpr float kPiecesSettle = 3.0f;

  Ref<Prefab> fracturedPrefab;
  float removeShards = 10;
  Array<Ref<AudioClip>> breakSound;

  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
  void Fracture();

 private:
  Ref<Rigidbody> rb;
  Vector3 dir{0, 0, 0};
};
