/*
 * Builds the settings window and carries out its commands. The constructor creates the controls,
 * indexes them and then connects their events to the handlers below. A change of language takes
 * effect and is stored at once, whereas the autorun project stays in its field until the apply
 * button writes it. Both go through writeSetting into the per-user settings file, which the
 * start-up step reads back. The remaining buttons open the print form and password windows from
 * the shared window set.
 */
#include "shell/settings_window.h"

#include <filesystem>
#include <optional>

#include "editmode/password_windows.h"
#include "print/print_form_window.h"
#include "shell/paths.h"
#include "shell/catalog.h"
#include "shell/main_window.h"
#include "ui/ini.h"

namespace quotaris {

TForm40::TForm40(ui::Application& app, WindowSet& windows) : Window(app, windows, "Form40") {
    setCaption("Настройки");
    setClientWidth(412);
    setClientHeight(307);
    auto& heading = makeLabel(nullptr, "Label1", 16, 12, "");
    heading.font.bold = true;
    heading.setCaption("Настройки");
    makeLabel(nullptr, "Label2", 16, 44, "Язык");
    // Editable: a language the list does not offer may be typed.
    auto& language = make<ui::ComboBox>(nullptr, "ComboBox1", 16, 62, 380, 24);
    // The entries come from the same table that switchToLanguageOfBox compares with, so a picked
    // entry matches exactly. Chinese is not listed, but its name still works when typed.
    language.Items.add(languageNames()[Language::English]);
    language.Items.add(languageNames()[Language::Russian]);
    makeLabel(nullptr, "Label4", 16, 88, "").Visible = false;
    makeLabel(nullptr, "Label3", 16, 98, "Файл проекта для автозапуска");
    // Browse: a folder picture; without the picture file a caption says it.
    auto& browse = make<ui::SpeedButton>(nullptr, "SpeedButton3", 16, 116, 23, 24);
    if (!browse.loadPicture("Image/browse.bmp")) browse.setCaption("...");
    // Read-only, so a user changes the path through the browse and clear buttons beside it.
    make<ui::Edit>(nullptr, "Edit1", 40, 116, 332, 24).ReadOnly = true;
    make<ui::SpeedButton>(nullptr, "SpeedButton4", 373, 116, 23, 24).setCaption("X");
    make<ui::SpeedButton>(nullptr, "SpeedButton1", 16, 160, 260, 26).setCaption("Настройки печатной формы");
    make<ui::SpeedButton>(nullptr, "SpeedButton5", 16, 200, 260, 26).setCaption("Установить пароль на редактирование");
    auto& apply = make<ui::SpeedButton>(nullptr, "SpeedButton2", 16, 260, 120, 30);
    apply.setCaption("Применить");
    apply.loadPicture("Image/ok.bmp");

    OpenDialog1.filter = "project|*.project;*.ini";
    OpenDialog1.defaultExt = "project";
    OpenDialog1.mustExist = false;

    // The order matters: indexControls needs the controls above to exist, and bindHandlers reaches
    // them through the accessors that indexControls fills.
    indexControls();
    bindHandlers();
}

void TForm40::bindHandlers() {
    OnActivate = [this] { FormActivate(); };
    ComboBox(1).OnChange = [this] { ComboBox1Change(); };
    SpeedButton(3).OnClick = [this] { SpeedButton3Click(); };
    SpeedButton(4).OnClick = [this] { SpeedButton4Click(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    SpeedButton(5).OnClick = [this] { SpeedButton5Click(); };
    SpeedButton(2).OnClick = [this] { SpeedButton2Click(); };
}

// Replaces the left positions given in the constructor. With the widths set there, buttons 1 and 5
// move to (412 - 260) / 2 = 76 and button 2 to (412 - 120) / 2 = 146.
void TForm40::centreButtons() {
    for (int n : {1, 5, 2}) SpeedButton(n).Left = (clientWidth() - SpeedButton(n).Width) / 2;
}

// Runs on activation rather than in the constructor, since the edition is read from the main
// window's controls. The viewer edition loses the button that sets the edit password.
void TForm40::FormActivate() {
    centreButtons();
    if (windows().Form1->isViewer()) SpeedButton(5).Visible = false;
}

// Also called by the start-up step, after it has filled the box from the settings file or from the
// system language.
void TForm40::switchToLanguageOfBox() {
    TForm1& main = *windows().Form1;
    // The box is read again before each test: a switch writes its own name there.
    const Texts& names = languageNames();
    if (ComboBox(1).text() == names[Language::Russian]) main.switchToRussian();
    if (ComboBox(1).text() == names[Language::English]) main.switchToEnglish();
    if (ComboBox(1).text() == names[Language::Chinese]) main.switchToChinese();
}

// The path is worked out on each call and the folder is not created here, so callers run
// ensureProgramFolder first.
bool TForm40::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    ui::IniProfile settings(settingsFilePath(application()));
    if (settings.writeString(section, key, value)) return true;
    application().showError("Unable to write to " + settings.path());
    return false;
}

void TForm40::ComboBox1Change() {
    switchToLanguageOfBox();
    centreButtons();
    ensureProgramFolder(application());
    // A refusal is reported there; the language switched all the same.
    (void)writeSetting("Language", "Language", ComboBox(1).text());
}

// Only fills the field; the settings file is untouched until SpeedButton2Click. The full path also
// becomes the dialog's remembered file name.
void TForm40::SpeedButton3Click() {
    std::optional<std::string> chosen = application().files().openFile(OpenDialog1);
    if (!chosen) return;
    OpenDialog1.fileName = fullPath(*chosen);
    Edit(1).setText(OpenDialog1.fileName);
}

void TForm40::SpeedButton4Click() { Edit(1).setText(""); }

void TForm40::SpeedButton1Click() { windows().Form29->showForm(); }

// The main window's password field decides the path: empty opens Form45, filled opens Form46 with
// the main window disabled.
void TForm40::SpeedButton5Click() {
    TForm1& main = *windows().Form1;
    if (main.editPassword().text().empty()) {
        windows().Form45->showForm();
        return;
    }
    // Set before the window is shown, so the main window takes no input while Form46 is up.
    // Nothing in this method enables it again.
    main.Enabled = false;
    windows().Form46->showForm();
}

// Closing is the sign of success: it happens after both keys are written. An empty autorun field
// is written too, which is how a cleared project stops being opened at start-up.
void TForm40::SpeedButton2Click() {
    ensureProgramFolder(application());
    if (!writeSetting("Language", "Language", ComboBox(1).text())) return;
    if (!writeSetting("Autorun", "Autorun", Edit(1).text())) return;
    close();
}

}  // namespace quotaris
