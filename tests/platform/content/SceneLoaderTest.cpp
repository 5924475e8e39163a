// The scene loader: objects, fields and references from JSON, templates,
// includes, and a clear issue (file and JSON path) for every fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "support/TempContent.h"
#include "support/TempFolderPath.h"

namespace fs = std::filesystem;

namespace {
// Builds scenes from JSON texts and checks both the object tree that comes out and the issues
// reported on the way. The fixture's Build writes a text as scenes/T.json and loads it, whereas
// SceneLoader::Build("T") loads what is already on disk, and the tests of repeated loads rest on
// that difference. Has looks for one issue by its path and part of its message, while Shape turns
// a whole scene into JSON so that two loads can be compared. Templates stay registered in Assets
// after a load, so a test that wants the state of a first load calls Assets::Clear before it.
class LoaderProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vector3 offset{0, 0, 0};
  Color tint;
  Ref<GameObject> target;
  Ref<LoaderProbe> partner;
  Array<Ref<GameObject>> items;
  Array<int> numbers;
  // One value for the whole class, not per object: a scene that sets it changes it for every
  // probe, and it keeps that value after the scene is gone.
  static inline int shared = 0;
  // Tells a scene that is only built from one that is running: it stays 0 after Build and becomes
  // 1 on Install or Instantiate.
  int awakeCalls = 0;
  void Awake() override { ++awakeCalls; }
};

const bool loaderProbeRegistered = ClassRegistry::Register<LoaderProbe>("LoaderProbe", [](ClassBuilder<LoaderProbe>& c) {
  c.Field("count", &LoaderProbe::count);
  c.Field("speed", &LoaderProbe::speed);
  c.Field("flag", &LoaderProbe::flag);
  c.Field("label", &LoaderProbe::label);
  c.Field("offset", &LoaderProbe::offset);
  c.Field("tint", &LoaderProbe::tint);
  c.Field("target", &LoaderProbe::target);
  c.Field("partner", &LoaderProbe::partner);
  // Because of this minimum, nearly all probes in the JSON below carry two items. A probe with
  // fewer would add a "short array" issue to the one a test is looking for.
  c.Field("items", &LoaderProbe::items).AtLeast(2);
  c.Field("numbers", &LoaderProbe::numbers);
  // Registered apart from the fields, because the value belongs to the class. Scene files still
  // set it like any other key, as "shared": 42 does, and Shape leaves it out.
  c.Static("shared", &LoaderProbe::shared);
});

