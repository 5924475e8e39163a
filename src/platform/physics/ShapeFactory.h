#pragma once
// Builds the physics library's solid for a collider's description.
#include <memory>

#include "platform/physics/BulletIncludes.h"
#include "platform/physics/ShapeDesc.h"

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d);
