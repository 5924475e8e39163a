#pragma once
// What game code reads of the input, for the current frame. Keys by name
// ("w", "left shift", "mouse1") or by code (KeyCode.h):
//   GetKeyDown  pressed in this frame (true for exactly one frame per press)
//   GetKeyUp    released in this frame
//   GetKey      held in this frame
// An unknown key or axis name reads as not pressed / 0 and writes one error
// line the first time it is asked for.
#include <string>

#include "platform/input/Cursor.h"
#include "platform/input/KeyCode.h"

// The axes the game reads every frame, by number instead of by name.
enum class InputAxis { Horizontal, Vertical, MouseX, MouseY, LookX, LookY, MouseScrollWheel };

struct Input {
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  static bool GetKey(int code);
  static bool GetKeyDown(int code);
  static bool GetKeyUp(int code);
  // Mouse buttons 0 (primary), 1 (secondary), 2 (middle).
  static bool GetMouseButton(int button) { return GetKey(KeyCode::Mouse0 + button); }
  static bool GetMouseButtonDown(int button) { return GetKeyDown(KeyCode::Mouse0 + button); }
  static bool GetMouseButtonUp(int button) { return GetKeyUp(KeyCode::Mouse0 + button); }
  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", or
  // any axis a script has set. Raw values, see InputSystem.h.
  static float GetAxis(const std::string& name);
  // The same for the axes read every frame, without a name to compare.
  static float GetAxis(InputAxis axis);
  static float GetAxisRaw(const std::string& name) { return GetAxis(name); }
  static bool anyKey();
};

// A key that a content field names ("left shift"), for code that reads it
// every frame: the name becomes a code again only when the field names
// another key. A name no key has reads as not pressed and is reported, as
// by name.
class NamedKey {
 public:
  bool Held(const std::string& name) { return Resolve(name) ? Input::GetKey(code_) : Input::GetKey(name); }
  bool Down(const std::string& name) { return Resolve(name) ? Input::GetKeyDown(code_) : Input::GetKeyDown(name); }

 private:
  bool Resolve(const std::string& name);
  std::string name_;
  int code_ = KeyCode::None;
};
