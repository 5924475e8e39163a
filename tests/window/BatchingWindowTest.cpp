// The house drawn with merged batches, instancing and culling shows the same
// picture as every mesh drawn on its own, with far fewer draw calls; a lower
// render scale leaves the UI sharp. Runs the real GamePlay scene on the
// drawing benchmark's walk in the real binary on a private X server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "window/WindowTestSupport.h"

#include <stb/stb_image.h>

namespace fs = std::filesystem;
using namespace WindowTestSupport;

namespace {
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  int drawCallsMost = -1;
};

class BatchingWindow : public DisplayTestInFolder {
 protected:
  // Frame `frames` of the benchmark's walk through GamePlay.
  Shot Walk(int frames, const std::vector<std::string>& extra) {
    const std::string png = (dir / "shot.png").string(), logFile = (dir / "run.log").string();
    std::vector<std::string> args = {Binary(), "--prefs", (dir / "prefs").string(), "--bench-draw",
                                     "--frames", std::to_string(frames), "--screenshot", png};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = Spawn(args, GameEnv(displayName()), logFile);
    EXPECT_GT(pid, 0);
    const int code = pid > 0 ? Wait(pid, 180) : -1;
    const std::string log = ReadFile(logFile);
    EXPECT_EQ(code, 0) << log;
    Shot s;
    std::smatch m;
    if (std::regex_search(log, m, std::regex("draw calls a frame: median [0-9]+, most ([0-9]+)")))
      s.drawCallsMost = std::stoi(m[1]);
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &s.width, &s.height, &channels, 3);
    EXPECT_NE(data, nullptr) << log;
    if (data) {
      s.rgb.assign(data, data + static_cast<size_t>(s.width) * s.height * 3);
      stbi_image_free(data);
    }
    return s;
  }

  // Pixels of the rectangle whose channels differ by more than `tolerance`.
  static long Differing(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1, int tolerance) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
        for (int k = 0; k < 3; ++k)
          if (std::abs(a.rgb[i + k] - b.rgb[i + k]) > tolerance) {
            ++n;
            break;
          }
      }
    return n;
  }
};

// The walk at frame 60: the yard, the house ahead, the mother on the path.
constexpr int kFrame = 60;

TEST_F(BatchingWindow, MergedDrawingShowsTheSamePictureWithFewerThan150DrawCalls) {
  const Shot merged = Walk(kFrame, {"--render-scale", "1"});
  const Shot plain = Walk(kFrame, {"--render-scale", "1", "--no-batching"});
  ASSERT_EQ(merged.rgb.size(), plain.rgb.size());
  ASSERT_FALSE(merged.rgb.empty());
  // The same picture, but for a few pixels on edges where rounding differs.
  const long off = Differing(merged, plain, 0, 0, merged.width, merged.height, 12);
  EXPECT_LT(off, merged.width * merged.height / 1000) << off << " pixels differ";
  EXPECT_GT(merged.drawCallsMost, 0);
  EXPECT_LT(merged.drawCallsMost, 150);
  EXPECT_GT(plain.drawCallsMost, 2 * merged.drawCallsMost);
}

TEST_F(BatchingWindow, AtHalfScaleTheSceneIsSofterButTheUiIsAsSharp) {
  const Shot full = Walk(kFrame, {"--render-scale", "1"});
  const Shot half = Walk(kFrame, {"--render-scale", "0.5"});
  ASSERT_EQ(full.rgb.size(), half.rgb.size());
  ASSERT_FALSE(full.rgb.empty());
  ASSERT_EQ(full.width, 1280);
  // The pause button (top right, opaque) is drawn at full resolution in both.
  EXPECT_EQ(Differing(full, half, 1185, 20, 1257, 92, 2), 0);
  // The scene itself is the same scene, only softer.
  const long off = Differing(full, half, 0, 0, full.width, full.height, 40);
  EXPECT_LT(off, full.width * full.height / 20) << off << " pixels differ much";
  EXPECT_GT(Differing(full, half, 0, 0, full.width, full.height, 0), 0) << "the half-scale picture is the full one";
}
}  // namespace
