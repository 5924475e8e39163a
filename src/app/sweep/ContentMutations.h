#pragma once
// The breaks the content sweep makes: every reference of the content (a
// component's reference fields and their entries, a button's calls, an
// object's template, a scene's includes, an asset's names of other assets)
// broken in each way a designer could break it. An entry of a list is left
// empty rather than taken out: a shorter list is another list, which the
// class judges by the length it needs. Read from the class
// descriptions and the asset kinds, so a new field is swept without a word here.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

enum class Break {
  Removed,      // the key is taken out
  Emptied,      // an entry of a list is left empty (null)
  MissingName,  // it names nothing that exists
  WrongType,    // a value of another kind where the reference belongs
};
const char* BreakName(Break b);

struct ContentMutation {
  std::string file;      // below the content folder: "scenes/GamePlay.json"
  std::string jsonPath;  // JSON pointer of the broken value
  std::string kind;      // "object reference", "template", "include", ...
  std::string site;      // readable: "GameManager.levelPanel", "material house.wood: texture"
  // What breaks alike wherever it stands: "MeshRenderer.material",
  // "materials: texture", "template Guide.Arrow".
  std::string field;
  Break how = Break::Removed;
  nlohmann::json replacement;  // what MissingName and WrongType write
  // Why the game does fine when it is left out (from the class description
  // or the asset kind); empty when nobody has said so.
  std::string harmlessWhenLeftOut;

  std::string Text() const;
};

namespace ContentMutations {
// Every mutation of the content folder's JSON files, in file order. Classes
// must be registered first (RegisterEveryClass).
std::vector<ContentMutation> Find(const std::filesystem::path& contentRoot);
// Of the same list, the first mutation of each (kind, break) pair.
std::vector<ContentMutation> OnePerKind(const std::vector<ContentMutation>& all);
// The first mutation of each (field, break) pair: every field of every class
// the content uses, every template, include and asset name, broken once.
std::vector<ContentMutation> OnePerField(const std::vector<ContentMutation>& all);
// Makes the mutation in a parsed copy of its file; false when its path is
// not in the document.
bool Apply(nlohmann::json& document, const ContentMutation& m);
}  // namespace ContentMutations
