#include "control/ControlClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterCameraRotator();
void RegisterControladorDePersonagem();
void RegisterControleOrbital();
void RegisterFirstPersonMode();

void RegisterControlClasses() {
  RegisterCameraRotator();
  RegisterControladorDePersonagem();
  RegisterControleOrbital();
  RegisterFirstPersonMode();
}
