#include "app/CommandLine.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/RandomInput.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelRange.h"
#include "app/autoplay/ReachabilityCheck.h"
#include "app/autoplay/TempFolder.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/window/WindowApp.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentPaths.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Progress.h"

namespace {

struct Options {
  SessionOptions session;
  bool headless = false;
  bool checkContent = false;
  bool autoplay = false;
  bool help = false;
  std::vector<std::string> scenarios;
  std::string scene;
  std::string screenshot;
  std::string levels;
  std::optional<long long> frames;
  bool touch = false;
  bool stats = false;
  bool benchDraw = false;
  std::optional<float> renderScale;
  bool batching = true;
  std::optional<WindowDimensions> windowSize;
  bool fullscreen = false;
  std::optional<long long> randomSeconds;
  bool soundDevice = false;
};

const char* kUsage =
    "usage: busyhouse [options]\n"
    "  (no options)                 play in a window; with no display, run the unattended demo headless\n"
    "  --headless                   run without a window or sound device\n"
    "  --scenario FILE...           run scenario scripts (with --headless)\n"
    "  --sound-device               with --scenario: sound through the OpenAL device, at real-time pace\n"
    "  --autoplay [--levels A-B]    play levels unattended (in the window, or as fast as possible with --headless)\n"
    "  --check-content              check every scene and asset file\n"
    "  --random-input SECONDS       play at random for that long and check what must hold (with --headless)\n"
    "  --scene NAME                 start at that scene\n"
    "  --frames N                   run N frames, then exit\n"
    "  --screenshot FILE            write a PNG of the last frame (with --frames)\n"
    "  --prefs DIR                  keep the preference store in DIR\n"
    "  --log FILE                   also write the log to FILE\n"
    "  --seed N                     seed the random source\n"
    "  --content DIR                read the content from DIR\n"
    "  --touch                      show the on-screen touch controls\n"
    "  --stats                      show frame time, draw calls and objects\n"
    "  --render-scale S             draw the 3D scene at S (0.25 to 1) of the window's resolution;\n"
    "                               without it the scale follows the frame time\n"
    "  --no-batching                draw every mesh on its own (slower; to compare pictures)\n"
    "  --bench-draw                 walk through the house in GamePlay and print frame times,\n"
    "                               draw calls and triangles a frame (in a window)\n"
    "  --window WxH                 open the window at that size (it still fits the display)\n"
    "  --fullscreen                 start full screen (F11 switches)\n";

// At 60 frames a second this is more than six months of play.
constexpr unsigned long long kMaxFrames = 1000000000ull;

// Digits only, and at most `max`: a value the parser would clamp is refused.
bool ParseWhole(const std::string& s, unsigned long long max, unsigned long long& out) {
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
  if (errno == ERANGE || v > max) return false;
  out = v;
  return true;
}

// Returns "" on success, or what is wrong with the command line.
std::string Parse(int argc, char** argv, Options& o) {
  std::vector<std::string> a(argv + 1, argv + argc);
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& w = a[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= a.size() || a[i + 1].rfind("--", 0) == 0 || a[i + 1].empty()) return false;
      out = a[++i];
      return true;
    };
    std::string v;
    if (w == "--headless") {
      o.headless = true;
    } else if (w == "--sound-device") {
      o.soundDevice = true;
    } else if (w == "--check-content") {
      o.checkContent = true;
    } else if (w == "--autoplay") {
      o.autoplay = true;
    } else if (w == "--touch") {
      o.touch = true;
    } else if (w == "--stats") {
      o.stats = true;
    } else if (w == "--render-scale") {
      char* end = nullptr;
      const float f = value(v) ? std::strtof(v.c_str(), &end) : 0.0f;
      if (!end || *end != '\0' || !(f >= 0.25f && f <= 1.0f)) return "--render-scale needs a number from 0.25 to 1";
      o.renderScale = f;
    } else if (w == "--no-batching") {
      o.batching = false;
    } else if (w == "--bench-draw") {
      o.benchDraw = true;
    } else if (w == "--fullscreen") {
      o.fullscreen = true;
    } else if (w == "--window") {
      unsigned long long ww = 0, hh = 0;
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseWhole(v.substr(0, x), 100000, ww) || !ParseWhole(v.substr(x + 1), 100000, hh) ||
          ww < 1 || hh < 1)
        return "--window needs a size WIDTHxHEIGHT";
      o.windowSize = WindowDimensions{static_cast<int>(ww), static_cast<int>(hh)};
    } else if (w == "--help" || w == "-h") {
      o.help = true;
    } else if (w == "--scenario") {
      while (i + 1 < a.size() && a[i + 1].rfind("--", 0) != 0) o.scenarios.push_back(a[++i]);
      if (o.scenarios.empty()) return "--scenario needs at least one file";
    } else if (w == "--prefs") {
      if (!value(o.session.prefsDir)) return "--prefs needs a folder";
    } else if (w == "--log") {
      if (!value(o.session.logFile)) return "--log needs a file";
    } else if (w == "--content") {
      if (!value(o.session.contentDir)) return "--content needs a folder";
    } else if (w == "--scene") {
      if (!value(o.scene)) return "--scene needs a scene name";
    } else if (w == "--screenshot") {
      if (!value(o.screenshot)) return "--screenshot needs a file";
    } else if (w == "--levels") {
      if (!value(o.levels)) return "--levels needs a range A-B";
    } else if (w == "--seed") {
      unsigned long long n;
      if (!value(v) || !ParseWhole(v, UINT64_MAX, n))
        return "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX);
      o.session.seed = static_cast<uint64_t>(n);
    } else if (w == "--random-input") {
      unsigned long long n;
      if (!value(v) || !ParseWhole(v, kMaxFrames / 60, n))
        return "--random-input needs whole seconds from 0 to " + std::to_string(kMaxFrames / 60);
      o.randomSeconds = static_cast<long long>(n);
    } else if (w == "--frames") {
      unsigned long long n;
      if (!value(v) || !ParseWhole(v, kMaxFrames, n))
        return "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames);
      o.frames = static_cast<long long>(n);
    } else {
      return "unknown option \"" + w + "\"";
    }
  }
  if (!o.scenarios.empty() && !o.headless) return "--scenario runs headless: add --headless";
  if (o.soundDevice && o.scenarios.empty()) return "--sound-device plays scenarios: add --scenario FILE";
  if (!o.screenshot.empty() && !o.frames) return "--screenshot needs --frames N";
  if (!o.screenshot.empty() && o.headless) return "--screenshot needs the window: leave out --headless";
  if (o.benchDraw && o.headless) return "--bench-draw needs the window: leave out --headless";
  return "";
}

