#include "app/CommandLine.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "app/EveryClass.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/RandomInput.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelRange.h"
#include "app/autoplay/ReachabilityCheck.h"
#include "app/autoplay/ScratchStore.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/window/FrameLoop.h"
#include "app/window/GlDriverWarmUp.h"
#include "app/window/WindowApp.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentPaths.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Progress.h"

namespace {

// The demo is a scenario shipped with the content: it plays the real scenes
// as a player would, with a store of its own so no progress is touched.
int RunUnattendedDemo(SessionOptions session) {
  session.logToStderr = false;
  session.headless = true;
  if (!GameSession::Setup(session)) return 2;
  ScenarioRunner runner({"", session.seed});
  return runner.RunFile(ContentPaths::Root() + "/demo.scn") > 0 ? 1 : 0;
}

#ifdef __EMSCRIPTEN__
constexpr bool kKeepsReplay = false;
// A page reads the assets in the window's start, a file a frame, so the
// browser draws its loading bar between them.
constexpr bool kAssetsInTheWindowsStart = true;
#else
constexpr bool kKeepsReplay = true;
// On the desktop they are read at set-up, while the GL driver still loads
// on its own thread (GlDriverWarmUp).
constexpr bool kAssetsInTheWindowsStart = false;
#endif

// Whether a window can open is asked of SDL, which knows the platform's ways
// to show one (X11, Wayland, a browser's canvas). Its invisible stand-ins
// count only when asked for by name. When a display answers, SDL's video
// stays started for the window that follows (starting it again would cost
// the start tens of milliseconds) and ends with the probe.
//
// When a display is named, the GL driver starts loading (GlDriverWarmUp) as
// the probe begins: SDL's events are started first, as they load the one
// library SDL's video start loads, and two library loads wait for each other.
class DisplayProbe {
 public:
  explicit DisplayProbe(GlDriverWarmUp& glDriver) : glDriver_(glDriver) {}
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;
  ~DisplayProbe() {
    const bool started = kept_ || eventsStarted_;
    if (kept_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (started && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also closes SDL's desktop bus link
  }

  bool Shown() {
    if (kept_) return true;
#ifdef __EMSCRIPTEN__
    // Under node there is no page to draw on.
    if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) return false;
#endif
    // A display that is named but does not answer at once (a busy X server
    // still accepting its clients) is asked again for a moment before the
    // game gives up on a window.
    const bool named = NonEmpty("DISPLAY") || NonEmpty("WAYLAND_DISPLAY");
    const bool noComposeTable = named && SkipComposeTable();
    if (named && !eventsStarted_) {
      eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
      glDriver_.Start();
    }
    bool shown = false;
    for (int attempt = 0; attempt < (named ? 4 : 1) && !shown; ++attempt) {
      if (attempt > 0) SDL_Delay(250);
      shown = TryVideo();
    }
    // The table was passed by at the video's start; what the game starts
    // later (a browser for a web address) gets the player's own setting.
    if (noComposeTable) unsetenv("XCOMPOSEFILE");
    if (shown) return true;
    if (named) std::fprintf(stderr, "busyhouse: the display did not answer: %s\n", lastError_.c_str());
    StopEvents();  // the run goes on headless, as though SDL had never started
    return false;
  }

 private:
  // The game takes no typed text, so the X input method SDL's video opens
  // needs no compose table: reading the locale's (thousands of lines) took
  // the probe some ten milliseconds. A table the player names is still
  // read. True when the variable was set here. Only ever set and unset on
  // this thread (GlDriverWarmUp reads the environment as it starts).
  static bool SkipComposeTable() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (SDL_getenv("XCOMPOSEFILE")) return false;
    return setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#endif
  }
  static bool NonEmpty(const char* variable) {
    const char* v = SDL_getenv(variable);
    return v && *v;
  }
  void StopEvents() {
    if (!eventsStarted_) return;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    eventsStarted_ = false;
  }
  bool TryVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      lastError_ = SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    const bool standIn = (name == "offscreen" || name == "dummy") && !(asked && name == asked);
    kept_ = !standIn && SDL_GetNumVideoDisplays() > 0;
    if (!kept_) {
      lastError_ = standIn ? "only SDL's invisible " + name + " driver started" : "no screen was reported";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return kept_;
  }

  GlDriverWarmUp& glDriver_;
  bool eventsStarted_ = false;
  bool kept_ = false;
  std::string lastError_;
};

}  // namespace

