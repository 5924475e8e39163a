#pragma once
// What one navigation build may cost, checked before the mesh builder sees
// the geometry: every corner finite and inside the walkable world, the height
// field's columns and layers counted, and the spans the triangles can make
// bounded. Geometry past a limit is refused with the source that breaks it,
// so a collider scaled to a billion metres is a content error, not a crash
// or gigabytes of memory.
//
// The builder's working memory is about 12 bytes per column and 40 per
// span, so within the limits it stays under 12 * kMaxColumns + 40 * kMaxSpans,
// about 70 MB. The house has some 63 000 columns and at most 264 000 spans by
// this count (50 000 in fact): the limits leave it room to grow.
#include <optional>
#include <string>

#include "platform/nav/NavGeometry.h"

struct NavLimits {
  static constexpr float kWorldExtent = 500.0f;  // metres from the origin, on every axis
  static constexpr double kMaxColumns = 2.0 * 1024 * 1024;
  static constexpr double kMaxSpans = 1.0 * 1024 * 1024;
  // Layers of the height field: below the 8191 a span's height can hold.
  static constexpr double kMaxLayers = 8000;
};

struct NavRefusal {
  std::string source;   // the collider (or other piece) that breaks the limit
  std::string message;  // what it breaks
  std::string Text() const { return source + " " + message; }
};

// Empty when `geometry` can be built at these cell sizes.
std::optional<NavRefusal> CheckNavLimits(const NavGeometry& geometry, float cellSize, float cellHeight);
