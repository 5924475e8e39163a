#include "flow/FlowClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterLevelManager();
void RegisterLevelscript();
void RegisterMenuManager();
void RegisterQualityButton();
void RegisterRouteButton();
void RegisterSplash();

void RegisterFlowClasses() {
  RegisterLevelManager();
  RegisterLevelscript();
  RegisterMenuManager();
  RegisterQualityButton();
  RegisterRouteButton();
  RegisterSplash();
}