// The demo is a scenario shipped with the content: it plays the real scenes
// as a player would, with a store of its own so no progress is touched.
int RunUnattendedDemo(SessionOptions session) {
  session.logToStderr = false;
  session.headless = true;
  if (!GameSession::Setup(session)) return 2;
  ScenarioRunner runner({"", session.seed});
  return runner.RunFile(ContentPaths::Root() + "/demo.scn") > 0 ? 1 : 0;
}

// Whether a window can open is asked of SDL, which knows the platform's ways
// to show one (X11, Wayland, a browser's canvas). Its invisible stand-ins
// count only when asked for by name.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  // Under node there is no page to draw on.
  if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) return false;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  const bool standIn = (name == "offscreen" || name == "dummy") && !(asked && name == asked);
  const bool shown = !standIn && SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace

int RunBusyHouse(int argc, char** argv) {
  Options o;
  std::string problem = Parse(argc, argv, o);
  if (!problem.empty()) {
    std::fprintf(stderr, "busyhouse: %s\n%s", problem.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::printf("%s", kUsage);
    return 0;
  }

  if (o.checkContent) {
    o.session.logToStderr = false;
    if (!GameSession::Setup(o.session)) return 2;
    auto issues = ContentCheck::Run();
    // Only content that builds is walked through.
    if (issues.empty() && NavMesh::Available()) issues = ReachabilityCheck::Run();
    if (!NavMesh::Available()) std::printf("content check: no walk on foot (this build has no navigation library)\n");
    for (const ContentIssue& i : issues) std::printf("%s\n", i.Text().c_str());
    if (issues.empty()) {
      std::printf("content check: no problems\n");
      return 0;
    }
    std::printf("content check: %zu problem%s\n", issues.size(), issues.size() == 1 ? "" : "s");
    return 1;
  }

  if (!o.scenarios.empty()) {
    o.session.logToStderr = false;
    if (!GameSession::Setup(o.session)) return 2;
    ScenarioRunner runner({o.session.prefsDir, o.session.seed, o.soundDevice});
    int failed = 0;
    for (const std::string& f : o.scenarios) failed += runner.RunFile(f) > 0 ? 1 : 0;
    return failed > 0 ? 1 : 0;
  }

  if (o.randomSeconds) {
    return RunRandomInput(o.session, static_cast<double>(*o.randomSeconds));
  }

  if (o.autoplay) {
    int first = 1, last = Progress::kLevelCount;
    if (!o.levels.empty() && !ParseLevelRange(o.levels, first, last)) {
      std::fprintf(stderr, "busyhouse: --levels takes a range of level numbers A-B within 1-%d, not \"%s\"\n",
                   Progress::kLevelCount, o.levels.c_str());
      return 2;
    }
    o.session.logToStderr = false;
    // A fresh store of its own, unless one is named: the player's progress stays as it is.
    TempFolder store("busyhouse-autoplay");
    if (o.session.prefsDir.empty()) o.session.prefsDir = store.path();
    const bool watch = !o.headless && HasDisplay();
    o.session.headless = !watch;
    if (!GameSession::Setup(o.session)) return 2;
    if (!watch) return RunAutoplayHeadless(first, last);
    // In a window, at the pace of real time, so a person can watch it play.
    return RunAutoplayInWindow(first, last, [&](WindowOptions& w) {
      w.touch = o.touch;
      w.stats = o.stats;
      w.size = o.windowSize;
      w.fullscreen = o.fullscreen;
      w.frames = o.frames;  // with --screenshot: a picture of the unattended player at work
      w.screenshot = o.screenshot;
      // --scene Splash: through the first scene, so the run's ad manager is there.
      if (!o.scene.empty()) w.firstScene = o.scene;
    });
  }

  const bool window = !o.headless && HasDisplay();
  if (o.benchDraw && !window) {
    std::fprintf(stderr, "busyhouse: --bench-draw draws in a window and no display was found (run it under Xvfb)\n");
    return 2;
  }
  if (!o.headless && !window) {
    std::fprintf(stderr, "busyhouse: no display found; running the unattended demo headless\n");
    if (o.scene.empty() && !o.frames) return RunUnattendedDemo(o.session);
  }
  o.session.headless = !window;
  if (!GameSession::Setup(o.session)) return 2;
  std::string scene = o.scene.empty() ? GameSession::FirstScene() : o.scene;
  if (window) {
    WindowOptions w;
    w.firstScene = scene;
    w.frames = o.frames;
    w.screenshot = o.screenshot;
    w.touch = o.touch;
    w.stats = o.stats;
    w.benchDraw = o.benchDraw;
    w.renderScale = o.renderScale;
    w.batching = o.batching;
    w.size = o.windowSize;
    w.fullscreen = o.fullscreen;
    w.stateFile = o.benchDraw ? "" : WindowPlacement::StateFile(PlayerPrefs::filePath());
    return RunWindow(w);
  }
  return RunHeadless(scene, o.frames.value_or(600));
}
