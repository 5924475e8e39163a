// The content sweep finds every reference of a content folder from the class
// descriptions and asset kinds, and makes each break in a copy of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/sweep/ContentMutations.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "support/TempContent.h"

using nlohmann::json;

namespace {
// Checks the sweep's list of breaks against small JSON files written into a temporary content
// folder. A probe class and an asset kind are registered before the tests run, and their
// descriptions tell ContentMutations::Find which fields are references and which may be left out.
// The results are compared as text and in order, so a change in wording or in the order of files
// and fields fails too. The last test needs no folder: it applies hand-made mutations to a
// document in memory.
class SweepProbe : public Behaviour {
 public:
  Ref<GameObject> needed;
  Ref<GameObject> spare;
  Array<Ref<GameObject>> spots;
  // A plain number, here to show that a field which refers to nothing yields no mutation.
  int count = 0;
};
// Initialising a namespace-scope constant runs the registration before main starts the tests. The
// text given to Optional is what a mutation later carries in harmlessWhenLeftOut.
const bool registered = ClassRegistry::Register<SweepProbe>("SweepProbe", [](ClassBuilder<SweepProbe>& c) {
  c.Field("needed", &SweepProbe::needed).Required();
  c.Field("spare", &SweepProbe::spare).Optional("the probe does without");
  c.Field("spots", &SweepProbe::spots);
  c.Field("count", &SweepProbe::count);
});

class SweepAsset : public Asset {};
// The loader can do nothing, because the tests look only at references in the files and never at a
// loaded asset. The last string is the reason reported when friend is left out.
const bool kindRegistered = AssetKinds::Register(
    "sweeps", [](const json&) {}, {{"friend", "sweeps", "a sweep asset alone"}});

class ContentMutationsTest : public TempContentWorld {
 protected:
  ContentMutationsTest() : TempContentWorld("mutations") {}
  // Keeps the order in which Find returns the mutations, which the expected list depends on.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const ContentMutation& m : ContentMutations::Find(dir)) out.push_back(m.Text());
    return out;
  }
};
}  // namespace

TEST_F(ContentMutationsTest, EveryReferenceIsBrokenInEachWay) {
  // Nothing defines template T, yet its reference is still expected in the list, so finding a
  // reference does not depend on resolving it. The null in spots is an entry that is already empty
  // and has nothing to break.
  Write("scenes/S.json", R"({"include": ["levels/L.json"], "objects": [
    {"name": "A", "template": "T", "components": [
      {"type": "SweepProbe", "needed": "/A", "spare": "/A", "spots": ["/A", null], "count": 3}]}]})");
  Write("scenes/levels/L.json", R"({"objects": [{"name": "B", "children": [{"name": "C", "components": [
    {"type": "Button", "onClick": [{"target": "/A", "call": "SweepProbe.Go"}]}]}]}]})");
  Write("assets/a.json", R"({"sweeps": [{"name": "s", "friend": "t"}, {"name": "t"}]})");
  // An object reference gets three breaks: removed, names nothing and wrong type. An array is
  // removed once as a whole, then each filled entry is emptied and misnamed, so spots gives three
  // lines for its one filled entry. Assets come before scenes, and a scene's include comes after
  // its objects although the file puts it first. Asset t has no friend and adds no line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
      "assets/a.json: /sweeps/0/friend: asset name in an asset sweeps s: friend removed",
      "assets/a.json: /sweeps/0/friend: asset name in an asset sweeps s: friend names nothing",
      "scenes/S.json: /objects/0/template: template template T names nothing",
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed removed",
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed names nothing",
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed wrong type",
      "scenes/S.json: /objects/0/components/0/spare: object reference SweepProbe.spare removed",
      "scenes/S.json: /objects/0/components/0/spare: object reference SweepProbe.spare names nothing",
      "scenes/S.json: /objects/0/components/0/spare: object reference SweepProbe.spare wrong type",
      "scenes/S.json: /objects/0/components/0/spots: reference array SweepProbe.spots removed",
      "scenes/S.json: /objects/0/components/0/spots/0: reference array entry SweepProbe.spots[0] left empty",
      "scenes/S.json: /objects/0/components/0/spots/0: reference array entry SweepProbe.spots[0] names nothing",
      "scenes/S.json: /include/0: include include levels/L.json removed",
      "scenes/S.json: /include/0: include include levels/L.json names nothing",
      "scenes/levels/L.json: /objects/0/children/0/components/0/onClick/0: button call Button.onClick[0] left empty",
      "scenes/levels/L.json: /objects/0/children/0/components/0/onClick/0/call: button call Button.onClick[0].call names nothing",
      "scenes/levels/L.json: /objects/0/children/0/components/0/onClick/0/target: button call Button.onClick[0].target removed",
      "scenes/levels/L.json: /objects/0/children/0/components/0/onClick/0/target: button call Button.onClick[0].target names nothing",
  }));
}

