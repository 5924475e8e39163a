#pragma once
// The unattended player: plays a range of levels from the level grid as a
// person would. It taps the level's button, closes the briefing, walks the
// mother with the move axes to the place the arrow shows (the next active
// pick point in tag order, or the finish point), waits through cooking and
// timed steps, closes information panels, presses continue in dialogs, and
// presses Next on the complete screen. It never moves her by hand.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/BotWalker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavBake.h"
#include "platform/nav/NavMesh.h"

struct LevelOutcome {
  int number = 0;  // as the grid shows it, 1 to 25
  bool completed = false;
  int stars = 0;
  int timeLeft = 0;
  float gameSeconds = 0;
  float metresWalked = 0;
  std::string why;  // for a level not completed

  std::string Line() const;
};

class AutoPlayer {
 public:
  // Plays levels `first` to `last` (numbers as on the grid).
  AutoPlayer(int first, int last);
  ~AutoPlayer();

  // Looks at the screens and holds the controls for the coming frame; call
  // before each frame of the runtime.
  void Tick();
  bool Done() const { return done_; }
  const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }
  int Completed() const;
  int Planned() const { return last_ - first_ + 1; }
  // Each finished level's line, once, as it finishes.
  std::vector<std::string> TakeLines();
  // The navigation meshes come from the bake in the content (nav/meshes.json)
  // where it has one for the house as it stands, else they are built; off,
  // every one is built.
  void UseBake(bool use) { useBake_ = use; }
  // Every mesh this run walked on, by its key: what the bake is written from.
  const NavBake& metMeshes() const { return met_; }
  // The bake file of the content in use.
  static std::string BakeFile();

 private:
  void OnGrid();
  void LearnLevel();
  void InLevel();
  void Walk();
  void Finish(bool completed, const std::string& why);
  void NextLevel();
  bool BuildMesh();

  int first_, last_;
  int number_;  // the level being played
  bool done_ = false;
  // The meshes built this run, each with what it was built from, the one
  // used last at the back: levels return to a house seen before.
  struct KeptMesh {
    NavGeometry geometry;
    NavAgent agent;
    std::unique_ptr<NavMesh> mesh;
  };
  static constexpr size_t kKeptMeshes = 4;
  std::vector<KeptMesh> meshes_;
  NavBake bake_, met_;
  bool useBake_ = true;
  NavMesh* mesh_ = nullptr;  // the level's, one of meshes_
  std::unique_ptr<BotWalker> walker_;
  std::vector<LevelOutcome> outcomes_;
  std::vector<std::string> lines_;

  // The level in play: the mother, the pick points by their tag's rank, the finish point.
  Ref<GameObject> mother_;
  std::vector<std::pair<size_t, Ref<GameObject>>> points_;
  Ref<GameObject> finish_;
  LevelOutcome current_;
  bool playing_ = false;
  bool recorded_ = false;
  float gridWait_ = 0;
  Vector3 lastAt_{0, 0, 0};
  std::string target_;
  float bestDistance_ = 1e9f;
  float sinceProgress_ = 0;
  float lingering_ = 0;      // on the target's spot without it taking her
  bool steppingOff_ = false;
  Vector3 stepOffTo_{0, 0, 0};
};

// busyhouse --headless --autoplay: plays the levels as fast as the machine
// runs and prints one line per level and the closing line; 0 when every
// level was completed. With `bakeTo`, every mesh is built and those it
// walked on are written there as a bake.
int RunAutoplayHeadless(int first, int last, const std::string& bakeTo = "");
// The same play without a word: false when the level grid cannot be loaded.
bool PlayHeadless(AutoPlayer& bot, int first, const std::function<void()>& afterFrame = {});

struct WindowOptions;
// busyhouse --autoplay with a display: the same player in the window, at the
// pace of real time; `adjust` sets the window's other options.
int RunAutoplayInWindow(int first, int last, const std::function<void(WindowOptions&)>& adjust);
