/*
 * Owns a scene's objects, roots and children alike, in owned_, while roots_ holds plain pointers
 * that fix the top-level order. Visits start from roots_ and descend through the transforms' child
 * lists; the name and id searches run on them. Neither Release touches roots_, so the caller keeps
 * that list in step.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"

Scene::Scene(std::string n) : name(std::move(n)) {}
// Defined here, where GameObject is complete, because destroying owned_ deletes the objects.
Scene::~Scene() = default;

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
  auto g = std::make_unique<GameObject>(objectName);
  GameObject* raw = g.get();
  owned_.push_back(std::move(g));
  raw->SetScene(this);
  if (parent) {
    raw->transform().parent_ = &parent->transform();
    parent->transform().children_.push_back(&raw->transform());
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants) {
  GameObject* raw = root.get();
  owned_.push_back(std::move(root));
  for (auto& d : descendants) owned_.push_back(std::move(d));
  roots_.push_back(raw);
  raw->SetScene(this);
}

void Scene::AddRoot(GameObject* g) {
  if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) roots_.push_back(g);
}

void Scene::RemoveRoot(GameObject* g) { roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end()); }

// Skipping an inactive object skips its whole subtree but returns true, so its siblings are still
// visited. Children are walked in place, so f must not alter the child list its object sits in.
static bool VisitObject(GameObject& g, const std::function<bool(GameObject&)>& f, bool includeInactive) {
  if (!includeInactive && !g.activeSelf()) return true;
  if (!f(g)) return false;
  for (Transform* c : g.transform().children())
    if (!VisitObject(c->gameObject(), f, includeInactive)) return false;
  return true;
}

bool Scene::Visit(const std::function<bool(GameObject&)>& f, bool includeInactive) const {
  // Walks a copy, so f may add or remove roots without upsetting the loop.
  for (GameObject* r : std::vector<GameObject*>(roots_))
    if (!VisitObject(*r, f, includeInactive)) return false;
  return true;
}

// For "/A/B/C", first is A and that root's transform looks for B/C. Roots may share a name: when
// one lacks the rest of the path, the next is tried.
GameObject* Scene::FindByPath(const std::string& path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string first = rest.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindByName(const std::string& n) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& g) {
    if (g.name == n) {
      found = &g;
      return false;
    }
    return true;
  });
  return found;
}

GameObject* Scene::FindById(const std::string& id) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& g) {
    if (g.id == id) {
      found = &g;
      return false;
    }
    return true;
  });
  return found;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* g) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
  if (it == owned_.end()) return nullptr;
  // The last pointer then fills the gap, so owned_ does not keep its order; scene order comes from
  // roots_ and the child lists.
  std::unique_ptr<GameObject> out = std::move(*it);
  *it = std::move(owned_.back());
  owned_.pop_back();
  return out;
}

std::vector<std::unique_ptr<GameObject>> Scene::Release(const std::vector<GameObject*>& objects) {
  std::vector<std::unique_ptr<GameObject>> out(objects.size());
  std::unordered_map<const GameObject*, size_t> at;
  at.reserve(objects.size());
  // emplace keeps the first index, so an object listed twice fills only its first entry.
  for (size_t k = 0; k < objects.size(); ++k) at.emplace(objects[k], k);
  for (auto& p : owned_)
    if (auto it = at.find(p.get()); it != at.end()) out[it->second] = std::move(p);
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& p) { return !p; });
  return out;
}
