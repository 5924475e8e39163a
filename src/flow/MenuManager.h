#pragma once
// The main menu: play, the settings panel with the music and sound switches,
// the store and privacy pages, and the quit confirmation. It sits on the
// object that also carries the menu music.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class MenuManager : public Behaviour {
 public:
  Ref<GameObject> exitPanel;     // the quit confirmation
  Ref<GameObject> settingPanel;  // music and sound switches
  Ref<GameObject> menuPanel;     // the menu buttons
  Ref<Button> musicOffBtn;       // hidden while music is off; another button switches it on
  Ref<Button> soundOffBtn;       // hidden while sound is off; another button switches it on
  // Pages opened in the browser or store application; set in the scene.
  std::string rateUsUrl;
  std::string moreGamesUrl;
  std::string privacyUrl;

  void Awake() override;
  void Start() override;

  void Play();
  void RateUs();
  void MoreGames();
  void Privacy();
  void Setting();
  void Exit();
  void ExitYes();
  void ExitNo();
  void Back();
  void MusicOff();
  void MusicOn();
  void SoundOff();
  void SoundOn();

 private:
  void PanelOverMenu(GameObject& panel);
  void MenuBackFrom(GameObject& panel);
};
