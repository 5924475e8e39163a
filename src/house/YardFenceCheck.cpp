// Content check of the yard: every end of a fence panel (an object below one
// named "Fence" with a box collider) must meet another panel or a wall closely
// enough that the mother cannot slip through. The lawn has nothing beyond it,
// so a gap there lets her walk out of the world.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/content/ContentCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"

namespace {
// Colliders lower than this are floors she walks on, not walls.
constexpr float kWallTop = 0.4f;
constexpr float kDefaultRadius = 0.3f;

struct Box {
  const GameObject* owner;
  const BoxCollider* collider;
};

bool IsWall(const Box& b) {
  const Transform& t = b.owner->transform();
  const Vector3 half = b.collider->size * 0.5f;
  float top = -INFINITY;
  for (float sy : {-1.0f, 1.0f}) top = std::max(top, t.TransformPoint(b.collider->center + Vector3(0, sy * half.y, 0)).y);
  return top > kWallTop;
}

// Horizontal distance from `p` to the box's footprint.
float DistanceTo(const Box& b, const Vector3& p) {
  const Transform& t = b.owner->transform();
  const Vector3 half = b.collider->size * 0.5f;
  Vector3 local = t.InverseTransformPoint(p) - b.collider->center;
  Vector3 nearest = glm::clamp(local, -half, half);
  Vector3 world = t.TransformPoint(nearest + b.collider->center);
  return std::hypot(world.x - p.x, world.z - p.z);
}

bool UnderFence(const GameObject& g) {
  for (const Transform* t = g.transform().parent(); t; t = t->parent())
    if (t->gameObject().name == "Fence") return true;
  return false;
}

void CheckFences(const Scene& scene, const std::string& file, ContentIssues& issues) {
  std::vector<Box> walls, panels;
  float radius = kDefaultRadius;
  scene.Visit([&](GameObject& g) {
    if (g.tag == "Player")
      if (auto* body = g.GetComponent<CharacterBody>()) radius = body->radius;
    for (auto& c : g.components()) {
      auto* box = dynamic_cast<const BoxCollider*>(c.get());
      if (!box || box->isTrigger) continue;
      Box b{&g, box};
      if (!IsWall(b)) continue;
      walls.push_back(b);
      if (UnderFence(g)) panels.push_back(b);
    }
    return true;
  });
  const float widest = 2 * radius;
  for (const Box& panel : panels) {
    const Vector3 half = panel.collider->size * 0.5f;
    // The two ends of the panel along its longer side.
    const Vector3 along = half.x >= half.z ? Vector3(half.x, 0, 0) : Vector3(0, 0, half.z);
    for (float side : {-1.0f, 1.0f}) {
      Vector3 end = panel.owner->transform().TransformPoint(panel.collider->center + along * side);
      float gap = INFINITY;
      for (const Box& w : walls)
        if (w.collider != panel.collider) gap = std::min(gap, DistanceTo(w, end));
      if (gap <= widest) continue;
      char text[160];
      std::snprintf(text, sizeof text,
                    "the fence leaves a gap of %.2f m at x %.2f, z %.2f: wider than the mother (%.2f m)", gap, end.x,
                    end.z, widest);
      issues.Add({file, panel.owner->path(), text});
    }
  }
}

}  // namespace

void RegisterYardFenceCheck() {
  ContentCheck::AddSceneCheck(CheckFences);
}
