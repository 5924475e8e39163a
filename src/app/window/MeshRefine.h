#pragma once
// Cuts the triangles of merged scenery finer near the lamps, so that the
// light, worked out per vertex, is sampled closely enough across a wide
// floor or wall. A lamp's light changes over about its own distance, so an
// edge is halved at its midpoint while it is longer than the finest span and
// longer than kGrade times its distance from the nearest lamp: fine under a
// lamp, coarse across the room, long out on the lawn. The rule looks at nothing
// but the edge itself, so two triangles that share an edge cut it at the
// same points and no crack opens between them. Windings are kept.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct BatchVertex;

namespace MeshRefine {
// How much longer than its distance from the nearest lamp an edge may be.
constexpr float kGrade = 0.7f;

// Refines the triangles named by indices[first..] in place; new vertices
// (blends of the edge's two ends) are appended to `vertices`. Without
// lamps nothing is cut.
void SplitLongEdges(std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices, size_t first, float finest,
                    const std::vector<Vector3>& lamps);

// How near the segment a-b comes to the nearest of `lamps`.
float DistanceToNearest(const Vector3& a, const Vector3& b, const std::vector<Vector3>& lamps);
}  // namespace MeshRefine
