// The start-up step, run once all windows exist, and the autorun step after it.
#include <filesystem>
#include <system_error>

#include "editmode/password_windows.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "project/file_layer.h"
#include "rules/rules_editor_window.h"
#include "shell/catalog.h"
#include "shell/paths.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "ui/ini.h"

namespace quotaris {

namespace {

void placeAt(ui::Form& f, const ui::Control& from, int dx, int dy) {
    f.Left = from.Left + dx;
    f.Top = from.Top + dy;
}

// Secondary windows open beside the main window; the password windows of the
// settings window beside it, so that one is placed first.
void placeSecondaryWindows(TForm1& main, WindowSet& w) {
    placeAt(*w.Form2, main, 20, 20);
    placeAt(*w.Form3, main, 200, 100);
    placeAt(*w.Form4, main, 20, 20);
    placeAt(*w.Form29, main, 20, 20);
    placeAt(*w.Form40, main, 20, 20);
    placeAt(*w.Form45, *w.Form40, 20, 20);
    placeAt(*w.Form46, *w.Form40, 20, 20);
    placeAt(*w.Form47, main, 30, 30);
    for (int k = 1; k <= kSlots; ++k) {
        ui::Form& dialog = w.optionDialog(k);
        placeAt(dialog, main, 20, 180);
        dialog.Width = 802;
        dialog.Height = 500;
    }
}

// A picture that cannot be read leaves its button without one.
void loadEyePictures(WindowSet& w) {
    const std::string show = "Image/show.bmp", hide = "Image/hide.bmp";
    for (PasswordWindow* window : std::initializer_list<PasswordWindow*>{w.Form47, w.Form46, w.Form45})
        window->loadEyePictures(show, hide);
}

// From here on these lists split comma texts at commas only; every project
// load runs after this.
void strictCommaTexts(WindowSet& w) {
    w.Form29->headerText().Lines.strictDelimiter = true;
    w.Form29->footerText().Lines.strictDelimiter = true;
    for (int k = 1; k <= kSlots; ++k) w.Form3->valueList(k).Lines.strictDelimiter = true;
    auto strictColumns = [](ui::StringGrid& grid, int columns) {
        for (int c = 0; c < columns; ++c) grid.StrictColumns[static_cast<std::size_t>(c)] = true;
    };
    strictColumns(w.Form4->ruleTable(), 6);
    strictColumns(w.Form2->priceTable(), 4);
}

}  // namespace

void TForm1::Timer1Timer() {
    // Runs exactly once, even when a step below fails.
    step(Step::StartUp).stop();
    WindowSet& w = windows();
    TForm40& settingsWindow = *w.Form40;
    ui::ComboBox& language = settingsWindow.languageBox();
    ui::Edit& autorun = settingsWindow.autorunProject();

    ensureProgramFolder(application());
    // What a killed open or save left: the deciphered project, a settings write.
    removeFile(stagingFilePath());
    ui::removeLeftTemporaries(programFolder(application()));
    std::error_code ec;
    const std::string settingsPath = settingsFilePath(application());
    if (std::filesystem::exists(settingsPath, ec)) {
        ui::IniProfile settings(settingsPath);
        language.setText(settings.readString("Language", "Language", language.text()));
        autorun.setText(settings.readString("Autorun", "Autorun", autorun.text()));
    }

    w.Form27->Position = ui::FormPosition::ScreenCenter;

    if (language.text().empty())
        language.setText(
            languageNames()[systemLanguageName().text() == "Русский (Россия)" ? Language::Russian : Language::English]);
    settingsWindow.switchToLanguageOfBox();

    w.Form2->showPriceBox().setChecked(true);
    w.Form2->showArticleBox().setChecked(true);

    if (isMaker()) loadEyePictures(w);
    placeSecondaryWindows(*this, w);

    ui::StringGrid& rules = w.Form4->ruleTable();
    const int ruleWidths[] = {200, 200, 25, 200, 200};
    for (int c = 0; c < 5; ++c) rules.ColWidths[static_cast<std::size_t>(c)] = ruleWidths[c];

    strictCommaTexts(w);
    for (int k = 1; k <= kSlots; ++k) w.optionDialog(k).headingLabel().Left = 136;
    layOutDialogHeadings();

    // After the language switch, so the heading is in the chosen language.
    writePrintPriceTitle();

    step(Step::Autorun).start();
}

void TForm1::Timer42Timer() {
    step(Step::Autorun).stop();
    WindowSet& w = windows();
    const std::string project = w.Form40->autorunProject().text();
    if (project.empty()) return;
    // A file that cannot be opened as a project changes nothing.
    if (!checkProjectToOpen(project)) return;

    showProjectRegions();
    w.Form27->setOpeningTexts(w.Form40->languageBox().text());
    clearProject();
    Enabled = false;
    w.Form27->showForm();
    OpenDialog1.fileName = project;
    LoadPath = project;
    step(Step::Load).start();
}

}  // namespace quotaris
