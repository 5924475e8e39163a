#pragma once
// A template: an object description kept outside the scene, from which
// Instantiate builds new objects.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class GameObject;
class Transform;

class Prefab : public Asset {
 public:
  nlohmann::json data;
  std::string file;      // where it was declared, for messages
  std::string jsonPath;  // its place in that file
};

// Builds a new object from the template in the loaded scene (under `parent`
// when given), at that position and rotation, and runs its creation steps.
// Returns nullptr (after an error line) when the template cannot be built.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
