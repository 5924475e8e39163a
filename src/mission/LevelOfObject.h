#pragma once
// For the content check: the level a placed object belongs to, found as the
// level object of the scene's game manager that holds it; -1 outside every
// level (or in a scene without a game manager).
class GameObject;

namespace LevelOfObject {
int Find(const GameObject& object);
}
