#pragma once
// The busyhouse command line: parses the options and runs the chosen mode.
int RunBusyHouse(int argc, char** argv);
