/*
 * Hands the arguments to RunBusyHouse and returns its result as exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return RunBusyHouse(argc, argv); }
