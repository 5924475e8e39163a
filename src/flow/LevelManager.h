#pragma once
// The level-selection screen: a level button stores its level and loads the
// house; the back button returns to the main menu. It sits on the object
// that also carries the screen's music.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class LevelManager : public Behaviour {
 public:
  Ref<GameObject> levelPanel;    // the grid of level buttons
  Ref<GameObject> loadingPanel;  // shown while the house loads

  void Awake() override;
  void Start() override;

  void Level(int Lev);  // each level button passes its level index
  void BackBtn();
};
