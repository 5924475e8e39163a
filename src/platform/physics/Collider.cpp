/*
 * Signs a collider in and out of the physics world as it is enabled and disabled, and detaches its
 * proxy on destruction.
 */
#include "platform/physics/Collider.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/physics/PhysicsEngine.h"
#include "platform/physics/PhysicsWorld.h"

Collider::~Collider() {
  if (proxy_) PhysicsEngine::Orphan(*proxy_);
}

void Collider::SettingChanged() {
  // Without a proxy there is nothing to refresh: the settings are read on joining.
  if (proxy_) proxy_->engine->Queue(*proxy_);
}

void Collider::OnEnable() { PhysicsWorld::Instance().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

void RegisterCollider() {
  ClassRegistry::Register<Collider>("Collider", [](ClassBuilder<Collider>& c) { DescribeColliderFields(c); });
}
