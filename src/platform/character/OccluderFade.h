#pragma once
// Fades the renderers that stand between the camera and what it looks at, and
// brings them back once they are out of the way. The renderers are gathered
// once (Gather) with their placement in the world; the house does not move,
// and what moves (a door swinging) is tested where it stood. Each is tested
// as its own box (its mesh's extent, turned and scaled as it stands), so a
// wall standing at a slant fades only where it really is in the way.
// Renderers below an excluded object (the mother herself) or below an object
// with the kept tag (the guide arrow over her) are never faded.
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class MeshRenderer;
class Transform;

class OccluderFade {
 public:
  void Gather(const Transform* excluded, const std::string& keptTag = "");
  // Fades what a segment from `eye` to one of the `focus` points passes
  // through (her feet, middle and head, say) to `opacity` at once; the rest
  // goes back to full at `speed` per second.
  void Update(const Vector3& eye, const std::vector<Vector3>& focus, float opacity, float speed, float dt);
  // Everything back to full at once.
  void Clear();
  size_t fadedCount() const;

 private:
  struct Entry {
    Ref<MeshRenderer> renderer;
    glm::mat4 toLocal;  // world to the mesh's own space
    Vector3 half;
    Vector3 worldMin, worldMax;  // a box round it in the world, for a quick first test
  };
  std::vector<Entry> entries_;
  std::vector<size_t> faded_;  // entries not at full now
  // The last sight lines, and whether every fade had reached its end then:
  // a camera standing still over a standing mother costs nothing.
  Vector3 lastEye_{0, 0, 0};
  std::vector<Vector3> lastFocus_;
  bool settled_ = false;
};