class SceneLoaderTest : public TempContentWorld {
 protected:
  SceneLoaderTest() : TempContentWorld("loader") {}
  // Overwrites scenes/T.json at each call, so one test can load several texts in turn. The result
  // is null when the scene file itself cannot be read or parsed; smaller faults leave a scene and
  // add to issues.
  std::unique_ptr<Scene> Build(const std::string& text, ContentIssues& issues) {
    Write("scenes/T.json", text);
    return SceneLoader::Build("T", issues);
  }
  // The path must match exactly and the message need only contain the part. An empty path is not a
  // wildcard: it finds issues about a file as a whole, such as one that cannot be read.
  static bool Has(const ContentIssues& issues, const std::string& path, const std::string& part) {
    for (const ContentIssue& i : issues.all())
      if (i.jsonPath == path && i.message.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string All(const ContentIssues& issues) {
    std::string s;
    for (const ContentIssue& i : issues.all()) s += i.Text() + "\n";
    return s;
  }
};

// The partner "#other" names an object that comes later in the text, so references can only be
// resolved once all objects exist. Other gives neither "target" nor "partner", and a later test
// depends on that.
const char* kGood = R"({
  "scene": "T",
  "objects": [
    { "name": "House", "children": [
      { "name": "Kitchen", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
        { "name": "Stove", "id": "stove", "tag": "Point", "active": false } ] },
      { "name": "Probe", "components": [
        { "type": "LoaderProbe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
          "offset": [1, 0, -1], "tint": "#FF8000", "target": "/House/Kitchen/Stove",
          "partner": "#other", "items": ["#stove", "/House/Kitchen"], "numbers": [3, 4, 5],
          "shared": 42 } ] },
      { "name": "Other", "id": "other", "components": [ { "type": "LoaderProbe", "items": ["#stove", "#stove"] } ] }
    ] }
  ]
})";
}  // namespace

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndEveryKindOfField) {
  ContentIssues issues(false);
  auto scene = Build(kGood, issues);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(issues.empty()) << All(issues);
  GameObject* stove = scene->FindByPath("/House/Kitchen/Stove");
  ASSERT_TRUE(stove);
  EXPECT_EQ(stove->tag, "Point");
  EXPECT_FALSE(stove->activeSelf());
  GameObject* kitchen = scene->FindByPath("/House/Kitchen");
  EXPECT_NEAR(kitchen->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(kitchen->transform().forward().x, 1, 1e-5);  // yaw 90 faces +X

  auto* p = scene->FindByPath("/House/Probe")->GetComponent<LoaderProbe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_FLOAT_EQ(p->offset.z, -1);
  // "#FF8000" has 80 in hexadecimal as its green part, which is 128 of 255, or about 0.502.
  EXPECT_FLOAT_EQ(p->tint.g, 128 / 255.0f);
  EXPECT_EQ(p->target.get(), stove);
  // The file names an object, but the field is a reference to a component, so the loader must have
  // looked up the LoaderProbe on that object.
  EXPECT_EQ(p->partner.get(), scene->FindByPath("/House/Other")->GetComponent<LoaderProbe>());
  ASSERT_EQ(p->items.Length(), 2);
  EXPECT_EQ(p->items[1].get(), kitchen);
  EXPECT_EQ(p->numbers[2], 5);
  EXPECT_EQ(LoaderProbe::shared, 42);
  // Built, not yet running: no creation step until the scene is installed.
  EXPECT_EQ(p->awakeCalls, 0);
  // Only the ownership of the scene moves. The objects stay where they are, so p may still be used
  // on the next line.
  Runtime::Get().Install(std::move(scene));
  EXPECT_EQ(p->awakeCalls, 1);
}

TEST_F(SceneLoaderTest, MalformedFilesAreClearErrorsNotCrashes) {
  struct Case {
    const char* text;
    const char* part;
  };
  const Case cases[] = {
      {"{ \"objects\": [ { \"name\": \"A\" } ", "malformed JSON, at line 1"},
      {"{\n  \"objects\": [\n    { \"name\": \"A\" },,\n  ]\n}", "malformed JSON, at line 3"},
      {"[1, 2, 3]", "expected a JSON object"},
      {"", "malformed JSON"},
      {"\xff\xfe garbage", "malformed JSON"},
      {"{\"objects\": [ {\"name\": \"A\", \"position\": [1E99999, 0, 0]} ]}", "malformed JSON, a value it cannot hold: number overflow"},
  };
  for (const Case& c : cases) {
    ContentIssues issues(false);
    auto scene = Build(c.text, issues);
    // Without a readable file there is nothing to build, so the result is null, unlike a fault in
    // a single field, which leaves the rest of the scene standing.
    EXPECT_FALSE(scene) << c.text;
    ASSERT_FALSE(issues.empty()) << c.text;
    EXPECT_EQ(issues.all()[0].file, "content/scenes/T.json");
    EXPECT_NE(issues.all()[0].message.find(c.part), std::string::npos) << issues.all()[0].Text();
  }
}

TEST_F(SceneLoaderTest, EachFaultIsReportedWithItsJsonPathAndSkipsOnlyThatPiece) {
  struct Case {
    const char* component;  // the component's JSON
    const char* path;       // JSON path of the issue
    const char* part;       // part of the message
  };
  // The integer cases guard against narrowing. 18446744073709551615 is 2^64 - 1 and would turn
  // into -1 as a signed number; -9223372036854775808 would become 0 if cut to 32 bits; 2147483648
  // is one past the largest int. Likewise 1e300 fits a double but not a float. A range check made
  // after the conversion would miss the first two.
  const Case cases[] = {
      {R"({"type": "NoSuchClass"})", "/objects/1/components/0/type", "unknown class \"NoSuchClass\""},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "colour": 3})", "/objects/1/components/0/colour",
       "has no field \"colour\""},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "count": 1.5})", "/objects/1/components/0/count",
       "expected an integer"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "count": 99999999999})", "/objects/1/components/0/count",
       "out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "count": 18446744073709551615})",
       "/objects/1/components/0/count", "out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "count": -9223372036854775808})",
       "/objects/1/components/0/count", "out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "count": 2147483648})", "/objects/1/components/0/count",
       "out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "numbers": [1, 18446744073709551615]})",
       "/objects/1/components/0/numbers", "entry 1: integer out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "target": "/Nowhere"})", "/objects/1/components/0/target",
       "no object \"/Nowhere\""},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "target": "Nowhere"})", "/objects/1/components/0/target",
       "is not a reference"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "partner": "#a"})", "/objects/1/components/0/partner",
       "has no component of the kind"},
      {R"({"type": "LoaderProbe", "items": ["#a"]})", "/objects/1/components/0/items", "short array: LoaderProbe.items has 1 entries, needs at least 2"},
      {R"({"type": "LoaderProbe", "items": ["#a", null]})", "/objects/1/components/0/items/1", "entry 1 is empty"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "offset": [1, 2]})", "/objects/1/components/0/offset",
       "expected [x, y, z]"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "tint": "red"})", "/objects/1/components/0/tint",
       "expected a colour"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "speed": 1e300})", "/objects/1/components/0/speed",
       "number out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "offset": [0, -1e200, 0]})", "/objects/1/components/0/offset",
       "number out of range"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "numbers": [1, "two"]})", "/objects/1/components/0/numbers",
       "entry 1: expected an integer"},
      {R"({"type": "LoaderProbe", "items": ["#a", "#a"], "enabled": "yes"})", "/objects/1/components/0/enabled",
       "expected true or false"},
      {R"("LoaderProbe")", "/objects/1/components/0", "needs an object with a \"type\""},
  };
  for (const Case& c : cases) {
    ContentIssues issues(false);
    // The component under test goes into the second object, hence the paths starting
    // /objects/1/components/0. A has an id but no components, which is what makes "partner": "#a"
    // fail, and C comes after the fault to show that building went on.
    std::string text = std::string(R"({"objects": [ {"name": "A", "id": "a"}, {"name": "B", "components": [)") +
                       c.component + R"(]}, {"name": "C"} ]})";
    auto scene = Build(text, issues);
    ASSERT_TRUE(scene) << c.component;
    EXPECT_TRUE(Has(issues, c.path, c.part)) << c.component << "\n" << All(issues);
    // The rest of the scene is still there.
    EXPECT_TRUE(scene->FindByPath("/C")) << c.component;
  }
}

