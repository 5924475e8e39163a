#pragma once
// Keeps a character in the world: when she drops below `floorHeight` (through
// a gap in the content, say) she is put back where she last stood on walkable
// ground, or where she was in her first frame when she never stood, with one
// log line per fall. "Where she last stood" is about a second before the
// fall, so she lands back on the floor, not on the edge she slipped over. Needs a CharacterBody on the same object to know when she
// stands.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Math.h"

class CharacterBody;

class FallRecovery : public Behaviour {
 public:
  float floorHeight = -5.0f;  // world height below any floor of the scene

  void Update() override;
  int recoveries() const { return recoveries_; }

 private:
  KeptComponent<CharacterBody> body_;  // hers, asked for every frame
  bool seen_ = false;
  Vector3 firstPosition_{0, 0, 0};
  // Places she stood, a quarter second apart; the oldest is used.
  std::array<Vector3, 4> standing_{};
  int standingCount_ = 0;
  float lastSample_ = -1e9f;
  int recoveries_ = 0;
};
