#pragma once
// Walks the mother to a place the way a player does: with the move axes
// only, relative to the camera, along a path on the navigation mesh. It never
// writes her position.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMesh.h"

class GameObject;

class BotWalker {
 public:
  explicit BotWalker(const NavMesh& mesh) : mesh_(mesh) {}

  // One frame's steering towards `goal` (its object's position). Returns
  // false, with the reason in `why`, when the goal cannot be reached from
  // where she stands.
  bool Steer(GameObject& mother, const Vector3& goal, const std::string& goalName, std::string& why);
  // Lets go of the axes and the run key.
  void Stop();
  // Forgets the current path (the goal or the house changed).
  void Replan() { path_.clear(); }

 private:
  void Hold(const Vector3& worldDirection);

  const NavMesh& mesh_;
  std::vector<Vector3> path_;
  size_t next_ = 0;
  Vector3 plannedGoal_{1e9f, 1e9f, 1e9f};
  float sincePlan_ = 0;
};
