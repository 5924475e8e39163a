#pragma once
// The direction arrow: every frame it turns to the place the mother should go
// next. The pick points of a level carry the tags "Point", "Point1" ...
// "Point5" (and "Point9") and are switched off once done; the level's row
// lists them in the order the task chain visits them, so the target is the
// first of them still active, or the finish point when none is. In step mode (the levels whose row has a step doorway) it
// points at an intermediate step point until the mother walks into the step trigger.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ArrowRotator : public Behaviour {
 public:
  Ref<GameObject> point;      // the first pick point, found by its tag when the arrow starts
  Ref<GameObject> FPoint;     // the finish point, the target once the pick points are done
  Ref<GameObject> stepPoint;  // the target in step mode

 private:
  // The second to sixth pick points, found by their tags when the arrow starts.
  Ref<GameObject> point1;
  Ref<GameObject> point2;
  Ref<GameObject> point3;
  Ref<GameObject> point4;
  Ref<GameObject> point5;
  Ref<GameObject> point9;  // level 23's first spot, the water tank

 public:
  bool stepTrigger = false;  // step mode on

  void Start() override;
  void Update() override;

  // What the arrow pointed at last (missing before its first frame): the
  // objective marker marks the same place.
  const Ref<GameObject>& target() const { return lastTarget; }

 private:
  void PointAt(const Ref<GameObject>& target);
  Ref<GameObject> lastTarget;
  // What the last turn was made from: the target's stamp, the stamp of the
  // arrow's parent and the arrow's own place and turn after it. While none
  // has changed, the same turn would come out again.
  uint64_t aimedAtStamp_ = 0, aimedParentStamp_ = 0;
  Vector3 aimedFrom_{0, 0, 0};
  Quaternion aimed_{1, 0, 0, 0};
  // The spot found for a tag the level's row looks at.
  const Ref<GameObject>& Candidate(const char* tag) const;
};
