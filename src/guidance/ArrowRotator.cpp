#include "guidance/ArrowRotator.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/Progress.h"

namespace {
const bool registered = ClassRegistry::Register<ArrowRotator>("ArrowRotator", [](ClassBuilder<ArrowRotator>& c) {
  c.Field("point", &ArrowRotator::point);  // found when the arrow starts
  c.Field("FPoint", &ArrowRotator::FPoint).Required();
  c.Field("stepPoint", &ArrowRotator::stepPoint);  // needed in step levels only
  c.Field("stepTrigger", &ArrowRotator::stepTrigger);
});

bool IsStepLevel(int level) { return level == 1 || level == 6 || level == 7 || level == 12; }

Ref<GameObject> ActiveTagged(const char* tag, const char* field) {
  Ref<GameObject> found(World::FindWithTag(tag));
  found.SetFieldName(field);
  return found;
}
}  // namespace

void ArrowRotator::Start() {
  point = ActiveTagged("Point", "point");
  point1 = ActiveTagged("Point1", "point1");
  point2 = ActiveTagged("Point2", "point2");
  point3 = ActiveTagged("Point3", "point3");
  point4 = ActiveTagged("Point4", "point4");
  point5 = ActiveTagged("Point5", "point5");
  if (IsStepLevel(Progress::PlayedLevel())) {
    stepPoint->SetActive(true);
    stepTrigger = true;
  }
}

int ArrowRotator::CandidatesOf(int level) {
  switch (level) {
    case 15:
    case 17:
    case 21:
    case 23:
    case 24:
      return 3;
    case 18:
      return 4;
    case 19:
    case 22:  // ends with the same three steps as level 19, so it needs all six points
      return 6;
    case 20:
      return 2;
    default:
      return 0;
  }
}

const Ref<GameObject>& ArrowRotator::Candidate(int i) const {
  switch (i) {
    case 0: return point;
    case 1: return point1;
    case 2: return point2;
    case 3: return point3;
    case 4: return point4;
    default: return point5;
  }
}

void ArrowRotator::Update() {
  if (stepTrigger) {
    PointAt(stepPoint);
    return;
  }
  const int candidates = CandidatesOf(Progress::PlayedLevel());
  if (candidates == 0) {
    if (point.missing()) {
      PointAt(FPoint);
    } else if (point->activeSelf()) {
      Debug::LogDiagnostic("Point is Active");
      PointAt(point);
    } else {
      Debug::LogDiagnostic("Point not Active");
      PointAt(FPoint);
    }
    return;
  }
  // Only the first pick point may be missing: the arrow then keeps its heading.
  if (point.missing()) return;
  for (int i = 0; i < candidates; ++i)
    if (Candidate(i)->activeSelf()) {
      PointAt(Candidate(i));
      return;
    }
  PointAt(FPoint);
}

void ArrowRotator::PointAt(const Ref<GameObject>& target) {
  transform().LookAt(target->transform().position());
}
