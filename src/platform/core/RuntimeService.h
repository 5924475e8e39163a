#pragma once
// A runtime service (physics, input, audio, UI ...) hooks into fixed moments
// of the frame. Services never hold game rules.
class GameObject;
class Scene;

class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
  virtual void BeginFrame() {}            // before the fixed steps (input)
  virtual void FixedStep(float /*dt*/) {}  // after the behaviours' fixed steps
  virtual void LateFrame() {}             // after the calls, before destruction
  virtual void Draw() {}                  // the drawing phase, before the GUI steps
  virtual void ObjectDestroyed(GameObject& /*g*/) {}
  virtual void SceneUnloaded() {}
  virtual void SceneLoaded(Scene& /*s*/) {}
};
