#pragma once
// The level-selection screen: a level button stores its level and loads the
// house; the back button returns to the main menu; a tap on a locked
// button says which level opens it. It sits on the object
// that also carries the screen's music.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

class LevelManager : public Behaviour {
 public:
  Ref<GameObject> levelPanel;    // the grid of level buttons
  Ref<GameObject> loadingPanel;  // shown while the house loads
  Ref<GameObject> lockedPanel;   // the line's panel, hidden until a locked button is tapped
  Ref<Text> lockedText;          // says which level opens the tapped button

  void Awake() override;
  void Start() override;

  void Level(int Lev);  // each level button passes its level index
  void BackBtn();
  // A tap on the lock of level `Lev`: the line says which level opens it, for a moment.
  void LockedLevel(int Lev);
  void HideLockedLine();

  // What the line says for a locked level index, in the grid's numbers (from 1).
  static std::string LockedText(int level);
};
