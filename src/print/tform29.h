// The print form settings window.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm29 : public Window {
public:
    TForm29(ui::Application& app, WindowSet& windows);
};

}  // namespace quotaris
