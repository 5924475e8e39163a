#include "platform/anim/AnimatorParam.h"

#include <deque>
#include <unordered_map>

namespace {
struct Names {
  std::deque<std::string> byId;  // a deque keeps each name where it is, for the map's views
  std::unordered_map<std::string_view, int> ids;
};
// Made at first use, so handles at namespace scope in any file may be built first.
Names& Table() {
  static Names names;
  return names;
}
}  // namespace

int AnimatorParam::IdOf(std::string_view name) {
  Names& t = Table();
  if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  const int id = static_cast<int>(t.byId.size());
  t.byId.emplace_back(name);
  t.ids.emplace(t.byId.back(), id);
  return id;
}

AnimatorParam::AnimatorParam(std::string_view name) : id_(IdOf(name)) {}

const std::string& AnimatorParam::name() const { return Table().byId[static_cast<size_t>(id_)]; }
