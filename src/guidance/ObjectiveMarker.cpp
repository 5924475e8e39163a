#include "guidance/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "guidance/ArrowRotator.h"
#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"

void RegisterObjectiveMarker() {
  ClassRegistry::Register<ObjectiveMarker>("ObjectiveMarker", [](ClassBuilder<ObjectiveMarker>& c) {
    c.Field("player", &ObjectiveMarker::player).Required();
    c.Field("hideWhile", &ObjectiveMarker::hideWhile).Optional("the marker shows whatever panel is up");
    c.Field("mark", &ObjectiveMarker::mark).Required();
    c.Field("pointers", &ObjectiveMarker::pointers).AtLeast(1);
    c.Field("above", &ObjectiveMarker::above);
    c.Field("size", &ObjectiveMarker::size);
  });
}

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

ObjectiveMarker::Placement ObjectiveMarker::Place(const Vector3& viewport, float width, float height, float marginX,
                                                  float marginY) {
  // From the screen's centre, in pixels with y down.
  float dx = (viewport.x - 0.5f) * width;
  float dy = (0.5f - viewport.y) * height;
  const bool behind = viewport.z <= 0;
  if (behind) {
    // Projected through the camera the place lands mirrored; the way to it is the other side.
    dx = -dx;
    dy = -dy;
    if (dx == 0 && dy == 0) dy = height;  // straight behind: downwards
  }
  const float halfW = width / 2 - marginX, halfH = height / 2 - marginY;
  const bool inside = !behind && std::fabs(dx) <= halfW && std::fabs(dy) <= halfH;
  if (inside) return {{width / 2 + dx, height / 2 + dy}, false, 0};
  // Along the same line from the centre to the margin's edge.
  const float scale = std::min(halfW / std::max(std::fabs(dx), 1e-6f), halfH / std::max(std::fabs(dy), 1e-6f));
  const float degrees = std::atan2(dx, -dy) * 180 / kPi;  // 0 up, 90 right
  return {{width / 2 + dx * scale, height / 2 + dy * scale}, true, degrees};
}

int ObjectiveMarker::PointerFor(float degrees, int count) {
  if (count <= 0) return 0;
  const float step = 360.0f / static_cast<float>(count);
  const int k = static_cast<int>(std::lround(degrees / step)) % count;
  return k < 0 ? k + count : k;
}

std::string ObjectiveMarker::DistanceText(float metres) {
  return std::to_string(static_cast<int>(std::lround(std::max(metres, 0.0f)))) + " m";
}

void ObjectiveMarker::OnGUI() {
  for (int i = 0; i < hideWhile.Length(); ++i)
    if (!hideWhile[i].missing() && hideWhile[i]->activeSelf()) return;
  if (arrow.missing()) arrow.Set(World::FindObjectOfType<ArrowRotator>());
  if (arrow.missing() || arrow->target().missing()) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 place = arrow->target()->transform().position();
  const float width = static_cast<float>(Application::screenWidth);
  const float height = static_cast<float>(Application::screenHeight);
  const float side = std::min(width, height) * size;
  // Clear of the clock and the buttons along the top and of the panels along the bottom.
  const Vector3 viewport = camera->WorldToViewportPoint(place + Vector3{0, above, 0});
  const Placement at = Place(viewport, width, height, side, 2.4f * side);
  const Rect box{at.centre.x - side / 2, at.centre.y - side / 2, side, side};
  if (at.atEdge)
    GUI::DrawTexture(box, pointers[PointerFor(at.degrees, pointers.Length())].get());
  else
    GUI::DrawTexture(box, mark.get());
  const Vector3 from = player->transform().position();
  const float metres = std::hypot(place.x - from.x, place.z - from.z);
  // Under the mark; at the bottom edge above it, so it stays on the screen.
  const float labelY = at.centre.y + (at.centre.y > height - 2 * side ? -side * 1.3f : side * 0.6f);
  GUI::Label({at.centre.x - side, labelY, 2 * side, side}, DistanceText(metres));
}
