#include "app/window/StaticScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "app/window/MeshRefine.h"
#include "app/window/PrimitiveGeometry.h"
#include "app/window/SceneLights.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Components that never move their object.
bool Passive(const Component& c) {
  if (!c.IsBehaviour()) return true;  // renderers, lights, cameras' data ...
  if (auto* col = dynamic_cast<const Collider*>(&c)) return !col->IsCharacter();
  if (dynamic_cast<const AudioSource*>(&c) || dynamic_cast<const AudioListener*>(&c) ||
      dynamic_cast<const AudioLowPassFilter*>(&c))
    return true;
  // The physics moves a body's object, though the body has no step of its own.
  if (dynamic_cast<const Rigidbody*>(&c)) return false;
  // A behaviour with no step that repeats and nothing to call by name only
  // holds what others read (a floor's step sounds), so it does not move its
  // object; should anything move it all the same, it leaves its batch as
  // any renderer does.
  const ClassDesc* d = c.classDesc();
  return d && d->steps == 0 && d->methods.empty();
}
}  // namespace

bool StaticScenery::StaysPut(const GameObject& g) {
  for (const GameObject* o = &g; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (const auto& c : o->components())
      if (!Passive(*c)) return false;
  return true;
}

bool StaticScenery::Eligible(const MeshRenderer& r) {
  auto [it, fresh] = known_.try_emplace(r.instanceId());
  if (fresh) it->second.staysPut = StaysPut(r.gameObject());
  it->second.seen = frame_;
  return it->second.staysPut && !it->second.moved;
}

std::vector<SurfaceLook> StaticScenery::Looks(const MeshRenderer& r) {
  std::vector<SurfaceLook> out;
  const int parts = static_cast<int>(PrimitiveGeometry::Get(r.mesh, MeshDetail::Fine).parts.size());
  for (const DrawPass& p : DrawList::Passes(parts, r.materialCount())) out.push_back(DrawList::LookOf(r, p.slot));
  return out;
}

long long StaticScenery::PatchOf(const Bounds& b) {
  const Vector3 c = b.centre();
  const long long x = static_cast<long long>(std::floor(c.x / kPatch));
  const long long z = static_cast<long long>(std::floor(c.z / kPatch));
  return (x + (1 << 20)) * (1 << 21) + (z + (1 << 20));
}

std::vector<DrawItem> StaticScenery::Update(const std::vector<DrawItem>& items) {
  ++frame_;
  std::set<Key> dirty;
  std::vector<DrawItem> rest;
  for (const DrawItem& item : items) {
    MeshRenderer& r = *item.renderer;
    if (item.seeThrough || !Eligible(r)) {
      rest.push_back(item);
      continue;
    }
    const uint64_t id = r.instanceId();
    auto found = members_.find(id);
    if (found != members_.end() && found->second.model != item.model) {
      // It moves after all: out of its batch for good.
      dirty.insert(found->second.keys.begin(), found->second.keys.end());
      members_.erase(found);
      known_[id].moved = true;
      rest.push_back(item);
      continue;
    }
    std::vector<SurfaceLook> looks = Looks(r);
    if (found == members_.end()) {
      found = members_.emplace(id, Member{}).first;
      found->second.model = item.model;
      found->second.detail = item.detail;
    } else if (found->second.looks != looks) {
      dirty.insert(found->second.keys.begin(), found->second.keys.end());
    }
    Member& m = found->second;
    m.renderer = &r;
    m.seen = frame_;
    if (m.looks != looks || m.keys.empty()) {
      m.looks = std::move(looks);
      m.keys.clear();
      const long long patch = PatchOf(item.bounds);
      for (const SurfaceLook& l : m.looks) {
        const Key k{patch, l.texture};
        if (std::find(m.keys.begin(), m.keys.end(), k) == m.keys.end()) m.keys.push_back(k);
      }
      dirty.insert(m.keys.begin(), m.keys.end());
    }
  }
  // Hidden or gone since the last frame.
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    dirty.insert(it->second.keys.begin(), it->second.keys.end());
    it = members_.erase(it);
  }
  std::erase_if(known_, [&](const auto& k) { return k.second.seen != frame_; });
  if (!dirty.empty()) {
    // The lamps are looked for only when a patch is rebuilt, not every frame.
    const std::vector<Vector3> lamps = SceneLights::LampPositions();
    for (const Key& k : dirty) Rebuild(k, batches_[k], lamps);
  }
  return rest;
}

