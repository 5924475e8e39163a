/*
 * Turns the text addresses of scenario scripts into live objects. ResolveAddress splits off the
 * form before the first colon and hands the rest to the world, the scenes or the class registry;
 * the class and field forms build on the two helpers above it. Failures come back as null or false
 * with a message, not as exceptions.
 */
#include "app/scenario/Addresses.h"

#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

Component* FirstComponentOf(const ClassDesc& desc) {
  Component* firstActive = nullptr;
  Component* first = nullptr;
  World::ForEachObject(
      [&](GameObject& g) {
        if (firstActive || g.destroyRequested()) return;
        for (auto& c : g.components()) {
          // Compares the description itself, so a component of a derived class with its own
          // description does not count.
          if (c->destroyRequested() || c->classDesc() != &desc) continue;
          if (!first) first = c.get();
          // The first active match ends the search: the test at the top then skips the objects
          // that are still to come.
          if (g.activeInHierarchy()) {
            firstActive = c.get();
            return;
          }
        }
      },
      true);
  return firstActive ? firstActive : first;
}

bool LookUpField(const std::string& classDotMember, const ClassDesc*& desc, const FieldDesc*& field,
                 std::string& error) {
  // Splits at the first dot, so "A.b.c" asks class A for a field "b.c".
  size_t dot = classDotMember.find('.');
  if (dot == std::string::npos) {
    error = "\"" + classDotMember + "\" is not Class.member";
    return false;
  }
  std::string cls = classDotMember.substr(0, dot), member = classDotMember.substr(dot + 1);
  desc = ClassRegistry::Find(cls);
  if (!desc) {
    error = "unknown class \"" + cls + "\"";
    return false;
  }
  field = desc->FindField(member);
  if (!field) {
    error = "class " + cls + " has no field \"" + member + "\"";
    return false;
  }
  return true;
}

GameObject* ResolveAddress(const std::string& address, std::string& error, bool* malformed) {
  auto bad = [&](const std::string& why) -> GameObject* {
    error = why;
    if (malformed) *malformed = true;
    return nullptr;
  };
  if (malformed) *malformed = false;
  size_t colon = address.find(':');
  if (colon == std::string::npos) return bad("\"" + address + "\" is not an address (tag:, name:, class:, field:)");
  std::string kind = address.substr(0, colon), rest = address.substr(colon + 1);
  if (rest.empty()) return bad("\"" + address + "\" names nothing");
  GameObject* found = nullptr;
  if (kind == "tag") {
    found = World::FindWithTag(rest);
  } else if (kind == "name") {
    // A leading slash means a path from the root, otherwise a bare name. The current scene is
    // asked first, so it wins over the persistent one when both have a match.
    if (rest[0] == '/') {
      found = Runtime::Get().scene().FindByPath(rest);
      if (!found) found = Runtime::Get().persistentScene().FindByPath(rest);
    } else {
      found = Runtime::Get().scene().FindByName(rest);
      if (!found) found = Runtime::Get().persistentScene().FindByName(rest);
    }
  } else if (kind == "class") {
    const ClassDesc* d = ClassRegistry::Find(rest);
    if (!d) return bad("unknown class \"" + rest + "\"");
    if (Component* c = FirstComponentOf(*d)) found = &c->gameObject();
  } else if (kind == "field") {
    std::optional<int> index;
    std::string member = rest;
    if (size_t br = member.find('['); br != std::string::npos) {
      if (member.back() != ']') return bad("\"" + address + "\": expected [index] at the end");
      // For "Door.keys[2]" the bracket is at 9 and the size is 12, so one character is taken from
      // position 10: "2".
      std::string num = member.substr(br + 1, member.size() - br - 2);
      try {
        size_t used = 0;
        int n = std::stoi(num, &used);
        // stoi stops quietly at the first character it cannot use, so "2x" is caught by the count.
        // An empty or too large number throws by itself and ends in the same message.
        if (used != num.size() || n < 0) throw std::invalid_argument(num);
        index = n;
      } catch (const std::exception&) {
        return bad("\"" + address + "\": the index must be a whole number");
      }
      member = member.substr(0, br);
    }
    const ClassDesc* d = nullptr;
    const FieldDesc* f = nullptr;
    if (!LookUpField(member, d, f, error)) return bad(error);
    // A static field belongs to the class, so it resolves even when no component of that class
    // exists.
    Component* owner = f->isStatic ? nullptr : FirstComponentOf(*d);
    if (!f->isStatic && !owner) {
      // Returns without `bad`: the address is well formed, there is just nothing there now, so
      // `malformed` stays false.
      error = "no component of class " + d->name + " in the scene";
      return nullptr;
    }
    found = f->target ? f->target(owner, index) : nullptr;
  } else {
    return bad("unknown address form \"" + kind + ":\" (tag:, name:, class:, field:)");
  }
  // An object already marked for destruction counts as gone, whichever form found it.
  if (!found || found->destroyRequested()) {
    error = "nothing at " + address;
    return nullptr;
  }
  return found;
}
