/*
 * Feeds controllers into the game's input as keys, axes and mouse movement. Events open and close
 * pads and press or release keys at once, while the sticks are polled in Update and summed over
 * the open pads. Open pads are kept by SDL's instance id and closed on removal or in the
 * destructor.
 */
#include "app/window/GamepadInput.h"

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

GamepadInput::~GamepadInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

float GamepadInput::Normalise(Sint16 raw) {
  // SDL's range runs from -32768 to 32767, so the lowest value lands just below -1 and needs the
  // clamp.
  float v = static_cast<float>(raw) / 32767.0f;
  v = v < -1 ? -1 : (v > 1 ? 1 : v);
  const float m = std::fabs(v);
  if (m < kDeadZone) return 0;
  // Rescaled so the output starts from 0 at the dead zone's edge instead of jumping: 0.6 gives
  // (0.6 - 0.2) / 0.8 = 0.5.
  return std::copysign((m - kDeadZone) / (1 - kDeadZone), v);
}

int GamepadInput::KeyOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::E;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::P;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::LeftShift;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::Mouse1;
    default: return KeyCode::None;
  }
}

void GamepadInput::OpenAttached() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* pad = SDL_GameControllerOpen(i))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

bool GamepadInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal event it is an instance id, hence the
      // map's key.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int key = KeyOf(e.cbutton.button);
      if (key == KeyCode::None) return false;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        input_.Press(key);
      else
        input_.Release(key);
      return true;
    }
    default:
      return false;
  }
}

void GamepadInput::SetStickKey(int key, bool down) {
  // Only a change is passed on, so a held stick presses its key once.
  if (stickKeys_[key] == down) return;
  stickKeys_[key] = down;
  if (down)
    input_.Press(key, InputSystem::Stick);
  else
    input_.Release(key, InputSystem::Stick);
}

void GamepadInput::Update(float dt) {
  float mx = 0, my = 0, lx = 0, ly = 0;
  for (auto& [id, pad] : pads_) {
    mx += Normalise(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    my -= Normalise(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));  // SDL's y points down
    lx += Normalise(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
    ly -= Normalise(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  }
  const bool moving = mx != 0 || my != 0;
  // After the stick is let go the axes are set once more, to 0, then left alone.
  if (moving || moved_) {
    input_.SetAxis("Horizontal", mx);
    input_.SetAxis("Vertical", my);
    moved_ = moving;
  }
  SetStickKey(KeyCode::W, my > kStickKeyThreshold);
  SetStickKey(KeyCode::S, my < -kStickKeyThreshold);
  SetStickKey(KeyCode::D, mx > kStickKeyThreshold);
  SetStickKey(KeyCode::A, mx < -kStickKeyThreshold);
  // Scaling by dt keeps the turn rate independent of the frame rate.
  if (lx != 0 || ly != 0) input_.AddMouseDelta(lx * kLookPerSecond * dt, ly * kLookPerSecond * dt, true);
}
