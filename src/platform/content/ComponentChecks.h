#pragma once
// Checks the content check runs on a built component beyond its fields, such
// as whether a button's calls could run when tapped. A check adds
// (JSON path below the component, message) pairs; the game's loads skip them.
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

class Component;

namespace ComponentChecks {
using Findings = std::vector<std::pair<std::string, std::string>>;
using Check = std::function<void(const Component&, Findings&)>;

bool Add(std::type_index type, Check check);
template <class T>
bool Add(std::function<void(const T&, Findings&)> check) {
  return Add(typeid(T), [check](const Component& c, Findings& out) { check(static_cast<const T&>(c), out); });
}
// Runs the checks registered for the component's exact type.
Findings Run(const Component& c);
}  // namespace ComponentChecks
