/*
 * Answers questions about keys and axes by passing them to the single InputSystem. Key names
 * become codes first, and an unknown name becomes KeyCode::None, which is reported and then asked
 * for like any other code.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace {
void ReportOnce(const std::string& what, const std::string& name) {
  // The whole line is the key for reporting once, so a name unknown both as a key and as an axis
  // gives two lines.
  const std::string line = what + " \"" + name + "\" is unknown";
  if (InputSystem::Instance().FirstReport(line)) Debug::LogError(line);
}

int Code(const std::string& name) {
  const int code = KeyCode::FromName(name);
  if (code == KeyCode::None) ReportOnce("Input key named", name);
  return code;
}
}  // namespace

bool Input::GetKey(int code) { return InputSystem::Instance().Held(code); }
bool Input::GetKeyDown(int code) { return InputSystem::Instance().Down(code); }
bool Input::GetKeyUp(int code) { return InputSystem::Instance().Up(code); }
bool Input::GetKey(const std::string& name) { return GetKey(Code(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(Code(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(Code(name)); }
bool Input::anyKey() { return InputSystem::Instance().anyHeld(); }

float Input::GetAxis(InputAxis axis) { return InputSystem::Instance().Axis(axis); }

float Input::GetAxis(const std::string& name) {
  float v = 0;
  if (!InputSystem::Instance().Axis(name, v)) ReportOnce("Input axis", name);
  return v;
}

// A name that resolved is looked up again only when it changes; an unresolved one is retried on
// each call.
bool NamedKey::Resolve(const std::string& name) {
  if (code_ == KeyCode::None || name != name_) {
    name_ = name;
    code_ = KeyCode::FromName(name);
  }
  return code_ != KeyCode::None;
}
