#include "platform/character/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {
bool Below(const Transform* t, const Transform* ancestor) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// Whether the segment a..b passes through the box (slab test).
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
  const Vector3 d = b - a;
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-7f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}
}  // namespace

void OccluderFade::Gather(const Transform* excluded) {
  Clear();
  entries_.clear();
  for (MeshRenderer* r : World::FindObjectsOfType<MeshRenderer>(true)) {
    if (excluded && Below(&r->transform(), excluded)) continue;
    const Transform& t = r->transform();
    const Vector3 o = t.TransformPoint({0, 0, 0});
    glm::mat4 toWorld(1.0f);
    toWorld[0] = glm::vec4(t.TransformPoint({1, 0, 0}) - o, 0);
    toWorld[1] = glm::vec4(t.TransformPoint({0, 1, 0}) - o, 0);
    toWorld[2] = glm::vec4(t.TransformPoint({0, 0, 1}) - o, 0);
    toWorld[3] = glm::vec4(o, 1);
    // A flat mesh (a plane, a scale of 0) has no volume to stand in the way.
    if (std::fabs(glm::determinant(toWorld)) < 1e-9f) continue;
    entries_.push_back({Ref<MeshRenderer>(r), glm::inverse(toWorld), r->localHalfExtents()});
  }
}

void OccluderFade::Update(const Vector3& eye, const std::vector<Vector3>& focus, float opacity, float speed,
                          float dt) {
  const float step = speed * std::max(dt, 0.0f);
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer.get();
    if (!r) continue;
    const Vector3 a(e.toLocal * glm::vec4(eye, 1));
    bool inWay = false;
    for (size_t i = 0; i < focus.size() && !inWay && r->visible(); ++i)
      inWay = SegmentHitsBox(a, Vector3(e.toLocal * glm::vec4(focus[i], 1)), -e.half, e.half);
    const float want = inWay ? opacity : 1.0f;
    if (r->fade == want) continue;
    r->fade = want < r->fade ? std::max(want, r->fade - step) : std::min(want, r->fade + step);
  }
}

void OccluderFade::Clear() {
  for (Entry& e : entries_)
    if (MeshRenderer* r = e.renderer.get()) r->fade = 1;
}

size_t OccluderFade::fadedCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    const MeshRenderer* r = e.renderer.get();
    return r && r->fade < 1;
  }));
}
