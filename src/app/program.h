// Runs one edition of the program: creates every window, shows the main
// window and runs the message loop until the main window closes.
#pragma once

#include <functional>

#include "shell/windows.h"

namespace quotaris {

// afterStart, when given, runs once the main window is shown (development
// tools use it); the programs themselves pass nothing.
int runProgram(const Edition& edition, const char* programName, const std::function<void(WindowSet&)>& afterStart = {});

}  // namespace quotaris
