#pragma once
// Draws one of the primitive meshes with its materials. The front end reads
// this data each frame; nothing here talks to the GPU.
//   "MeshRenderer": { "mesh": "box", "material": "wood" }
//   "MeshRenderer": { "mesh": "cylinder", "materials": ["lampShade", "lampGlow"] }
// `materials` lists the slots; when it is empty the single `material` is slot 0.
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/NamedEnumField.h"

enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane, Cone };
template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::array names{"box", "cylinder", "sphere", "capsule", "plane", "cone"};
};
template <>
struct FieldTraits<PrimitiveMesh> : NamedEnumTraits<PrimitiveMesh> {};

// A colour that replaces the materials' colour on one renderer only (the
// highlight of the object under the view); unset, the materials show.
struct ColorOverride {
  std::optional<Color> value;
};
template <>
struct FieldTraits<ColorOverride> {
  static std::string TypeName() { return "colour or null"; }
  static void Read(ColorOverride& out, const nlohmann::json& v, FieldResolver& r, const std::string& name);
  static nlohmann::json Write(const ColorOverride& o);
  static GameObject* Target(const ColorOverride&, std::optional<int>) { return nullptr; }
};

class MeshRenderer : public Component {
 public:
  bool enabled = true;
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Ref<Material> material;
  Array<Ref<Material>> materials;
  ColorOverride color;
  // Set by the camera while the object hides what it looks at; multiplies
  // the alpha of every slot (1 = as the materials say). Not a scene field.
  float fade = 1;

  int materialCount() const { return materials.Length() > 0 ? materials.Length() : 1; }
  // The material of a slot, or nullptr when the slot is empty or out of range.
  Material* MaterialAt(int slot) const;
  // Slot 0: the material shared with every renderer that uses it.
  Material* sharedMaterial() const { return MaterialAt(0); }
  // Replaces slot 0 (and `material`); other renderers using the old material keep it.
  void SetSharedMaterial(Material* m);
  // Replaces every slot at once (a lamp switching to its glowing set).
  void SetMaterials(const Array<Ref<Material>>& list);
  // Tints this renderer only; the shared material is left alone.
  void SetColor(const Color& c) { color.value = c; }
  void ClearColor() { color.value.reset(); }
  // What the front end draws for a slot: the override, else the material's
  // colour, else white.
  Color EffectiveColor(int slot) const;
  // Half the size of the primitive mesh around its centre, before scaling.
  Vector3 localHalfExtents() const;
  // Visible this frame: enabled on an object active in the hierarchy.
  bool visible() const;
};
