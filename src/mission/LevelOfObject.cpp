/*
 * Climbs from an object through its parents until one is an entry of the game manager's levels,
 * and returns that entry's index.
 */
#include "mission/LevelOfObject.h"

#include "level/GameManager.h"
#include "platform/core/Scene.h"

int LevelOfObject::Find(const GameObject& object) {
  const Scene* scene = object.scene();
  if (!scene) return -1;
  for (GameObject* root : scene->roots()) {
    const GameManager* gm = root->GetComponentInChildren<GameManager>(true);
    if (!gm) continue;
    // Starts at the object itself, so a level object finds its own index.
    for (const Transform* t = &object.transform(); t; t = t->parent())
      for (int level = 0; level < gm->levels.Length(); ++level)
        if (gm->levels[level].get() == &t->gameObject()) return level;
  }
  return -1;
}
