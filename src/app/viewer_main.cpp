/*
 * Runs the shared program as its viewer edition and returns its exit status.
 */
#include "app/program.h"

int main() { return quotaris::runProgram(quotaris::viewerEdition(), "quotaris-viewer"); }