TEST_F(SceneLoaderTest, ObjectKeysWithWrongValuesAreReported) {
  ContentIssues issues(false);
  // Six faults in the first object, one in the number 7 that stands where an object should, and
  // one in the top-level "extra".
  auto scene = Build(R"({"objects": [ {"name": 5, "tag": [], "active": "no", "position": "here",
                        "colour": 1, "_note": "comments are fine", "children": {}}, 7 ], "extra": 1})",
                     issues);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(Has(issues, "/objects/0/name", "expected a string"));
  EXPECT_TRUE(Has(issues, "/objects/0/tag", "expected a string"));
  EXPECT_TRUE(Has(issues, "/objects/0/active", "expected true or false"));
  EXPECT_TRUE(Has(issues, "/objects/0/position", "expected [x, y, z]"));
  EXPECT_TRUE(Has(issues, "/objects/0/colour", "unknown key"));
  EXPECT_TRUE(Has(issues, "/objects/0/children", "expected an array"));
  EXPECT_TRUE(Has(issues, "/objects/1", "expected an object description"));
  EXPECT_TRUE(Has(issues, "/extra", "unknown key"));
  // The count of eight also proves that the key starting with an underscore is passed over in
  // silence.
  EXPECT_EQ(issues.all().size(), 8u) << All(issues);
}

TEST_F(SceneLoaderTest, IncludesPlaceTheirObjectsUnderTheirParentAndStayInsideTheContent) {
  // The included file refers to "/Levels", which is in the scene that includes it, so references
  // are looked up in the finished scene and not within one file.
  Write("scenes/levels/level01.json", R"({"objects": [ {"name": "Level01", "components": [
        {"type": "LoaderProbe", "target": "/Levels", "items": ["/Levels", "/Levels"]} ]} ]})");
  Write("outside.json", R"({"objects": [ {"name": "Sneaky"} ]})");  // inside the content, outside scenes/
  ContentIssues issues(false);
  // An include is either a bare file name or an object with a parent. The entries are, in order, a
  // good one, one that climbs out of the content, a missing file, a parent that does not exist,
  // and a number; only the first may add an object.
  auto scene = Build(R"({"objects": [ {"name": "Levels"} ],
      "include": [ {"file": "levels/level01.json", "parent": "/Levels"}, "../../outside.json",
                   "levels/missing.json", {"file": "levels/level01.json", "parent": "/Nope"}, 3 ]})",
                     issues);
  ASSERT_TRUE(scene);
  GameObject* level = scene->FindByPath("/Levels/Level01");
  ASSERT_TRUE(level) << All(issues);
  EXPECT_EQ(level->GetComponent<LoaderProbe>()->target.get(), scene->FindByPath("/Levels"));
  EXPECT_FALSE(scene->FindByName("Sneaky"));  // ../../ leaves the content folder
  EXPECT_TRUE(Has(issues, "/include/1", "outside the content folder"));
  // The fault belongs to the missing file and not to a place inside a document, so its JSON path
  // is empty.
  EXPECT_TRUE(Has(issues, "", "cannot be read"));
  EXPECT_TRUE(Has(issues, "/include/3/parent", "no object /Nope"));
  EXPECT_TRUE(Has(issues, "/include/4", "expected a file name"));
}

TEST_F(SceneLoaderTest, SelfIncludeStopsAtTheDepthLimit) {
  // "loop.json" is looked up beside the file that names it, in scenes/levels, and not in scenes.
  // So the file finds itself, and only the depth limit ends the chain.
  Write("scenes/levels/loop.json", R"({"include": ["loop.json"], "objects": [ {"name": "L"} ]})");
  ContentIssues issues(false);
  auto scene = Build(R"({"include": ["levels/loop.json"]})", issues);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(Has(issues, "/include/0", "nest too deep")) << All(issues);
}

// A file that includes itself several times once read a power of the depth
// of files and wrote one line for each.
TEST_F(SceneLoaderTest, SelfIncludesAreBoundedInTotalWithOneLine) {
  // Four includes per file, down to the depth limit of eight, would read 1 + 4 + 16 and so on up
  // to 4^7, or 21845 files. A limit on depth alone is therefore not enough, and the total per
  // scene is limited too.
  Write("scenes/levels/loop.json",
        R"({"include": ["loop.json", "loop.json", "loop.json", "loop.json"], "objects": [ {"name": "L"} ]})");
  ContentIssues issues(false);
  auto scene = Build(R"({"include": ["levels/loop.json"]})", issues);
  ASSERT_TRUE(scene);
  int cut = 0;
  // Adds 1 for each message that contains the phrase. The limit must be reported once, not again
  // for each include that is dropped after it was reached.
  for (const ContentIssue& i : issues.all()) cut += i.message.find("includes in one scene") != std::string::npos;
  EXPECT_EQ(cut, 1) << All(issues);
  // Each reading of loop.json adds one object, so the number of objects also bounds the number of
  // files read.
  EXPECT_LE(scene->objectCount(), 300u);
  EXPECT_LE(issues.all().size(), 300u);
}

