// The progress window and, for the code that reaches it through this header,
// the settings window.
#pragma once

#include "shell/progress_window.h"
#include "shell/settings_window.h"
