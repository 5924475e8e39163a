// The content check reads every scene and asset file and lists each problem
// with its file and JSON path, without running anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "support/TempContent.h"

namespace fs = std::filesystem;

namespace {
// Writes small content folders, runs the content check over them and compares the problems it
// finds, each with its file, JSON path and message. The classes and asset sections that the JSON
// names are registered by namespace-scope constants, so they are known before a test body runs.
// The usual path is to write the files, call ContentCheck::Run and turn the issues into lines with
// Texts. Several tests compare the whole list, so the order of the lines counts as much as their
// wording, and a sound entry placed among faulty ones proves that it passes in silence.
class CheckProbe : public Behaviour {
 public:
  Ref<GameObject> door;
  Array<Ref<GameObject>> spawns;
  int starts = 0;
  void Start() override { ++starts; }
};
// The constant exists for its initialiser, which does the registering. The string is the name that
// scene files give as "type", and the field names below are the JSON keys.
const bool registered = ClassRegistry::Register<CheckProbe>("CheckProbe", [](ClassBuilder<CheckProbe>& c) {
  // A component that leaves "door" out is reported at the path the field would have had, although
  // no such key is in the file.
  c.Field("door", &CheckProbe::door).Required();
  // Three is the least allowed, so ["/D"] is reported as 1 entry while three entries pass, even
  // when all three name the same object.
  c.Field("spawns", &CheckProbe::spawns).AtLeast(3);
});

// The note tells two entries of the same name apart, which shows which of them was kept after a
// name was described twice.
class CheckAsset : public Asset {
 public:
  std::string note;
};
// The reader gets one entry of the "checks" array at a time. What it throws becomes the message of
// a problem at that entry's path, such as /checks/1.
const bool readerRegistered = AssetKinds::Register("checks", [](const nlohmann::json& d) {
  // The order of the tests matters: operator[] on a const JSON object must not be given a missing
  // key, so contains comes first. {"nome": "b"} stops there and leads to the throw.
  if (!d.is_object() || !d.contains("name") || !d["name"].is_string())
    throw FieldValueError("an entry needs a \"name\"");
  auto a = std::make_unique<CheckAsset>();
  a->name = d["name"].get<std::string>();
  // A missing note gives an empty text, but a note that is not a string makes value() throw.
  a->note = d.value("note", "");
  Assets::Add(std::move(a));
});
}  // namespace

class ContentCheckTest : public TempContentWorld {
 protected:
  ContentCheckTest() : TempContentWorld("check") {}
  // Each problem as the check prints it.
  static std::vector<std::string> Texts(const std::vector<ContentIssue>& issues) {
    std::vector<std::string> texts;
    for (const ContentIssue& i : issues) texts.push_back(i.Text());
    return texts;
  }
};

// One sound file stands beside three faulty ones, so this shows that a fault in one file, even one
// that cannot be parsed, does not keep the others from being checked.
TEST_F(ContentCheckTest, ListsEveryProblemOfEveryFileWithItsPath) {
  Write("scenes/Good.json",
        R"({"objects": [ {"name": "D", "components": [ {"type": "CheckProbe", "door": "/D", "spawns": ["/D", "/D", "/D"]} ]} ]})");
  // Three faults in one object: the first component has no door and one spawn of the three needed,
  // and the second has an unknown class. All three must be listed, so the check may not stop at
  // the first.
  Write("scenes/Faulty.json", R"({"objects": [ {"name": "D", "components": [
        {"type": "CheckProbe", "spawns": ["/D"]},
        {"type": "Ghost"} ]} ]})");
  Write("scenes/Broken.json", R"({"objects": )");
  // The second entry breaks the reader's rule and "wat" is a section that nobody registered. The
  // first entry is sound and adds no line.
  Write("assets/things.json", R"({"checks": [ {"name": "a"}, {"nome": "b"} ], "wat": []})");
  auto issues = ContentCheck::Run();
  const std::vector<std::string> texts = Texts(issues);
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/0/door: missing reference: CheckProbe.door must be set"));
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/0/spawns: short array: CheckProbe.spawns has 1 entries, needs at least 3"));
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/1/type: unknown class \"Ghost\""));
  EXPECT_TRUE(has("content/assets/things.json: /checks/1: an entry needs a \"name\""));
  EXPECT_TRUE(has("content/assets/things.json: /wat: unknown asset section \"wat\""));
  bool broken = false;
  // rfind with position 0 tests for a prefix. The parser's own wording follows the line number and
  // is left out of the comparison.
  for (auto& t : texts) broken |= t.rfind("content/scenes/Broken.json: /: malformed JSON, at line 1", 0) == 0;
  EXPECT_TRUE(broken);
  for (auto& t : texts) EXPECT_EQ(t.find("Good.json"), std::string::npos) << t;
  // Three from Faulty, one from Broken and two from things.json make six, so a fault reported
  // twice or an extra line would show here.
  EXPECT_EQ(issues.size(), 6u);
  // Checked, never run.
  EXPECT_EQ(Runtime::Get().behaviourCount(), 0u);
}

