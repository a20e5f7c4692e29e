// The rules editor: the rule table.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm4 : public Window {
public:
    TForm4(ui::Application& app, WindowSet& windows);
    ui::StringGrid& ruleTable() const { return StringGrid(1); }
};

// The single-rule window, never shown.
class TForm28 : public Window {
public:
    TForm28(ui::Application& app, WindowSet& windows);
};

}  // namespace quotaris
