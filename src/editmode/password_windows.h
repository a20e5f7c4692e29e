// Edit mode's windows: the password windows and the never-shown TForm26.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm26 : public Window {
public:
    TForm26(ui::Application& app, WindowSet& windows);
};

// Sets or changes the edit password.
class TForm45 : public Window {
public:
    TForm45(ui::Application& app, WindowSet& windows);
};

// Asks for the current password before a change.
class TForm46 : public Window {
public:
    TForm46(ui::Application& app, WindowSet& windows);
};

// Asks for the password before edit mode.
class TForm47 : public Window {
public:
    TForm47(ui::Application& app, WindowSet& windows);
};

}  // namespace quotaris