TEST_F(ContentMutationsTest, OnlyARemovalOfAFieldItsClassLetsGoIsMarkedHarmless) {
  // The two fields hold the same value, so only their class description can tell them apart:
  // needed is Required and must not appear in the result.
  Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SweepProbe", "needed": "/A", "spare": "/A"}]}]})");
  Write("assets/a.json", R"({"sweeps": [{"name": "s", "friend": "s"}]})");
  std::vector<std::string> harmless;
  for (const ContentMutation& m : ContentMutations::Find(dir))
    if (!m.harmlessWhenLeftOut.empty()) harmless.push_back(m.Text() + " / " + m.harmlessWhenLeftOut);
  // Only the removals carry a reason. Naming nothing or the wrong type stays unmarked even for a
  // field that may be absent.
  EXPECT_EQ(harmless, (std::vector<std::string>{
      "assets/a.json: /sweeps/0/friend: asset name in an asset sweeps s: friend removed / a sweep asset alone",
      "scenes/S.json: /objects/0/components/0/spare: object reference SweepProbe.spare removed / the probe does without"}));
}

TEST_F(ContentMutationsTest, OnePerKindKeepsTheFirstOfEachKindAndBreak) {
  Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SweepProbe", "needed": "/A", "spare": "/A"}]}]})");
  std::vector<std::string> lines;
  // Find gives six breaks here, three for each field. Both fields are object references and so of
  // one kind, which leaves the three of needed, the first one met.
  for (const ContentMutation& m : ContentMutations::OnePerKind(ContentMutations::Find(dir))) lines.push_back(m.Text());
  EXPECT_EQ(lines, (std::vector<std::string>{
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed removed",
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed names nothing",
      "scenes/S.json: /objects/0/components/0/needed: object reference SweepProbe.needed wrong type"}));
}

TEST(ContentMutationsApply, RemovesKeysEmptiesEntriesAndReplacesValues) {
  const json original = json::parse(R"({"objects": [{"name": "A", "list": ["x", "y", "z"], "ref": "/A"}]})");
  struct Case {
    std::string path;
    Break how;
    json replacement;
    std::string expected;
  };
  // The expected texts have their keys in alphabetical order because nlohmann::json sorts object
  // keys, so list comes before name. Removing takes the key away, while emptying puts null in the
  // entry's place: z stays at index 2, and paths to later entries still hold.
  const Case cases[] = {
      {"/objects/0/ref", Break::Removed, nullptr, R"({"objects":[{"list":["x","y","z"],"name":"A"}]})"},
      {"/objects/0/list/1", Break::Emptied, nullptr, R"({"objects":[{"list":["x",null,"z"],"name":"A","ref":"/A"}]})"},
      {"/objects/0/ref", Break::MissingName, "/Gone", R"({"objects":[{"list":["x","y","z"],"name":"A","ref":"/Gone"}]})"},
      {"/objects/0/list/2", Break::WrongType, 7, R"({"objects":[{"list":["x","y",7],"name":"A","ref":"/A"}]})"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one break does not show up in the next expected text.
    json doc = original;
    ContentMutation m;
    m.jsonPath = c.path;
    m.how = c.how;
    m.replacement = c.replacement;
    ASSERT_TRUE(ContentMutations::Apply(doc, m)) << c.path;
    EXPECT_EQ(doc.dump(), c.expected) << c.path;
  }
  json doc = original;
  ContentMutation absent;
  // The objects array has a single entry, so index 3 leads nowhere.
  absent.jsonPath = "/objects/3/ref";
  EXPECT_FALSE(ContentMutations::Apply(doc, absent));
  // Worth checking beside the false result, since a non-const json lookup by pointer can create
  // the missing entries on its way.
  EXPECT_EQ(doc, original);
}
