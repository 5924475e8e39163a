#include "mission/MissionClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterCookingBar();
void RegisterDestroyPickupPoints();
void RegisterDoorOpen();
void RegisterOpenD();
void RegisterPainting();
void RegisterPickPointScript();
void RegisterPlayerController();
void RegisterPointLighter();
void RegisterTriggerScript();

void RegisterMissionClasses() {
  RegisterCookingBar();
  RegisterDestroyPickupPoints();
  RegisterDoorOpen();
  RegisterOpenD();
  RegisterPainting();
  RegisterPickPointScript();
  RegisterPlayerController();
  RegisterPointLighter();
  RegisterTriggerScript();
}
