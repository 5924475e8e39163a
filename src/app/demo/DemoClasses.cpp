#include "app/demo/DemoClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterDemoCounter();
void RegisterDemoDoormat();
void RegisterDemoSwitch();

void RegisterDemoClasses() {
  RegisterDemoCounter();
  RegisterDemoDoormat();
  RegisterDemoSwitch();
}
