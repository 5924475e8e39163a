#include "platform/ads/AdNetworkClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterSimulatedAdNetwork();

void RegisterAdNetworkClasses() { RegisterSimulatedAdNetwork(); }
