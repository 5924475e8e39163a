// The mother's held items: what scene files may give and what the content
// check asks of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/PlayerController.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/ClassRegistry.h"
#include "support/TempContent.h"

namespace fs = std::filesystem;

namespace {

class PlayerControllerTest : public TempContentWorld {
 protected:
  // The tests write scene files into a temporary content folder and read them back through the
  // real check and loader.
  PlayerControllerTest() : TempContentWorld("held") {}
  // A mother with `n` held items as children, listed in order.
  void WriteMother(const std::string& scene, int n) {
    // Both lists are built in the same loop, so reference i points to child i. The comma goes
    // before every entry but the first: two items give Item0, Item1.
    std::string children, refs;
    for (int i = 0; i < n; ++i) {
      children += std::string(i ? ", " : "") + R"({"name": "Item)" + std::to_string(i) + R"("})";
      refs += std::string(i ? ", " : "") + R"("/Mother/Item)" + std::to_string(i) + R"(")";
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(dir / "scenes" / (scene + ".json"))
        << R"({"objects": [ {"name": "Mother", "tag": "Player", "children": [)" << children
        << R"(], "components": [ {"type": "PlayerController", "objects": [)" << refs << "]} ]} ]}";
  }
};

TEST_F(PlayerControllerTest, HasOneFieldThatNeedsNineteenItems) {
  const ClassDesc* d = ClassRegistry::Find("PlayerController");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->fields.size(), 1u);
  EXPECT_EQ(d->fields[0].name, "objects");
  EXPECT_TRUE(d->fields[0].required);
  EXPECT_EQ(d->fields[0].minLength, 19u);
  EXPECT_TRUE(d->methods.empty());
}

TEST_F(PlayerControllerTest, TheContentCheckReportsAShortList) {
  WriteMother("Short", 18);
  // The full scene is the counterexample: a single issue in total shows that 19 items pass and 18
  // do not.
  WriteMother("Full", 19);
  auto issues = ContentCheck::Run();
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_NE(issues[0].file.find("Short.json"), std::string::npos);
  EXPECT_EQ(issues[0].message, "short array: PlayerController.objects has 18 entries, needs at least 19");
}

TEST_F(PlayerControllerTest, ALoadedSceneGivesTheItemsInOrder) {
  WriteMother("Full", 19);
  ContentIssues issues(false);
  auto scene = SceneLoader::BuildFile((dir / "scenes" / "Full.json").string(), "Full", issues);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(issues.empty());
  // The scene moves into the runtime here, so it must be reached through Runtime from now on.
  Runtime::Get().Install(std::move(scene));
  auto* held = Runtime::Get().scene().FindByPath("/Mother")->GetComponent<PlayerController>();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->objects.Length(), 19);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(held->objects[i]->name, "Item" + std::to_string(i));
  // Valid indices run from 0 to 18, so 19 is the first one past the end.
  EXPECT_THROW(held->objects[19], ContentError) << "past the end is a content error, not a crash";
}

}  // namespace
