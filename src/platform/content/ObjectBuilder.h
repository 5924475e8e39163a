#pragma once
// Builds objects from their JSON descriptions into a scene, then assigns the
// component fields once every object exists (so references can point
// anywhere in the file).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/ContentIssue.h"
#include "platform/core/FieldTraits.h"

class Scene;
class GameObject;
struct ClassDesc;

class ObjectBuilder : public FieldResolver {
 public:
  // Deeper children are refused with an issue (a file cannot exhaust the stack).
  static constexpr int kMaxNesting = 64;

  ObjectBuilder(Scene& scene, ContentIssues& issues) : scene_(scene), issues_(issues) {}

  // Creates the object (and its children) under `parent`; nullptr when the
  // description is not an object.
  GameObject* Build(const nlohmann::json& description, const std::string& file, const std::string& jsonPath,
                    GameObject* parent);
  // The same for a template: "./" references start from the new object.
  GameObject* BuildTemplate(const nlohmann::json& description, const std::string& file, const std::string& jsonPath,
                            GameObject* parent);
  // Registers the templates of a file as Prefab assets.
  void AddTemplates(const nlohmann::json& list, const std::string& file, const std::string& jsonPath);
  // Assigns every pending component field and checks required fields.
  void AssignFields();

  GameObject* ResolveObject(const nlohmann::json& value) override;
  Asset* ResolveAsset(std::type_index type, const std::string& kind, const nlohmann::json& value) override;

 private:
  struct Pending {
    Component* component;
    const ClassDesc* desc;
    nlohmann::json fields;
    std::string file;
    std::string jsonPath;
    GameObject* templateRoot;
  };
  GameObject* BuildExpanded(const nlohmann::json& d, const std::string& file, const std::string& jsonPath,
                            GameObject* parent, int templateDepth, int nesting);
  void BuildComponent(GameObject& g, const nlohmann::json& c, const std::string& file, const std::string& jsonPath);
  bool ReadVector(const nlohmann::json& d, const char* key, const std::string& file, const std::string& path,
                  Vector3& out);
  void CheckRequired(const Pending& p);

  Scene& scene_;
  ContentIssues& issues_;
  std::vector<Pending> pending_;
  GameObject* templateRoot_ = nullptr;  // for "./" references while assigning
  std::vector<GameObject*> templateRoots_;
  bool forceTemplateRoot_ = false;
};