// Children once counted the template depth afresh, so a template whose child
// used the same template recursed until the stack ran out.
TEST_F(SceneLoaderTest, ATemplateWhoseChildUsesItselfStops) {
  ContentIssues issues(false);
  // T holds a child that is built from T again, so the depth must be carried on from a template
  // into its children for the limit to be reached at all.
  auto scene = Build(R"({"templates": [ {"name": "T", "children": [ {"template": "T"} ]} ],
                         "objects": [ {"template": "T"} ]})",
                     issues);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(issues.empty());
  EXPECT_NE(All(issues).find("templates nest too deep"), std::string::npos) << All(issues);
  // A use of T adds one object and one further use, so the count grows by one a level and stays
  // small once the limit holds.
  EXPECT_LE(scene->objectCount(), 17u);
}

// Each level of children once copied its whole subtree: memory grew with the
// square of the depth and the stack overflowed. Now a stated limit holds.
TEST_F(SceneLoaderTest, DeepChildrenAreRefusedBeyondTheLimit) {
  // Gives a chain of objects, each the only child of the one before. For a depth of 2 it writes
  // {"objects": [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
  auto nested = [](int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
  };
  {
    ContentIssues issues(false);
    // 100 objects make 202 nested brackets, two for each object and two around them. That is below
    // the 256 levels a file may have, so the limit on children is the one that is met.
    auto scene = Build(nested(100), issues);
    ASSERT_TRUE(scene);
    // The first 64 levels are built and kept; the rest is cut off with a single issue.
    EXPECT_EQ(scene->objectCount(), static_cast<size_t>(ObjectBuilder::kMaxNesting));
    ASSERT_EQ(issues.all().size(), 1u) << All(issues);
    EXPECT_NE(issues.all()[0].message.find("children nest deeper than 64 levels"), std::string::npos);
    // The path leads to the first object refused, the 65th. "/objects/0" has two slashes and each
    // of the 64 steps "/children/0" adds two more, 130 in all.
    EXPECT_EQ(std::count(issues.all()[0].jsonPath.begin(), issues.all()[0].jsonPath.end(), '/'), 2 + 2 * 64);
  }
  {
    ContentIssues issues(false);
    // Here the text itself is nested too deep, so the file is refused as a whole and no scene
    // comes back, where the case above kept its first 64 levels.
    EXPECT_FALSE(Build(nested(50000), issues));
    ASSERT_EQ(issues.all().size(), 1u);
    EXPECT_NE(issues.all()[0].message.find("nest deeper than 256 levels"), std::string::npos) << All(issues);
  }
}

TEST_F(SceneLoaderTest, TemplatesExpandInScenesAndInstantiateWithRelativeReferences) {
  ContentIssues issues(false);
  // "." and "./Bulb" are relative to the object that carries the component, so they work under
  // whatever name the template is used. Loop names itself as its own template and can only end at
  // the depth limit.
  auto scene = Build(R"({
    "templates": [
      {"name": "Lamp", "tag": "Lamp", "children": [ {"name": "Bulb"} ],
       "components": [ {"type": "LoaderProbe", "target": "./Bulb", "items": [".", "./Bulb"]} ]},
      {"name": "Loop", "template": "Loop"}
    ],
    "objects": [
      {"name": "Hall", "template": "Lamp", "position": [0, 3, 0], "children": [ {"name": "Shade"} ]},
      {"name": "Odd", "template": "Loop"},
      {"name": "None", "template": "Nope"}
    ]})",
                     issues);
  ASSERT_TRUE(scene);
  GameObject* hall = scene->FindByPath("/Hall");
  ASSERT_TRUE(hall);
  EXPECT_EQ(hall->tag, "Lamp");
  EXPECT_TRUE(scene->FindByPath("/Hall/Shade"));  // children of the use are added
  EXPECT_EQ(hall->GetComponent<LoaderProbe>()->target.get(), scene->FindByPath("/Hall/Bulb"));
  // The "." written in Lamp means Hall, the object built from it.
  EXPECT_EQ(hall->GetComponent<LoaderProbe>()->items[0].get(), hall);
  EXPECT_TRUE(Has(issues, "/objects/1/template", "nest too deep"));
  EXPECT_TRUE(Has(issues, "/objects/2/template", "no template named \"Nope\""));

  Runtime::Get().Install(std::move(scene));
  // Building the scene has also registered its templates as assets, which is how code can make
  // further copies at run time.
  const Prefab* lamp = Assets::Find<Prefab>("Lamp");
  ASSERT_TRUE(lamp);
  GameObject* a = Instantiate(*lamp, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
  GameObject* b = Instantiate(*lamp, Vector3(-5, 0, 0), Quaternion(1, 0, 0, 0));
  ASSERT_TRUE(a && b);
  auto* pa = a->GetComponent<LoaderProbe>();
  EXPECT_EQ(pa->awakeCalls, 1);  // instances go live at once
  // The copy's reference leads to its own Bulb. The check after it makes sure that two copies do
  // not share one target.
  EXPECT_EQ(pa->target.get(), &a->transform().GetChild(0).gameObject());
  EXPECT_NE(pa->target.get(), b->GetComponent<LoaderProbe>()->target.get());
  EXPECT_NEAR(a->transform().position().x, 5, 1e-5);
  // Hall from the scene and the two copies made here. The template itself is not an object in the
  // world and is not counted.
  EXPECT_EQ(World::FindGameObjectsWithTag("Lamp").size(), 3u);
}

