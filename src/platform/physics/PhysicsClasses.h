#pragma once

// Registers the colliders (the plain Collider before the shapes built on it), the rigid body and the character body, once, at start-up.
void RegisterPhysicsClasses();
