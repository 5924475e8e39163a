#pragma once

// Registers the settings of the simulated ad networks, once, at start-up.
void RegisterAdNetworkClasses();