TEST_F(ContentCheckTest, NoContentFolderIsOneClearProblem) {
  // The root is set to a folder that was never made, and then its parent is removed too. The test
  // asks only that something is reported, not how it is worded.
  ContentPaths::SetRoot((dir / "nowhere").string());
  fs::remove_all(dir);
  auto issues = ContentCheck::Run();
  ASSERT_FALSE(issues.empty());
}

// A button whose call cannot run once passed the check and failed only when
// tapped; the check now tries each call as a tap would.
TEST_F(ContentCheckTest, ButtonCallsAreCheckedAsATapWould) {
  // The calls fail at four different steps: the class is unknown, the target lacks the component,
  // the class lacks the method, and an argument is given to a method that takes none. The fifth
  // call is sound and must add no line.
  Write("scenes/Buttons.json", R"({"objects": [
    {"name": "P", "components": [ {"type": "CheckProbe", "door": "/P", "spawns": ["/P", "/P", "/P"]} ]},
    {"name": "B", "components": [ {"type": "Button", "onClick": [
      {"target": "/P", "call": "NoSuch.Method"},
      {"target": "/P", "call": "Button.Click"},
      {"target": "/B", "call": "Button.Nope"},
      {"target": "/B", "call": "Button.Click", "arg": 3},
      {"target": "/B", "call": "Button.Click"} ]} ]} ]})");
  auto issues = ContentCheck::Run();
  const std::vector<std::string> texts = Texts(issues);
  // The path stops at the entry when the call itself is at fault and goes on to /arg when only the
  // argument is.
  const std::vector<std::string> want = {
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/0: unknown class NoSuch",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/1: no Button on /P",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/2: Button has no method Nope",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/3/arg: Button.Click takes no argument",
  };
  EXPECT_EQ(texts, want);
}

// A name that one asset gives another (a material's texture, a state's pose
// clip) is checked once every asset file is read, whatever the files' order.
namespace {
class LinkAsset : public Asset {};
// Besides the reader, this section states which of its keys name assets of "checks": the value of
// "other", and with the star the value under any key of "map", so that a fault there has a path
// like /links/0/map/y.
const bool linkRegistered = AssetKinds::Register(
    "links",
    [](const nlohmann::json& d) {
      auto a = std::make_unique<LinkAsset>();
      a->name = d.at("name").get<std::string>();
      Assets::Add(std::move(a));
    },
    {{"other", "checks", "a link alone"}, {"map/*", "checks", ""}});
}  // namespace

