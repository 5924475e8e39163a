// The content check walks every level of the real house: the places the
// mother must reach are on walkable floor and connected to her spawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/autoplay/ReachabilityCheck.h"
#include "platform/core/Runtime.h"
#include "support/TempFolderPath.h"

namespace fs = std::filesystem;

namespace {

class ReachabilityCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TempFolderPath("busyhouse-reach");
    fs::copy(BH_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    Runtime::Get().Reset();
    fs::remove_all(dir);
  }
  std::vector<ContentIssue> Check() {
    SessionOptions o;
    o.logToStderr = false;
    o.contentDir = dir.string();
    o.prefsDir = (dir / "prefs").string();
    EXPECT_TRUE(GameSession::Setup(o));
    return ReachabilityCheck::Run();
  }
  // Replaces the first `from` in the gameplay scene file by `to`.
  void Edit(const std::string& from, const std::string& to) {
    const fs::path file = dir / "scenes" / "GamePlay.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(file) << s;
  }
  fs::path dir;
};

// The real content passing is the content_check test's job.
TEST_F(ReachabilityCheckTest, AFinishMarkerOffTheFloorIsReportedWithItsLevelAndPath) {
  Edit(R"({"name": "Finish03", "position": [-4.3, 0.0, 4.8]})", R"({"name": "Finish03", "position": [-4.3, -30.0, 4.8]})");
  auto issues = Check();
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].file, "scenes/GamePlay.json (level 4)");
  EXPECT_NE(issues[0].jsonPath.find("Finish03"), std::string::npos) << issues[0].jsonPath;
  EXPECT_NE(issues[0].message.find("finish point at (-4.30, -30.00, 4.80) is not within 1 m of walkable floor"),
            std::string::npos)
      << issues[0].message;
}

}  // namespace
