// The progress window shown while a project is saved or opened.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm27 : public Window {
public:
    TForm27(ui::Application& app, WindowSet& windows);

    // Label and caption for the interface language; any language other than
    // English and Chinese gets the Russian texts.
    void setOpeningTexts(const std::string& language);
    void setSavingTexts(const std::string& language);
};

}  // namespace quotaris
