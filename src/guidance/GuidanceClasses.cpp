#include "guidance/GuidanceClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterArrowRotator();
void RegisterFootIndicator();
void RegisterHoverAbove();
void RegisterStepsArrowTrigger();

void RegisterGuidanceClasses() {
  RegisterArrowRotator();
  RegisterFootIndicator();
  RegisterHoverAbove();
  RegisterStepsArrowTrigger();
}
