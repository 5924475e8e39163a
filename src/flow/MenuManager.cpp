#include "flow/MenuManager.h"

#include <nlohmann/json.hpp>

#include "ads/ScreenAds.h"
#include "flow/AudioSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

void RegisterMenuManager() {
  ClassRegistry::Register<MenuManager>("MenuManager", [](ClassBuilder<MenuManager>& c) {
    c.Field("exitPanel", &MenuManager::exitPanel).Required();
    c.Field("settingPanel", &MenuManager::settingPanel).Required();
    c.Field("menuPanel", &MenuManager::menuPanel).Required();
    c.Field("musicOffBtn", &MenuManager::musicOffBtn).Required();
    c.Field("soundOffBtn", &MenuManager::soundOffBtn).Required();
    c.Field("rateUsUrl", &MenuManager::rateUsUrl);
    c.Field("moreGamesUrl", &MenuManager::moreGamesUrl);
    c.Field("privacyUrl", &MenuManager::privacyUrl);
    c.Method("Play", &MenuManager::Play);
    c.Method("RateUs", &MenuManager::RateUs);
    c.Method("MoreGames", &MenuManager::MoreGames);
    c.Method("Privacy", &MenuManager::Privacy);
    c.Method("Setting", &MenuManager::Setting);
    c.Method("Exit", &MenuManager::Exit);
    c.Method("ExitYes", &MenuManager::ExitYes);
    c.Method("ExitNo", &MenuManager::ExitNo);
    c.Method("Back", &MenuManager::Back);
    c.Method("MusicOff", &MenuManager::MusicOff);
    c.Method("MusicOn", &MenuManager::MusicOn);
    c.Method("SoundOff", &MenuManager::SoundOff);
    c.Method("SoundOn", &MenuManager::SoundOn);
  });
}

void MenuManager::Awake() {
  // First run included: music and sound are switched on before anything reads them.
  AudioSettings::ApplyTo(*this);
  // The settings panel shows the switch that changes what is stored: the
  // off-button while a setting is on, the on-button beneath it while it is
  // off (the scene lays both off-buttons out showing).
  musicOffBtn->gameObject().SetActive(Progress::MusicOn());
  soundOffBtn->gameObject().SetActive(Progress::SoundOn());
}

void MenuManager::Start() {
  // A level left while paused (or after its complete screen) comes back
  // with time running.
  Time::timeScale = 1;
  ScreenAds::PlayView();
}

void MenuManager::Play() { SceneManager::LoadScene("LevelSelection"); }

void MenuManager::RateUs() { Application::OpenURL(rateUsUrl); }
void MenuManager::MoreGames() { Application::OpenURL(moreGamesUrl); }
void MenuManager::Privacy() { Application::OpenURL(privacyUrl); }

// A panel over the menu asks for a full-screen ad and swaps the main banner
// for the rectangle one.
void MenuManager::PanelOverMenu(GameObject& panel) {
  panel.SetActive(true);
  menuPanel->SetActive(false);
  ScreenAds::PanelOver();
}

// Back on the menu the main banner returns.
void MenuManager::MenuBackFrom(GameObject& panel) {
  panel.SetActive(false);
  menuPanel->SetActive(true);
  ScreenAds::PlayView();
}

void MenuManager::Setting() { PanelOverMenu(*settingPanel); }
void MenuManager::Exit() { PanelOverMenu(*exitPanel); }
void MenuManager::ExitYes() { Application::Quit(); }
void MenuManager::ExitNo() { MenuBackFrom(*exitPanel); }
void MenuManager::Back() { MenuBackFrom(*settingPanel); }

void MenuManager::MusicOff() {
  musicOffBtn->gameObject().SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::kMusic, 0);
  AudioSettings::MusicSourceOf(*this).mute = true;
}

void MenuManager::MusicOn() {
  musicOffBtn->gameObject().SetActive(true);
  PlayerPrefs::SetInt(PrefKeys::kMusic, 1);
  AudioSettings::MusicSourceOf(*this).mute = false;
}

void MenuManager::SoundOff() {
  soundOffBtn->gameObject().SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::kSound, 0);
  AudioListener::pause = true;
}

void MenuManager::SoundOn() {
  soundOffBtn->gameObject().SetActive(true);
  PlayerPrefs::SetInt(PrefKeys::kSound, 1);
  AudioListener::pause = false;
}