TEST_F(ContentCheckTest, ANameOneAssetGivesAnotherMustExist) {
  // "later" is used here but described only in b.json, so checking names while a.json is being
  // read would report it wrongly. The entry l3 gives neither key and must pass.
  Write("assets/a.json", R"({"links": [ {"name": "l1", "other": "later", "map": {"x": "later", "y": "gone"}},
                                         {"name": "l2", "other": "nowhere"}, {"name": "l3"} ]})");
  Write("assets/b.json", R"({"checks": [ {"name": "later"} ]})");
  Write("scenes/S.json", R"({"objects": []})");
  const std::vector<std::string> texts = Texts(ContentCheck::Run());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/assets/a.json: /links/0/map/y: missing reference: no asset named \"gone\" in \"checks\"",
                       "content/assets/a.json: /links/1/other: missing reference: no asset named \"nowhere\" in \"checks\""}));
}

// Two entries of one section with the same name: the later one replaces the
// earlier, so both places are named; the same name in another section is
// another asset.
TEST_F(ContentCheckTest, ANameDescribedTwiceIsReportedWithBothPlaces) {
  // "twice" is repeated across files and "again" within one. "once" appears in two sections, which
  // is allowed because names are compared per section.
  Write("assets/a.json", R"({"checks": [ {"name": "twice", "note": "first"}, {"name": "once"},
                                          {"name": "again"}, {"name": "again"} ],
                             "links": [ {"name": "once"} ]})");
  Write("assets/b.json", R"({"checks": [ {"name": "twice", "note": "second"} ]})");
  Write("scenes/S.json", R"({"objects": []})");
  const std::vector<std::string> texts = Texts(ContentCheck::Run());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/assets/a.json: /checks/3/name: duplicate name: \"again\" is also at "
                       "content/assets/a.json: /checks/2; this entry replaces it",
                       "content/assets/b.json: /checks/0/name: duplicate name: \"twice\" is also at "
                       "content/assets/a.json: /checks/0; this entry replaces it"}));
  // The check leaves the assets it read registered, so the kept one can be looked up. The note
  // "second" proves that b.json was read after a.json and that its entry won.
  const CheckAsset* kept = Assets::Find<CheckAsset>("twice");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->note, "second");
}

// A template that only the game's code builds is checked too, once; a file
// that no scene includes is named; an empty entry of any list of references
// is a fault, while a list the class may do without can be left out.
TEST_F(ContentCheckTest, CodeOnlyTemplatesUnreadFilesAndEmptyEntriesAreNamed) {
  // No object uses ByCode, so its missing door can only be found by checking the templates
  // themselves. Placed is both declared and used, and being sound it must add nothing in either
  // place.
  Write("scenes/S.json", R"({"include": ["levels/In.json"],
    "templates": [ {"name": "ByCode", "components": [ {"type": "CheckProbe", "spawns": ["/P", "/P", "/P"]} ]},
                   {"name": "Placed", "components": [ {"type": "CheckProbe", "door": "/P", "spawns": ["/P", "/P", "/P"]} ]} ],
    "objects": [ {"name": "P", "template": "Placed"},
                 {"name": "L", "components": [ {"type": "Button", "onClick": [null]} ]} ]})");
  Write("scenes/levels/In.json", R"({"objects": []})");
  Write("scenes/levels/Out.json", R"({"objects": []})");
  const std::vector<std::string> texts = Texts(ContentCheck::Run());
  // The null in onClick gives two lines: one for the entry that cannot be read, and one for the
  // array, which then holds 0 entries where 1 is needed.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/scenes/S.json: /objects/1/components/0/onClick: entry 0: expected {\"target\": "
                       "PATH, \"call\": \"Class.Method\", \"arg\": INT}",
                       "content/scenes/S.json: /objects/1/components/0/onClick: short array: Button.onClick has 0 "
                       "entries, needs at least 1",
                       "content/scenes/S.json: /templates/0/components/0/door: missing reference: CheckProbe.door must be set",
                       "content/scenes/levels/Out.json: /: no scene includes this file"}))
      << ::testing::PrintToString(texts);
}

namespace {
class ListProbe : public Behaviour {
 public:
  Array<Ref<GameObject>> spares;
};
const bool listRegistered = ClassRegistry::Register<ListProbe>("ListProbe", [](ClassBuilder<ListProbe>& c) {
  // The field may be missing or empty without a problem, but this does not extend to a null inside
  // the list.
  c.Field("spares", &ListProbe::spares).Optional("a probe does without");
});
}  // namespace

