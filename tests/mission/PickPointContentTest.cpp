// The content check names, with file and JSON path, a field that a pick
// point's level needs and the scene leaves empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/ContentCheck.h"
#include "support/TempContent.h"

namespace {

class PickPointContentTest : public TempContentWorld {
 protected:
  PickPointContentTest() : TempContentWorld("pickcheck") {}
};

TEST_F(PickPointContentTest, AStoveSpotWithoutItsSecondAnimationSetIsNamed) {
  // Level 2's stove spot lacks the set its delayed half puts on; level 1's
  // basket spot has all it needs; a spot outside every level is not judged.
  Write("scenes/Kitchen.json", R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager", "levels": ["/L0", "/L1", "/L2"]}]},
    {"name": "L0"},
    {"name": "L1", "children": [
      {"name": "Point", "tag": "Point", "components": [
        {"type": "PickPointScript", "placedObject": "/L1", "finishPoint": null, "pickSound": null}]}]},
    {"name": "L2", "children": [
      {"name": "Stove", "tag": "Point", "components": [
        {"type": "PickPointScript", "placedObject": "/L2", "animcontroller": null}]}]},
    {"name": "Loose", "tag": "Point", "components": [{"type": "PickPointScript"}]}
  ]})");
  std::vector<ContentIssue> issues = ContentCheck::Run();
  auto has = [&](const std::string& path) {
    return std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
      return i.file.find("Kitchen.json") != std::string::npos && i.jsonPath == path;
    });
  };
  // Level 1 needs its finish point and pick sound.
  EXPECT_TRUE(has("/objects/2/children/0/components/0/finishPoint"));
  EXPECT_TRUE(has("/objects/2/children/0/components/0/pickSound"));
  EXPECT_FALSE(has("/objects/2/children/0/components/0/placedObject"));
  // Level 2 needs the whole cooking step.
  for (const char* f : {"animcontroller", "animcontroller2nd", "foodMakeSound", "cookingWaitPanel", "smoke",
                        "foodMakeBar", "finishPoint", "pickSound"})
    EXPECT_TRUE(has(std::string("/objects/3/children/0/components/0/") + f)) << f;
  EXPECT_FALSE(has("/objects/3/children/0/components/0/placedObject"));
  EXPECT_FALSE(has("/objects/3/children/0/components/0/child"));
  // The stove starts the waiting panel, so it must say what she is doing; the basket does not.
  EXPECT_TRUE(has("/objects/3/children/0/components/0/waitText"));
  EXPECT_FALSE(has("/objects/2/children/0/components/0/waitText"));
  // Outside every level nothing is asked.
  EXPECT_FALSE(std::any_of(issues.begin(), issues.end(), [](const ContentIssue& i) {
    return i.jsonPath.rfind("/objects/4/", 0) == 0;
  }));
  const auto named = std::find_if(issues.begin(), issues.end(), [](const ContentIssue& i) {
    return i.jsonPath == "/objects/3/children/0/components/0/animcontroller2nd";
  });
  ASSERT_NE(named, issues.end());
  EXPECT_NE(named->message.find("level 2"), std::string::npos) << named->message;
}

TEST_F(PickPointContentTest, AnEveningListOfExtraPointsTooShortIsNamed) {
  // Levels 0 to 17 share one empty level object; 18 and 19 have their own.
  std::string levels;
  for (int i = 0; i < 18; ++i) levels += "\"/Other\", ";
  levels += "\"/L18\", \"/L19\"";
  Write("scenes/Evening.json", R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager", "levels": [)" + levels + R"(]}]},
    {"name": "Other"},
    {"name": "L18", "components": [{"type": "DestroyPickupPoints", "pickPOints": ["/L18"]}]},
    {"name": "L19", "components": [{"type": "DestroyPickupPoints", "pickPOints": ["/L19", "/L19", "/L19"]}]}
  ]})");
  std::vector<ContentIssue> issues = ContentCheck::Run();
  auto about = [&](const std::string& path) {
    return std::find_if(issues.begin(), issues.end(), [&](const ContentIssue& i) { return i.jsonPath == path; });
  };
  EXPECT_EQ(about("/objects/2/components/0/pickPOints"), issues.end());  // level 18 needs entry 0 only
  auto shortList = about("/objects/3/components/0/pickPOints");
  ASSERT_NE(shortList, issues.end());
  EXPECT_NE(shortList->file.find("Evening.json"), std::string::npos);
  EXPECT_NE(shortList->message.find("level 19"), std::string::npos) << shortList->message;
}

}  // namespace
