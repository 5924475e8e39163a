/*
 * Registers the renderer's fields and resolves what each slot is drawn with. Two fields can supply
 * slot 0, the single `material` and the first entry of `materials`; the list wins when it has
 * entries, and the setters update both so they agree. EffectiveColor then layers the override and
 * the fade over the slot's material.
 */
#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

void RegisterMeshRenderer() {
  ClassRegistry::Register<MeshRenderer>("MeshRenderer", [](ClassBuilder<MeshRenderer>& c) {
    c.Field("enabled", &MeshRenderer::enabled);
    c.Field("mesh", &MeshRenderer::mesh);
    c.Field("material", &MeshRenderer::material);
    c.Field("materials", &MeshRenderer::materials)
        .Optional("a part without a slot of its own is drawn in the last slot's material");
    c.Field("color", &MeshRenderer::color);
    // Either field gives the slots; a mesh with neither would be drawn in no colour of the content's.
    c.Check([](MeshRenderer& r, const ContentReport& report) {
      if (r.materials.Length() == 0 && r.material.missing())
        report("material", "missing reference: a MeshRenderer needs a material (or materials)");
    });
  });
}

Material* MeshRenderer::MaterialAt(int slot) const {
  // With no list there is one slot, so any index but 0 is out of range.
  if (materials.Length() == 0) return slot == 0 ? material.get() : nullptr;
  if (slot < 0 || slot >= materials.Length()) return nullptr;
  return materials.items()[static_cast<size_t>(slot)].get();
}

void MeshRenderer::SetSharedMaterial(Material* m) {
  material.Set(m);
  if (materials.Length() > 0) materials.items()[0].Set(m);
}

void MeshRenderer::SetMaterials(const Array<Ref<Material>>& list) {
  // The field name is read before the assignment and put back after it, so the new list goes by
  // this field's name and not by whatever it carried.
  const std::string name = materials.fieldName();
  materials = list;
  materials.SetFieldName(name.empty() ? "materials" : name);
  // An empty list leaves `material` alone, and it then serves as slot 0 again.
  if (list.Length() > 0) material = list.items()[0];
}

Color MeshRenderer::EffectiveColor(int slot) const {
  // An override replaces the material's alpha as well, and the fade applies to either: alpha 0.8
  // at fade 0.5 gives 0.4.
  Color c = color.value ? *color.value : (MaterialAt(slot) ? MaterialAt(slot)->color : Color{});
  c.a *= fade;
  return c;
}

Vector3 MeshRenderer::localHalfExtents() const {
  switch (mesh) {
    case PrimitiveMesh::Capsule: return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Plane: return {5.0f, 0.0f, 5.0f};
    default: return {0.5f, 0.5f, 0.5f};
  }
}

bool MeshRenderer::visible() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }

void FieldTraits<ColorOverride>::Read(ColorOverride& out, const nlohmann::json& v, FieldResolver& r,
                                      const std::string& name) {
  // null is how an unset override is written, so reading it back clears the value.
  if (v.is_null()) {
    out.value.reset();
    return;
  }
  Color c;
  FieldTraits<Color>::Read(c, v, r, name);
  out.value = c;
}

nlohmann::json FieldTraits<ColorOverride>::Write(const ColorOverride& o) {
  return o.value ? FieldTraits<Color>::Write(*o.value) : nlohmann::json(nullptr);
}