// A use of a template adds its children and components to the template's,
// after them: the template's own parts are never replaced.
TEST_F(SceneLoaderTest, AUseOfATemplateAddsChildrenAndComponentsAfterTheTemplates) {
  ContentIssues issues(false);
  // The added component names both "./Vase", which the use adds, and "./Board", which comes from
  // the template. Both resolve only if the two sets of children are in place before references are
  // looked up.
  auto scene = Build(R"({
    "templates": [ {"name": "Shelf", "children": [ {"name": "Board"}, {"name": "Bracket"} ],
                    "components": [ {"type": "LoaderProbe", "label": "shelf", "items": ["./Board", "./Bracket"]} ]} ],
    "objects": [ {"name": "Wall", "template": "Shelf", "children": [ {"name": "Vase"} ],
                  "components": [ {"type": "LoaderProbe", "label": "extra", "items": ["./Vase", "./Board"]} ]} ]})",
                     issues);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(issues.empty()) << All(issues);
  GameObject* wall = scene->FindByPath("/Wall");
  ASSERT_TRUE(wall);
  std::vector<std::string> children;
  for (Transform* t : wall->transform().children()) children.push_back(t->gameObject().name);
  EXPECT_EQ(children, (std::vector<std::string>{"Board", "Bracket", "Vase"}));
  std::vector<std::string> labels;
  // The cast picks out the probes and passes over components of other classes, while keeping their
  // order on the object.
  for (auto& c : wall->components())
    if (auto* p = dynamic_cast<LoaderProbe*>(c.get())) labels.push_back(p->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"shelf", "extra"}));
}

// Includes nest up to eight files deep below the scene; the ninth is refused.
TEST_F(SceneLoaderTest, IncludesNestExactlyEightDeep) {
  // Both sides of the limit are tried. The second pass writes the files again, and c8, which ended
  // the chain before, now includes c9.
  for (int chain : {8, 9}) {
    SCOPED_TRACE(chain);
    for (int i = 1; i <= chain; ++i) {
      // The last file gets no include. For i = 1 the finished text is {"include": ["c2.json"],
      // "objects": [ {"name": "L1"} ]}.
      std::string include = i < chain ? R"("include": ["c)" + std::to_string(i + 1) + R"(.json"], )" : "";
      Write("scenes/levels/c" + std::to_string(i) + ".json",
            "{" + include + R"("objects": [ {"name": "L)" + std::to_string(i) + R"("} ]})");
    }
    ContentIssues issues(false);
    auto scene = Build(R"({"include": ["levels/c1.json"]})", issues);
    ASSERT_TRUE(scene);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(scene->FindByPath("/L" + std::to_string(i))) << "L" << i;
    // L9 is missing in both passes: in the first no file declares it, in the second its file is
    // refused. The issue checked next is what tells the two apart.
    EXPECT_EQ(scene->FindByPath("/L9") != nullptr, false);
    EXPECT_EQ(Has(issues, "/include/0", "includes nest too deep"), chain == 9) << All(issues);
  }
}

TEST_F(SceneLoaderTest, UnknownSceneNamesAndUnsafeNamesFailCleanly) {
  // A name that is unknown, one that climbs out of the folder, one with a folder in it and an
  // empty one all end the same way: no scene and at least one issue, without an exception.
  for (const char* name : {"Missing", "../outside", "a/b", ""}) {
    ContentIssues issues(false);
    EXPECT_FALSE(SceneLoader::Build(name, issues)) << name;
    EXPECT_FALSE(issues.empty()) << name;
  }
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheRunningScene) {
  Write("scenes/Good.json", R"({"objects": [ {"name": "Still"} ]})");
  Write("scenes/Bad.json", R"({"objects": [ )");
  // Makes the runtime build its scenes with this loader. It has to come before LoadNow and
  // RequestLoad, which are given only a scene's name.
  SceneLoader::InstallAsSceneBuilder();
  ASSERT_TRUE(Runtime::Get().LoadNow("Good"));
  Runtime::Get().RequestLoad("Bad");
  Frames(1);
  // The new scene must be complete before the old one is let go; otherwise a broken file would
  // leave the game with no scene.
  EXPECT_EQ(Runtime::Get().scene().name, "Good");
  EXPECT_TRUE(World::Find("/Still"));
  EXPECT_TRUE(Logged("Scene 'Bad' couldn't be loaded"));
  EXPECT_TRUE(LoggedContaining("content/scenes/Bad.json: /: malformed JSON"));
}

TEST(SceneFormat, NoRegisteredClassHasAFieldNamedLikeTheComponentClassKey) {
  // "type" names a component's class in scene files, so a field of that
  // name could never be set from a scene.
  for (const ClassDesc* d : ClassRegistry::All())
    for (const FieldDesc& f : d->fields) EXPECT_NE(f.name, "type") << d->name;
}

