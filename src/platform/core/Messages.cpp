/*
 * Looks up each component's class by its runtime type, collects the matching methods in a first
 * pass and calls them in a second, so the set of receivers is fixed before any of them runs.
 */
#include "platform/core/Messages.h"

#include <typeindex>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

int SendMessage(GameObject& target, const std::string& method) {
  // The receivers are taken first: a method may add or remove components.
  std::vector<std::pair<Component*, const MethodDesc*>> receivers;
  for (const auto& c : target.components()) {
    const ClassDesc* desc = ClassRegistry::Find(std::type_index(typeid(*c)));
    const MethodDesc* m = desc ? desc->FindMethod(method) : nullptr;
    // Methods that take an int are passed over, so the 0 given to call below is just a filler.
    if (m && m->call && !m->takesInt) receivers.emplace_back(c.get(), m);
  }
  for (auto& [component, m] : receivers) m->call(*component, 0);
  return static_cast<int>(receivers.size());
}
