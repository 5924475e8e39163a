#pragma once
// Class descriptions: each component class lists, once, its fields (for the
// scene loader, the content check and scenario expectations) and its methods
// callable by name (buttons, delayed calls, scenarios).
//
//   void RegisterDoor() {
//     ClassRegistry::Register<Door>("Door", [](ClassBuilder<Door>& c) {
//       c.Field("speed", &Door::speed);
//       c.Method("Open", &Door::Open);
//     });
//   }
//
// Each folder calls its classes' Register functions from one list
// (house/HouseClasses.cpp ...), a base before the classes derived from it, and
// RegisterEveryClass() (app/EveryClass.cpp) calls the lists at start-up. A
// derived class names its base by type and takes the base's fields and
// methods on the first lookup, so even a list out of order gives the right
// members; two classes under one name are a problem that
// ClassRegistry::Problems() names (the game refuses to start with any).
//
// A file that describes classes includes <nlohmann/json.hpp> as well: the
// descriptions read scene values. Other files need only this header.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Routine.h"
#include "platform/core/StepMask.h"

class Component;
class GameObject;

struct FieldDesc {
  std::string name;
  bool isStatic = false;
  std::string typeName;  // "int", "float", "ref GameObject", "array of ..." (for messages)
  // Assigns a scene file value; `c` is null for class-wide fields.
  std::function<void(Component* c, const nlohmann::json& value, FieldResolver& r)> set;
  // The value as it would read in a scene file: numbers, bools, strings, the
  // name of a referenced object, arrays of those.
  std::function<nlohmann::json(Component* c)> get;
  // The object a reference field (or entry `index` of a reference array) points at.
  std::function<GameObject*(Component* c, std::optional<int> index)> target;
  std::function<void()> resetStatic;
  // Content check: an empty reference is reported when the field is
  // required; an array shorter than minLength is reported.
  bool required = false;
  size_t minLength = 0;
  std::function<bool(Component* c)> isEmptyRef;       // reference fields only
  std::function<size_t(Component* c)> arrayLength;    // array fields only
  std::function<std::vector<size_t>(Component* c)> emptyEntries;  // arrays of references
  // Why the game does fine when the scene leaves this reference (or an entry
  // of this array) out; empty when nobody has said so. Read by the content
  // sweep (content-sweep), which counts a break of such a field as harmless.
  std::string harmlessWhenLeftOut;
  // Gives a reference or array field its name for error lines, whether or not
  // the scene file sets it (run when the component is created).
  std::function<void(Component* c)> nameField;
};

struct MethodDesc {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
  std::function<Routine(Component&)> routine;  // for timed sequences started by name
};

// Reports one content problem of a component: where below it (a field name,
// or a JSON path such as "/adSequences/0/adSequence") and what is wrong.
using ContentReport = std::function<void(const std::string& where, const std::string& message)>;

struct ClassDesc {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // null for abstract classes
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;
  int executionOrder = 0;
  unsigned steps = kAllSteps;  // StepBit: the steps the class overrides
  bool isBehaviour = false;    // has the runtime's steps and enabled flag
  // Inherit<Base>() calls: the base and where its fields and methods go.
  struct BaseLink {
    std::type_index type;
    size_t fieldAt;
    size_t methodAt;
  };
  std::vector<BaseLink> bases;
  bool basesResolved = true;
  // A check beyond required fields, run once every field of the scene is
  // assigned (for fields that only some uses of a class need).
  std::function<void(Component&, const ContentReport&)> check;

