#pragma once
// The on-screen controls of a touch screen: the move stick, the look pad and
// buttons that hold keys. The front end feeds finger events (screen pixels,
// origin top-left); each finger belongs to the control it first touched until
// it lifts. Which control drives which key or axis is set here, not in the game:
//   - the stick gives the "Horizontal" and "Vertical" axes, and pushed past
//     `stickKeyThreshold` it holds W, S, A or D, for controls that read keys;
//   - the look pad gives "Mouse X" and "Mouse Y" (and "Look X", "Look Y");
//     two fingers on it pinch, which zooms like the scroll wheel;
//   - each button holds its key while touched.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/input/LookPad.h"
#include "platform/input/TouchStick.h"
#include "platform/ui/Rect.h"

struct TouchButton {
  Rect area;
  int key = 0;
  std::string label;
};

class TouchControls {
 public:
  // Receives key changes the controls make; `byStick` tells the stick's
  // keys from the buttons' so the stick does not count twice in the axes.
  using KeyFeed = std::function<void(int key, bool down, bool byStick)>;
  explicit TouchControls(KeyFeed feed) : feed_(std::move(feed)) {}

  TouchStick stick;
  LookPad look;
  std::vector<TouchButton> buttons;
  float stickKeyThreshold = 0.5f;
  // Drawn and taking fingers now (the front end shows them only where they act).
  bool shown = false;

  // Look pad turn and pinch per dp (a CSS pixel in the page) dragged.
  static constexpr float kLookPerDp = 0.1f;
  static constexpr float kPinchPerDp = 0.01f;

  // The standard layout for a screen of that size: the stick bottom-left, the
  // look pad over the right half, and left Shift (run) at the bottom right.
  // `pixelsPerDp` keeps a drag turning as far for the same finger movement on
  // any screen density.
  void Layout(int screenWidth, int screenHeight, float pixelsPerDp = 1.0f);
  // The same inside `safe`, the part of the screen nothing covers (sizes still
  // follow the whole screen, so the controls do not shrink under a banner).
  void Layout(int screenWidth, int screenHeight, const Rect& safe, float pixelsPerDp = 1.0f);

  // Returns whether a control took the finger.
  bool FingerDown(int finger, const Vector2& p);
  void FingerMove(int finger, const Vector2& p);
  void FingerUp(int finger);
  // Lifts every finger (the window lost focus).
  void ReleaseAll();

 private:
  enum class Part { Stick, Look, Button };
  struct Hold {
    Part part;
    size_t button = 0;  // a button's index, or the look pad's finger slot
  };
  void UpdateStickKeys();
  // The look pad's finger slot (0 or 1) that no finger holds.
  size_t FreeLookSlot() const;
  KeyFeed feed_;
  std::map<int, Hold> fingers_;
  std::map<int, bool> stickKeys_;  // keys the stick holds now
};