namespace {
// A name that is no scene file is said once, before anything loads; like
// any first scene that cannot be had, it ends the run with 1.
bool FirstSceneExists(const CommandLineChoice& o) {
  std::error_code ec;
  if (o.scene.empty() || std::filesystem::is_regular_file(ContentPaths::SceneFile(o.scene), ec)) return true;
  std::fprintf(stderr, "busyhouse: --scene %s names no scene of the content (%s/scenes)\n",
               CommandLineOptions::Quoted(o.scene).c_str(), ContentPaths::Root().c_str());
  return false;
}

// The game in its window, once the session is set up.
int OpenWindow(const CommandLineChoice& o) {
  if (!FirstSceneExists(o)) return 1;
  const std::string scene = o.scene.empty() ? GameSession::FirstScene() : o.scene;
  WindowOptions w;
  w.firstScene = scene;
  w.frames = o.frames;
  w.screenshot = o.screenshot;
  w.touch = o.touch;
  w.stats = o.stats;
  w.benchDraw = o.benchDraw;
  w.renderScale = o.renderScale;
  w.batching = o.batching;
  w.passTimes = o.passTimes;
  w.size = o.windowSize;
  w.fullscreen = o.fullscreen;
  w.stateFile = o.benchDraw ? "" : WindowPlacement::StateFile(PlayerPrefs::filePath());
  w.loadFirst = GameSession::AssetLoads();
  // Always recorded, in memory at least: the pause screen's "Save a replay"
  // writes the run from its start (--record writes it to a file as well).
  // Not on the web page, whose files the player cannot reach.
  ReplayRecorder recorder;
  std::string problem;
  if ((kKeepsReplay || !o.record.empty()) &&
      !recorder.Open(o.record, "load", scene, o.session.seed.value_or(1), problem, kKeepsReplay)) {
    std::fprintf(stderr, "busyhouse: %s\n", problem.c_str());
    return 1;
  }
  return RunWindow(w);
}

// Runs the mode the command line chose; its exit code.
int RunChosen(CommandLineChoice& o);
}  // namespace

int RunBusyHouse(int argc, char** argv) {
  CommandLineChoice o;
  const std::string problem = CommandLineOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), o);
  if (!problem.empty()) {
    std::fprintf(stderr, "busyhouse: %s\n%s", problem.c_str(), CommandLineOptions::Usage().c_str());
    return 2;
  }
  if (o.help) {
    std::printf("%s", CommandLineOptions::Usage().c_str());
    return 0;
  }
  const int code = RunChosen(o);
  // A run whose log did not reach its file did not do all it was asked.
  const std::string logProblem = GameSession::LogFileProblem();
  if (logProblem.empty()) return code;
  std::fprintf(stderr, "busyhouse: %s\n", logProblem.c_str());
  return code == 0 ? 1 : code;
}

namespace {
int RunChosen(CommandLineChoice& o) {
  GlDriverWarmUp glDriver;
  DisplayProbe display(glDriver);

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

  if (!o.replay.empty()) return ReplayPlayer::Run(o.replay, o.session);

  if (o.randomSeconds) {
    return RunRandomInput(o.session, static_cast<double>(*o.randomSeconds), o.record);
  }

  if (o.autoplay) {
    int first = 1, last = Progress::kLevelCount;
    if (!o.levels.empty() && !ParseLevelRange(o.levels, first, last)) {
      std::fprintf(stderr, "busyhouse: --levels takes a range of level numbers A-B within 1-%d, not %s\n",
                   Progress::kLevelCount, CommandLineOptions::Quoted(o.levels).c_str());
      return 2;
    }
    o.session.logToStderr = false;
    // A fresh store of its own, unless one is named: the player's progress stays as it is.
    ScratchStore store("busyhouse-autoplay");
    if (o.session.prefsDir.empty()) o.session.prefsDir = store.path();
    const bool watch = !o.headless && display.Shown();
    o.session.headless = !watch;
    if (!GameSession::Setup(o.session)) return 2;
    if (!watch) return RunAutoplayHeadless(first, last, o.bakeNav);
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

  const bool window = !o.headless && display.Shown();
  if (o.benchDraw && !window) {
    std::fprintf(stderr, "busyhouse: --bench-draw draws in a window and no display was found (run it under Xvfb)\n");
    return 2;
  }
  if (!o.headless && !window) {
    std::fprintf(stderr, "busyhouse: no display found; running the unattended demo headless\n");
    if (o.scene.empty() && !o.frames) return RunUnattendedDemo(o.session);
  }
  o.session.headless = !window;
  o.session.assetsLater = window && kAssetsInTheWindowsStart;
  if (window) {
    // The class lists, then the rest of the set-up, each a step of its own:
    // in a page every step is a frame, so the loading bar keeps moving and
    // no step holds the page up for long. The choice is kept here, as the
    // page's frames run once this call's stack is gone.
    static CommandLineChoice kept;
    kept = o;
    std::vector<std::function<int()>> steps;
    for (size_t i = 0; i < ClassListCount(); ++i)
      steps.push_back([i] {
        RegisterClassList(i);
        return 0;
      });
    steps.push_back([] { return GameSession::Setup(kept.session) ? 0 : 2; });
    return FrameLoop::StepsThen(std::move(steps), [] { return OpenWindow(kept); });
  }
  if (!GameSession::Setup(o.session)) return 2;
  if (!FirstSceneExists(o)) return 1;
  const std::string scene = o.scene.empty() ? GameSession::FirstScene() : o.scene;
  return RunHeadless(scene, o.frames.value_or(600), o.record, o.session.seed.value_or(1));
}
}  // namespace