// A reference the file leaves out is named in error lines as much as one it sets.
TEST_F(SceneLoaderTest, AReferenceLeftOutOfTheFileIsStillNamedInErrors) {
  ContentIssues issues(false);
  auto scene = Build(kGood, issues);
  ASSERT_TRUE(scene);
  auto* other = scene->FindByPath("/House/Other")->GetComponent<LoaderProbe>();  // gives no "target" or "partner"
  ASSERT_TRUE(other);
  for (const char* field : {"target", "partner"}) {
    SCOPED_TRACE(field);
    try {
      // The access through the empty reference is what has to throw. The value is of no interest,
      // hence the cast to void.
      if (std::string(field) == "target") (void)other->target->name;
      else (void)other->partner->count;
      ADD_FAILURE() << "a missing reference must throw";
    } catch (const ContentError& e) {
      // The error can give the field's name only if the loader labelled the reference even though
      // the file has no key for it.
      EXPECT_EQ(e.field(), field);
      EXPECT_STREQ(e.what(), "missing reference");
    }
  }
  try {
    (void)other->numbers[0];
    ADD_FAILURE() << "an empty array must throw";
  } catch (const ContentError& e) {
    // For an array the index is part of the name, so the error line also tells which entry was
    // asked for.
    EXPECT_EQ(e.field(), "numbers[0]");
  }
}

// A scene is built from its files at every load, and a designer may change
// them between two loads: each load shows the files as they are then, even
// when the change keeps the file's size and comes at once.
TEST_F(SceneLoaderTest, EachLoadReadsTheFilesAsTheyAreNow) {
  Write("scenes/levels/room.json", R"({"objects": [ {"name": "RoomA"} ]})");
  const char* scene = R"({"objects": [ {"name": "House"} ], "include": [ {"file": "levels/room.json", "parent": "/House"} ]})";
  // RoomA and RoomB are equally long, so the file's size does not give the change away. The
  // repeated RoomB covers a file written again with the same text.
  for (const char* room : {"RoomA", "RoomB", "RoomB"}) {
    Write("scenes/levels/room.json", std::string(R"({"objects": [ {"name": ")") + room + R"("} ]})");
    ContentIssues issues(false);
    auto built = Build(scene, issues);
    ASSERT_TRUE(built) << All(issues);
    EXPECT_TRUE(built->FindByPath(std::string("/House/") + room)) << room << "\n" << All(issues);
    EXPECT_TRUE(issues.all().empty()) << All(issues);
  }
  // Broken since the last load: said again at every load, and mended, read again.
  for (int load = 0; load < 2; ++load) {
    // The closing brackets are missing. The text is written anew before both loads, and the second
    // must report it just like the first.
    Write("scenes/levels/room.json", R"({"objects": [ {"name": "RoomC"} )");
    ContentIssues issues(false);
    auto built = Build(scene, issues);
    EXPECT_TRUE(Has(issues, "", "malformed JSON")) << "load " << load << "\n" << All(issues);
    // Either no scene at all or a scene without the room will do; the test only rules out objects
    // from a file that did not parse.
    EXPECT_FALSE(built && built->FindByName("RoomC"));
  }
  Write("scenes/levels/room.json", R"({"objects": [ {"name": "RoomC"} ]})");
  ContentIssues issues(false);
  auto built = Build(scene, issues);
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->FindByPath("/House/RoomC")) << All(issues);
}

namespace {
// Everything a scene's objects are made of, in scene order: names, tags, ids,
// flags, local transforms, components with their enabled flag and every
// field as a scene file would give it (references by object name).
nlohmann::json Shape(const Scene& scene) {
  nlohmann::json out = nlohmann::json::array();
  // A std::function held by name, because the lambda calls itself for the children and a plain
  // auto lambda could not refer to itself.
  std::function<void(const GameObject&, const std::string&)> visit = [&](const GameObject& g, const std::string& at) {
    const std::string path = at + "/" + g.name;
    nlohmann::json o = {{"path", path}, {"tag", g.tag}, {"id", g.id}, {"active", g.activeSelf()}};
    const Transform& t = g.transform();
    const Quaternion r = t.localRotation();
    o["local"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z, r.w, r.x, r.y, r.z,
                  t.localScale().x, t.localScale().y, t.localScale().z};
    for (const auto& c : g.components()) {
      // A class without a description keeps this empty object, so its component still appears in
      // the result under its class name.
      nlohmann::json fields = nlohmann::json::object();
      if (const ClassDesc* d = c->classDesc())
        for (const FieldDesc& f : d->fields)
          if (!f.isStatic) fields[f.name] = f.get(c.get());
      // A component that is not a Behaviour has no enabled flag, so it is written as enabled and
      // the entries keep one form.
      auto* b = dynamic_cast<const Behaviour*>(c.get());
      // The first push_back turns the missing key into an array, so an object without components
      // has no "components" key at all.
      o["components"].push_back({{"class", c->className()}, {"enabled", !b || b->enabled()}, {"fields", fields}});
    }
    // The parent is added before its children are visited, so the output follows the order of the
    // scene and a changed order of siblings counts as a difference.
    out.push_back(o);
    for (const Transform* child : t.children()) visit(child->gameObject(), path);
  };
  for (const GameObject* r : scene.roots()) visit(*r, "");
  return out;
}

std::vector<std::string> Texts(const ContentIssues& issues) {
  std::vector<std::string> out;
  for (const ContentIssue& i : issues.all()) out.push_back(i.Text());
  return out;
}

// Templates (one built from another, relative references, children and
// components added by the use), includes under a parent, ids, tags,
// inactive objects, a behaviour switched off, every kind of field.
const char* kRich = R"({
  "templates": [
    {"name": "Lamp", "tag": "Lamp", "children": [ {"name": "Bulb", "active": false} ],
     "components": [ {"type": "LoaderProbe", "target": "./Bulb", "items": [".", "./Bulb"], "label": "lamp"} ]},
    {"name": "DeskLamp", "template": "Lamp", "scale": [0.5, 0.5, 0.5],
     "components": [ {"type": "LoaderProbe", "enabled": false, "items": ["./Bulb", "."], "count": 3} ]}
  ],
  "objects": [
    {"name": "House", "id": "house", "children": [
      {"name": "Hall", "template": "Lamp", "position": [0, 3, 0], "children": [ {"name": "Shade", "tag": "Point"} ]},
      {"name": "Desk", "template": "DeskLamp", "rotation": [0, 45, 10]} ]},
    {"name": "Levels"}
  ],
  "include": [ {"file": "levels/room.json", "parent": "/Levels"} ]})";
