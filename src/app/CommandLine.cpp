#include "app/CommandLine.h"

int RunBusyHouse(int, char**) { return 0; }
