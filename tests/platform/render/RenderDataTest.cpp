/*
 * Checks that render assets and component fields are read correctly from JSON and then behave as
 * drawing needs. Assets take one path, from a section name through AssetKinds to a reader that
 * registers them in Assets; component fields take another, through ClassRegistry to a setter that
 * may ask the resolver for a material. Malformed input on either path must throw FieldValueError.
 * Assets is shared by all tests, so the fixture empties it before and after each one, and a
 * material has to be read before a field can name it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/core/ClassRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace {

// Resolves material assets by name, as the scene loader does.
class AssetResolver : public FieldResolver {
 public:
  // The fields set in these tests refer to no scene objects, so a request for one is an error in
  // itself.
  GameObject* ResolveObject(const nlohmann::json&) override { throw FieldValueError("no objects here"); }
  Asset* ResolveAsset(std::type_index type, const std::string&, const nlohmann::json& v) override {
    // The setter passes the type its field expects. A mismatch, a value that is not a string and
    // an unknown name all end in the same exception type that the setters use for bad values.
    if (type != typeid(Material) || !v.is_string()) throw FieldValueError("not a material");
    Material* m = Assets::Find<Material>(v.get<std::string>());
    if (!m) throw FieldValueError("no material " + v.get<std::string>());
    return m;
  }
};

class RenderData : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Assets::Clear();
  }
  void TearDown() override {
    Assets::Clear();
    TestWorld::TearDown();
  }
  // Returns void because the ASSERT macros need that; the same holds for SetField.
  static void ReadAsset(const char* section, const char* json) {
    const AssetReader* reader = AssetKinds::Find(section);
    ASSERT_NE(reader, nullptr) << section;
    (*reader)(nlohmann::json::parse(json));
  }
  void SetField(Component* c, const char* cls, const char* field, const char* json) {
    const FieldDesc* f = ClassRegistry::Find(cls)->FindField(field);
    ASSERT_NE(f, nullptr) << cls << "." << field;
    // An exception from the setter passes straight through, which lets callers wrap SetField in
    // EXPECT_THROW.
    f->set(c, nlohmann::json::parse(json), resolver);
  }
  AssetResolver resolver;
};

TEST_F(RenderData, MaterialsAreReadFromTheirSection) {
  ReadAsset("materials", R"({"name": "lampGlow", "color": "#FF8000", "emission": [1, 0.9, 0.6], "texture": "tiles"})");
  ReadAsset("materials", R"({"name": "wood"})");
  Material* glow = Assets::Find<Material>("lampGlow");
  ASSERT_NE(glow, nullptr);
  // Hex 80 is 128, hence 128 / 255 and not exactly one half. Six hex digits or three array numbers
  // leave alpha at 1.
  EXPECT_EQ(glow->color, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(glow->emission, (Color{1, 0.9f, 0.6f, 1}));
  EXPECT_TRUE(glow->emits());
  // A material keeps the texture's name and looks it up when asked, so the two sections can be
  // read in either order: the same call finds the texture once it has been read.
  EXPECT_EQ(glow->textureAsset(), nullptr) << "no such texture yet";
  ReadAsset("textures", R"({"name": "tiles", "width": 4, "height": 4})");
  EXPECT_EQ(glow->textureAsset(), Assets::Find<Texture>("tiles"));
  Material* wood = Assets::Find<Material>("wood");
  ASSERT_NE(wood, nullptr);
  // A default Color is opaque white, and a material without an emission does not emit.
  EXPECT_EQ(wood->color, Color{});
  EXPECT_FALSE(wood->emits());
}

class BadAsset : public RenderData, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(BadAsset, ThrowsFieldValueError) {
  const auto [section, json] = GetParam();
  const AssetReader* reader = AssetKinds::Find(section);
  ASSERT_NE(reader, nullptr);
  // The reader is called directly, so that only an exception from reading itself can satisfy the
  // check.
  EXPECT_THROW((*reader)(nlohmann::json::parse(json)), FieldValueError) << json;
}

// In order, the materials are not an object, lack a name, have an empty name, use an unknown key,
// use three hex digits, have two emission numbers, and name a texture by number. The textures have
// a size out of range, an unknown pattern, a cell of zero and a width that is not whole.
INSTANTIATE_TEST_SUITE_P(
    Json, BadAsset,
    ::testing::Values(std::pair{"materials", R"("wood")"}, std::pair{"materials", R"({"color": "#FFFFFF"})"},
                      std::pair{"materials", R"({"name": ""})"},
                      std::pair{"materials", R"({"name": "a", "colour": "#FFFFFF"})"},
                      std::pair{"materials", R"({"name": "a", "color": "#FFF"})"},
                      std::pair{"materials", R"({"name": "a", "emission": [1, 2]})"},
                      std::pair{"materials", R"({"name": "a", "texture": 3})"},
                      std::pair{"textures", R"({"name": "t", "width": 0})"},
                      std::pair{"textures", R"({"name": "t", "height": 99999})"},
                      std::pair{"textures", R"({"name": "t", "pattern": "plaid"})"},
                      std::pair{"textures", R"({"name": "t", "cell": 0})"},
                      std::pair{"textures", R"({"name": "t", "width": 2.5})"}));

TEST_F(RenderData, TexturePatternsAreDrawnFromTheirColours) {
  ReadAsset("textures", R"({"name": "board", "width": 8, "height": 4, "pattern": "checker",
                            "color": "#FFFFFF", "color2": "#000000", "cell": 2})");
  Texture* t = Assets::Find<Texture>("board");
  ASSERT_NE(t, nullptr);
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // A pixel takes the first colour when x / cell + y / cell, in whole numbers, is even. With a
  // cell of 2, (2, 0) gives 1 + 0 and is black, (2, 2) gives 1 + 1 and is white, and (7, 3) gives
  // 3 + 1 and is white.
  EXPECT_EQ(t->PixelAt(0, 0), white);
  EXPECT_EQ(t->PixelAt(1, 1), white);
  EXPECT_EQ(t->PixelAt(2, 0), black);
  EXPECT_EQ(t->PixelAt(2, 2), white);
  EXPECT_EQ(t->PixelAt(7, 3), white);
  EXPECT_EQ(t->PixelAt(8, 0), (Color{0, 0, 0, 0})) << "outside is clear";
  // Patterns can also be given by number, and 3 is the gradient. With three rows, row 1 lies half
  // way between the two colours, so white to black gives 0.5.
  ReadAsset("textures", R"({"name": "fade", "width": 1, "height": 3, "pattern": 3, "color": [1, 1, 1], "color2": [0, 0, 0]})");
  Texture* fade = Assets::Find<Texture>("fade");
  EXPECT_EQ(fade->pattern, TexturePattern::Gradient);
  EXPECT_NEAR(fade->PixelAt(0, 1).r, 0.5f, 1e-5f);
}

TEST_F(RenderData, AStarTextureFillsAFivePointedStarPointUp) {
  ReadAsset("textures", R"({"name": "star", "width": 64, "height": 64, "pattern": "star",
                            "color": "#FFD23F", "color2": "#FFD23F00"})");
  Texture* t = Assets::Find<Texture>("star");
  ASSERT_NE(t, nullptr);
  // Both colours have the same red, green and blue, and color2 ends in 00 for a clear alpha, so
  // alpha alone tells star from background.
  auto filled = [&](int x, int y) { return t->PixelAt(x, y).a > 0.5f; };
  EXPECT_TRUE(filled(32, 34)) << "the middle";
  // Row 0 is the top of the picture: the single upper point is near y = 4, and the gap between the
  // lower two is near y = 60.
  EXPECT_TRUE(filled(32, 4)) << "the top point";
  EXPECT_FALSE(filled(2, 2)) << "a corner";
  EXPECT_FALSE(filled(32, 60)) << "between the two lower points";
  EXPECT_TRUE(filled(8, 23)) << "the left point";
  EXPECT_TRUE(filled(55, 23)) << "the right point, mirrored";
  EXPECT_FALSE(filled(14, 8)) << "between the top and the left point";
}

TEST_F(RenderData, MeshNamesAreCheckedWhenRead) {
  MeshRenderer r;
  SetField(&r, "MeshRenderer", "mesh", R"("sphere")");
  EXPECT_EQ(r.mesh, PrimitiveMesh::Sphere);
  SetField(&r, "MeshRenderer", "mesh", R"("cone")");
  EXPECT_EQ(r.mesh, PrimitiveMesh::Cone);
  EXPECT_THROW(SetField(&r, "MeshRenderer", "mesh", R"("teapot")"), FieldValueError);
  EXPECT_THROW(SetField(&r, "MeshRenderer", "mesh", "6"), FieldValueError);
  // The two refused values left the field as it was, and reading it back gives the name, not a
  // number.
  EXPECT_EQ(ClassRegistry::Find("MeshRenderer")->FindField("mesh")->get(&r), "cone");
}

TEST_F(RenderData, MaterialSlotsCanBeReplacedAtRunTime) {
  ReadAsset("materials", R"({"name": "shade", "color": "#808080"})");
  ReadAsset("materials", R"({"name": "glow", "color": "#FFFF00", "emission": "#FFFF00"})");
  Material* shade = Assets::Find<Material>("shade");
  Material* glow = Assets::Find<Material>("glow");
  GameObject* lamp = Make("Lamp");
  auto* r = lamp->AddComponent<MeshRenderer>();
  Live(lamp);
  SetField(r, "MeshRenderer", "materials", R"(["shade", "shade"])");
  ASSERT_EQ(r->materialCount(), 2);
  EXPECT_EQ(r->MaterialAt(1), shade);
  Array<Ref<Material>> on{shade, glow};
  r->SetMaterials(on);
  EXPECT_EQ(r->MaterialAt(0), shade);
  EXPECT_EQ(r->MaterialAt(1), glow);
  // An index past the last slot gives null and is not an error.
  EXPECT_EQ(r->MaterialAt(2), nullptr);
  r->SetSharedMaterial(glow);
  EXPECT_EQ(r->sharedMaterial(), glow);
  // Setting the shared material must not drop the slots after the first.
  EXPECT_EQ(r->MaterialAt(1), glow);
  // One unknown name is enough to refuse the list; the exception starts in AssetResolver, which
  // finds no "chrome".
  EXPECT_THROW(SetField(r, "MeshRenderer", "materials", R"(["shade", "chrome"])"), FieldValueError);
}

TEST_F(RenderData, SetColorTintsOneRendererAndLeavesTheSharedMaterial) {
  ReadAsset("materials", R"({"name": "china", "color": "#0000FF"})");
  Material* china = Assets::Find<Material>("china");
  GameObject* cup = Make("Cup");
  GameObject* plate = Make("Plate");
  auto* a = cup->AddComponent<MeshRenderer>();
  auto* b = plate->AddComponent<MeshRenderer>();
  // Both renderers point at the same Material, so a tint written into the material itself would
  // colour the plate as well.
  a->material = china;
  b->material = china;
  Live(cup);
  Live(plate);
  a->SetColor({0, 1, 0, 1});
  EXPECT_EQ(a->EffectiveColor(0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(b->EffectiveColor(0), (Color{0, 0, 1, 1}));
  EXPECT_EQ(china->color, (Color{0, 0, 1, 1}));
  // The json library compares whole and floating numbers by value, so this array of integers
  // matches float components.
  EXPECT_EQ(ClassRegistry::Find("MeshRenderer")->FindField("color")->get(a), nlohmann::json::array({0, 1, 0, 1}));
  // Without the tint the renderer falls back to its material's blue.
  a->ClearColor();
  EXPECT_EQ(a->EffectiveColor(0), (Color{0, 0, 1, 1}));
  MeshRenderer bare;
  EXPECT_EQ(bare.EffectiveColor(0), Color{}) << "no material draws white";
}

TEST_F(RenderData, RendererIsVisibleOnlyWhenEnabledAndActive) {
  GameObject* marker = Make("Marker");
  auto* r = marker->AddComponent<MeshRenderer>();
  Live(marker);
  EXPECT_TRUE(r->visible());
  r->enabled = false;
  EXPECT_FALSE(r->visible());
  // Enabled again first, so that the inactive object is the only reason left for being invisible.
  r->enabled = true;
  marker->SetActive(false);
  EXPECT_FALSE(r->visible());
}

TEST_F(RenderData, LightTypesReadByNameOrNumber) {
  GameObject* g = Make("Lamp");
  auto* l = g->AddComponent<Light>();
  Live(g);
  SetField(l, "Light", "lightType", R"("spot")");
  EXPECT_EQ(l->type, LightType::Spot);
  // This parses to the JSON number 0, not to a string.
  SetField(l, "Light", "lightType", "0");
  EXPECT_EQ(l->type, LightType::Directional);
  EXPECT_THROW(SetField(l, "Light", "lightType", R"("area")"), FieldValueError);
  // A boolean is refused even though C++ would readily convert it to 1.
  EXPECT_THROW(SetField(l, "Light", "lightType", "true"), FieldValueError);
  SetField(l, "Light", "enabled", "false");
  EXPECT_FALSE(l->lit());
}

TEST_F(RenderData, ReflectionProbeCountsRenderRequestsIncludingCallsByName) {
  GameObject* g = Make("Probe");
  auto* p = g->AddComponent<ReflectionProbe>();
  Live(g);
  p->RenderProbe();
  // Calls the method by its registered name, and it must add to the same counter as the direct
  // call above.
  ClassRegistry::Find("ReflectionProbe")->FindMethod("RenderProbe")->call(*p, 0);
  EXPECT_EQ(p->renderCount(), 2);
}

}  // namespace
