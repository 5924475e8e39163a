// Where the window opens: the wish fits the display, keeping its shape, and
// the last size is remembered across runs; a broken record is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/window/WindowPlacement.h"
#include "support/TempFolderPath.h"

namespace fs = std::filesystem;

namespace {
struct FitCase {
  WindowDimensions wish;
  std::optional<WindowDimensions> display;
  WindowDimensions opens;
};
class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, TheWindowOpensInsideTheDisplayKeepingItsShape) {
  const FitCase c = GetParam();
  const WindowDimensions got = WindowPlacement::Fit(c.wish, c.display);
  EXPECT_EQ(got.width, c.opens.width);
  EXPECT_EQ(got.height, c.opens.height);
  if (c.display) {
    EXPECT_LE(got.width, c.display->width);
    EXPECT_LE(got.height, c.display->height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowFit,
    ::testing::Values(FitCase{{1280, 720}, WindowDimensions{1920, 1080}, {1280, 720}},   // fits as it is
                      FitCase{{1280, 720}, WindowDimensions{1280, 720}, {1280, 720}},    // exactly
                      FitCase{{1280, 720}, WindowDimensions{1024, 740}, {921, 518}},     // a small screen: 90 % of it
                      FitCase{{720, 1280}, WindowDimensions{1920, 1050}, {531, 945}},    // portrait on a landscape display
                      FitCase{{1280, 720}, std::nullopt, {1280, 720}},             // no display known
                      FitCase{{100, 50}, WindowDimensions{1920, 1080}, {320, 240}}));    // never smaller than usable

TEST(WindowMemory, TheLastSizeAndFullScreenComeBack) {
  const fs::path dir = TempFolderPath("bh-window-state");
  const std::string file = WindowPlacement::StateFile((dir / "prefs.json").string());
  EXPECT_EQ(fs::path(file).filename(), "window.json");
  EXPECT_FALSE(WindowPlacement::Load(file)) << "nothing remembered yet";
  std::string error;
  ASSERT_TRUE(WindowPlacement::Save(file, {{1000, 700}, true}, error)) << error;
  const auto back = WindowPlacement::Load(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size, (WindowDimensions{1000, 700}));
  EXPECT_TRUE(back->fullscreen);
  for (const char* broken : {"{", "[]", "{\"width\": -5, \"height\": 700}", "{\"width\": 1000}"}) {
    std::ofstream(file) << broken;
    EXPECT_FALSE(WindowPlacement::Load(file)) << broken;
  }
  fs::remove_all(dir);
}
}  // namespace
