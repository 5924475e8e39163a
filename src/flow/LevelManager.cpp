#include "flow/LevelManager.h"

#include <nlohmann/json.hpp>

#include "ads/WithAds.h"
#include "flow/AudioSettings.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void RegisterLevelManager() {
  ClassRegistry::Register<LevelManager>("LevelManager", [](ClassBuilder<LevelManager>& c) {
    c.Field("levelPanel", &LevelManager::levelPanel).Required();
    c.Field("loadingPanel", &LevelManager::loadingPanel).Required();
    c.Method("Level", &LevelManager::Level);
    c.Method("BackBtn", &LevelManager::BackBtn);
  });
}

void LevelManager::Awake() { AudioSettings::ApplyTo(*this); }

void LevelManager::Start() {
  // The grid shows no banner.
  WithAds([](AdManager& ads) {
    ads.HideBanner();
    ads.HideBanner02();
    ads.HideAdmobBannerRectangle();
  });
}

void LevelManager::Level(int Lev) {
  // The house reads "Level" afresh when it starts: this is the hand-over.
  PlayerPrefs::SetInt(PrefKeys::kLevel, Lev);
  levelPanel->SetActive(false);
  loadingPanel->SetActive(true);
  SceneManager::LoadScene("GamePlay");  // takes effect after this frame
  WithAds([](AdManager& ads) { ads.ShowSequence(0); });
}

void LevelManager::BackBtn() { SceneManager::LoadScene("Menu"); }
