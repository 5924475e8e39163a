#pragma once
// Static batching: the still scenery of the house (walls, floors, furniture)
// merged into a few vertex buffers, one per patch of floor and texture, in
// world space with each surface's colour and glow in its vertices, so a room
// is drawn with one or two calls instead of hundreds.
//
// Still means: nothing on the object or above it can move it (no rigid body,
// character body, animator, clip or game behaviour; static colliders, sounds
// and lights are fine), and it has not moved since it was first seen. A
// renderer that moves anyway leaves its batch and is drawn as it is from then
// on, until it is hidden; a renderer that is hidden, shown, tinted or given
// other materials has its patch rebuilt. See-through surfaces are always
// drawn one by one, in their blending order. Nothing here talks to the GPU.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "app/window/DrawList.h"

class GameObject;

struct BatchVertex {
  Vector3 position;
  Vector3 normal;  // as the shader would have it: transformed, not renormalised
  Vector2 uv;
  Color color;
  Vector3 emission;
};

struct SceneryBatch {
  std::vector<BatchVertex> vertices;
  // Clockwise seen from outside, as the primitives. The triangles that can
  // hide others come first; after them, from `occluders` on, those that face
  // up (floors, the lawn, tops of furniture), highest first.
  std::vector<uint32_t> indices;
  size_t occluders = 0;  // indices of the triangles that can hide others
  Bounds bounds;
  const Texture* texture = nullptr;
  int members = 0;       // renderers merged into it
  uint64_t version = 0;  // changes whenever the contents do
};

class StaticScenery {
 public:
  static constexpr float kPatch = 7.0f;  // metres: about a room
  // The longest edge of a merged triangle under a lamp: the light is worked
  // out at the corners and blended between, which over this span cannot be
  // told from working it out at every pixel (see MeshRefine.h).
  static constexpr float kLightSpan = 0.75f;

  // True when nothing on the object or above it moves things.
  static bool StaysPut(const GameObject& g);
  // A triangle whose face turns up at least this much (the cosine of its
  // tilt) is seen from above: the camera looks down on the house, so it
  // hides little but what lies under it, and it is left out of the depth
  // pass (see SceneRenderer).
  static constexpr float kFacingUp = 0.7f;
  // Puts the triangles facing up after the rest, highest first, and returns
  // where they start (in indices).
  static size_t PutFacingUpLast(const std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices);

  // Takes this frame's visible items; keeps the still ones in the batches
  // (rebuilding the patches where something changed) and returns the rest,
  // in their order, to be drawn as they are. A patch rebuilt is cut finer
  // near the scene's lamps.
  std::vector<DrawItem> Update(const std::vector<DrawItem>& items);
  // The batches in a fixed order; an empty one draws nothing.
  const std::map<std::pair<long long, const Texture*>, SceneryBatch>& batches() const { return batches_; }
  int rebuilds() const { return rebuilds_; }

 private:
  using Key = std::pair<long long, const Texture*>;  // patch, texture
  struct Member {
    MeshRenderer* renderer = nullptr;  // valid in the frame it was last seen
    glm::mat4 model{1.0f};
    MeshDetail detail = MeshDetail::Fine;
    std::vector<SurfaceLook> looks;  // per pass
    std::vector<Key> keys;           // the batches it lies in
    long long seen = 0;
  };
  bool Eligible(const MeshRenderer& r);
  static std::vector<SurfaceLook> Looks(const MeshRenderer& r);
  static long long PatchOf(const Bounds& b);
  void Rebuild(const Key& key, SceneryBatch& batch, const std::vector<Vector3>& lamps);

  // What is known of each renderer seen in the last frame; forgotten once it
  // is not drawn, so nothing piles up over scene loads.
  struct Known {
    bool staysPut = false;
    bool moved = false;
    long long seen = 0;
  };
  std::unordered_map<uint64_t, Member> members_;
  std::unordered_map<uint64_t, Known> known_;
  std::map<Key, SceneryBatch> batches_;
  long long frame_ = 0;
  uint64_t nextVersion_ = 1;
  int rebuilds_ = 0;
};
