#pragma once
// The route on the floor: from where the mother stands to the place the
// direction arrow points at (the next task spot, the step doorway, or the
// finish point once it is allowed), round the walls and furniture and through
// the doors that open for her, shown as a line of small chevrons on the floor.
// It follows her as she walks and turns to the new place as soon as the chain
// moves on. The way is searched over the level's floor plan (WalkGrid, baked
// into the level's guide file), the same on every build. An assist: the
// settings switch it off ("Route" in the store).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "guidance/RouteField.h"
#include "guidance/WalkGrid.h"
#include "platform/content/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ArrowRotator;

class RouteGuide : public Behaviour {
 public:
  Ref<ArrowRotator> arrow;  // the level's arrow: its target is the route's end
  Ref<GameObject> player;   // the mother: the route's start
  Ref<Prefab> mark;         // one chevron on the floor, tip along its forward axis
  // The floor plan (see WalkGrid).
  float originX = 0, originZ = 0, cell = 0.2f;
  int columns = 0, rows = 0;
  std::string walkable;
  float spacing = 0.6f;   // metres between two chevrons
  float firstAt = 0.8f;   // metres from her to the first one
  float stopShort = 0.6f; // metres before the place: its own disc shows the end
  int marks = 24;        // chevrons at most (the route's first metres)

  void Start() override;
  void Update() override;

  // The way last laid (floor points x, z, from her to the place); empty while
  // none is shown.
  const std::vector<Vector2>& way() const { return way_; }
  // The chevrons now shown, nearest her first.
  std::vector<GameObject*> shownMarks() const;
  // Cells settled per frame while a new place's distances are worked out.
  static constexpr int kCellsPerFrame = 2000;

 private:
  void Lay(const std::vector<Vector2>& way);
  void Hide();
  std::optional<WalkGrid> grid_;
  RouteField field_;
  uint64_t goalId_ = 0;  // the instance the route leads to; 0 before the first
  Vector2 goal_{}, laidFrom_{};
  bool laid_ = false;
  std::vector<Ref<GameObject>> marks_;
  std::vector<Vector2> way_;
};
