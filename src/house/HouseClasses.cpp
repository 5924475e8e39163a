#include "house/HouseClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterControlHouse();
void RegisterDestructible();
void RegisterDoorTrigger();
void RegisterFloorSurface();
void RegisterFootsteps();
void RegisterInteractions();
void RegisterKeys();
void RegisterLightswitch();
void RegisterOmbrinsHouse();
void RegisterPickupable();
void RegisterYardFenceCheck();

void RegisterHouseClasses() {
  RegisterControlHouse();
  RegisterDestructible();
  RegisterDoorTrigger();
  RegisterFloorSurface();
  RegisterFootsteps();
  RegisterInteractions();
  RegisterKeys();
  RegisterLightswitch();
  RegisterOmbrinsHouse();
  RegisterPickupable();
  RegisterYardFenceCheck();
}