TEST_F(ContentCheckTest, AnEmptyEntryOfAListThatMayBeLeftOutIsStillAFault) {
  // A, B and C are the three cases: a null at index 1, the key left out, and an empty array. Only
  // the first is a fault, and its path ends in the entry's index.
  Write("scenes/S.json", R"({"objects": [ {"name": "A", "components": [ {"type": "ListProbe", "spares": ["/A", null]} ]},
                                          {"name": "B", "components": [ {"type": "ListProbe"} ]},
                                          {"name": "C", "components": [ {"type": "ListProbe", "spares": []} ]} ]})");
  const std::vector<std::string> texts = Texts(ContentCheck::Run());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/scenes/S.json: /objects/0/components/0/spares/1: missing reference: entry 1 is empty"}));
}

// What a renderer, a source, a clip player and a controller cannot do without.
TEST_F(ContentCheckTest, RuntimeComponentsNameWhatTheyCannotDoWithout) {
  // Controller "door" gives no clip for Closed, which is its first state and may go without.
  // "half" gives one for Closed but none for Open, so only "half" is reported.
  Write("assets/a.json", R"({
    "materials": [ {"name": "m", "color": "#FFFFFF"} ],
    "sounds": [ {"name": "s", "duration": 0.1} ],
    "clips": [ {"name": "c", "length": 1, "wrap": "once", "curves": [ {"path": "Leaf", "position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]} ]} ],
    "controllers": [ {"name": "door", "states": ["Closed", "Open"], "poses": {"Open": "c"}},
                     {"name": "half", "states": ["Closed", "Open"], "poses": {"Closed": "c"}} ]})");
  // Fine holds the sound twin of each component of Bare, and also an AudioSource with no clip that
  // does not play on awake, which is allowed.
  Write("scenes/S.json", R"({"objects": [
    {"name": "Fine", "components": [ {"type": "MeshRenderer", "mesh": "box", "material": "m"},
                                     {"type": "AudioSource", "clip": "s", "playOnAwake": true},
                                     {"type": "AudioSource", "playOnAwake": false},
                                     {"type": "Animation", "clip": "c"},
                                     {"type": "Animator", "runtimeAnimatorController": "door"} ]},
    {"name": "Bare", "components": [ {"type": "MeshRenderer", "mesh": "box"},
                                     {"type": "AudioSource", "playOnAwake": true},
                                     {"type": "Animation"},
                                     {"type": "Animator"} ]} ]})");
  const std::vector<std::string> texts = Texts(ContentCheck::Run());
  // The Animator's line comes before those of components 0 to 2, although it is component 3. The
  // comparison holds the list to this order, so a change in the order of the checks shows up here.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/assets/a.json: /controllers/1: controller 'half': poses: state 'Open' needs a clip "
                       "(only the first state may have none)",
                       "content/scenes/S.json: /objects/1/components/3/runtimeAnimatorController: missing reference: "
                       "Animator.runtimeAnimatorController must be set",
                       "content/scenes/S.json: /objects/1/components/0/material: missing reference: a MeshRenderer "
                       "needs a material (or materials)",
                       "content/scenes/S.json: /objects/1/components/1/clip: missing reference: an AudioSource that "
                       "plays on awake needs a clip",
                       "content/scenes/S.json: /objects/1/components/2/clips: missing reference: an Animation needs a "
                       "clip (or clips)"}))
      << ::testing::PrintToString(texts);
}

// The include list of a broken scene cannot be read, so In.json would look like a file that no
// scene includes. Reporting that as well would hide the one real cause.
TEST_F(ContentCheckTest, AnUnreadableSceneIsOneProblemNotOnePerFileItIncludes) {
  Write("scenes/S.json", R"({"include": ["levels/In.json"], "objects": [)");
  Write("scenes/levels/In.json", R"({"objects": []})");
  const auto issues = ContentCheck::Run();
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].file, "content/scenes/S.json");
}
