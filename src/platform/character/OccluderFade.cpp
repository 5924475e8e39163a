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

bool Tagged(const Transform* t, const std::string& tag) {
  for (; t; t = t->parent())
    if (t->gameObject().tag == tag) return true;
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

void OccluderFade::Gather(const Transform* excluded, const std::string& keptTag) {
  Clear();
  lastFocus_.clear();
  entries_.clear();
  for (MeshRenderer* r : World::FindObjectsOfType<MeshRenderer>(true)) {
    if (excluded && Below(&r->transform(), excluded)) continue;
    if (!keptTag.empty() && Tagged(&r->transform(), keptTag)) continue;
    const Transform& t = r->transform();
    const Vector3 o = t.TransformPoint({0, 0, 0});
    glm::mat4 toWorld(1.0f);
    toWorld[0] = glm::vec4(t.TransformPoint({1, 0, 0}) - o, 0);
    toWorld[1] = glm::vec4(t.TransformPoint({0, 1, 0}) - o, 0);
    toWorld[2] = glm::vec4(t.TransformPoint({0, 0, 1}) - o, 0);
    toWorld[3] = glm::vec4(o, 1);
    // A flat mesh (a plane, a scale of 0) has no volume to stand in the way.
    if (std::fabs(glm::determinant(toWorld)) < 1e-9f) continue;
    const Vector3 h = r->localHalfExtents();
    Entry e{Ref<MeshRenderer>(r), glm::inverse(toWorld), h, Vector3(1e30f), Vector3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
      const Vector3 w(toWorld * glm::vec4(local, 1));
      e.worldMin = glm::min(e.worldMin, w);
      e.worldMax = glm::max(e.worldMax, w);
    }
    entries_.push_back(e);
  }
}

void OccluderFade::Update(const Vector3& eye, const std::vector<Vector3>& focus, float opacity, float speed,
                          float dt) {
  if (settled_ && eye == lastEye_ && focus == lastFocus_) return;
  lastEye_ = eye;
  lastFocus_ = focus;
  const float step = speed * std::max(dt, 0.0f);
  // What the sight lines could touch at all: most of the house is far off.
  Vector3 lo = eye, hi = eye;
  for (const Vector3& f : focus) {
    lo = glm::min(lo, f);
    hi = glm::max(hi, f);
  }
  std::vector<size_t> still;
  auto fadeTowards = [&](Entry& e, MeshRenderer& r, bool inWay) {
    const float want = inWay ? opacity : 1.0f;
    // Out of the way at once (a fade would hide her while it lasts), back gently.
    if (r.fade != want) r.fade = want < r.fade ? want : std::min(want, r.fade + step);
    if (r.fade < 1) still.push_back(static_cast<size_t>(&e - entries_.data()));
  };
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer.get();
    if (!r || glm::any(glm::lessThan(e.worldMax, lo)) || glm::any(glm::greaterThan(e.worldMin, hi))) continue;
    const Vector3 a(e.toLocal * glm::vec4(eye, 1));
    bool inWay = false;
    for (size_t i = 0; i < focus.size() && !inWay && r->visible(); ++i)
      inWay = SegmentHitsBox(a, Vector3(e.toLocal * glm::vec4(focus[i], 1)), -e.half, e.half);
    if (inWay || r->fade < 1) fadeTowards(e, *r, inWay);
  }
  // Those faded before and now out of the box of sight lines come back.
  for (size_t i : faded_) {
    Entry& e = entries_[i];
    MeshRenderer* r = e.renderer.get();
    const bool tested = glm::all(glm::greaterThanEqual(e.worldMax, lo)) && glm::all(glm::lessThanEqual(e.worldMin, hi));
    if (r && !tested) fadeTowards(e, *r, false);
  }
  std::sort(still.begin(), still.end());
  still.erase(std::unique(still.begin(), still.end()), still.end());
  faded_ = std::move(still);
  settled_ = std::all_of(faded_.begin(), faded_.end(), [&](size_t i) {
    const MeshRenderer* r = entries_[i].renderer.get();
    return !r || r->fade == opacity;
  });
}

void OccluderFade::Clear() {
  for (Entry& e : entries_)
    if (MeshRenderer* r = e.renderer.get()) r->fade = 1;
  faded_.clear();
  settled_ = false;
}

size_t OccluderFade::fadedCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    const MeshRenderer* r = e.renderer.get();
    return r && r->fade < 1;
  }));
}
