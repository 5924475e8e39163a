/*
 * Gathers the colliders that stay put and turns their shapes into one triangle soup.
 * CollectStaticGeometry opens a piece for each collider it keeps and then adds its shape, which
 * AddShape reduces to a box or a prism and finally to AddTriangle calls. Pieces store only their
 * first triangle, so BeginPiece has to come before the triangles it names.
 */
#include "platform/nav/NavGeometry.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr int kPrismSides = 12;

// The unit vector of `axis` and two more that complete a right-handed frame.
void AxisFrame(int axis, Vector3& along, Vector3& u, Vector3& v) {
  // In each case u cross v equals `along`; the winding of the prism's triangles rests on that. An
  // axis other than 0 or 2 is taken as y.
  if (axis == 0) {
    along = {1, 0, 0}; u = {0, 1, 0}; v = {0, 0, 1};
  } else if (axis == 2) {
    along = {0, 0, 1}; u = {1, 0, 0}; v = {0, 1, 0};
  } else {
    along = {0, 1, 0}; u = {0, 0, 1}; v = {1, 0, 0};
  }
}
}  // namespace

void NavGeometry::BeginPiece(std::string source) {
  pieces.push_back({std::move(source), TriangleCount()});
}

// The last piece starting at or before the triangle wins. With pieces starting at 0, 12 and 12,
// triangle 12 belongs to the third, as the second added no triangles.
std::string NavGeometry::SourceOf(size_t triangle) const {
  const NavPiece* owner = nullptr;
  for (const NavPiece& p : pieces)
    if (p.firstTriangle <= triangle) owner = &p;
  return owner ? owner->source : std::string("unnamed geometry");
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Corners are not shared between triangles: each call appends three new vertices, so a box takes
  // 36.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vector3& p : {a, b, c}) {
    vertices.push_back(p.x);
    vertices.push_back(p.y);
    vertices.push_back(p.z);
  }
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
  std::array<Vector3, 8> c;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 is +x, -y, +z. The face
    // table depends on this numbering.
    Vector3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    c[i] = centre + rotation * local;
  }
  // Faces as corner indices, wound counter-clockwise from outside.
  static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
    AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
  }
}

void NavGeometry::AddShape(const Vector3& position, const Quaternion& rotation, const ShapeDesc& s) {
  const Vector3 centre = position + rotation * s.center;
  if (s.kind == ShapeDesc::Kind::Box) {
    AddBox(centre, rotation, s.halfExtents);
    return;
  }
  if (s.kind == ShapeDesc::Kind::Sphere) {
    AddBox(centre, rotation, Vector3(s.radius));
    return;
  }
  // Capsules, cylinders and cones: a prism around their axis, as tall as
  // the shape (a cone keeps its full base radius: a walker keeps clear of it).
  Vector3 along, u, v;
  AxisFrame(s.axis, along, u, v);
  const float halfHeight = s.height * 0.5f;
  const Vector3 top = centre + rotation * (along * halfHeight);
  const Vector3 bottom = centre - rotation * (along * halfHeight);
  // Rim entries are offsets from the axis, already rotated, so both ends can use them. They lie on
  // the circle, which puts the middle of each flat side at about 0.966 of the radius.
  std::array<Vector3, kPrismSides> rim;
  for (int i = 0; i < kPrismSides; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kPrismSides;
    rim[i] = rotation * ((u * std::cos(a) + v * std::sin(a)) * s.radius);
  }
  for (int i = 0; i < kPrismSides; ++i) {
    const Vector3& r0 = rim[i];
    // The remainder closes the ring: side 11 joins rim 11 to rim 0.
    const Vector3& r1 = rim[(i + 1) % kPrismSides];
    AddTriangle(top, top + r0, top + r1);
    AddTriangle(bottom, bottom + r1, bottom + r0);
    AddTriangle(bottom + r0, bottom + r1, top + r1);
    AddTriangle(bottom + r0, top + r1, top + r0);
  }
}

NavGeometry CollectStaticGeometry(const std::function<bool(const Collider&)>& keep) {
  NavGeometry g;
  for (Collider* c : World::FindObjectsOfType<Collider>()) {
    if (c->isTrigger || c->IsCharacter() || !c->isActiveAndEnabled()) continue;
    Rigidbody* body = c->gameObject().GetComponent<Rigidbody>();
    if (body && !body->isKinematic) continue;
    if (keep && !keep(*c)) continue;
    const Pose pose = WorldPose(c->gameObject().transform());
    g.BeginPiece("the " + c->className() + " of " + c->gameObject().path());
    // The scale goes into the description, since AddShape applies only position and rotation.
    g.AddShape(pose.position, pose.rotation, c->Describe(pose.scale));
  }
  return g;
}
