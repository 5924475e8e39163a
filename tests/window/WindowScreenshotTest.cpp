// The real game in a window on a private X server: a scene of known colours
// drawn, saved with --screenshot, and read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "window/WindowTestSupport.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace fs = std::filesystem;
using namespace WindowTestSupport;

namespace {
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

struct Spot {
  const char* what;
  int x, y;
  int r, g, b;
};

constexpr int kTolerance = 10;
const Spot kBackground{"", 0, 0, 32, 48, 64};  // the camera's #203040

class WindowScreenshot : public DisplayTestInFolder {
 protected:
  // A copy of the game's content with the views of tests/fixtures/house-views
  // added as scenes: the real house, its materials and lights, seen from a
  // fixed camera.
  std::string HouseContent() {
    const fs::path content = dir / "content";
    fs::copy(BH_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // The views are scenes; what they include as a level would sits in parts/.
    for (const auto& view : fs::directory_iterator(BH_SOURCE_DIR "/tests/fixtures/house-views"))
      if (view.is_regular_file()) fs::copy_file(view.path(), content / "scenes" / view.path().filename());
    fs::copy(BH_SOURCE_DIR "/tests/fixtures/house-views/parts", content / "parts");
    return content.string();
  }

  // Runs the game on the scene and reads the PNG it wrote.
  Picture Shoot(const std::string& scene, int frames, const std::vector<std::string>& extra = {},
                const std::string& content = BH_SOURCE_DIR "/tests/fixtures/window-content") {
    const std::string png = (dir / "shot.png").string(), logFile = (dir / "run.log").string();
    std::vector<std::string> args = {Binary(), "--content", content,
                                     "--prefs", (dir / "prefs").string(), "--scene", scene,
                                     "--frames", std::to_string(frames), "--screenshot", png};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = Spawn(args, GameEnv(displayName()), logFile);
    EXPECT_GT(pid, 0) << "cannot start " << args[0];
    const int code = pid > 0 ? Wait(pid, 120) : -1;
    log = ReadFile(logFile);
    EXPECT_EQ(code, 0) << "the game said:\n" << log;
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3);
    EXPECT_NE(data, nullptr) << "no screenshot at " << png << "; the game said:\n" << log;
    if (data) {
      p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
      stbi_image_free(data);
    }
    return p;
  }

  static void ExpectColour(const Picture& p, const Spot& s) {
    ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x < p.width && s.y < p.height) << s.what;
    const unsigned char* px = p.At(s.x, s.y);
    EXPECT_NEAR(px[0], s.r, kTolerance) << s.what << " at " << s.x << "," << s.y;
    EXPECT_NEAR(px[1], s.g, kTolerance) << s.what << " at " << s.x << "," << s.y;
    EXPECT_NEAR(px[2], s.b, kTolerance) << s.what << " at " << s.x << "," << s.y;
  }

  std::string log;
};

TEST_F(WindowScreenshot, ShapesAndPanelsAppearInTheirColoursAtTheirPlaces) {
  const Picture p = Shoot("ColourCheck", 60);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  // Camera 10 behind the origin, 60 degrees high: 1 unit at z = 0 is 62.4 pixels.
  const Spot spots[] = {
      {"red box at -X shows on the left", 328, 360, 255, 0, 0},
      {"green box at +X shows on the right", 952, 360, 0, 255, 0},
      {"yellow sphere at +Y shows above", 640, 173, 255, 255, 0},
      {"white box lit from the front shows its front face bright", 640, 560, 255, 255, 255},
      {"the switched-off box in the middle is not drawn", 640, 360, kBackground.r, kBackground.g, kBackground.b},
      {"blue panel in the top-right corner", 1180, 50, 0, 0, 255},
      {"the filled half of the bottom-left bar", 50, 695, 255, 255, 255},
      {"the empty half of the bar shows the scene", 150, 695, kBackground.r, kBackground.g, kBackground.b},
      {"the hidden top-left panel is not drawn", 50, 50, kBackground.r, kBackground.g, kBackground.b},
      {"background far from everything", 640, 260, kBackground.r, kBackground.g, kBackground.b},
  };
  for (const Spot& s : spots) ExpectColour(p, s);

  // The title: white letters on the dark background, neither missing nor a block.
  int bright = 0, total = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 440; x < 840; ++x, ++total) {
      const unsigned char* px = p.At(x, y);
      bright += (px[0] > 200 && px[1] > 200 && px[2] > 200) ? 1 : 0;
    }
  EXPECT_GT(bright, total / 50) << "the title text is missing";
  EXPECT_LT(bright, total / 3) << "the title is a block, not letters";

  // The frame rate at this size under software rendering, for the record.
  const size_t at = log.find("busyhouse: drew");
  if (at != std::string::npos) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    std::printf("[ window ] %s\n", line.c_str());
    RecordProperty("frames", line);
  }
}

TEST_F(WindowScreenshot, WithoutACameraTheSkyShowsAndTheCanvasStillDraws) {
  const Picture p = Shoot("NoCamera", 3);
  ASSERT_EQ(p.width, 1280);
  ExpectColour(p, {"sky instead of the scene", 640, 300, 135, 189, 235});
  ExpectColour(p, {"the canvas strip along the bottom", 640, 700, 0, 255, 0});
}

