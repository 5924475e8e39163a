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
class CheckProbe : public Behaviour {
 public:
  Ref<GameObject> door;
  Array<Ref<GameObject>> spawns;
  int starts = 0;
  void Start() override { ++starts; }
};
const bool registered = ClassRegistry::Register<CheckProbe>("CheckProbe", [](ClassBuilder<CheckProbe>& c) {
  c.Field("door", &CheckProbe::door).Required();
  c.Field("spawns", &CheckProbe::spawns).AtLeast(3);
});

class CheckAsset : public Asset {};
const bool readerRegistered = AssetKinds::Register("checks", [](const nlohmann::json& d) {
  if (!d.is_object() || !d.contains("name") || !d["name"].is_string())
    throw FieldValueError("an entry needs a \"name\"");
  auto a = std::make_unique<CheckAsset>();
  a->name = d["name"].get<std::string>();
  Assets::Add(std::move(a));
});
}  // namespace

class ContentCheckTest : public TempContentWorld {
 protected:
  ContentCheckTest() : TempContentWorld("check") {}
};

TEST_F(ContentCheckTest, ListsEveryProblemOfEveryFileWithItsPath) {
  Write("scenes/Good.json",
        R"({"objects": [ {"name": "D", "components": [ {"type": "CheckProbe", "door": "/D", "spawns": ["/D", "/D", "/D"]} ]} ]})");
  Write("scenes/Faulty.json", R"({"objects": [ {"name": "D", "components": [
        {"type": "CheckProbe", "spawns": ["/D"]},
        {"type": "Ghost"} ]} ]})");
  Write("scenes/Broken.json", R"({"objects": )");
  Write("assets/things.json", R"({"checks": [ {"name": "a"}, {"nome": "b"} ], "wat": []})");
  auto issues = ContentCheck::Run();
  std::vector<std::string> texts;
  for (auto& i : issues) texts.push_back(i.Text());
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/0/door: missing reference: CheckProbe.door must be set"));
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/0/spawns: short array: CheckProbe.spawns has 1 entries, needs at least 3"));
  EXPECT_TRUE(has("content/scenes/Faulty.json: /objects/0/components/1/type: unknown class \"Ghost\""));
  EXPECT_TRUE(has("content/assets/things.json: /checks/1: an entry needs a \"name\""));
  EXPECT_TRUE(has("content/assets/things.json: /wat: unknown asset section \"wat\""));
  bool broken = false;
  for (auto& t : texts) broken |= t.rfind("content/scenes/Broken.json: /: malformed JSON, at line 1", 0) == 0;
  EXPECT_TRUE(broken);
  for (auto& t : texts) EXPECT_EQ(t.find("Good.json"), std::string::npos) << t;
  EXPECT_EQ(issues.size(), 6u);
  // Checked, never run.
  EXPECT_EQ(Runtime::Get().behaviourCount(), 0u);
}

TEST_F(ContentCheckTest, NoContentFolderIsOneClearProblem) {
  ContentPaths::SetRoot((dir / "nowhere").string());
  fs::remove_all(dir);
  auto issues = ContentCheck::Run();
  ASSERT_FALSE(issues.empty());
}

// A button whose call cannot run once passed the check and failed only when
// tapped; the check now tries each call as a tap would.
TEST_F(ContentCheckTest, ButtonCallsAreCheckedAsATapWould) {
  Write("scenes/Buttons.json", R"({"objects": [
    {"name": "P", "components": [ {"type": "CheckProbe", "door": "/P", "spawns": ["/P", "/P", "/P"]} ]},
    {"name": "B", "components": [ {"type": "Button", "onClick": [
      {"target": "/P", "call": "NoSuch.Method"},
      {"target": "/P", "call": "Button.Click"},
      {"target": "/B", "call": "Button.Nope"},
      {"target": "/B", "call": "Button.Click", "arg": 3},
      {"target": "/B", "call": "Button.Click"} ]} ]} ]})");
  auto issues = ContentCheck::Run();
  std::vector<std::string> texts;
  for (auto& i : issues) texts.push_back(i.Text());
  const std::vector<std::string> want = {
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/0: unknown class NoSuch",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/1: no Button on /P",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/2: Button has no method Nope",
      "content/scenes/Buttons.json: /objects/1/components/0/onClick/3/arg: Button.Click takes no argument",
  };
  EXPECT_EQ(texts, want);
}
