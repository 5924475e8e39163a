#pragma once
// The solid surfaces a walker stands on and bumps into, as one soup of world
// triangles: what a navigation mesh is built from. Shapes are added as the
// physics describes them; round ones are approximated by prisms.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ShapeDesc.h"

// The triangles from `firstTriangle` up to the next piece came from one
// source (a collider, named by its object path and class), so a build that
// refuses the geometry can say which one broke it.
struct NavPiece {
  std::string source;
  size_t firstTriangle = 0;
};

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle, counter-clockwise seen from outside
  std::vector<NavPiece> pieces; // in triangle order; triangles before the first have no source

  // The triangles added from now on come from `source`.
  void BeginPiece(std::string source);
  // The source of triangle `t`, or "unnamed geometry".
  std::string SourceOf(size_t triangle) const;

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // A box of half extents `half` centred at `centre`, turned by `rotation`.
  void AddBox(const Vector3& centre, const Quaternion& rotation, const Vector3& half);
  // A solid as a collider describes it, placed at its object's world pose.
  void AddShape(const Vector3& position, const Quaternion& rotation, const ShapeDesc& shape);

  size_t TriangleCount() const { return triangles.size() / 3; }
  bool Empty() const { return triangles.empty(); }
};

// Every solid collider of the loaded scene that stays where it is: enabled,
// on an active object, not a trigger, not a character, and without a
// simulated (non-kinematic) rigid body. Doors count as they stand, unless
// `keep` (when given) leaves out a collider: the caller knows which doors
// open for a walker.
class Collider;
NavGeometry CollectStaticGeometry(const std::function<bool(const Collider&)>& keep = {});
