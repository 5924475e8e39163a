/*
 * Plays the game unattended with random taps, keys, axes and waits, and looks for trouble after
 * each burst. RunRandomInput sets up a session on a temporary store, opens a recording and hands
 * over to Player. Player's loop runs a burst, checks the mother's place and the game clock, and
 * now and then finds its way back to the menu to compare object counts. Play advances through
 * Frames, which also counts logged errors, notes scene changes and restarts a game that quit. The
 * first problem found ends the loop, while logged errors only fail the run at its end.
 */
#include "app/RandomInput.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/replay/ReplayRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kReportEvery = 1800;  // seconds of play between progress lines
constexpr const char* kMenu = "Menu";
constexpr const char* kLevel = "GamePlay";
// Taps on these would end the game or leave it for a web page: the player
// comes back, so the run carries on (see Player::Recover).
const char* const kKeys[] = {"w", "a", "s", "d", "left shift", "e", "escape", "mouse1", "space"};
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
// What the game offers to go back with, tried in this order.
const char* const kWaysBack[] = {"HomeButton", "BackButton", "NoButton", "OKButton", "CloseButton",
                                 "ContinueButton", "ResumeButton"};

// Starts inside out, with min at +infinity and max at -infinity, so the first Add sets both
// corners. A box nothing was added to contains no point.
struct Box3 {
  Vector3 min{INFINITY, INFINITY, INFINITY}, max{-INFINITY, -INFINITY, -INFINITY};
  void Add(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Contains(const Vector3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

// All choices come from the one generator, so a seed repeats a run only while the draws keep their
// order: one extra draw changes what follows it. The standard distributions may also give other
// numbers with another standard library.
class Player {
 public:
  Player(uint64_t seed, double seconds) : seed_(seed), seconds_(seconds), random_(seed) {}

  int Run() {
    // Added after Setup, which clears the log's sinks. Frames reads this sink, so it must exist
    // before the first frame.
    log_ = std::make_shared<MemorySink>();
    Log::AddSink(log_);
    Runtime::Get().RequestLoad(GameSession::FirstScene());
    Frames(180);  // the splash moves on to the menu
    double nextReport = kReportEvery;
    // Time is counted in frames played, not by the wall clock, and is looked at only between
    // rounds. A burst can take 24 x 300 frames, which is 120 s, so a run may end well past the
    // seconds asked for.
    while (playedFrames_ * kFrame < seconds_ && problem_.empty()) {
      if (playedFrames_ * kFrame >= nextReport) {
        // A soak runs for hours: say how far it got.
        std::printf("random input: seed %llu, %.0f s of play so far\n", static_cast<unsigned long long>(seed_),
                    playedFrames_ * kFrame);
        std::fflush(stdout);
        nextReport += kReportEvery;
      }
      Burst();
      if (problem_.empty()) CheckAfterBurst();
      if (problem_.empty() && Chance(0.15)) GoBackToMenu();
      log_->lines.clear();
    }
    InputSystem::Instance().ReleaseAll();
    Log::RemoveSink(log_);
    if (!problem_.empty()) {
      std::printf("random input: seed %llu at %.1f s of play: %s\n", static_cast<unsigned long long>(seed_),
                  playedFrames_ * kFrame, problem_.c_str());
      return 1;
    }
    std::string scenes;
    for (const std::string& s : scenesSeen_) scenes += (scenes.empty() ? "" : " ") + s;
    // An error line is a fault the game met and went on past: the run fails, so a check that
    // plays at random never reports a game that logged errors as sound.
    const bool clean = errorLines_ == 0;
    std::printf("random input: seed %llu, %.0f s of play, %d bursts, %d taps, %d returns to the menu, "
                "%d levels entered, %d error lines, scenes %s: %s\n",
                static_cast<unsigned long long>(seed_), playedFrames_ * kFrame, bursts_, taps_, returns_,
                levelsEntered_, errorLines_, scenes.c_str(), clean ? "no problems" : "the game logged errors");
    for (const std::string& e : firstErrors_) std::printf("  error line: %s\n", e.c_str());
    std::fflush(stdout);
    return clean ? 0 : 1;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Both ends are included, which is why callers pick an index with the size less one.
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // A copy, because the frame may replace the scene and the old name is needed for the
      // comparison.
      const std::string before = Runtime::Get().scene().name;
      Runtime::Get().Frame(kFrame);
      ++playedFrames_;
      const std::string& now = Runtime::Get().scene().name;
      if (now != before) Entered(now);
      Recover();
    }
    for (const LogLine& l : log_->lines) {
      if (l.level != LogLevel::Error) continue;
      ++errorLines_;
      // Repeats are counted but listed once: the same line logged 100 times adds 100 to the count
      // and one entry here. The list stops at five different texts.
      if (firstErrors_.size() < 5 && std::find(firstErrors_.begin(), firstErrors_.end(), l.text) == firstErrors_.end())
        firstErrors_.push_back(l.text);
    }
    log_->lines.clear();
  }

  void Entered(const std::string& scene) {
    scenesSeen_.insert(scene);
    if (scene == kLevel) {
      ++levelsEntered_;
      // Measured once on entering the level; CheckAfterBurst compares against this box until the
      // next entry.
      houseBounds_ = HouseBounds();
    }
  }

  // A player who quit starts the game again.
  void Recover() {
    if (!Application::quitRequested()) return;
    // Cleared first, or each later frame would find the quit still standing and request the load
    // again.
    Application::ResetQuit();
    InputSystem::Instance().ReleaseAll();
    Runtime::Get().RequestLoad(GameSession::FirstScene());
  }

  // The pointers are good only until the scene changes, so callers gather a new list after running
  // frames instead of keeping one.
  std::vector<Button*> ShowingButtons() const {
    std::vector<Button*> out;
    Runtime::Get().scene().Visit(
        [&](GameObject& g) {
          for (Button* b : g.GetComponents<Button>())
            if (b->pressable() && UI::Visible(g) && UI::ScreenRect(g)) out.push_back(b);
          return true;
        },
        false);
    return out;
  }

  // Taps the button's middle as a finger would: through the input point of the next frame.
  void Tap(Button& b) {
    auto rect = UI::ScreenRect(b.gameObject());
    if (!rect) return;
    const Vector2 p = rect->center();
    // The point is copied into the queued call, so the button itself may be gone by then. Nothing
    // is pressed until a frame runs, so callers follow Tap with Frames.
    Runtime::Get().QueueInput([p] { UI::Tap(p); });
    ++taps_;
  }

  void Burst() {
    ++bursts_;
    InputSystem& input = InputSystem::Instance();
    const int actions = Between(4, 24);
    for (int i = 0; i < actions && problem_.empty(); ++i) {
      // Ten equal chances: 0 to 3 tap a button (40%), 4 and 5 work a key, 6 and 7 move an axis, 8
      // and 9 mostly wait (20% each).
      const int what = Between(0, 9);
      if (what <= 3) {
        std::vector<Button*> buttons = ShowingButtons();
        if (!buttons.empty()) Tap(*buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))]);
        Frames(Between(1, 20));
      } else if (what <= 5) {
        const char* key = kKeys[Between(0, std::size(kKeys) - 1)];
        // A pressed key is not let go after its frames, so several can be down together and stay
        // down into later actions, until a release is drawn or ReleaseAll runs.
        if (Chance(0.6))
          input.Press(key);
        else
          input.Release(key);
        Frames(Between(1, 90));
      } else if (what <= 7) {
        // One draw in five is exactly 0, an axis at rest, which the continuous range would hardly
        // ever give.
        input.SetAxis(kAxes[Between(0, std::size(kAxes) - 1)],
                      Chance(0.2) ? 0.0f : std::uniform_real_distribution<float>(-1, 1)(random_));
        Frames(Between(1, 60));
      } else {
        if (Chance(0.3)) input.ReleaseAll();
        Frames(Between(10, 300));
      }
    }
  }

  // Objects that hold the game: a panel that waits for the player freezes
  // game time by design.
  static bool PanelShowing() {
    bool showing = false;
    Runtime::Get().scene().Visit(
        [&](GameObject& g) {
          const std::string& n = g.name;
          // The size test keeps the subtraction from wrapping round and leaves out an object named
          // just "Panel". "SettingPanel" counts; "CookingPanel" does not, so game time is expected
          // to run while it shows.
          if (n.size() > 5 && n.compare(n.size() - 5, 5, "Panel") == 0 && n != "CookingPanel" && UI::Visible(g))
            showing = true;
          if (n == "Conversation" && UI::Visible(g)) showing = true;
          return !showing;
        },
        false);
    return showing;
  }

  static Box3 HouseBounds() {
    Box3 box;
    Runtime::Get().scene().Visit([&](GameObject& g) {
      for (const BoxCollider* c : g.GetComponents<BoxCollider>()) {
        // Triggers are not solid, so they say nothing about where the walls are.
        if (c->isTrigger) continue;
        const Vector3 h = c->size * 0.5f;
        // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives +x, -y,
        // +z. All eight corners are needed because a turned box can reach furthest at any of them.
        for (int i = 0; i < 8; ++i)
          box.Add(g.transform().TransformPoint(
              c->center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
      }
      return true;
    });
    // Room for her capsule above the tallest wall and beside the outer ones.
    box.min -= Vector3(0.5f, 0.5f, 0.5f);
    box.max += Vector3(0.5f, 2.0f, 0.5f);
    return box;
  }

  void CheckAfterBurst() {
    const std::string scene = Runtime::Get().scene().name;
    // While a load is pending the scene is about to be replaced, so its state is not judged.
    if (scene != kLevel || Runtime::Get().loadPending()) return;
    if (GameObject* mother = FindPlayer()) {
      const Vector3 p = mother->transform().position();
      if (!houseBounds_.Contains(p)) {
        problem_ = "the mother left the house's bounds: at " + Math::ToString(p) + ", level " +
                   std::to_string(PlayerPrefs::GetInt("Level"));
        return;
      }
    }
    if (!PanelShowing()) {
      // Half a second of play must move the clock on. The scene, the pending load and the panels
      // are looked at again afterwards, since these 30 frames may themselves have opened a panel
      // or left the level.
      const double before = Time::time;
      Frames(30);
      if (Runtime::Get().scene().name == kLevel && !Runtime::Get().loadPending() && !PanelShowing() &&
          Time::time <= before)
        problem_ = "game time stands still in level " + std::to_string(PlayerPrefs::GetInt("Level")) +
                   " with no panel showing (time scale " + std::to_string(Time::timeScale) + ")";
    }
  }

  static GameObject* FindPlayer() {
    GameObject* found = nullptr;
    Runtime::Get().scene().Visit([&](GameObject& g) {
      if (g.tag == "Player") found = &g;
      return !found;
    });
    return found;
  }

  // Uses only what the game shows: home, back, no (and the buttons that
  // close what is in the way), or pause first in a level.
  void GoBackToMenu() {
    InputSystem::Instance().ReleaseAll();
    // Each step plays 30 or 60 frames, so the search gives up after 20 to 40 s of play.
    for (int step = 0; step < 40; ++step) {
      const std::string scene = Runtime::Get().scene().name;
      std::vector<Button*> buttons = ShowingButtons();
      if (scene == kMenu && !Runtime::Get().loadPending() && !PanelShowingIn(kMenu)) {
        ++returns_;
        const size_t objects = Runtime::Get().scene().objectCount() + Runtime::Get().persistentScene().objectCount();
        // The first arrival sets the count that later ones must match exactly, with 0 meaning not
        // yet taken. If the first visit held 120 objects, 121 on a later one is reported, which
        // catches objects left behind by a level.
        if (menuObjects_ == 0) menuObjects_ = objects;
        if (objects != menuObjects_)
          problem_ = "the menu holds " + std::to_string(objects) + " objects, " + std::to_string(menuObjects_) +
                     " the first time";
        return;
      }
      Button* way = nullptr;
      // The names are the outer loop, so a HomeButton wins over a BackButton wherever they stand
      // in the scene. PauseButton is tried only when none of these shows.
      for (const char* name : kWaysBack)
        for (Button* b : buttons)
          if (!way && b->gameObject().name == name) way = b;
      if (!way)
        for (Button* b : buttons)
          if (!way && b->gameObject().name == "PauseButton") way = b;
      if (way) Tap(*way);
      // After a tap half a second is enough to look again; with nothing to press, a full second
      // lets a load or a transition go on.
      Frames(way ? 30 : 60);
    }
    std::string shown;
    for (Button* b : ShowingButtons()) shown += " " + b->gameObject().path();
    problem_ = "the ways back did not reach the menu from " + Runtime::Get().scene().name +
               " (buttons showing:" + (shown.empty() ? std::string(" none") : shown) + ")";
  }

  // In the menu, its settings and exit panels are in the way of "at the menu".
  static bool PanelShowingIn(const char* scene) {
    if (Runtime::Get().scene().name != scene) return false;
    bool showing = false;
    Runtime::Get().scene().Visit(
        [&](GameObject& g) {
          if ((g.name == "SettingPanel" || g.name == "ExitPanel") && UI::Visible(g)) showing = true;
          return !showing;
        },
        false);
    return showing;
  }

  uint64_t seed_;
  double seconds_;
  std::mt19937_64 random_;
  std::shared_ptr<MemorySink> log_;
  long long playedFrames_ = 0;
  int bursts_ = 0, taps_ = 0, returns_ = 0, levelsEntered_ = 0, errorLines_ = 0;
  size_t menuObjects_ = 0;
  Box3 houseBounds_;
  std::set<std::string> scenesSeen_;
  std::vector<std::string> firstErrors_;
  // Empty while all is well. Once set, the loops in Run and Burst stop, so it also serves as the
  // stop signal.
  std::string problem_;
};
}  // namespace