TEST_F(WindowScreenshot, TouchControlsAndStatsDrawOverTheScene) {
  const Picture plain = Shoot("NoCamera", 2);
  const Picture touch = Shoot("NoCamera", 2, {"--touch", "--stats"});
  ASSERT_EQ(plain.width, touch.width);
  // The stick sits 0.2 of the short side in from the bottom-left corner.
  const int sx = static_cast<int>(0.2f * 720), sy = 720 - static_cast<int>(0.2f * 720);
  ExpectColour(plain, {"no stick without --touch", sx, sy, 135, 189, 235});
  const unsigned char* knob = touch.At(sx, sy);
  EXPECT_GT(knob[0], 135 + 20) << "the stick's knob lightens the sky";
  // The stats box darkens the top-left corner.
  const unsigned char* stats = touch.At(8, 8);
  EXPECT_LT(stats[2], 150) << "stats overlay in the top-left corner";
}

TEST_F(WindowScreenshot, TouchControlsStayOffAScreenWithNobodyToMove) {
  const Picture p = Shoot("NoPlayer", 2, {"--touch"});
  const int sx = static_cast<int>(0.2f * 720), sy = 720 - static_cast<int>(0.2f * 720);
  ExpectColour(p, {"no stick on a screen of buttons", sx, sy, 135, 189, 235});
  ExpectColour(p, {"the canvas still draws", 640, 700, 0, 255, 0});
}

// Under the house's own lights a material shows its own colour: the
// children's carpet is #8FB8DE where the room's lamp lights it, and stays a
// clear blue across the room, never the washed-out cyan of light that
// clips; the kitchen's tiles keep their light and dark squares.
TEST_F(WindowScreenshot, TheChildrensCarpetKeepsItsBlueAndTheTilesTheirPattern) {
  const std::string content = HouseContent();
  const Picture carpet = Shoot("CarpetCheck", 3, {}, content);
  ASSERT_EQ(carpet.width, 1280);
  ExpectColour(carpet, {"the carpet under the lamp", 640, 250, 0x8F, 0xB8, 0xDE});
  const int across[][2] = {{500, 400}, {400, 200}, {1000, 150}, {1100, 550}, {1200, 300}, {640, 420}};
  for (const auto& [x, y] : across) {
    const unsigned char* px = carpet.At(x, y);
    EXPECT_TRUE(px[2] > px[1] && px[1] > px[0]) << "blue, not grey or cyan, at " << x << "," << y;
    EXPECT_GT(px[2] - px[0], 60) << "a clear blue at " << x << "," << y;
    EXPECT_LT(px[2], 245) << "not washed out at " << x << "," << y;
  }

  const Picture tiles = Shoot("TileCheck", 3, {}, content);
  int lightest = 0, darkest = 255;
  for (int x = 760; x < 1100; x += 4) {
    const unsigned char* px = tiles.At(x, 120);
    const int level = (px[0] + px[1] + px[2]) / 3;
    lightest = std::max(lightest, level);
    darkest = std::min(darkest, level);
  }
  EXPECT_GT(lightest - darkest, 35) << "the tiles' squares are told apart";
  EXPECT_LT(lightest, 252) << "the light squares are not burnt to white";
}

// A task spot reads as "go here": a glowing violet ring on the floor and a
// violet marker floating above, higher than the walls.
TEST_F(WindowScreenshot, ATaskSpotShowsItsRingAndItsMarkerInItsOwnColour) {
  const Picture p = Shoot("TaskSpotCheck", 10, {}, HouseContent());
  ASSERT_EQ(p.width, 1280);
  auto violet = [](const unsigned char* px) { return px[0] > 140 && px[1] < 120 && px[2] > 200; };
  int ring = 0, marker = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (violet(p.At(x, y))) ++(y < 250 ? marker : ring);
  EXPECT_GT(ring, 2000) << "the ring on the floor";
  EXPECT_GT(marker, 500) << "the marker above it";
}

// The house behind the menu is closed under its roof: below the ridge the
// gable's wall shows, not the dark underside of the roof.
TEST_F(WindowScreenshot, TheMenuHouseShowsItsGableUnderTheRoof) {
  const Picture p = Shoot("Menu", 3, {}, BH_SOURCE_DIR "/content");
  ASSERT_EQ(p.width, 1280);
  for (const auto& [x, y] : {std::pair{1000, 160}, {950, 200}, {1080, 200}}) {
    const unsigned char* px = p.At(x, y);
    EXPECT_GT(px[1], 150) << "wall, not the roof's underside, at " << x << "," << y;
    EXPECT_LT(px[0] - px[1], 40) << "a pale wall, not red roof, at " << x << "," << y;
  }
}

TEST_F(WindowScreenshot, AMissingSceneEndsWithOneLineAndCodeOne) {
  const std::string logFile = (dir / "run.log").string();
  const pid_t pid = Spawn({Binary(), "--content", BH_SOURCE_DIR "/tests/fixtures/window-content", "--prefs",
                           (dir / "prefs").string(), "--scene", "NoSuchScene", "--frames", "2"},
                          GameEnv(displayName()), logFile);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, 60), 1) << ReadFile(logFile);
  EXPECT_NE(ReadFile(logFile).find("NoSuchScene"), std::string::npos);
}
}  // namespace
