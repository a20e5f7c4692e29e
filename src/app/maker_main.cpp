/*
 * Starts the maker edition and returns its message loop's exit code.
 */
#include "app/program.h"

int main() { return quotaris::runProgram(quotaris::makerEdition(), "quotaris-maker"); }
