// The task spot's violet is the game's "go here": no other material of any
// scene comes near it, so a player never mistakes a rug or a lamp for a task.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/render/Material.h"
#include "support/GameAssets.h"
#include "support/TestWorld.h"

namespace {
// Hue in degrees and saturation (0..1) of a colour.
void HueSaturation(const Color& c, float& hue, float& saturation) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
  saturation = hi > 0 ? d / hi : 0;
  if (d <= 0) {
    hue = 0;
    return;
  }
  if (hi == c.r)
    hue = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
  else if (hi == c.g)
    hue = 60 * ((c.b - c.r) / d + 2);
  else
    hue = 60 * ((c.r - c.g) / d + 4);
}

bool TaskSpotMaterial(const std::string& name) { return name.rfind("gp.taskspot", 0) == 0 || name == "gp.point"; }

class TaskSpotColour : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    LoadGameAssets();
  }
  void TearDown() override {
    Assets::Clear();
    TestWorld::TearDown();
  }
};

TEST_F(TaskSpotColour, NoOtherMaterialComesNearTheTaskSpotsColour) {
  const Material* spot = Assets::Find<Material>("gp.taskspot");
  ASSERT_NE(spot, nullptr);
  float spotHue = 0, spotSaturation = 0;
  HueSaturation(spot->color, spotHue, spotSaturation);
  int others = 0;
  for (const auto& [name, asset] : Assets::All<Material>()) {
    const Material* m = static_cast<const Material*>(asset.get());
    if (TaskSpotMaterial(m->name)) continue;
    ++others;
    float hue = 0, saturation = 0;
    HueSaturation(m->color, hue, saturation);
    const float apart = std::fabs(std::remainder(hue - spotHue, 360.0f));
    EXPECT_FALSE(apart < 30 && saturation > 0.5f && std::max({m->color.r, m->color.g, m->color.b}) > 0.6f)
        << m->name << " looks like a task spot";
  }
  EXPECT_GT(others, 50) << "the game's materials were read";
}
}  // namespace
