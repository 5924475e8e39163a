// The content check finds a gap in the yard's fence that the mother could
// slip through, and passes a closed one.
#include <gtest/gtest.h>

#include "platform/content/ContentCheck.h"
#include "support/TempContent.h"

namespace {
class YardFenceCheckTest : public TempContentWorld {
 protected:
  YardFenceCheckTest() : TempContentWorld("fence") {}
  // A pen of four 2 m panels around (0, 0), the south one moved by `shift`.
  std::vector<ContentIssue> CheckPen(float shift) {
    auto panel = [](const std::string& name, float x, float z, float yaw) {
      return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
             R"(], "rotation": [0, )" + std::to_string(yaw) +
             R"(, 0], "components": [ {"type": "BoxCollider", "size": [2, 1.1, 0.15], "center": [0, 0.55, 0]} ]})";
    };
    Write("scenes/Pen.json", R"({"objects": [
      {"name": "Mother", "tag": "Player", "components": [ {"type": "CharacterBody", "radius": 0.28} ]},
      {"name": "Lawn", "position": [0, -0.05, 0], "components": [ {"type": "BoxCollider", "size": [4, 0.1, 4]} ]},
      {"name": "Fence", "children": [)" +
                                 panel("South", shift, -1, 0) + "," + panel("North", 0, 1, 0) + "," +
                                 panel("West", -1, 0, 90) + "," + panel("East", 1, 0, 90) + "]}]}");
    return ContentCheck::Run();
  }
};
}  // namespace

TEST_F(YardFenceCheckTest, AGapWiderThanTheMotherIsReportedWithThePanel) {
  // The south panel moved 1 m east: the south-west corner opens, and its
  // east end sticks out past the east panel with nothing beside it.
  std::vector<std::string> texts;
  for (const ContentIssue& i : CheckPen(1.0f)) texts.push_back(i.Text());
  const std::vector<std::string> want = {
      "content/scenes/Pen.json: /Fence/South: the fence leaves a gap of 0.92 m at x 0.00, z -1.00: wider than the "
      "mother (0.56 m)",
      "content/scenes/Pen.json: /Fence/South: the fence leaves a gap of 0.92 m at x 2.00, z -1.00: wider than the "
      "mother (0.56 m)",
      "content/scenes/Pen.json: /Fence/West: the fence leaves a gap of 1.00 m at x -1.00, z -1.00: wider than the "
      "mother (0.56 m)",
  };
  EXPECT_EQ(texts, want);
}

TEST_F(YardFenceCheckTest, GapsNarrowerThanTheMotherPass) {
  EXPECT_TRUE(CheckPen(0.0f).empty());
  EXPECT_TRUE(CheckPen(0.5f).empty());  // 0.5 m: she is 0.56 m wide
}