// The room reaches out of its own file in three ways: by path into an object built from a
// template, by the id "#house", and to the parent it is placed under. Its partner "/House/Hall"
// has a LoaderProbe only because the Lamp template gives it one.
const char* kRoom = R"({"objects": [ {"name": "Room", "position": [1, 2, 3], "components": [
    {"type": "LoaderProbe", "target": "/House/Hall/Bulb", "partner": "/House/Hall", "items": ["#house", "/Levels"],
     "numbers": [1, 2], "offset": [0.5, 0, -1], "tint": "#102030", "speed": 1.5, "flag": true} ]} ]})";
}  // namespace

// A scene loaded again from files that did not change is built from what the
// last load read: the same objects, components and fields as a first read.
TEST_F(SceneLoaderTest, ASceneLoadedAgainIsBuiltAsItsFirstReadBuiltIt) {
  Write("scenes/levels/room.json", kRoom);
  ContentIssues firstIssues(false);
  auto first = Build(kRich, firstIssues);
  ASSERT_TRUE(first);
  EXPECT_TRUE(firstIssues.empty()) << All(firstIssues);
  const nlohmann::json expected = Shape(*first);
  // House, Hall with its Bulb and Shade, Desk with its Bulb, Levels and Room. The count makes sure
  // that the comparisons below are not between two half-built scenes.
  ASSERT_EQ(expected.size(), 8u);
  for (int load = 0; load < 2; ++load) {
    ContentIssues issues(false);
    // Goes past the fixture's Build so that no file is written between the loads and the loader
    // may use what it kept.
    auto again = SceneLoader::Build("T", issues);
    ASSERT_TRUE(again);
    EXPECT_EQ(Shape(*again), expected) << "load " << load;
    EXPECT_TRUE(issues.empty()) << All(issues);
    // These totals must be the same even when the files are not parsed again, so they have to be
    // counted from what was kept as well.
    EXPECT_EQ(issues.filesRead, firstIssues.filesRead);
    EXPECT_EQ(issues.templatesDeclared, firstIssues.templatesDeclared);
    EXPECT_EQ(issues.templatesUsed, firstIssues.templatesUsed);
    // The copy is a scene of its own: nothing in it points into the first.
    auto* room = again->FindByPath("/Levels/Room")->GetComponent<LoaderProbe>();
    // The first scene is still alive, so its objects have other addresses, and a reference copied
    // over from it would fail here.
    EXPECT_EQ(room->target.get(), again->FindByPath("/House/Hall/Bulb"));
    // The desk lamp: the lamp's probe, then its own, switched off.
    std::vector<bool> probes;
    for (auto& c : again->FindByPath("/House/Desk")->components())
      if (auto* p = dynamic_cast<LoaderProbe*>(c.get())) probes.push_back(p->enabled());
    EXPECT_EQ(probes, (std::vector<bool>{true, false}));
  }
  // The templates are there for Instantiate after a load built from the kept list.
  Assets::Clear();
  ContentIssues issues(false);
  // The templates were cleared just before, so this load has to register them again although the
  // files are unchanged. A load that only rebuilt the objects would leave Instantiate with nothing
  // to copy.
  auto third = SceneLoader::Build("T", issues);
  ASSERT_TRUE(third);
  EXPECT_EQ(Shape(*third), expected);
  EXPECT_TRUE(Assets::Find<Prefab>("Lamp") && Assets::Find<Prefab>("DeskLamp"));
}

