/*
 * Files checks under a component type in a multimap, so a type can have several, and runs them in
 * the order they were added, into one shared list.
 */
#include "platform/content/ComponentChecks.h"

#include <map>

#include "platform/core/Component.h"

namespace {
std::multimap<std::type_index, ComponentChecks::Check>& Checks() {
  static std::multimap<std::type_index, ComponentChecks::Check> checks;
  return checks;
}
}  // namespace

bool ComponentChecks::Add(std::type_index type, Check check) {
  Checks().emplace(type, std::move(check));
  return true;
}

ComponentChecks::Findings ComponentChecks::Run(const Component& c) {
  Findings out;
  auto [from, to] = Checks().equal_range(typeid(c));
  for (auto it = from; it != to; ++it) it->second(c, out);
  return out;
}
