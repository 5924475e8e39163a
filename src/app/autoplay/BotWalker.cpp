#include "app/autoplay/BotWalker.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kCornerReached = 0.25f;  // metres, horizontally
constexpr float kReplanSeconds = 1.0f;   // a fresh path now and then: pushes and slides add up
constexpr float kGoalMoved = 0.3f;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void BotWalker::Hold(const Vector3& worldDirection) {
  // The character reads "Vertical" along the camera's view flattened onto
  // the floor and "Horizontal" to its right, as under a player's thumbs.
  Vector3 fwd{0, 0, 1};
  if (Camera* cam = Camera::main()) fwd = cam->transform().forward();
  fwd.y = 0;
  fwd = glm::length(fwd) < 1e-4f ? Vector3(0, 0, 1) : glm::normalize(fwd);
  const Vector3 right = glm::cross(Vector3(0, 1, 0), fwd);
  InputSystem& in = InputSystem::Instance();
  in.SetAxis("Vertical", glm::dot(worldDirection, fwd));
  in.SetAxis("Horizontal", glm::dot(worldDirection, right));
}

void BotWalker::Stop() {
  InputSystem& in = InputSystem::Instance();
  in.SetAxis("Vertical", 0);
  in.SetAxis("Horizontal", 0);
}

bool BotWalker::Steer(GameObject& mother, const Vector3& goal, const std::string& goalName, std::string& why) {
  const Vector3 at = mother.transform().position();
  sincePlan_ += Time::deltaTime;
  if (path_.empty() || sincePlan_ >= kReplanSeconds || Flat(goal, plannedGoal_) > kGoalMoved) {
    path_ = mesh_.FindPath(at, goal, 1.5f);
    next_ = 1;
    plannedGoal_ = goal;
    sincePlan_ = 0;
    if (path_.empty()) {
      auto from = mesh_.NearestPoint(at, 1.5f);
      auto to = mesh_.NearestPoint(goal, 1.5f);
      char buf[256];
      std::snprintf(buf, sizeof buf, "%s at (%.1f, %.1f, %.1f) is %s from (%.1f, %.1f, %.1f)", goalName.c_str(),
                    goal.x, goal.y, goal.z, !to ? "off the walkable floor" : !from ? "out of reach (she is off the floor)" : "unreachable",
                    at.x, at.y, at.z);
      why = buf;
      Stop();
      return false;
    }
  }
  while (next_ < path_.size() && Flat(at, path_[next_]) < kCornerReached) ++next_;
  // Past the path's end she walks straight on to the goal itself: a pick
  // point on a counter is entered by walking up to it.
  const Vector3 aim = next_ < path_.size() ? path_[next_] : goal;
  Vector3 d = aim - at;
  d.y = 0;
  const float distance = glm::length(d);
  if (distance < 0.05f) {
    Stop();
    return true;
  }
  Hold(d / distance);
  return true;
}
