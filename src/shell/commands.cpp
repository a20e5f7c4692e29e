// The main menu, the edit toolbar and the Viewer's start panel.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "editmode/password_windows.h"
#include "pricetable/parameters_window.h"
#include "rules/rules_editor_window.h"
#include "shell/paths.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {

namespace {

// The cast keeps bytes of 0x80 and above, which UTF-8 uses for Cyrillic and Chinese text, from
// turning negative where char is signed; they would then count as blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Button captions of a confirmation: separated by "," or the full-width "，"
// and by blanks; an entry in double quotes may hold both.
std::vector<std::string> splitCaptions(const std::string& s) {
    static const std::string wideComma = "\xEF\xBC\x8C";
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Returns the delimiter's length in bytes, 1 or 3, or 0 when none starts here, so the callers
    // can both test the result and advance by it.
    auto delimiterAt = [&](std::size_t at) -> std::size_t {
        if (s[at] == ',') return 1;
        if (s.compare(at, wideComma.size(), wideComma) == 0) return wideComma.size();
        return 0;
    };
    auto skipBlanks = [&] {
        while (i < n && isBlank(s[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string entry;
        if (s[i] == '"') {
            // Inside quotes a doubled quote stands for one quote and a single quote ends the
            // entry. Without a closing quote the entry runs to the end of the list.
            for (++i; i < n; ++i) {
                if (s[i] != '"') {
                    entry += s[i];
                } else if (i + 1 < n && s[i + 1] == '"') {
                    entry += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < n && !delimiterAt(i) && !isBlank(s[i])) entry += s[i++];
        }
        // An empty entry is kept, because position decides which button a caption belongs to:
        // ",No" gives an empty first caption and then "No".
        out.push_back(entry);
        skipBlanks();
        // Blanks alone separate entries, and blanks around a delimiter add none: "Yes No" and "Yes
        // , No" both give two. A delimiter at the very end still yields an empty last entry, so
        // "Yes," gives "Yes" and "".
        if (i < n) {
            if (std::size_t d = delimiterAt(i)) {
                i += d;
                skipBlanks();
                if (i >= n) out.push_back("");
            }
        }
    }
    return out;
}

}  // namespace

int TForm1::ConfirmDialog(ui::Application& app, const std::string& text, const std::string& caption,
                          const std::string& captionList, ui::DefaultAnswer defaultAnswer) {
    std::vector<std::string> captions = splitCaptions(captionList);
    // A button without a caption of its own keeps the platform's.
    captions.resize(std::max<std::size_t>(captions.size(), 2));
    // The call takes the caption before the text, the reverse of this method's own order. Entries
    // past the second are ignored.
    return app.messages().confirm(caption, text, captions[0], captions[1], defaultAnswer);
}

// Must run after defineWindow, which creates the menu items dereferenced here.
void TForm1::bindShellCommands() {
    OpenDialog1.filter = "project|*.project;*.ini";
    OpenDialog1.defaultExt = "project";
    OpenDialog1.mustExist = false;
    SaveDialog1.filter = "project|*.project";
    SaveDialog1.defaultExt = "project";
    SaveDialog1.overwritePrompt = true;
    SaveDialog1.mustExist = false;

    Timer(1).OnTimer = [this] { Timer1Timer(); };
    Timer(42).OnTimer = [this] { Timer42Timer(); };
    Timer(40).OnTimer = [this] { Timer40Timer(); };

    N2->OnClick = [this] { N2Click(); };
    Open->OnClick = [this] { OpenClick(); };
    N1->OnClick = [this] { N1Click(); };
    Edit56->OnClick = [this] { Edit56Click(); };
    N8->OnClick = [this] { N8Click(); };
    N3->OnClick = [this] { N3Click(); };
    SpeedButton(4).OnClick = [this] { SpeedButton4Click(); };
    SpeedButton(183).OnClick = [this] { SpeedButton183Click(); };
    SpeedButton(5).OnClick = [this] { SpeedButton5Click(); };
    SpeedButton(292).OnClick = [this] { SpeedButton292Click(); };

    bindInfoRows();
}

// The texts are read at the moment of the click, so they follow the last language switch. An
// answer other than yes leaves the project as it is.
void TForm1::N2Click() {
    if (ConfirmDialog(application(), message(Message::NewProjectQuestion).text(),
                      message(Message::NewProjectTitle).text(),
                      message(Message::YesNoCaptions).text()) == ui::kResultYes)
        clearProject();
}

// Reverses the region changes of hideForViewer in FormCreate. The edit mode menu item, which that
// also hides, is not shown again here.
void TForm1::showProjectRegions() {
    Panel(1).Visible = true;
    ScrollBox(1).Visible = true;
    ScrollBox(2).Visible = true;
    Panel(4).Visible = false;
}

void TForm1::OpenClick() {
    std::optional<std::string> chosen = application().files().openFile(OpenDialog1);
    if (!chosen) return;
    const std::string path = fullPath(*chosen);
    // A file that cannot be opened as a project changes nothing.
    if (!checkProjectToOpen(path)) return;
    WindowSet& w = windows();
    showProjectRegions();
    clearProject();
    w.Form27->setOpeningTexts(w.Form40->languageBox().text());
    SpeedButton(78).click();
    w.Form27->showForm();
    // The handler returns with the window still disabled; the loading itself goes on in the
    // deferred step started below.
    Enabled = false;
    LoadPath = path;
    // The load step tests and deciphers the dialog's file name.
    OpenDialog1.fileName = path;
    step(Step::Load).start();
}

void TForm1::N1Click() {
    WindowSet& w = windows();
    // Blank price table rows go before the dialog, also when it is cancelled.
    w.Form2->removeBlankRows();
    std::optional<std::string> chosen = application().files().saveFile(SaveDialog1);
    if (!chosen) return;
    // The full path goes back into the dialog before the save step is started.
    SaveDialog1.fileName = fullPath(*chosen);
    w.Form27->setSavingTexts(w.Form40->languageBox().text());
    w.Form27->showForm();
    Enabled = false;
    step(Step::Save).start();
}

void TForm1::Edit56Click() {
    if (editPassword().text().empty()) {
        enterEditMode();
        return;
    }
    // The password window enables the main window again.
    Enabled = false;
    windows().Form47->showForm();
}

void TForm1::N8Click() { windows().Form40->showForm(); }

void TForm1::SpeedButton4Click() {
    // Runs first because nameCheckPassed is asked for the outcome straight afterwards; a failed
    // check keeps the parameters window closed.
    checkParameterNames();
    if (nameCheckPassed()) windows().Form2->showForm();
}

void TForm1::SpeedButton183Click() { windows().Form4->showForm(); }

void TForm1::SpeedButton5Click() { N1Click(); }

// Goes through the menu item's click, so the start panel runs whatever handler Open is bound to.
void TForm1::SpeedButton292Click() { Open->click(); }

}  // namespace quotaris
