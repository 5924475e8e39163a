#pragma once
// What game code asks of the loaded scenes: finding, destroying, keeping
// objects across loads, and loading scenes.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace World {
// The first object with the tag that is active in the hierarchy, or nullptr.
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
// "/House/Kitchen/Stove", or the first active object of that name.
GameObject* Find(const std::string& pathOrName);

// Calls f for every object of the loaded scene and of the kept objects,
// in scene order.
void ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive);

// Components of a kind on live objects, in the order they were created (the
// loaded scene's first), from the runtime's index rather than a walk.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (T* c : Runtime::Get().kinds().Of<T>()) {
    const GameObject& g = c->gameObject();
    if (c->destroyRequested() || g.destroyRequested()) continue;
    if (!includeInactive && !g.activeInHierarchy()) continue;
    out.push_back(c);
  }
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

inline void Destroy(GameObject* g, float delay = 0) { Runtime::Get().Destroy(g, delay); }
inline void Destroy(Component* c, float delay = 0) { Runtime::Get().Destroy(c, delay); }
inline void DestroyImmediate(GameObject* g) { Runtime::Get().DestroyImmediate(g); }
inline void DontDestroyOnLoad(GameObject* g) { Runtime::Get().DontDestroyOnLoad(g); }
}  // namespace World

namespace SceneManager {
// Takes effect after the current frame.
inline void LoadScene(const std::string& name) { Runtime::Get().RequestLoad(name); }
inline const std::string& ActiveSceneName() { return Runtime::Get().scene().name; }
}  // namespace SceneManager