// What a load reports, every later load of the same files reports again,
// word for word, whether it came from reading them or from what was kept.
TEST_F(SceneLoaderTest, EveryLoadReportsTheProblemsOfTheFirst) {
  struct Case {
    const char* what;
    const char* scene;
  };
  const Case cases[] = {
      {"an unknown object key", R"({"objects": [ {"name": "A", "colour": 1} ]})"},
      {"a field the class lacks",
       R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderProbe", "items": ["/A", "/A"], "size": 2} ]} ]})"},
      {"a short array", R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderProbe", "items": ["/A"]} ]} ]})"},
      {"a reference to nothing",
       R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderProbe", "items": ["/A", "/B"]} ]} ]})"},
      {"a template of no file of the scene", R"({"objects": [ {"name": "A", "template": "Elsewhere"} ]})"},
      {"a template declared after its use",
       R"({"objects": [ {"name": "A", "template": "Later"} ], "include": ["levels/later.json"]})"},
      {"an unknown class", R"({"objects": [ {"name": "A", "components": [ {"type": "Nothing"} ]} ]})"},
  };
  Write("scenes/levels/later.json", R"({"templates": [ {"name": "Later", "tag": "Late"} ]})");
  for (const Case& c : cases) {
    // The text in the table doubles as the key for this case, so the two must be changed together.
    const bool declaredLate = std::string(c.what) == "a template declared after its use";
    std::vector<std::string> first;
    nlohmann::json shape;
    for (int load = 0; load < 3; ++load) {
      // The third load starts with no templates known, as the first did.
      if (load != 1) Assets::Clear();
      ContentIssues issues(false);
      // Only the first load writes the file. The later two read it untouched and may be served
      // from what was kept.
      auto scene = load == 0 ? Build(c.scene, issues) : SceneLoader::Build("T", issues);
      ASSERT_TRUE(scene) << c.what;
      // The first load sets the measure: its issues and its shape are what the later loads are
      // compared with. It must have reported something, or the comparison would prove nothing.
      if (load == 0) {
        first = Texts(issues);
        shape = Shape(*scene);
        EXPECT_FALSE(first.empty()) << c.what;
        continue;
      }
      // The first load registered Later after A had already failed to find it. The second load
      // keeps the assets, so A is now built from it and nothing is reported. The third load clears
      // them and must report the problem again.
      if (load == 1 && declaredLate) {
        // Known by now from the first load's read: the object is built from it.
        EXPECT_EQ(scene->FindByPath("/A")->tag, "Late");
        EXPECT_TRUE(issues.empty()) << All(issues);
        continue;
      }
      EXPECT_EQ(Texts(issues), first) << c.what << ", load " << load;
      EXPECT_EQ(Shape(*scene), shape) << c.what << ", load " << load;
    }
  }
}

// Two scenes may declare a template of the same name: each load builds its
// scene's objects from its own, and leaves its own registered.
TEST_F(SceneLoaderTest, EachSceneBuildsFromItsOwnTemplateOfASharedName) {
  Write("scenes/A.json", R"({"templates": [ {"name": "Chair", "tag": "Wood"} ],
                             "objects": [ {"name": "Seat", "template": "Chair"} ]})");
  Write("scenes/B.json", R"({"templates": [ {"name": "Chair", "tag": "Steel"} ],
                             "objects": [ {"name": "Seat", "template": "Chair"} ]})");
  // The scenes are loaded in the order A, B, A, B. In the second round A may be built from what
  // was kept while the Chair last registered is B's, so a lookup by name alone would give the seat
  // the tag "Steel".
  for (int round = 0; round < 2; ++round)
    for (const auto& [scene, tag] : {std::pair{"A", "Wood"}, std::pair{"B", "Steel"}}) {
      ContentIssues issues(false);
      auto built = SceneLoader::Build(scene, issues);
      ASSERT_TRUE(built) << All(issues);
      EXPECT_EQ(built->FindByPath("/Seat")->tag, tag) << scene << ", round " << round;
      ASSERT_TRUE(Assets::Find<Prefab>("Chair"));
      // The registered template must follow the scene loaded last, so that copies made by code
      // match the scene they are put in.
      EXPECT_EQ(Assets::Find<Prefab>("Chair")->data.value("tag", ""), tag) << scene << ", round " << round;
    }
}

// What a load finds unchanged is not parsed again: both loads share the one document.
TEST(KeptJsonFile, AnUnchangedFileGivesTheDocumentParsedBefore) {
  const fs::path dir = TempFolderPath("busyhouse-kept");
  const std::string file = (dir / "a.json").string();
  // The stream is a temporary and closes at the end of the statement, so the text is fully written
  // before the file is read.
  std::ofstream(file) << R"({"objects": []})";
  ContentIssues issues(false);
  auto first = ReadJsonFileKept(file, "a.json", issues);
  auto again = ReadJsonFileKept(file, "a.json", issues);
  ASSERT_TRUE(first);
  // Compares addresses, not contents: a second parse would give an equal document somewhere else
  // and fail here.
  EXPECT_EQ(first.get(), again.get());
  std::ofstream(file) << R"({"objects": [1]})";
  auto changed = ReadJsonFileKept(file, "a.json", issues);
  ASSERT_TRUE(changed);
  // The first document is still held, so its memory cannot have been used again for the new one,
  // and a different address really means another document.
  EXPECT_NE(changed.get(), first.get());
  EXPECT_EQ(changed->at("objects").size(), 1u);
  EXPECT_TRUE(issues.all().empty());
  fs::remove_all(dir);
}
