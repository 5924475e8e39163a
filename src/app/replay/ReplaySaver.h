#pragma once
// The pause screen's "Save a replay" button: writes the run so far (kept in
// memory by the window's recording) as a replay file beside the preference
// file, and shows where it went on `shown`. Where no run is kept (headless,
// or while a replay plays) it says so instead.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class ReplaySaver : public Behaviour {
 public:
  Ref<Text> shown;  // the line under the button

  void Awake() override;
  void Save();  // the button's action
  void Update() override;
  void OnDisable() override;  // the pause screen closed: the line goes with it

 private:
  int waitingFor_ = 0;  // the save asked for, by its number; 0: none
};

void RegisterReplaySaver();
