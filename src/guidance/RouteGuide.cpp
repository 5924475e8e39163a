/*
 * Lays a line of chevrons along the walking route to the arrow's target. Start reads the floor
 * plan and makes a fixed pool of hidden chevrons; Update restarts the distance field when the
 * target changes, advances it a slice per frame, and lays the route once the field is done. Lay
 * and Hide only move chevrons or switch them on and off, and way_ holds the route last laid.
 */
#include "guidance/RouteGuide.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "guidance/ArrowRotator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "progress/Progress.h"

void RegisterRouteGuide() {
  ClassRegistry::Register<RouteGuide>("RouteGuide", [](ClassBuilder<RouteGuide>& c) {
    c.Field("arrow", &RouteGuide::arrow).Required();
    c.Field("player", &RouteGuide::player).Required();
    c.Field("mark", &RouteGuide::mark).Required();
    c.Field("originX", &RouteGuide::originX);
    c.Field("originZ", &RouteGuide::originZ);
    c.Field("cell", &RouteGuide::cell);
    c.Field("columns", &RouteGuide::columns);
    c.Field("rows", &RouteGuide::rows);
    c.Field("walkable", &RouteGuide::walkable);
    c.Field("spacing", &RouteGuide::spacing);
    c.Field("firstAt", &RouteGuide::firstAt);
    c.Field("stopShort", &RouteGuide::stopShort);
    c.Field("marks", &RouteGuide::marks);
    // A floor plan that does not add up is found before play.
    c.Check([](RouteGuide& r, const ContentReport& report) {
      std::string error;
      if (!WalkGrid::Read(r.originX, r.originZ, r.cell, r.columns, r.rows, r.walkable, error))
        report("/walkable", error);
      // Lay steps along the route by this value: at zero every chevron would land on the first
      // one's place. Written as a negated test, it rejects NaN as well.
      if (!(r.spacing > 0.05f)) report("/spacing", "the chevrons' spacing must be above 0.05 m");
    });
  });
}

namespace {
float Distance(const Vector2& a, const Vector2& b) { return std::hypot(a.x - b.x, a.y - b.y); }
constexpr float kMovedEnough = 0.2f;  // metres she walks before the route is laid again
}  // namespace

void RouteGuide::Start() {
  std::string error;
  grid_ = WalkGrid::Read(originX, originZ, cell, columns, rows, walkable, error);
  if (!grid_) throw ContentError("walkable", error);
  for (int k = 0; k < marks; ++k) {
    GameObject* m = Instantiate(*mark, &transform());
    // A shorter pool is fine, since Lay stops at the number of chevrons made, not at `marks`.
    if (!m) break;
    m->SetActive(false);
    marks_.emplace_back(m);
  }
}

void RouteGuide::Update() {
  if (!grid_) return;
  const Ref<GameObject>& target = arrow->target();
  if (!Progress::RouteShown() || target.missing()) {
    Hide();
    return;
  }
  const Vector3 place = target->transform().position();
  const Vector2 goal{place.x, place.z};
  // goal_ changes only on a restart, so a slowly drifting target adds up its small moves until
  // they pass 0.1 m.
  if (target->instanceId() != goalId_ || Distance(goal, goal_) > 0.1f) {
    goalId_ = target->instanceId();
    goal_ = goal;
    field_.Begin(*grid_, goal);
    laid_ = false;
  }
  if (!field_.done()) {
    // The old place's route would lead the wrong way: nothing until the new one is known.
    Hide();
    // A field that finishes within this frame's budget goes on to be laid at once. One needing
    // 5000 queue entries takes three frames: 2000, 2000 and 1000.
    if (!field_.Advance(kCellsPerFrame)) return;
  }
  const Vector3 at = player->transform().position();
  const Vector2 from{at.x, at.z};
  if (laid_ && Distance(from, laidFrom_) < kMovedEnough) return;
  Lay(field_.WayFrom(from));
  laidFrom_ = from;
  laid_ = true;
}

void RouteGuide::Lay(const std::vector<Vector2>& way) {
  way_ = way;
  float length = 0;
  for (size_t k = 1; k < way.size(); ++k) length += Distance(way[k - 1], way[k]);
  size_t shown = 0, segment = 1;
  float before = 0;  // the route's length up to the start of `segment`
  // With the default settings a straight 3 m way gets chevrons at 0.8, 1.4 and 2.0 m; the next, at
  // 2.6, is past the 2.4 m limit.
  for (float d = firstAt; way.size() >= 2 && d <= length - stopShort && shown < marks_.size(); d += spacing) {
    // d only grows, so the segment never has to step back. On a way of 1 m and then 2 m, d = 1.4
    // moves on to the second segment with before = 1 and lands 0.4 m into it.
    while (segment + 1 < way.size() && d > before + Distance(way[segment - 1], way[segment])) {
      before += Distance(way[segment - 1], way[segment]);
      ++segment;
    }
    const Vector2 a = way[segment - 1], b = way[segment];
    // The lower bound keeps two equal route points from dividing by zero.
    const float span = std::max(Distance(a, b), 1e-4f);
    const Vector2 along = (b - a) / span;
    const Vector2 p = a + along * (d - before);
    GameObject& m = *marks_[shown++].get();
    m.transform().SetPosition({p.x, 0, p.y});
    // The Vector2's y holds world z, so a way along +z gives 0 degrees and one along +x gives 90.
    m.transform().SetEulerAngles({0, std::atan2(along.x, along.y) * 180 / 3.14159265f, 0});
    m.SetActive(true);
  }
  // Chevrons left over from a longer route go off here; an empty way switches off the whole pool.
  for (size_t k = shown; k < marks_.size(); ++k)
    if (!marks_[k].missing() && marks_[k]->activeSelf()) marks_[k]->SetActive(false);
}

void RouteGuide::Hide() {
  // Update clears laid_ before it calls this for a new target, so way_ is asked too; otherwise the
  // old chevrons would stay on the floor.
  if (!laid_ && way_.empty()) return;
  for (Ref<GameObject>& m : marks_)
    if (!m.missing() && m->activeSelf()) m->SetActive(false);
  way_.clear();
  laid_ = false;
}

std::vector<GameObject*> RouteGuide::shownMarks() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& m : marks_)
    if (!m.missing() && m->activeSelf()) out.push_back(m.get());
  return out;
}
