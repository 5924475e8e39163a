#pragma once
// Turns the window's keyboard, mouse and touch events into the runtime's
// input: keys and axes of the InputSystem, finger events of the on-screen
// touch controls, and taps on the canvas through UI::Tap (the same hit test
// the headless runs use). Window coordinates become drawable pixels with the
// window's DPI scale, since the game lays out its screen in drawable pixels.
//
// A press of the primary mouse button or a finger goes to the canvas when
// an element there catches it; otherwise, when the touch controls are shown,
// to the controls. Mouse buttons always also press mouse0/mouse1/mouse2.
// Mouse movement is always "Mouse X"/"Mouse Y"; it also turns the view
// ("Look X"/"Look Y") while a button pressed on the scene drags it or the
// cursor is locked.
#include <SDL.h>

#include <set>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

class InputSystem;

struct ViewScale {
  int windowWidth = 1, windowHeight = 1;      // SDL window units
  int drawableWidth = 1, drawableHeight = 1;  // pixels
  Vector2 ToDrawable(float x, float y) const;
};

// Pixels per dp of the view: its drawable pixels per window unit.
float DpScale(const ViewScale& v);

class EventRouter {
 public:
  static constexpr float kMouseAxisPerPixel = 0.1f;  // "Mouse X" per window unit moved
  static constexpr int kMouseFinger = -1;             // the mouse driving the touch controls

  explicit EventRouter(InputSystem& input) : input_(input) {}

  // Each frame: the view's size and density; the touch controls follow the
  // screen's safe area when a banner comes or goes.
  void SetView(const ViewScale& v);
  const ViewScale& view() const { return view_; }
  // Shows or hides the touch controls (laid out for the drawable size).
  void SetTouchShown(bool shown);
  bool touchShown() const { return touchShown_; }

  // Returns true when the event was an input event and was used.
  bool Handle(const SDL_Event& e);
  // Ends a frame's input: the scroll wheel's movement becomes its axis.
  void EndFrame();
  // The window lost focus: let go of everything.
  void ReleaseAll();

  // The pointer in drawable pixels, for the buttons' hover look.
  Vector2 pointer() const { return pointer_; }
  bool pointerInside() const { return pointerInside_; }
  bool pointerDown() const { return pointerDown_; }
  long long taps() const { return taps_; }
  float dpScale() const { return DpScale(view_); }

 private:
  void LayOutTouch();
  // Returns whether the canvas or a control took the press.
  bool PointerDown(int finger, const Vector2& p);
  void PointerMove(int finger, const Vector2& p);
  void PointerUp(int finger);

  InputSystem& input_;
  ViewScale view_;
  bool touchShown_ = false;
  Rect touchLaidOutIn_;  // the safe area the touch controls were laid out in
  std::set<int> onControls_;  // fingers (and the mouse) held by the touch controls
  Vector2 pointer_{0, 0};
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  unsigned dragButtons_ = 0;  // mouse buttons held down on the scene
  float wheel_ = 0;
  bool wheelMoved_ = false;
  long long taps_ = 0;
};
