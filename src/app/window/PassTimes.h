#pragma once
// A diagnostic of where a drawn frame's time goes (--pass-times): each mark
// waits for the GL to finish what has been sent (glFinish) and charges the
// time since the mark before to its pass, CPU and GPU work together. The
// overlap a frame otherwise has (the game worked out while the GL fills the
// frame before) is lost, so the passes add up to more than a plain frame;
// what each costs compares between builds. Off, a mark does nothing.
#include <string>
#include <vector>

class PassTimes {
 public:
  void SetOn(bool on) { on_ = on; }
  bool on() const { return on_; }
  // Finishes the GL's work and charges the time since the last mark to
  // `pass` (a name that lives as long as the program).
  void Mark(const char* pass);
  // The frame's marks are over; `counted` keeps its times (warm-up frames
  // that build caches are not).
  void EndFrame(bool counted);
  // One line a pass, in the order they came, with its median and mean.
  std::string Report() const;

 private:
  struct Pass {
    const char* name;
    std::vector<double> ms;  // one entry a counted frame
    double thisFrame = 0;
  };
  bool on_ = false;
  double last_ = -1;  // seconds, at the last mark
  std::vector<Pass> passes_;
};
