#pragma once
// How each kind of field reads its value from a scene file and reads back for
// dumps and expectations. A wrong value throws FieldValueError; the loader
// adds the file and JSON path.
//
// Only the JSON library's declarations come in here: the template bodies name
// the JSON type as JsonOf<T>, so they are compiled where a class is described
// (those files include <nlohmann/json.hpp>), and the plain bodies live in
// FieldTraits.cpp. A file that only uses a component pays nothing for JSON.
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonInteger.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class FieldValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON number as a float. Throws FieldValueError for anything else, and
// for numbers a float cannot hold (converting those would be undefined).
float JsonFloat(const nlohmann::json& v);

// The JSON type, named through T so that a template body using it is only
// compiled where it is instantiated.
template <class T>
struct JsonFor {
  using type = nlohmann::json;
};
template <class T>
using JsonOf = typename JsonFor<T>::type;

// Finds what a reference in a scene file names. Implemented by the loader.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;
  // "/House/Kitchen/Stove" or "#id"; nullptr for JSON null. Throws
  // FieldValueError when nothing of that name exists.
  virtual GameObject* ResolveObject(const nlohmann::json& value) = 0;
  // An asset of `type` by name; throws FieldValueError when unknown.
  virtual Asset* ResolveAsset(std::type_index type, const std::string& kind, const nlohmann::json& value) = 0;
};

template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class E>
struct IsArray<Array<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct NumberTraits {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else return "float";
  }
  static void Read(T& out, const JsonOf<T>& v, FieldResolver&, const std::string&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) throw FieldValueError("expected true or false");
      out = v.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (!v.is_number_integer()) throw FieldValueError("expected an integer");
      const auto n = JsonExactInteger<T>(v);
      if (!n) throw FieldValueError("integer out of range");
      out = *n;
    } else if constexpr (std::is_same_v<T, float>) {
      out = JsonFloat(v);
    } else {
      if (!v.is_number()) throw FieldValueError("expected a number");
      out = v.template get<T>();
    }
  }
  static JsonOf<T> Write(const T& v) { return v; }
  static GameObject* Target(const T&, std::optional<int>) { return nullptr; }
};

template <>
struct FieldTraits<int> : NumberTraits<int> {};
template <>
struct FieldTraits<float> : NumberTraits<float> {};
template <>
struct FieldTraits<double> : NumberTraits<double> {};
template <>
struct FieldTraits<bool> : NumberTraits<bool> {};

template <>
struct FieldTraits<std::string> {
  static std::string TypeName() { return "string"; }
  static void Read(std::string& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const std::string& v);
  static GameObject* Target(const std::string&, std::optional<int>) { return nullptr; }
};

template <>
struct FieldTraits<Vector3> {
  static std::string TypeName() { return "vector"; }
  static void Read(Vector3& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const Vector3& v);
  static GameObject* Target(const Vector3&, std::optional<int>) { return nullptr; }
};

template <>
struct FieldTraits<Color> {
  static std::string TypeName() { return "colour"; }
  static void Read(Color& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const Color& c);
  static GameObject* Target(const Color&, std::optional<int>) { return nullptr; }
};

// References to objects, components and assets.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "reference to an object";
    else if constexpr (std::is_base_of_v<Asset, T>) return "asset";
    else return "reference to a component";
  }
  static void Read(Ref<T>& out, const JsonOf<T>& v, FieldResolver& r, const std::string& name) {
    out.SetFieldName(name);
    if constexpr (std::is_base_of_v<Asset, T>) {
      if (v.is_null()) {
        out.Set(nullptr);
        return;
      }
      out.Set(static_cast<T*>(r.ResolveAsset(typeid(T), TypeName(), v)));
    } else {
      GameObject* g = r.ResolveObject(v);
      if constexpr (std::is_same_v<T, GameObject>) {
        out.Set(g);
      } else {
        if (!g) {
          out.Set(nullptr);
          return;
        }
        T* c = g->GetComponent<T>();
        if (!c) throw FieldValueError("object " + g->path() + " has no component of the kind this field needs");
        out.Set(c);
      }
    }
  }
  static JsonOf<T> Write(const Ref<T>& ref) {
    T* t = ref.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return t->name;
    else if constexpr (std::is_base_of_v<Asset, T>) return t->name;
    else return t->gameObject().name;
  }
  static GameObject* Target(const Ref<T>& ref, std::optional<int>) {
    T* t = ref.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return t;
    else if constexpr (std::is_base_of_v<Asset, T>) return nullptr;
    else return &t->gameObject();
  }
};

template <class E>
struct FieldTraits<Array<E>> {
  static std::string TypeName() { return "array of " + FieldTraits<E>::TypeName(); }
  static void Read(Array<E>& out, const JsonOf<E>& v, FieldResolver& r, const std::string& name) {
    if (!v.is_array()) throw FieldValueError("expected an array");
    out.Clear();
    out.SetFieldName(name);
    for (size_t i = 0; i < v.size(); ++i) {
      E e{};
      try {
        FieldTraits<E>::Read(e, v[i], r, name + "[" + std::to_string(i) + "]");
      } catch (const FieldValueError& err) {
        throw FieldValueError("entry " + std::to_string(i) + ": " + err.what());
      }
      out.Add(std::move(e));
    }
  }
  static JsonOf<E> Write(const Array<E>& a) {
    JsonOf<E> j = JsonOf<E>::array();
    for (const E& e : a) j.push_back(FieldTraits<E>::Write(e));
    return j;
  }
  static GameObject* Target(const Array<E>& a, std::optional<int> i) {
    if (!i || *i < 0 || *i >= a.Length()) return nullptr;
    return FieldTraits<E>::Target(a.items()[static_cast<size_t>(*i)], std::nullopt);
  }
};

// Enumerations are stored as their integer value.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string TypeName() { return "enumeration"; }
  static void Read(T& out, const JsonOf<T>& v, FieldResolver&, const std::string&) {
    if (!v.is_number_integer()) throw FieldValueError("expected the integer value of an enumeration");
    const auto n = JsonExactInteger<std::underlying_type_t<T>>(v);
    if (!n) throw FieldValueError("integer out of range");
    out = static_cast<T>(*n);
  }
  static JsonOf<T> Write(const T& v) { return static_cast<int>(v); }
  static GameObject* Target(const T&, std::optional<int>) { return nullptr; }
};
