#pragma once
// Builds objects from their JSON descriptions into a scene, then assigns the
// component fields once every object exists (so references can point
// anywhere in the file). Each description is read once into a prepared list
// (PreparedObjects) and the objects are made from that; a list kept from an
// earlier build makes the same objects again without reading any JSON.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentIssue.h"
#include "platform/content/PreparedObjects.h"
#include "platform/core/FieldTraits.h"

class Scene;
class GameObject;
struct ClassDesc;

class ObjectBuilder : public FieldResolver {
 public:
  // Deeper children are refused with an issue (a file cannot exhaust the stack).
  static constexpr int kMaxNesting = 64;

  ObjectBuilder(Scene& scene, ContentIssues& issues);

  // Creates the object (and its children) under `parent`; nullptr when the
  // description is not an object. The description must outlive
  // AssignFields: the fields are read from it in place.
  GameObject* Build(const nlohmann::json& description, const std::string& file, const std::string& jsonPath,
                    GameObject* parent);
  // The same for a template: "./" references start from the new object.
  GameObject* BuildTemplate(const nlohmann::json& description, const std::string& file, const std::string& jsonPath,
                            GameObject* parent);
  // Registers the templates of a file as Prefab assets.
  void AddTemplates(const nlohmann::json& list, const std::string& file, const std::string& jsonPath);
  // Builds every object of a list prepared by an earlier builder, as that
  // builder built them, and registers its templates again.
  void BuildPrepared(const std::shared_ptr<const PreparedObjects>& prepared);
  // Assigns every pending component field and checks required fields.
  void AssignFields();

  // What this builder has read so far (kept for BuildPrepared).
  const std::shared_ptr<PreparedObjects>& prepared() const { return prepared_; }

  GameObject* ResolveObject(const nlohmann::json& value) override;
  Asset* ResolveAsset(std::type_index type, const std::string& kind, const nlohmann::json& value) override;

 private:
  struct Pending {
    Component* component;
    const PreparedComponent* prepared;
    GameObject* templateRoot;
  };
  int Prepare(const nlohmann::json& d, const std::string& file, const std::string& jsonPath, int parent,
              int templateDepth, int nesting);
  void PrepareComponent(PreparedObject& o, const nlohmann::json& c, const std::string* file, const std::string& jsonPath);
  bool ReadVector(const nlohmann::json& d, const char* key, const std::string& file, const std::string& path,
                  std::optional<Vector3>& out);
  // Makes objects [first, end) of `list`; -1 parents become `parent`.
  void Place(const PreparedObjects& list, size_t first, GameObject* parent);
  GameObject* BuildFrom(const nlohmann::json& d, const std::string& file, const std::string& jsonPath,
                        GameObject* parent);
  void CheckRequired(const Pending& p);

  Scene& scene_;
  ContentIssues& issues_;
  std::shared_ptr<PreparedObjects> prepared_;
  // The objects this builder made, by their place in prepared_ (or in the
  // list given to BuildPrepared).
  std::vector<GameObject*> made_;
  std::unordered_map<const GameObject*, int> index_;  // the other way round
  std::vector<std::shared_ptr<const PreparedObjects>> building_;  // kept until the fields are assigned
  std::vector<Pending> pending_;
  GameObject* templateRoot_ = nullptr;  // for "./" references while assigning
  std::vector<int> templateRoots_;
  bool forceTemplateRoot_ = false;
};
