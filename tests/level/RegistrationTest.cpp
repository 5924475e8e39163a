// What the scene files may name: the classes, their fields in declaration
// order (with what the content check demands of them) and the methods that
// buttons and delayed calls reach by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/ClassRegistry.h"
#include "support/TempContent.h"

namespace {

// One expected field, compared member by member with the registered one, so a changed registration
// has to be repeated here.
struct FieldRow {
  const char* name;
  bool isStatic;
  bool required;
  // Fewest entries an array field may hold: 25 lets 25 pass and reports 24. Rows without a length
  // demand hold 0.
  size_t minLength;
};

// One expected class. Fields and methods are matched by position, not looked up by name, so they
// must stand here in the order of the registration.
struct ClassRow {
  const char* name;
  std::vector<FieldRow> fields;
  std::vector<const char*> methods;
  int order;
};

// Static and instance fields share one numbering: GameManager's static count is expected at index
// 14, after fourteen instance fields. The empty method list of FinishPointScript demands that it
// registers none.
const std::vector<ClassRow> kClasses = {
    {"GameManager",
     {{"levels", false, true, 25},
      {"momSpawner", false, true, 25},
      {"momPlayer", false, true, 0},
      {"finishPoint", false, true, 0},
      {"FinishPointSpawner", false, true, 25},
      {"boy", false, true, 0},
      {"girl", false, true, 0},
      {"husband", false, false, 0},
      {"lev4Boy", false, true, 0},
      {"lev4girl", false, true, 0},
      {"man", false, true, 0},
      {"timeCount", false, false, 0},
      {"timeText", false, true, 0},
      {"uiManage", false, true, 0},
      {"count", true, false, 0}},
     {"TimeCounter", "HusbandActivate"},
     0},
    {"UIManage",
     {{"completePanel", false, true, 0},
      {"failedPanel", false, true, 0},
      {"pausedPanel", false, true, 0},
      {"gamemanager", false, true, 0},
      {"obj", false, true, 8},
      {"player", false, true, 0},
      {"lev5AnimControler", false, true, 0},
      {"TextPanel", false, true, 0},
      {"levelText", false, true, 25},
      {"stars", false, true, 3},
      {"level12cloths", false, true, 0},
      {"husbandActive", true, false, 0},
      {"husband1", true, false, 0},
      {"instance", true, false, 0},
      {"InterText", false, true, 19},
      {"InterPanel", false, true, 0},
      {"Conversation", false, true, 0},
      {"notYetPanel", false, false, 0},
      {"notYetText", false, false, 0}},
     {"invoke", "FailWait", "CompleteWait", "TimeS", "Failed", "Complete", "TextOK", "Panelhide", "Paused",
      "Resume", "Next", "Restart", "Home", "HideNotYet"},
     1},
    {"FinishPointScript", {{"uiManage", false, true, 0}, {"canFinish", false, false, 0}, {"marks", false, false, 0}}, {}, 0},
};

// Compares each row with what ClassRegistry::Find returns. A failed ASSERT ends the whole test, so
// the rows after it go unchecked, while a failed EXPECT lets the comparison go on to the next
// field.
TEST(LevelClasses, AreRegisteredWithTheirFieldsInOrderAndTheirMethods) {
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(row.name);
    const ClassDesc* d = ClassRegistry::Find(row.name);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->create) << "scene files must be able to create it";
    // The sizes must agree before the loop, which indexes the registered fields by the row's
    // count. This also catches a field registered without a row here.
    ASSERT_EQ(d->fields.size(), row.fields.size());
    for (size_t i = 0; i < row.fields.size(); ++i) {
      SCOPED_TRACE(row.fields[i].name);
      EXPECT_EQ(d->fields[i].name, row.fields[i].name);
      EXPECT_EQ(d->fields[i].isStatic, row.fields[i].isStatic);
      EXPECT_EQ(d->fields[i].required, row.fields[i].required);
      EXPECT_EQ(d->fields[i].minLength, row.fields[i].minLength);
    }
    ASSERT_EQ(d->methods.size(), row.methods.size());
    for (size_t i = 0; i < row.methods.size(); ++i) {
      EXPECT_EQ(d->methods[i].name, row.methods[i]);
      EXPECT_FALSE(d->methods[i].takesInt);
    }
    EXPECT_EQ(d->executionOrder, row.order);
  }
}

namespace fs = std::filesystem;

// The content check reports a gameplay scene that is short of content
// before anyone plays it.
class LevelContentCheck : public TempContentWorld {
 protected:
  LevelContentCheck() : TempContentWorld("level-check") {}
  // Builds a JSON array of n copies of one path: 2 gives ["/A", "/A"] and 0 gives [].
  static std::string Paths(int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "\"/A\"";
    return out + "]";
  }
};

// One object carries all three classes, with arrays at or below their limits: 25 momSpawner
// entries pass, 24 levels and 18 InterText entries fall one short, and stars is empty. Required
// fields left out, such as momPlayer, must be reported too.
TEST_F(LevelContentCheck, ShortArraysAndMissingReferencesAreReported) {
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
  // scene is written out before the check reads it.
  std::ofstream(dir / "scenes" / "GamePlay.json")
      << R"({"objects": [ {"name": "A", "components": [
           {"type": "GameManager", "levels": )" << Paths(24) << R"(, "momSpawner": )" << Paths(25)
      << R"(, "FinishPointSpawner": )" << Paths(25) << R"(, "boy": "/A", "girl": "/A", "lev4Boy": "/A",
            "lev4girl": "/A", "man": "/A"},
           {"type": "UIManage", "levelText": )" << Paths(25) << R"(, "stars": [], "InterText": )" << Paths(18)
      << R"(},
           {"type": "FinishPointScript", "canFinish": true} ]} ]})";
  auto issues = ContentCheck::Run();
  std::vector<std::string> texts;
  for (auto& i : issues) texts.push_back(i.message);
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("short array: GameManager.levels has 24 entries, needs at least 25"));
  EXPECT_TRUE(has("missing reference: GameManager.momPlayer must be set"));
  EXPECT_TRUE(has("missing reference: GameManager.timeText must be set"));
  EXPECT_TRUE(has("short array: UIManage.stars has 0 entries, needs at least 3"));
  EXPECT_TRUE(has("short array: UIManage.InterText has 18 entries, needs at least 19"));
  EXPECT_TRUE(has("missing reference: UIManage.TextPanel must be set"));
  EXPECT_TRUE(has("missing reference: FinishPointScript.uiManage must be set"));
  // momSpawner holds exactly its 25 entries and husband is not required, so neither may turn up.
  // The substring search covers husbandActive and husband1 as well.
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("momSpawner"), std::string::npos) << t;
    EXPECT_EQ(t.find("husband"), std::string::npos) << "filled by the level setup: " << t;
  }
  EXPECT_EQ(Runtime::Get().behaviourCount(), 0u) << "checked, never run";
}

}  // namespace
