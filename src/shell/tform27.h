// The progress window shown while a project is saved or opened, and the
// settings window.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm27 : public Window {
public:
    TForm27(ui::Application& app, WindowSet& windows);
};

class TForm40 : public Window {
public:
    TForm40(ui::Application& app, WindowSet& windows);
};

}  // namespace quotaris
