#pragma once
// Game controllers through SDL_GameController. The left stick moves like the
// touch stick (the move axes, and W/A/S/D past half way for controls that
// read keys); the right stick turns the view like the mouse. Buttons:
//   A jump/confirm "space", X use "e", B back "escape", Start pause "p",
//   left shoulder run "left shift", right shoulder aim "mouse1".
// A is "space" rather than a tap on a focused canvas button because the
// canvas has no focus order; the game binds its confirm action to space.
#include <SDL.h>

#include <map>

class InputSystem;

class GamepadInput {
 public:
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kLookPerSecond = 60.0f;  // "Mouse X" per second at full tilt
  static constexpr float kStickKeyThreshold = 0.5f;

  explicit GamepadInput(InputSystem& input) : input_(input) {}
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Opens controllers plugged in before the window opened.
  void OpenAttached();
  bool Handle(const SDL_Event& e);
  // Once a frame, before the runtime's frame: stick positions to axes.
  void Update(float dt);
  int connected() const { return static_cast<int>(pads_.size()); }

  // -1..1 from SDL's axis range with the dead zone taken out.
  static float Normalise(Sint16 raw);
  // The game key of a controller button, or KeyCode::None.
  static int KeyOf(Uint8 button);

 private:
  void SetStickKey(int key, bool down);
  InputSystem& input_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<int, bool> stickKeys_;
  bool moved_ = false;  // the axes were set and need clearing when released
};
