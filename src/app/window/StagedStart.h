#pragma once
// The window's start-up as a list of stages, one run per frame of the loop:
// in a page each frame is its own task, so the browser draws the loading bar
// and answers the player between stages instead of freezing for the whole
// start. Each stage reports how far the start has come to the page
// (Module.bhStarting), and may fail with a one-line reason.
#include <functional>
#include <string>
#include <vector>

class StagedStart {
 public:
  using Stage = std::function<bool(std::string& problem)>;
  // `what` is shown on the page while the stage runs.
  void Add(std::string what, Stage stage) { stages_.push_back({std::move(what), std::move(stage)}); }
  bool done() const { return next_ >= stages_.size(); }
  // Runs the next stage; false (with the reason in `problem`) when it failed.
  bool RunNext(std::string& problem);
  // The first frame after the start has been drawn: the page takes its
  // loading screen away (Module.bhShown).
  static void FirstFrameDrawn();

 private:
  struct Entry {
    std::string what;
    Stage run;
  };
  std::vector<Entry> stages_;
  size_t next_ = 0;
};