  const FieldDesc* FindField(const std::string& n) const;
  const MethodDesc* FindMethod(const std::string& n) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassDesc& d) : d_(d) {}

  template <class F>
  ClassBuilder& Field(const std::string& name, F T::*member) {
    FieldDesc f;
    f.name = name;
    f.typeName = FieldTraits<F>::TypeName();
    f.set = [member, name](Component* c, const nlohmann::json& v, FieldResolver& r) {
      F& field = static_cast<T*>(c)->*member;
      FieldTraits<F>::Read(field, v, r, name);
    };
    f.get = [member](Component* c) { return FieldTraits<F>::Write(static_cast<T*>(c)->*member); };
    f.target = [member](Component* c, std::optional<int> i) {
      return FieldTraits<F>::Target(static_cast<T*>(c)->*member, i);
    };
    if constexpr (IsRef<F>::value || IsArray<F>::value)
      f.nameField = [member, name](Component* c) { (static_cast<T*>(c)->*member).SetFieldName(name); };
    if constexpr (IsRef<F>::value)
      f.isEmptyRef = [member](Component* c) { return (static_cast<T*>(c)->*member).missing(); };
    if constexpr (IsArray<F>::value) {
      f.arrayLength = [member](Component* c) { return static_cast<size_t>((static_cast<T*>(c)->*member).Length()); };
      if constexpr (IsRef<typename IsArray<F>::Element>::value)
        f.emptyEntries = [member](Component* c) {
          std::vector<size_t> out;
          auto& a = static_cast<T*>(c)->*member;
          for (size_t i = 0; i < a.items().size(); ++i)
            if (a.items()[i].missing()) out.push_back(i);
          return out;
        };
    }
    d_.fields.push_back(std::move(f));
    return *this;
  }

  // The last field must be filled in by the scene (a reference that is set,
  // an array of at least `n` entries, none of them empty).
  ClassBuilder& Required() {
    if (!d_.fields.empty()) d_.fields.back().required = true;
    return *this;
  }
  ClassBuilder& AtLeast(size_t n) {
    if (!d_.fields.empty()) {
      d_.fields.back().required = true;
      d_.fields.back().minLength = n;
    }
    return *this;
  }

  // The last field may be left out by the scene, and `why` says what the game
  // does without it ("no sound: the door opens silently").
  ClassBuilder& Optional(std::string why) {
    if (!d_.fields.empty()) d_.fields.back().harmlessWhenLeftOut = std::move(why);
    return *this;
  }

  // A class-wide field: plain static member, reset to its program-start value
  // between test cases.
  template <class F>
  ClassBuilder& Static(const std::string& name, F* variable) {
    FieldDesc f;
    f.name = name;
    f.isStatic = true;
    f.typeName = FieldTraits<F>::TypeName();
    if constexpr (IsRef<F>::value || IsArray<F>::value) variable->SetFieldName(name);
    f.set = [variable, name](Component*, const nlohmann::json& v, FieldResolver& r) {
      FieldTraits<F>::Read(*variable, v, r, name);
    };
    f.get = [variable](Component*) { return FieldTraits<F>::Write(*variable); };
    f.target = [variable](Component*, std::optional<int> i) {
      return FieldTraits<F>::Target(*variable, i);
    };
    if constexpr (std::is_copy_assignable_v<F>) {
      auto initial = std::make_shared<F>(*variable);
      f.resetStatic = [variable, initial] { *variable = *initial; };
    }
    d_.fields.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& Method(const std::string& name, void (T::*m)()) {
    MethodDesc md;
    md.name = name;
    md.call = [m](Component& c, int) { (static_cast<T&>(c).*m)(); };
    d_.methods.push_back(std::move(md));
    return *this;
  }
  ClassBuilder& Method(const std::string& name, void (T::*m)(int)) {
    MethodDesc md;
    md.name = name;
    md.takesInt = true;
    md.call = [m](Component& c, int arg) { (static_cast<T&>(c).*m)(arg); };
    d_.methods.push_back(std::move(md));
    return *this;
  }
  ClassBuilder& Routine(const std::string& name, ::Routine (T::*m)()) {
    MethodDesc md;
    md.name = name;
    md.routine = [m](Component& c) { return (static_cast<T&>(c).*m)(); };
    d_.methods.push_back(std::move(md));
    return *this;
  }
  // Takes the fields and methods of a registered base class.
  template <class Base>
  ClassBuilder& Inherit();

  // A content check of each placed component, for what Required() cannot say.
  ClassBuilder& Check(std::function<void(T&, const ContentReport&)> check) {
    d_.check = [check](Component& c, const ContentReport& report) { check(static_cast<T&>(c), report); };
    return *this;
  }

  // Lower numbers run their steps first (default 0); equal numbers run in scene order.
  ClassBuilder& Order(int order) {
    d_.executionOrder = order;
    return *this;
  }

 private:
  ClassDesc& d_;
};

class ClassRegistry {
 public:
  template <class T>
  static bool Register(const std::string& name, const std::function<void(ClassBuilder<T>&)>& describe) {
    ClassDesc d;
    d.name = name;
    d.type = typeid(T);
    d.steps = StepsOverriddenBy<T>();
    d.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      d.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    ClassBuilder<T> b(d);
    describe(b);
    Add(std::move(d));
    return true;
  }
  template <class T, class F>
  static bool Register(const std::string& name, F describe) {
    return Register<T>(name, std::function<void(ClassBuilder<T>&)>(describe));
  }

  static const ClassDesc* Find(const std::string& name);
  static const ClassDesc* Find(std::type_index type);
  static std::vector<const ClassDesc*> All();
  // What is wrong with the registrations: a name taken twice, a class
  // registered twice, a base class that is not registered. One line each.
  static std::vector<std::string> Problems();
  // Every class-wide field back to its program-start value.
  static void ResetStatics();

 private:
  static void Add(ClassDesc d);
};

template <class T>
template <class Base>
ClassBuilder<T>& ClassBuilder<T>::Inherit() {
  static_assert(std::is_base_of_v<Base, T>);
  // The base may register later; its members are put here on the first lookup.
  d_.bases.push_back({typeid(Base), d_.fields.size(), d_.methods.size()});
  d_.basesResolved = false;
  return *this;
}
