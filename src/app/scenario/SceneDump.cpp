/*
 * Builds a JSON tree from the live scene with the help of the class descriptions, so a newly
 * described field shows up without a change here. DumpScene writes the frame and time values, then
 * puts the roots of the loaded scene and of the persistent scene into one list, while DumpObject
 * goes down through the children. Static fields belong to no object and are gathered under
 * classWide.
 */
#include "app/scenario/SceneDump.h"

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
nlohmann::json DumpObject(GameObject& g) {
  nlohmann::json o;
  o["name"] = g.name;
  o["path"] = g.path();
  o["tag"] = g.tag;
  o["active"] = g.activeSelf();
  o["activeInHierarchy"] = g.activeInHierarchy();
  Vector3 p = g.transform().position();
  o["position"] = {p.x, p.y, p.z};
  // Made an array at once, so that an object without components gives [] and not null.
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : g.components()) {
    const ClassDesc* d = c->classDesc();
    // Without a class description there is no type name and no field list to write.
    if (!d) continue;
    nlohmann::json jc;
    jc["type"] = d->name;
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) jc["enabled"] = b->enabled();
    for (const FieldDesc& f : d->fields)
      if (!f.isStatic && f.get) jc[f.name] = f.get(c.get());
    comps.push_back(jc);
  }
  o["components"] = comps;
  nlohmann::json children = nlohmann::json::array();
  for (Transform* t : g.transform().children()) children.push_back(DumpObject(t->gameObject()));
  o["children"] = children;
  return o;
}
}  // namespace

nlohmann::json DumpScene() {
  nlohmann::json j;
  j["scene"] = Runtime::Get().scene().name;
  j["frame"] = Time::frameCount;
  j["time"] = Time::time;
  j["timeScale"] = Time::timeScale;
  nlohmann::json objects = nlohmann::json::array();
  for (GameObject* r : Runtime::Get().scene().roots()) objects.push_back(DumpObject(*r));
  for (GameObject* r : Runtime::Get().persistentScene().roots()) objects.push_back(DumpObject(*r));
  j["objects"] = objects;
  // Keys have the form Class.field; this stays null when no class has a readable static field.
  nlohmann::json statics;
  for (const ClassDesc* d : ClassRegistry::All())
    for (const FieldDesc& f : d->fields)
      if (f.isStatic && f.get) statics[d->name + "." + f.name] = f.get(nullptr);
  j["classWide"] = statics;
  return j;
}
