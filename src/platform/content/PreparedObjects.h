#pragma once
// Object descriptions as the loader has read them, before any object
// exists: each object with its parent, its own attributes and its
// components, templates already folded in and every JSON path written out.
// ObjectBuilder makes objects from them; a scene whose files have not
// changed since its last load is built again from the same list, so its
// JSON is not walked, no template is merged and no path joined again.
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

struct ClassDesc;
struct FieldDesc;

struct PreparedComponent {
  const ClassDesc* desc = nullptr;
  // The component's own JSON: every key but "type", comments and (for a
  // behaviour) "enabled" is a field, assigned once every object exists.
  const nlohmann::json* description = nullptr;
  bool isBehaviour = false;
  std::optional<bool> enabled;  // a behaviour's "enabled", when given
  const std::string* file = nullptr;
  std::string jsonPath;
  int templateRoot = -1;  // the object "./" references start from, if any
  // The fields it gives, in the description's order, each with the class's
  // description of it (null for a name the class lacks). Looked up once, when
  // the class had all its members; `fieldsLookedUp` false: look up each time.
  struct Field {
    const std::string* name = nullptr;
    const nlohmann::json* value = nullptr;
    const FieldDesc* desc = nullptr;
  };
  std::vector<Field> fields;
  bool fieldsLookedUp = false;
};

struct PreparedObject {
  // An earlier object of the same list, or -1: a root, or the parent the
  // caller gives.
  int parent = -1;
  std::string name;
  std::optional<std::string> tag, id;
  std::optional<bool> active;
  std::optional<Vector3> position, rotation, scale;
  std::vector<PreparedComponent> components;
};

struct PreparedTemplate {
  std::string name;
  const nlohmann::json* data = nullptr;
  const std::string* file = nullptr;
  std::string jsonPath;
};

// Deques throughout: what is prepared later never moves what the objects
// built earlier point at.
struct PreparedObjects {
  std::deque<PreparedObject> objects;
  std::deque<PreparedTemplate> templates;  // declared, in order
  std::deque<nlohmann::json> merged;       // descriptions with their template folded in
  std::deque<std::string> files;           // as messages show them
  // The documents the descriptions point into, kept alive with them.
  std::vector<std::shared_ptr<const nlohmann::json>> documents;
  // The files as read, in order (the path read and the name messages show),
  // with the document each gave: unchanged documents mean an unchanged list.
  struct Read {
    std::string path;
    const std::string* shown = nullptr;
    std::shared_ptr<const nlohmann::json> document;
    bool included = false;  // checked to lie inside the content folder
  };
  std::vector<Read> reads;
  std::set<std::string> templatesUsed;
  // False once something made the list unfit to build from again: a content
  // problem (its message is given at every load), a template declared
  // outside these files, a parent outside them.
  bool reusable = true;

  const std::string* File(const std::string& shown) {
    if (files.empty() || files.back() != shown) files.push_back(shown);
    return &files.back();
  }
};