void StaticScenery::Rebuild(const Key& key, SceneryBatch& batch, const std::vector<Vector3>& lamps) {
  ++rebuilds_;
  batch.vertices.clear();
  batch.indices.clear();
  batch.bounds = Bounds{};
  batch.texture = key.second;
  batch.version = nextVersion_++;
  // Members in the order of their ids, which is the scene's order, so a
  // rebuild gives the same buffer every time.
  std::vector<std::pair<uint64_t, const Member*>> in;
  for (const auto& [id, m] : members_)
    if (std::find(m.keys.begin(), m.keys.end(), key) != m.keys.end()) in.emplace_back(id, &m);
  std::sort(in.begin(), in.end());
  batch.members = static_cast<int>(in.size());
  for (const auto& [id, m] : in) {
    const MeshGeometry& g = PrimitiveGeometry::Get(m->renderer->mesh, m->detail);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m->model)));
    const bool mirrored = glm::determinant(glm::mat3(m->model)) < 0;
    const std::vector<DrawPass> passes = DrawList::Passes(static_cast<int>(g.parts.size()), m->renderer->materialCount());
    for (size_t p = 0; p < passes.size() && p < m->looks.size(); ++p) {
      const SurfaceLook& look = m->looks[p];
      if (look.texture != key.second) continue;
      const MeshPart& part = g.parts[static_cast<size_t>(passes[p].part)];
      const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
      // The part's vertices: the index range may use any of the mesh's
      // vertices, so take those it names, each once.
      std::unordered_map<uint32_t, uint32_t> remap;
      for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
        const uint32_t v = g.indices[i];
        auto [it, fresh] = remap.try_emplace(v, base + static_cast<uint32_t>(remap.size()));
        if (fresh) {
          const MeshVertex& src = g.vertices[v];
          BatchVertex out;
          out.position = Vector3(m->model * glm::vec4(src.position, 1.0f));
          out.normal = normalMatrix * src.normal;
          out.uv = src.uv;
          out.color = look.color;
          out.emission = Vector3(look.emission.r, look.emission.g, look.emission.b);
          batch.vertices.push_back(out);
          batch.bounds.Add(out.position);
        }
      }
      for (uint32_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
        uint32_t a = remap[g.indices[i]], b = remap[g.indices[i + 1]], c = remap[g.indices[i + 2]];
        if (mirrored) std::swap(b, c);  // a mirror turns the winding round
        batch.indices.insert(batch.indices.end(), {a, b, c});
      }
    }
  }
  MeshRefine::SplitLongEdges(batch.vertices, batch.indices, 0, kLightSpan, lamps);
  batch.occluders = PutFacingUpLast(batch.vertices, batch.indices);
}

size_t StaticScenery::PutFacingUpLast(const std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices) {
  struct Triangle {
    std::array<uint32_t, 3> corners;
    float top = 0;  // its highest corner
    bool up = false;
  };
  std::vector<Triangle> tris;
  tris.reserve(indices.size() / 3);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Triangle t{{indices[i], indices[i + 1], indices[i + 2]}};
    const Vector3 a = vertices[t.corners[0]].position, b = vertices[t.corners[1]].position,
                  c = vertices[t.corners[2]].position;
    // Clockwise seen from outside in our left-handed world: (b - a) x (c - a)
    // points out of the surface.
    const Vector3 out = glm::cross(b - a, c - a);
    const float length = glm::length(out);
    t.up = length > 0 && out.y >= kFacingUp * length;
    t.top = std::max({a.y, b.y, c.y});
    tris.push_back(t);
  }
  // The rest keep their order; those facing up go last, highest first, so a
  // table top is drawn before the floor under it and the floor's hidden part
  // is not shaded.
  std::stable_partition(tris.begin(), tris.end(), [](const Triangle& t) { return !t.up; });
  const auto firstUp = std::find_if(tris.begin(), tris.end(), [](const Triangle& t) { return t.up; });
  std::stable_sort(firstUp, tris.end(), [](const Triangle& x, const Triangle& y) { return x.top > y.top; });
  indices.clear();
  for (const Triangle& t : tris) indices.insert(indices.end(), t.corners.begin(), t.corners.end());
  return static_cast<size_t>(firstUp - tris.begin()) * 3;
}
