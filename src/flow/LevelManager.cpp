#include "flow/LevelManager.h"

#include <nlohmann/json.hpp>

#include "ads/ScreenAds.h"
#include "flow/AudioSettings.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

void RegisterLevelManager() {
  ClassRegistry::Register<LevelManager>("LevelManager", [](ClassBuilder<LevelManager>& c) {
    c.Field("levelPanel", &LevelManager::levelPanel).Required();
    c.Field("loadingPanel", &LevelManager::loadingPanel).Required();
    // A grid without the line just shakes its locks.
    c.Field("lockedPanel", &LevelManager::lockedPanel).Optional("a tap on a locked level then says nothing");
    c.Field("lockedText", &LevelManager::lockedText).Optional("a tap on a locked level then says nothing");
    c.Method("Level", &LevelManager::Level);
    c.Method("BackBtn", &LevelManager::BackBtn);
    c.Method("LockedLevel", &LevelManager::LockedLevel);
    c.Method("HideLockedLine", &LevelManager::HideLockedLine);
  });
}

namespace {
constexpr float kLockedLineSeconds = 2.5f;
}  // namespace

void LevelManager::Awake() { AudioSettings::ApplyTo(*this); }

void LevelManager::Start() {
  // The grid shows no banner.
  ScreenAds::NoBanner();
}

void LevelManager::Level(int Lev) {
  // The house reads "Level" afresh when it starts: this is the hand-over.
  PlayerPrefs::SetInt(PrefKeys::kLevel, Lev);
  levelPanel->SetActive(false);
  loadingPanel->SetActive(true);
  SceneManager::LoadScene("GamePlay");  // takes effect after this frame
  ScreenAds::Leaving();
}

void LevelManager::BackBtn() { SceneManager::LoadScene("Menu"); }

std::string LevelManager::LockedText(int level) {
  // Completing the level before it opens it; the grid counts from 1.
  return "Finish level " + std::to_string(level) + " to open level " + std::to_string(level + 1) + ".";
}

void LevelManager::LockedLevel(int Lev) {
  if (lockedPanel.missing() || lockedText.missing()) return;
  lockedText->text = LockedText(Lev);
  lockedPanel->SetActive(true);
  CancelInvoke("HideLockedLine");  // a second tap keeps the line for its full time
  Invoke("HideLockedLine", kLockedLineSeconds);
}

void LevelManager::HideLockedLine() {
  if (!lockedPanel.missing()) lockedPanel->SetActive(false);
}
