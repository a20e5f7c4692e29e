// The settings window's handlers and the progress window's texts.
#include <filesystem>
#include <optional>

#include "editmode/password_windows.h"
#include "print/tform29.h"
#include "shell/paths.h"
#include "shell/tform1.h"
#include "shell/tform27.h"
#include "ui/ini.h"

namespace quotaris {

namespace {

// One row of a text table. The language field holds the name exactly as the settings window's
// language box writes it, because textsFor compares the two strings directly.
struct ProgressTexts {
    const char* language;
    const char* label;
    const char* caption;
};

// The English opening texts begin with the Cyrillic "О", as the program has them.
constexpr ProgressTexts kOpening[] = {
    {"English", "Оpening a project...", "Оpening a project"},
    {"中国人", "打开一个项目...", "打开一个项目"},
};
// Kept outside the table because it is the fallback. textsFor returns it without comparing its
// language field.
constexpr ProgressTexts kOpeningRussian = {"Русский", "Открытие проекта...", "Открытие проекта"};

constexpr ProgressTexts kSaving[] = {
    {"English", "Saving the project...", "Saving the project"},
    {"中国人", "保存项目...", "保存项目"},
};
constexpr ProgressTexts kSavingRussian = {"Русский", "Сохранение проекта...", "Сохранение проекта"};

// Searches the rows in order, taking N from the array so that a row can be added without changing
// a count. The result refers to a constant of this file and stays valid after the call. "English"
// returns the first row, while "Deutsch" or an empty string matches none and returns the Russian
// row.
template <std::size_t N>
const ProgressTexts& textsFor(const ProgressTexts (&table)[N], const ProgressTexts& russian,
                              const std::string& language) {
    for (const ProgressTexts& t : table)
        if (language == t.language) return t;
    return russian;
}

}  // namespace

// Label(1) is found through the numbered controls, so this needs the constructor's indexControls
// call to have run.
void TForm27::setOpeningTexts(const std::string& language) {
    const ProgressTexts& t = textsFor(kOpening, kOpeningRussian, language);
    Label(1).setCaption(t.label);
    setCaption(t.caption);
}

void TForm27::setSavingTexts(const std::string& language) {
    const ProgressTexts& t = textsFor(kSaving, kSavingRussian, language);
    Label(1).setCaption(t.label);
    setCaption(t.caption);
}

// Uses the numbered accessors, so it must run after indexControls. The lambdas capture this, which
// ties them to the window's lifetime.
void TForm40::bindHandlers() {
    OnActivate = [this] { FormActivate(); };
    ComboBox(1).OnChange = [this] { ComboBox1Change(); };
    SpeedButton(3).OnClick = [this] { SpeedButton3Click(); };
    SpeedButton(4).OnClick = [this] { SpeedButton4Click(); };
    SpeedButton(1).OnClick = [this] { SpeedButton1Click(); };
    SpeedButton(5).OnClick = [this] { SpeedButton5Click(); };
    SpeedButton(2).OnClick = [this] { SpeedButton2Click(); };
}

// Integer division drops an odd pixel: in a client width of 412, a button 260 wide lands at 76 and
// one 120 wide at 146.
void TForm40::centreButtons() {
    for (int n : {1, 5, 2}) SpeedButton(n).Left = (clientWidth() - SpeedButton(n).Width) / 2;
}

void TForm40::FormActivate() {
    centreButtons();
    if (windows().Form1->isViewer()) SpeedButton(5).Visible = false;
}

// Works by clicking the main window's buttons, so a switch made here runs the same handler as one
// made there.
void TForm40::switchToLanguageOfBox() {
    TForm1& main = *windows().Form1;
    // The box is read again before each test: a switch writes its own name there.
    if (ComboBox(1).text() == "Русский") main.Button(68).click();
    if (ComboBox(1).text() == "English") main.Button(67).click();
    if (ComboBox(1).text() == "中国人") main.Button(74).click();
}

// Opens the settings file anew for this one key. A refused write has already been shown to the
// user when false comes back, so callers need not report it again.
bool TForm40::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    ui::IniProfile settings(settingsFilePath(application()));
    if (settings.writeString(section, key, value)) return true;
    application().showError("Unable to write to " + settings.path());
    return false;
}

// The box is read for saving after the switch, so the stored name is the one the box holds once
// the switch has finished.
void TForm40::ComboBox1Change() {
    switchToLanguageOfBox();
    centreButtons();
    ensureProgramFolder(application());
    writeSetting("Language", "Language", ComboBox(1).text());
}

// A cancelled dialog returns early and leaves both the field and the remembered file name as they
// were. The path is made absolute because the start-up step reads it back in a later run, when the
// working directory may differ.
void TForm40::SpeedButton3Click() {
    std::optional<std::string> chosen = application().files().openFile(OpenDialog1);
    if (!chosen) return;
    OpenDialog1.fileName = fullPath(*chosen);
    Edit(1).setText(OpenDialog1.fileName);
}

void TForm40::SpeedButton4Click() { Edit(1).setText(""); }

void TForm40::SpeedButton1Click() { windows().Form29->showForm(); }

// With no password in the main window's field Form45 opens and the main window stays enabled.
// Otherwise the main window is disabled before Form46 appears.
void TForm40::SpeedButton5Click() {
    TForm1& main = *windows().Form1;
    if (main.Edit(155).text().empty()) {
        windows().Form45->showForm();
        return;
    }
    main.Enabled = false;
    windows().Form46->showForm();
}

// Stops at the first refused write and leaves the window open, so the user's entries stay on
// screen. If the second write is refused, the language has already been stored.
void TForm40::SpeedButton2Click() {
    ensureProgramFolder(application());
    if (!writeSetting("Language", "Language", ComboBox(1).text())) return;
    if (!writeSetting("Autorun", "Autorun", Edit(1).text())) return;
    close();
}

}  // namespace quotaris
