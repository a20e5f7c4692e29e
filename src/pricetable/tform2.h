// The parameters window: price table, block markers, display options,
// article prefix and suffix, currency.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm2 : public Window {
public:
    TForm2(ui::Application& app, WindowSet& windows);
    ui::StringGrid& priceTable() const { return StringGrid(1); }
};

}  // namespace quotaris
