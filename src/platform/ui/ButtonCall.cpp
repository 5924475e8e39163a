/*
 * Turns the text "Class.Method" of a button's entry into a call on a live component. Read checks
 * the JSON shape and fills the entry, Problem checks that the target, class, method and component
 * can be found, and Invoke acts only when Problem has nothing to report. Names are looked up anew
 * on each Invoke, so no component or method pointer is kept between calls.
 */
#include "platform/ui/ButtonCall.h"

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
// The first component on `g` whose registered class is `name`.
Component* FindComponentOfClass(GameObject& g, const std::string& name) {
  // The name must match exactly; a component without a class description is passed over.
  for (auto& c : g.components())
    if (const ClassDesc* d = c->classDesc(); d && d->name == name) return c.get();
  return nullptr;
}
}  // namespace

// Splits at the last dot, as methodName does: "A.B.Go" gives class "A.B" and method "Go". Without
// a dot the class is empty, which Problem reports as a bad form.
std::string ButtonCall::className() const {
  const auto dot = method.rfind('.');
  return dot == std::string::npos ? std::string() : method.substr(0, dot);
}

std::string ButtonCall::methodName() const {
  const auto dot = method.rfind('.');
  return dot == std::string::npos ? method : method.substr(dot + 1);
}

// Each check relies on the ones before it, so their order matters, and the first failure is the
// one reported.
std::string ButtonCall::Problem() const {
  GameObject* g = target.get();
  if (!g) return "missing target object";
  const std::string cls = className(), fn = methodName();
  if (cls.empty() || fn.empty()) return "call \"" + method + "\" is not of the form Class.Method";
  const ClassDesc* d = ClassRegistry::Find(cls);
  if (!d) return "unknown class " + cls;
  const MethodDesc* m = d->FindMethod(fn);
  if (!m) return cls + " has no method " + fn;
  if (!m->call) return cls + "." + fn + " cannot be called by a button";
  if (!FindComponentOfClass(*g, cls)) return "no " + cls + " on " + g->path();
  return "";
}

bool ButtonCall::Invoke(const std::string& who) const {
  if (const std::string problem = Problem(); !problem.empty()) {
    Debug::LogError(who + ": " + problem);
    return false;
  }
  // Problem came back empty, so the target, class, method and component all exist and the lookups
  // below go without null checks.
  GameObject& g = *target.get();
  const std::string cls = className(), fn = methodName();
  Component* c = FindComponentOfClass(g, cls);
  const MethodDesc* m = ClassRegistry::Find(cls)->FindMethod(fn);
  // A method that takes an integer gets 0 when the designer gave none.
  const int arg = argument.value_or(0);
  bool ok = true;
  try {
    m->call(*c, arg);
  } catch (const std::exception& e) {
    ok = false;
    // The report takes a Behaviour; for any other component it gets null, so the step text has to
    // name the call and the object itself.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      Runtime::Get().ReportStepError(b, fn.c_str(), e);
    } else {
      const std::string step = method + " on " + g.path();
      Runtime::Get().ReportStepError(nullptr, step.c_str(), e);
    }
  }
  return ok;
}

void FieldTraits<ButtonCall>::Read(ButtonCall& out, const nlohmann::json& v, FieldResolver& r,
                                   const std::string& name) {
  if (!v.is_object()) throw FieldValueError("expected {\"target\": PATH, \"call\": \"Class.Method\", \"arg\": INT}");
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
      throw FieldValueError("unknown key \"" + it.key() + "\" in a button call (target, call, arg)");
  auto call = v.find("call");
  if (call == v.end() || !call->is_string()) throw FieldValueError("a button call needs \"call\": \"Class.Method\"");
  const std::string method = call->get<std::string>();
  const auto dot = method.rfind('.');
  // Refuses no dot, ".Go" (dot at 0) and "Foo." (dot at 3, size 4). Up to the target check `out`
  // is untouched, so these errors leave it as it was.
  if (dot == std::string::npos || dot == 0 || dot + 1 == method.size())
    throw FieldValueError("\"call\": \"" + method + "\" is not of the form Class.Method");
  std::optional<int> argument;
  // A null "arg" counts as none given.
  if (auto arg = v.find("arg"); arg != v.end() && !arg->is_null()) {
    int n = 0;
    try {
      FieldTraits<int>::Read(n, *arg, r, name + ".arg");
    } catch (const FieldValueError& e) {
      throw FieldValueError(std::string("\"arg\": ") + e.what());
    }
    argument = n;
  }
  auto target = v.find("target");
  if (target == v.end()) throw FieldValueError("a button call needs a \"target\" object");
  out.target.SetFieldName(name + ".target");
  out.target.Set(r.ResolveObject(*target));
  out.method = method;
  out.argument = argument;
}

nlohmann::json FieldTraits<ButtonCall>::Write(const ButtonCall& c) {
  nlohmann::json j;
  GameObject* g = c.target.get();
  j["target"] = g ? nlohmann::json(g->name) : nlohmann::json(nullptr);
  j["call"] = c.method;
  // Left out when unset, so reading it back gives no argument rather than 0.
  if (c.argument) j["arg"] = *c.argument;
  return j;
}
