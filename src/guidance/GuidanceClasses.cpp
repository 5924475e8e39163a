#include "guidance/GuidanceClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterArrowRotator();
void RegisterFootIndicator();
void RegisterHoverAbove();
void RegisterObjectiveMarker();
void RegisterRouteGuide();
void RegisterSpotPulse();
void RegisterStepsArrowTrigger();

void RegisterGuidanceClasses() {
  RegisterArrowRotator();
  RegisterFootIndicator();
  RegisterHoverAbove();
  RegisterObjectiveMarker();
  RegisterRouteGuide();
  RegisterSpotPulse();
  RegisterStepsArrowTrigger();
}
