// Settings window: interface language, autorun project, print form settings
// and the edit password.
#pragma once

#include "shell/window.h"

namespace quotaris {

class TForm40 : public Window {
public:
    TForm40(ui::Application& app, WindowSet& windows);

    // The interface language's name.
    ui::ComboBox& languageBox() const { return ComboBox(1); }
    // A note on the language choice; hidden, and nothing shows it.
    ui::Label& languageNote() const { return Label(4); }
    // The project opened at start-up; empty for none.
    ui::Edit& autorunProject() const { return Edit(1); }

    // The browse dialog of the autorun project.
    ui::FileDialogOptions OpenDialog1;

    void FormActivate();
    void ComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void SpeedButton2Click();

    // Clicks the main window's switch of the language named in the language
    // box; a text naming none of the three languages clicks nothing.
    void switchToLanguageOfBox();

private:
    void centreButtons();
    // Writes one key of the settings file; reports a refused write and
    // returns false.
    [[nodiscard]] bool writeSetting(const std::string& section, const std::string& key, const std::string& value);
    void bindHandlers();
};

}  // namespace quotaris
