#pragma once
// Fades the renderers that stand between the camera and what it looks at, and
// brings them back once they are out of the way. The renderers are gathered
// once (Gather) with their placement in the world; the house does not move,
// and what moves (a door swinging) is tested where it stood. Each is tested
// as its own box (its mesh's extent, turned and scaled as it stands), so a
// wall standing at a slant fades only where it really is in the way.
// Renderers below an excluded object (the mother herself) or below an object
// with the kept tag (the guide arrow over her) are never faded. The boxes are
// filed by where they stand on the floor plan, so a frame looks only at those
// near the sight lines, not at every renderer of the house.
#include <cstdint>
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
  // The floor plan in cells; each cell lists the entries whose box reaches it.
  void File();
  template <class Visit>
  void ForEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit);
  static constexpr float kCell = 2.0f;   // metres
  static constexpr int kMostCells = 128;  // along each side
  std::vector<Entry> entries_;
  float planX_ = 0, planZ_ = 0, cellX_ = kCell, cellZ_ = kCell;
  int cellsX_ = 0, cellsZ_ = 0;
  std::vector<uint32_t> cellStart_;  // per cell, where its entries begin in cellEntries_ (one more at the end)
  std::vector<uint32_t> cellEntries_;
  std::vector<uint32_t> seen_;  // per entry: the last look that met it, so one in several cells counts once
  uint32_t look_ = 0;
  std::vector<size_t> faded_;  // entries not at full now
  std::vector<size_t> still_;  // the next faded_, kept to spare the allocation
  // The last sight lines, and whether every fade had reached its end then:
  // a camera standing still over a standing mother costs nothing.
  Vector3 lastEye_{0, 0, 0};
  std::vector<Vector3> lastFocus_;
  bool settled_ = false;
};
