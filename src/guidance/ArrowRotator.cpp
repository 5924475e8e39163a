/*
 * Picks one target a frame and turns the arrow to it. Start looks the pick points up by tag once;
 * Update then chooses by step mode first, the level's row next and the finish point last. Each
 * choice goes through PointAt, which also records the target that the objective marker and the
 * floor route read through target().
 */
#include "guidance/ArrowRotator.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "levels/LevelTable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/Progress.h"

void RegisterArrowRotator() {
  ClassRegistry::Register<ArrowRotator>("ArrowRotator", [](ClassBuilder<ArrowRotator>& c) {
    c.Field("point", &ArrowRotator::point);  // found when the arrow starts
    c.Field("FPoint", &ArrowRotator::FPoint).Required();
    c.Field("stepPoint", &ArrowRotator::stepPoint).Optional("a level with no doorway to go through first leaves it out: the arrow points straight at the task spots");  // needed in step levels only
    c.Field("stepTrigger", &ArrowRotator::stepTrigger);
  });
}

namespace {

bool IsStepLevel(int level) {
  const LevelRow* row = LevelTable::Find(level);
  return row && row->arrowStepDoorway;
}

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
  point9 = ActiveTagged("Point9", "point9");
  // stepPoint is touched only when the level's row asks for a step doorway, which is why the field
  // may be left out elsewhere.
  if (IsStepLevel(Progress::PlayedLevel())) {
    stepPoint->SetActive(true);
    stepTrigger = true;
  }
}

// A tag that matches none of the numbered ones gives the first pick point, "Point" itself
// included.
const Ref<GameObject>& ArrowRotator::Candidate(const char* tag) const {
  const std::string_view t = tag;  // every frame: no copy
  if (t == "Point1") return point1;
  if (t == "Point2") return point2;
  if (t == "Point3") return point3;
  if (t == "Point4") return point4;
  if (t == "Point5") return point5;
  if (t == "Point9") return point9;
  return point;
}

void ArrowRotator::Update() {
  if (stepTrigger) {
    PointAt(stepPoint);
    return;
  }
  const LevelRow* row = LevelTable::Find(Progress::PlayedLevel());
  // With no row or an empty list, the first pick point alone decides: the arrow takes it while it
  // is active, otherwise the finish point.
  if (!row || row->arrowLooksAt.empty()) {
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
  // Row order decides, not distance: with "Point" switched off and "Point1" and "Point2" both
  // active, a row listing them in that order gives "Point1".
  for (const char* tag : row->arrowLooksAt)
    if (Candidate(tag)->activeSelf()) {
      PointAt(Candidate(tag));
      return;
    }
  PointAt(FPoint);
}

void ArrowRotator::PointAt(const Ref<GameObject>& target) {
  const Transform& at = target->transform();
  Transform& self = transform();
  const uint64_t parentStamp = self.parent() ? self.parent()->worldStamp() : 0;
  // The arrow's own place and turn are compared too, so it is aimed again after something else has
  // moved or turned it.
  if (lastTarget.get() == target.get() && at.worldStamp() == aimedAtStamp_ && parentStamp == aimedParentStamp_ &&
      self.localPosition() == aimedFrom_ && self.localRotation() == aimed_)
    return;
  self.LookAt(at.position());
  lastTarget = target;
  aimedAtStamp_ = at.worldStamp();
  aimedParentStamp_ = parentStamp;
  aimedFrom_ = self.localPosition();
  // Read after LookAt, because the next frame compares against the result; the turn from before it
  // would not match and would force another LookAt.
  aimed_ = self.localRotation();
}
