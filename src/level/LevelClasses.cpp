#include "level/LevelClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterCountdownTick();
void RegisterFinishPointScript();
void RegisterGameManager();
void RegisterPauseShortcut();
void RegisterUIManage();

void RegisterLevelClasses() {
  RegisterCountdownTick();
  RegisterFinishPointScript();
  RegisterGameManager();
  RegisterPauseShortcut();
  RegisterUIManage();
}
