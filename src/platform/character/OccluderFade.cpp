/*
 * Lowers the fade of renderers standing on the lines from the eye to the focus points, and eases
 * them back afterwards. Gather takes each renderer's box once and has File sort the boxes into a
 * floor grid. Update then gets the entries near the sight lines from ForEachNear and tests each
 * one's own box. The grid, the marks and the faded list all hold indices into entries_, so they
 * are good only until the next Gather.
 */
#include "platform/character/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {
// An object counts as below itself, so the excluded object's own renderer is left out too.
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
  // Each axis narrows the part t0..t1 of the segment that lies inside the box. If x runs from -2
  // to 2 through a box of -1..1, that leaves 0.25..0.75; an axis whose own span is 0.8..0.9 then
  // makes t0 pass t1, a miss.
  const Vector3 d = b - a;
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to this pair of faces: dividing by d would blow up, and the start alone
    // tells whether the segment lies between them.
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
  // Must come before the entries go, as they are the way back to renderers still faded.
  Clear();
  lastFocus_.clear();
  entries_.clear();
  for (MeshRenderer* r : World::FindObjectsOfType<MeshRenderer>(true)) {
    if (excluded && Below(&r->transform(), excluded)) continue;
    if (!keptTag.empty() && Tagged(&r->transform(), keptTag)) continue;
    const Transform& t = r->transform();
    const Vector3 o = t.TransformPoint({0, 0, 0});
    // Each column is where a unit axis lands less where the origin lands, so the inverse takes
    // world points into the space where the box is square to the axes.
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
      // The three bits pick the signs: corner 5 (binary 101) is +x, -y, +z.
      const Vector3 local((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
      const Vector3 w(toWorld * glm::vec4(local, 1));
      e.worldMin = glm::min(e.worldMin, w);
      e.worldMax = glm::max(e.worldMax, w);
    }
    entries_.push_back(e);
  }
  File();
}

