#include "app/window/DrawList.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/PrimitiveGeometry.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace DrawList {

glm::mat4 WorldMatrix(const Transform& t) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

std::vector<DrawItem> Collect(const Vector3& eye) {
  std::vector<DrawItem> items;
  for (MeshRenderer* r : World::FindObjectsOfType<MeshRenderer>()) {
    if (!r->visible() || r->fade <= 0) continue;  // cut away: it would hide what the camera follows
    DrawItem item;
    item.renderer = r;
    item.model = WorldMatrix(r->transform());
    item.bounds = MeshBounds(r->mesh, item.model);
    item.detail = PrimitiveGeometry::DetailFor(item.bounds.max - item.bounds.min);
    item.distance = glm::length(Vector3(item.model[3]) - eye);
    for (int s = 0; s < r->materialCount(); ++s) item.seeThrough |= r->EffectiveColor(s).a < 0.999f;
    items.push_back(item);
  }
  Sort(items);
  return items;
}

void Sort(std::vector<DrawItem>& items) {
  // Solid things nearest first, so the depth test spares the shading of what
  // they hide (it matters most for software rendering); see-through things
  // after them, farthest first, so they blend over what is behind.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.seeThrough != b.seeThrough) return !a.seeThrough;
    return a.seeThrough ? a.distance > b.distance : a.distance < b.distance;
  });
}

std::vector<DrawPass> Passes(int parts, int slots) {
  parts = std::max(parts, 1);
  slots = std::max(slots, 1);
  std::vector<DrawPass> out;
  for (int k = 0; k < std::max(parts, slots); ++k) out.push_back({std::min(k, parts - 1), std::min(k, slots - 1)});
  return out;
}

SurfaceLook LookOf(const MeshRenderer& r, int slot) {
  SurfaceLook look;
  look.color = r.EffectiveColor(slot);
  if (const Material* m = r.MaterialAt(slot)) {
    look.emission = m->emission;
    look.texture = m->textureAsset();
  }
  return look;
}

Bounds MeshBounds(PrimitiveMesh mesh, const glm::mat4& model) {
  // The meshes' own boxes, worked out once from their vertices.
  static const std::array<Bounds, 6> local = [] {
    std::array<Bounds, 6> b;
    for (size_t i = 0; i < b.size(); ++i)
      for (const MeshVertex& v : PrimitiveGeometry::Get(static_cast<PrimitiveMesh>(i), MeshDetail::Fine).vertices)
        b[i].Add(v.position);
    return b;
  }();
  const Bounds& l = local[static_cast<size_t>(mesh) < local.size() ? static_cast<size_t>(mesh) : 0];
  Bounds out;
  for (int k = 0; k < 8; ++k) {
    const Vector3 corner((k & 1) ? l.max.x : l.min.x, (k & 2) ? l.max.y : l.min.y, (k & 4) ? l.max.z : l.min.z);
    out.Add(Vector3(model * glm::vec4(corner, 1.0f)));
  }
  return out;
}

}  // namespace DrawList
