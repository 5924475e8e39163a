// A window reads the content's assets in its start, a file a step, so a page
// yields to the browser between them: nothing is read at set-up, each step
// reads one file, and after the last step everything a whole read gives is
// there. Run in a child process, as the set-up is once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameSession.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/render/Material.h"

namespace {
TEST(AssetStepsTest, AWindowReadsTheAssetsAFileAStepBeforeItsFirstScene) {
  EXPECT_EXIT(
      {
        SessionOptions o;
        o.prefsDir = ::testing::TempDir();
        o.contentDir = std::string(BH_SOURCE_DIR) + "/content";
        o.logToStderr = false;
        o.assetsLater = true;
        if (!GameSession::Setup(o)) std::exit(2);
        if (Assets::Find<Material>("backdrop.lawn")) std::exit(3);  // read too early
        auto steps = GameSession::AssetLoads();
        if (steps.empty() || steps.size() != SceneLoader::AssetFiles().size()) std::exit(4);
        for (auto& step : steps) step();
        if (!Assets::Find<Material>("backdrop.lawn")) std::exit(5);
        if (!GameSession::AssetLoads().empty()) std::exit(6);  // nothing left to read
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AssetStepsTest, EveryOtherRunReadsTheAssetsAtSetUp) {
  EXPECT_EXIT(
      {
        SessionOptions o;
        o.prefsDir = ::testing::TempDir();
        o.contentDir = std::string(BH_SOURCE_DIR) + "/content";
        o.logToStderr = false;
        if (!GameSession::Setup(o)) std::exit(2);
        if (!Assets::Find<Material>("backdrop.lawn")) std::exit(3);
        if (!GameSession::AssetLoads().empty()) std::exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
}  // namespace