namespace {
// The cells [first, last] along one side that a span reaches.
void Cells(float lo, float hi, float start, float size, int count, int& first, int& last) {
  // Clamped while still a float, so the cast stays in range and a span beyond the plan lands in
  // the border cells. With start 0, size 1.75 and 4 cells, -1..3 gives cells 0..1.
  first = static_cast<int>(std::clamp(std::floor((lo - start) / size), 0.0f, static_cast<float>(count - 1)));
  last = static_cast<int>(std::clamp(std::floor((hi - start) / size), 0.0f, static_cast<float>(count - 1)));
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void OccluderFade::File() {
  cellStart_.clear();
  cellEntries_.clear();
  seen_.assign(entries_.size(), 0);
  look_ = 0;
  cellsX_ = cellsZ_ = 0;
  Vector3 lo(1e30f), hi(-1e30f);
  for (const Entry& e : entries_) {
    lo = glm::min(lo, e.worldMin);
    hi = glm::max(hi, e.worldMax);
  }
  if (entries_.empty() || !Finite(lo) || !Finite(hi)) return;  // no plan: every entry is looked at
  // Splits a side into equal cells: 7 metres gives 4 cells of 1.75, while 300 metres stops at 128
  // cells of about 2.34.
  auto side = [](float extent, float& cell) {
    const int n = std::clamp(static_cast<int>(std::ceil(extent / kCell)), 1, kMostCells);
    cell = extent > 0 ? extent / static_cast<float>(n) : kCell;
    return n;
  };
  planX_ = lo.x;
  planZ_ = lo.z;
  cellsX_ = side(hi.x - lo.x, cellX_);
  cellsZ_ = side(hi.z - lo.z, cellZ_);
  // Counted first, then filled: one array for every cell's list.
  cellStart_.assign(static_cast<size_t>(cellsX_ * cellsZ_) + 1, 0);
  auto forCells = [&](const Entry& e, auto&& f) {
    int x0, x1, z0, z1;
    Cells(e.worldMin.x, e.worldMax.x, planX_, cellX_, cellsX_, x0, x1);
    Cells(e.worldMin.z, e.worldMax.z, planZ_, cellZ_, cellsZ_, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) f(static_cast<size_t>(z * cellsX_ + x));
  };
  // Counting one place further on lets the running sum give the starts: cells holding 2, 0 and 3
  // entries end up as 0, 2, 2, 5.
  for (const Entry& e : entries_) forCells(e, [&](size_t c) { ++cellStart_[c + 1]; });
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellEntries_.resize(cellStart_.back());
  // A moving copy of the starts, so cellStart_ itself stays intact for the lookups.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i)
    forCells(entries_[i], [&](size_t c) { cellEntries_[fill[c]++] = static_cast<uint32_t>(i); });
}

// Visits an entry once even when it lies in several cells, by marking it with the number of this
// look. Sharing a cell does not mean touching the box, so the visitor has to test that itself.
template <class Visit>
void OccluderFade::ForEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) {
  if (cellsX_ == 0 || !Finite(lo) || !Finite(hi)) {
    for (Entry& e : entries_) visit(e);
    return;
  }
  if (++look_ == 0) {  // the count came round: forget every mark
    std::fill(seen_.begin(), seen_.end(), 0);
    look_ = 1;
  }
  int x0, x1, z0, z1;
  Cells(lo.x, hi.x, planX_, cellX_, cellsX_, x0, x1);
  Cells(lo.z, hi.z, planZ_, cellZ_, cellsZ_, z0, z1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z * cellsX_ + x);
      for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const uint32_t i = cellEntries_[k];
        if (seen_[i] == look_) continue;
        seen_[i] = look_;
        visit(entries_[i]);
      }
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
  // A separate list from faded_, which is still read further down while this one fills.
  std::vector<size_t>& still = still_;
  still.clear();
  auto fadeTowards = [&](Entry& e, MeshRenderer& r, bool inWay) {
    // At speed 4 and dt 0.05 a step is 0.2, so a renderer at 0.25 comes back through 0.45, 0.65
    // and 0.85 to 1.
    const float want = inWay ? opacity : 1.0f;
    // Out of the way at once (a fade would hide her while it lasts), back gently.
    if (r.fade != want) r.fade = want < r.fade ? want : std::min(want, r.fade + step);
    if (r.fade < 1) still.push_back(static_cast<size_t>(&e - entries_.data()));
  };
  ForEachNear(lo, hi, [&](Entry& e) {
    MeshRenderer* r = e.renderer.get();
    if (!r || glm::any(glm::lessThan(e.worldMax, lo)) || glm::any(glm::greaterThan(e.worldMin, hi))) return;
    // The box is square to the axes in this space, so turned and scaled meshes need no test of
    // their own.
    const Vector3 a(e.toLocal * glm::vec4(eye, 1));
    bool inWay = false;
    for (size_t i = 0; i < focus.size() && !inWay && r->visible(); ++i)
      inWay = SegmentHitsBox(a, Vector3(e.toLocal * glm::vec4(focus[i], 1)), -e.half, e.half);
    if (inWay || r->fade < 1) fadeTowards(e, *r, inWay);
  });
  // Those faded before and now out of the box of sight lines come back.
  for (size_t i : faded_) {
    Entry& e = entries_[i];
    MeshRenderer* r = e.renderer.get();
    // The exact opposite of the early return in the visitor above, so an entry takes one step per
    // call, not two.
    const bool tested = glm::all(glm::greaterThanEqual(e.worldMax, lo)) && glm::all(glm::lessThanEqual(e.worldMin, hi));
    if (r && !tested) fadeTowards(e, *r, false);
  }
  std::sort(still.begin(), still.end());
  still.erase(std::unique(still.begin(), still.end()), still.end());
  std::swap(faded_, still_);
  // One still easing back is neither at opacity nor dropped from the list, which keeps the updates
  // going. An empty list counts as settled.
  settled_ = std::all_of(faded_.begin(), faded_.end(), [&](size_t i) {
    const MeshRenderer* r = entries_[i].renderer.get();
    return !r || r->fade == opacity;
  });
}

// Keeps the entries and the grid, so Update can go on without a new Gather. Dropping settled_
// makes it test again even if the eye has not moved.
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
