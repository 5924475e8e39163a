#pragma once
// What the camera cannot see is not drawn: boxes wholly outside the view
// volume are skipped. The test is conservative: a box that might show is
// always kept.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/window/DrawList.h"

class ViewVolume {
 public:
  // The six planes of the view volume of a view-projection matrix (clip
  // space -w <= x, y, z <= w).
  explicit ViewVolume(const glm::mat4& viewProjection);
  bool MaySee(const Bounds& b) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(plane, (p, 1)) >= 0
};
