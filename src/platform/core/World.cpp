/*
 * Looks up objects by tag, name or path in two scenes, the loaded one first and then the
 * persistent one. The walks go through Scene::Visit, whose callback returns true to go on and
 * false to stop.
 */
#include "platform/core/World.h"

namespace World {

void ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) {
  auto visit = [&](GameObject& g) {
    f(g);
    return true;
  };
  Runtime::Get().scene().Visit(visit, includeInactive);
  Runtime::Get().persistentScene().Visit(visit, includeInactive);
}

GameObject* FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& g) {
    if (g.tag == tag && !g.destroyRequested()) {
      found = &g;
      // Ends this walk; Visit then returns false as well, which keeps the persistent scene from
      // being searched.
      return false;
    }
    return true;
  };
  // Inactive branches are skipped whole: nothing below them is active.
  if (Runtime::Get().scene().Visit(visit, false)) Runtime::Get().persistentScene().Visit(visit, false);
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject& g) {
        if (g.tag == tag && !g.destroyRequested()) out.push_back(&g);
      },
      false);
  return out;
}

GameObject* Find(const std::string& pathOrName) {
  if (!pathOrName.empty() && pathOrName[0] == '/') {
    if (GameObject* g = Runtime::Get().scene().FindByPath(pathOrName)) return g;
    return Runtime::Get().persistentScene().FindByPath(pathOrName);
  }
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& g) {
        // ForEachObject cannot be stopped early, so the test on found keeps a later match from
        // replacing the first.
        if (!found && g.name == pathOrName) found = &g;
      },
      false);
  return found;
}

}  // namespace World
