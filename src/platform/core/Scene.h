#pragma once
// The objects of one loaded scene, in scene order (roots in order, each
// followed by its children depth first).
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name = "");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string name;
  std::string file;  // the scene file it came from

  // A new object at the root (or under `parent`), not yet live.
  GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
  // Takes an object (with its children) from another scene.
  void Adopt(std::unique_ptr<GameObject> root, std::vector<std::unique_ptr<GameObject>> descendants);

  const std::vector<GameObject*>& roots() const { return roots_; }
  void AddRoot(GameObject* g);
  void RemoveRoot(GameObject* g);

  // Every object depth first in scene order; stop early by returning false.
  bool Visit(const std::function<bool(GameObject&)>& f, bool includeInactive = true) const;
  GameObject* FindByPath(const std::string& path) const;
  GameObject* FindByName(const std::string& name) const;
  GameObject* FindById(const std::string& id) const;
  size_t objectCount() const { return owned_.size(); }

  // Gives up ownership of an object (and not its children).
  std::unique_ptr<GameObject> Release(GameObject* g);
  // The same for many at once, in one pass over what the scene owns: entry
  // k is objects[k]'s, or empty when the scene does not own it.
  std::vector<std::unique_ptr<GameObject>> Release(const std::vector<GameObject*>& objects);

 private:
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> owned_;
};
