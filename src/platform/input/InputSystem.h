#pragma once
// Turns input events into each frame's key and axis state. Events are fed
// between frames (by the window front end, the touch controls, or scenario
// scripts headless); at the start of the next frame they become that frame's
// state, so a press reads as "down" for exactly that one frame, then as held
// until it is released. Game code reads the state through Input (Input.h).
//
// Axes are raw, not smoothed: "Horizontal" and "Vertical" are -1, 0 or 1 from
// the keys (D/right minus A/left, W/up minus S/down) plus the touch stick,
// limited to -1..1; "Mouse X" and "Mouse Y" are this frame's mouse movement
// plus the look pad's drag. "Look X" and "Look Y" are the movement meant to
// turn the view: the look pad, the gamepad's right stick, and the mouse only
// while it drags the view or the cursor is locked (the front end says which).
// "Mouse ScrollWheel" is the wheel plus a pinch on the look pad (spreading
// the fingers is positive, as rolling the wheel away). An axis set with
// SetAxis adds its value and holds it until it is set again.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RuntimeService.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

class InputSystem : public RuntimeService {
 public:
  static InputSystem& Instance();
  ~InputSystem() override;

  // Where a key is held from; a key is up only when no source holds it.
  enum Source : unsigned { Device = 1, Touch = 2, Stick = 4 };

  // Feeding. Names as KeyCode::FromName reads them; false for an unknown name.
  bool Press(const std::string& key);
  bool Release(const std::string& key);
  void Press(int key, Source from = Device);
  void Release(int key, Source from = Device);
  // Holds an axis at a value until it is set again (0 ends it).
  void SetAxis(const std::string& axis, float value);
  // Mouse movement since the last frame (x right, y up), in axis units;
  // `looks`: it also turns the view ("Look X", "Look Y").
  void AddMouseDelta(float dx, float dy, bool looks = false);
  // Lets go of every key and finger, as when the window loses focus.
  void ReleaseAll();
  // Back to nothing held and no axes set; the cursor unlocked and shown.
  // The runtime's reset leaves input alone, so tests call this between cases.
  void Reset();
  // True the first time a name is reported unknown since the last Reset, so
  // a wrong name writes one error line, not one a frame.
  bool FirstReport(const std::string& what);

  TouchControls& touch() { return touch_; }

  // This frame's state.
  bool Held(int key) const;
  bool Down(int key) const { return down_.count(key) > 0; }
  bool Up(int key) const { return up_.count(key) > 0; }
  bool anyHeld() const { return !held_.empty(); }
  // The value of a known axis; false when the name is not an axis.
  bool Axis(const std::string& name, float& value) const;
  float Axis(InputAxis axis) const;
  // The name an axis is read and set by ("Mouse X").
  static const std::string& NameOf(InputAxis axis);

  void BeginFrame() override;

  struct Event {
    int key;
    bool down;
    unsigned source;
    bool operator==(const Event&) const = default;
  };
  // What was fed since the last frame, as it becomes this frame's state
  // (the look pad's drag is in `mouse` and `look`).
  struct Feed {
    std::vector<Event> events;
    std::map<std::string, float> axes;
    Vector2 mouse{0, 0}, look{0, 0};
    float pinch = 0;
    Vector2 stick{0, 0};
  };
  // A recording sees each frame's feed; a replay replaces it with the one
  // recorded. Null: the feed is used as it is.
  class Tape {
   public:
    virtual ~Tape() = default;
    virtual void Take(Feed& feed) = 0;
  };
  void SetTape(Tape* tape) { tape_ = tape; }

 private:
  InputSystem();
  // True when the key is held by a real key, not by the touch stick.
  bool HeldByKey(int key) const;
  Tape* tape_ = nullptr;
  std::vector<Event> pending_;
  std::map<int, unsigned> sources_;  // as fed so far
  std::map<int, unsigned> held_;     // this frame
  std::set<int> down_, up_;          // this frame
  std::map<std::string, float> axesFed_, axes_;
  Vector2 mouseFed_{0, 0}, mouse_{0, 0};
  Vector2 lookFed_{0, 0}, look_{0, 0};
  float pinch_ = 0;
  Vector2 stick_{0, 0};
  TouchControls touch_;
  std::set<std::string> reported_;
};
