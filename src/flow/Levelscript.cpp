#include "flow/Levelscript.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "platform/ui/Button.h"

void RegisterLevelscript() {
  ClassRegistry::Register<Levelscript>("Levelscript", [](ClassBuilder<Levelscript>& c) {
    c.Field("lockimage", &Levelscript::lockimage).Required();
    c.Field("levelNo", &Levelscript::levelNo);
  });
}

bool Levelscript::unlocked() const { return PlayerPrefs::GetInt(PrefKeys::kULockLevel) >= levelNo; }

void Levelscript::Start() {
  // A fresh player has level 0 open; the first button to start records that.
  if (!PlayerPrefs::HasKey(PrefKeys::kULockLevel)) {
    PlayerPrefs::SetInt(PrefKeys::kULockLevel, 0);
    PlayerPrefs::Save();
  }
  if (!unlocked()) return;  // the scene's locked look stays
  Button* button = GetComponent<Button>();
  if (!button) throw ContentError("Button", "the level button's object carries no button");
  button->enabled = true;
  lockimage->SetActive(false);
}