// Returns 0 for a clean run, 1 when the play found a problem or logged errors, and 2 when the run
// could not be set up.
int RunRandomInput(SessionOptions session, double seconds, const std::string& record) {
  // A store of its own, so no progress of the player's is touched.
  std::string folder = (std::filesystem::temp_directory_path() / "busyhouse-random-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so `folder` holds the folder's actual path
  // from here on.
  if (!mkdtemp(folder.data())) {
    std::fprintf(stderr, "busyhouse: cannot make a folder for the random run's store\n");
    return 2;
  }
  // These three override whatever the caller chose; the seed and the content folder are kept.
  session.prefsDir = folder;
  session.logToStderr = false;
  session.headless = true;
  if (!GameSession::Setup(session)) return 2;
  const uint64_t seed = session.seed.value_or(1);
  // Always recorded: a run that finds a problem can then be seen again.
  const std::string taken = record.empty() ? folder + "/run.replay" : record;
  ReplayRecorder recorder;
  std::string problem;
  // "request" goes with the RequestLoad in Player::Run, as "load" goes with LoadNow in
  // RunHeadless.
  if (!recorder.Open(taken, "request", GameSession::FirstScene(), seed, problem)) {
    std::fprintf(stderr, "busyhouse: %s\n", problem.c_str());
    return 2;
  }
  int rc = Player(seed, seconds).Run();
  // Finished before the copy below reads the file.
  recorder.Finish();
  std::error_code ec;
  // The folder is deleted below, so a failed run's replay is first copied to the working
  // directory, replacing an earlier one of the same seed. With a path given by the caller the
  // replay is already outside it.
  if (rc != 0 && record.empty()) {
    const std::string kept = "random-input-seed-" + std::to_string(seed) + ".replay";
    std::filesystem::copy_file(taken, kept, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
      std::printf("random input: the run's replay could not be kept as %s (%s)\n", kept.c_str(), ec.message().c_str());
    else
      std::printf("random input: the run's replay is %s (busyhouse --replay %s)\n", kept.c_str(), kept.c_str());
  }
  // The store lives in the folder, so it is closed before the folder is removed.
  PlayerPrefs::Close();
  std::filesystem::remove_all(folder, ec);
  return rc;
}
