#include "app/window/ViewCulling.h"

ViewVolume::ViewVolume(const glm::mat4& m) {
  // Rows of the matrix; each plane is row 3 plus or minus row 0, 1 or 2.
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  for (int i = 0; i < 3; ++i) {
    planes_[static_cast<size_t>(2 * i)] = row[3] + row[i];
    planes_[static_cast<size_t>(2 * i + 1)] = row[3] - row[i];
  }
}

bool ViewVolume::MaySee(const Bounds& b) const {
  if (b.empty()) return false;
  for (const glm::vec4& p : planes_) {
    // The corner of the box farthest along the plane's normal.
    const glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}
