/*
 * Carries an object's local pose through each parent up to the root to get its world pose.
 */
#include "platform/physics/Pose.h"

Pose WorldPose(const Transform& t) {
  // Same composition as Transform::TransformPoint, without walking three times.
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    // A child at x 3 under a parent at x 1 with scale 2 ends at x 7.
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  // Rounding in the repeated products pulls the quaternion off unit length.
  p.rotation = glm::normalize(p.rotation);
  return p;
}
