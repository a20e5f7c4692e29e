// The settings window and the settings file it writes.
#include <filesystem>

#include "editmode/password_windows.h"
#include "print/print_form_window.h"
#include "folder_state.h"
#include "shell_support.h"
#include "ui/ini.h"

namespace quotaris {
namespace {

using testing::ClickLog;
using testing::Program;

// A started program with the settings window opened from the menu.
struct SettingsWindow {
    // Advances the fake clock 800 ms before the menu click, so the start-up step and the autorun
    // step are both over when the window opens. Without that, a late start-up step could mix with
    // what a test checks.
    explicit SettingsWindow(Edition edition = makerEdition()) : p(edition) {
        testing::startUp(p);
        p.main().N8->userClick();
    }
    Program p;
    TForm40& window() { return *p.windows->Form40; }
    ui::ComboBox& language() { return window().ComboBox(1); }
    std::string path() { return testing::settingsPath(p); }
    std::string saved(const char* key) { return ui::IniProfile(path()).readString(key, key, "<none>"); }
};

TEST(SettingsWindow, ActivationCentresTheButtonsAndTheViewerHasNoPasswordButton) {
    for (bool viewer : {false, true}) {
        SettingsWindow s(viewer ? viewerEdition() : makerEdition());
        TForm40& w = s.window();
        ASSERT_TRUE(w.Visible);
        // Integer division drops the half pixel: a client width of 300 and a button 101 wide would
        // give a Left of 99.
        for (int n : {1, 5, 2}) EXPECT_EQ(w.SpeedButton(n).Left, (w.clientWidth() - w.SpeedButton(n).Width) / 2) << n;
        EXPECT_EQ(w.SpeedButton(5).Visible, !viewer);
        // Each activation hides it again.
        w.SpeedButton(5).Visible = true;
        // Hiding and opening again from the menu causes a second activation, which has to undo the
        // forced Visible for the viewer and keep the button for the maker.
        w.hideForm();
        s.p.main().N8->userClick();
        EXPECT_EQ(w.SpeedButton(5).Visible, !viewer);
    }
}

TEST(SettingsWindow, TypingWritesEveryPartialTextAndOnlyTheFullNameSwitches) {
    SettingsWindow s;
    // The wrapped handlers keep a pointer to the log, so it must stay where it was built. ClickLog
    // cannot be copied; the helper's result is constructed directly in this variable.
    ClickLog switches = testing::languageSwitches(s.p);
    s.language().userSetText("");
    EXPECT_EQ(s.saved("Language"), "");
    std::string typed;
    // Each letter is a string because a Cyrillic letter takes more than one byte in UTF-8. After
    // the third step the file holds "Рус", and no switch has been clicked.
    for (const char* letter : {"Р", "у", "с", "с", "к", "и"}) {
        s.language().userType(letter);
        typed += letter;
        EXPECT_EQ(s.saved("Language"), typed);
        EXPECT_TRUE(switches.clicks.empty()) << typed;
    }
    // The seventh letter completes the name, and only now is button 68, the Russian switch,
    // clicked, exactly once.
    s.language().userType("й");
    EXPECT_EQ(s.saved("Language"), "Русский");
    EXPECT_EQ(switches.clicks, std::vector<int>{68});
}

TEST(SettingsWindow, EachLanguageRunsItsSwitchAndIsStored) {
    struct Case {
        const char* text;
        int pick;  // list entry, or -1 to type the text
        std::vector<int> switches;
    };
    const Case cases[] = {
        {"English", 0, {67}},
        {"Русский", 1, {68}},
        {"中国人", -1, {74}},  // not offered by the list, accepted when typed
        {"Deutsch", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsWindow s;
        // The box starts on Русский, so it is emptied by code first; otherwise choosing Русский
        // would not change its text.
        s.language().setText("");
        ClickLog switches = testing::languageSwitches(s.p);
        if (c.pick >= 0) {
            s.language().userPick(c.pick);
        } else {
            s.language().userSetText(c.text);
        }
        EXPECT_EQ(switches.clicks, c.switches);
        // Storing does not depend on a switch: "Deutsch" clicks nothing and is still written as
        // typed.
        EXPECT_EQ(s.saved("Language"), c.text);
    }
}

// The platform's own texts (standard buttons, dialogs) hear of the start-up
// language and of every switch after it.
TEST(SettingsWindow, ThePlatformHearsOfEveryInterfaceLanguage) {
    SettingsWindow s;
    EXPECT_EQ(s.p.system.interfaceLanguages, (std::vector<std::string>{"ru"}));
    s.language().userPick(0);
    s.language().userSetText("中国人");
    s.language().userPick(1);
    // An unknown name reaches the file but not the platform, so the list below ends with the "ru"
    // of the pick before it.
    s.language().userSetText("Deutsch");
    EXPECT_EQ(s.p.system.interfaceLanguages, (std::vector<std::string>{"ru", "en", "zh_CN", "ru"}));
}

TEST(SettingsWindow, FirstChangeCreatesFolderAndFileWithTheLanguageOnly) {
    SettingsWindow s;
    // Removes the whole folder after the start, so the write itself has to create the folder as
    // well as the file.
    std::filesystem::remove_all(programFolder(*s.p.app));
    s.language().userPick(0);
    EXPECT_EQ(testing::readFile(s.path()), "[Language]\r\nLanguage=English\r\n");
}

TEST(SettingsWindow, ApplyWritesLanguageThenAutorunAndCloses) {
    struct Case {
        const char* name;
        const char* autorun;
    };
    // The empty case expects the line "Autorun=" with nothing after it: Apply stores an empty
    // choice instead of leaving the key out.
    for (const Case& c : {Case{"a project", "/data/q.project"}, Case{"no autorun", ""}}) {
        SCOPED_TRACE(c.name);
        SettingsWindow s;
        std::filesystem::remove_all(programFolder(*s.p.app));
        s.window().Edit(1).setText(c.autorun);
        s.window().SpeedButton(2).userClick();
        // In a new file the sections stand in the order they were written, so this also proves
        // that the language goes first.
        EXPECT_EQ(testing::readFile(s.path()),
                  std::string("[Language]\r\nLanguage=Русский\r\n[Autorun]\r\nAutorun=") + c.autorun + "\r\n");
        EXPECT_FALSE(s.window().Visible);
    }
}

TEST(SettingsWindow, ApplyKeepsTheRestOfAnExistingFile) {
    SettingsWindow s;
    // Written after the window has opened, so the box does not pick up "/old.ini" and the new
    // value can only come from the next line.
    testing::writeFile(s.path(), "[Autorun]\r\nAutorun=/old.ini\r\n[Project]\r\nKey=abc\r\n");
    s.window().Edit(1).setText("/new.ini");
    s.window().SpeedButton(2).userClick();
    // An existing key is replaced in place and the foreign [Project] section survives. [Language]
    // lands at the end although it is written first, because its section was not there yet.
    EXPECT_EQ(testing::readFile(s.path()),
              "[Autorun]\r\nAutorun=/new.ini\r\n[Project]\r\nKey=abc\r\n[Language]\r\nLanguage=Русский\r\n");
}

TEST(SettingsWindow, BrowseAndClearChangeTheBoxButNotTheFileUntilApplied) {
    SettingsWindow s;
    TForm40& w = s.window();
    testing::writeFile(s.path(), "[Autorun]\r\nAutorun=/old.ini\r\n");

    w.SpeedButton(3).userClick();  // cancelled
    ASSERT_EQ(s.p.files.asked.size(), 1u);
    // Everything read through this reference is read before the next click, which adds another
    // entry to the list of dialogs asked.
    const ui::FileDialogOptions& asked = s.p.files.asked[0];
    EXPECT_EQ(asked.filter, "project|*.project;*.ini");
    EXPECT_EQ(asked.defaultExt, "project");
    EXPECT_FALSE(asked.mustExist);
    EXPECT_EQ(w.Edit(1).text(), "");

    // One queued answer serves one dialog. The click after it finds the queue empty again and
    // counts as cancelled, which must leave the chosen path in the box.
    s.p.files.answers.push_back("/data/new.project");
    w.SpeedButton(3).userClick();
    EXPECT_EQ(w.Edit(1).text(), "/data/new.project");
    w.SpeedButton(3).userClick();  // proposes the last choice, cancelled
    EXPECT_EQ(s.p.files.asked.back().fileName, "/data/new.project");
    EXPECT_EQ(w.Edit(1).text(), "/data/new.project");

    w.SpeedButton(4).userClick();
    EXPECT_EQ(w.Edit(1).text(), "");
    w.close();
    // Closing without Apply discards the browsing and the clearing, so the file keeps its old
    // path.
    EXPECT_EQ(s.saved("Autorun"), "/old.ini");
}

// Every button shows something a person can recognise as a button.
TEST(SettingsWindow, ButtonsAreRaisedAndNoneIsAnEmptyGap) {
    SettingsWindow s;
    for (int n : {1, 2, 3, 4, 5}) {
        const ui::SpeedButton& b = s.window().SpeedButton(n);
        SCOPED_TRACE(b.name());
        EXPECT_FALSE(b.Flat);
        // Either a picture or a caption is enough; only a button with neither fails.
        EXPECT_TRUE(!b.picture().empty() || !b.caption().empty());
    }
}

// Also for a user whom the system lets write anything: a folder in the file's
// place, or a file its owner made read-only, which stays as it is.
TEST(SettingsWindow, RefusedWriteIsReportedWithThePath) {
    struct Case {
        const char* what;
        bool folder;
    };
    // Kept as a value because the same permissions are compared after the refused writes, which
    // shows that the program did not lift them.
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
    for (const Case& c : {Case{"a folder in the file's place", true}, Case{"a read-only file", false}}) {
        SCOPED_TRACE(c.what);
        SettingsWindow s;
        s.p.app->Title = "Quotaris";
        const std::string before = "[Language]\r\nLanguage=Русский\r\n[Autorun]\r\nAutorun=/old.project\r\n";
        if (c.folder) {
            // A folder under the file's own name makes the write fail whatever rights the user
            // has.
            std::filesystem::create_directory(s.path());
        } else {
            testing::writeFile(s.path(), before);
            std::filesystem::permissions(s.path(), readOnly);
        }
        ClickLog switches = testing::languageSwitches(s.p);

        s.language().userPick(0);
        EXPECT_EQ(switches.clicks, std::vector<int>{67});  // the switch has happened
        ASSERT_EQ(s.p.messages.shown.size(), 1u);
        EXPECT_EQ(s.p.messages.shown[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(s.p.messages.shown[0].title, "Quotaris");
        EXPECT_EQ(s.p.messages.shown[0].text, "Unable to write to " + s.path());

        s.window().Edit(1).setText("/new.project");
        // Apply writes the language first and stops when that fails. The count therefore goes from
        // one to two, not three, and the window stays open with the typed path.
        s.window().SpeedButton(2).userClick();
        EXPECT_EQ(s.p.messages.shown.size(), 2u);  // once: the autorun write is not tried
        EXPECT_EQ(s.p.messages.lastText(), "Unable to write to " + s.path());
        EXPECT_TRUE(s.window().Visible);
        if (!c.folder) {
            EXPECT_EQ(testing::readFile(s.path()), before);
            EXPECT_EQ(std::filesystem::status(s.path()).permissions(), readOnly);
        }
        // No temporary or substitute file may remain beside the target. In the folder case the
        // single name is the folder itself.
        EXPECT_EQ(testing::namesIn(programFolder(*s.p.app)), std::vector<std::string>{"Settings.ini"});
    }
}

TEST(SettingsWindow, PrintSettingsAndPasswordButtons) {
    SettingsWindow s;
    TForm40& w = s.window();
    w.SpeedButton(1).userClick();
    EXPECT_TRUE(s.p.windows->Form29->Visible);

    w.showForm();
    w.SpeedButton(5).userClick();  // no password yet: straight to the change window
    EXPECT_TRUE(s.p.windows->Form45->Visible);
    EXPECT_FALSE(s.p.windows->Form46->Visible);
    EXPECT_TRUE(s.p.main().Enabled);

    // Hides the change window, so that the check after the second click sees what that click did
    // and not a leftover.
    s.p.windows->Form45->hideForm();
    // A text in this box counts as the current password. With it, the button opens Form46 first
    // and disables the main window, which the direct way to Form45 does not.
    s.p.main().Edit(155).setText("secret");
    w.showForm();
    w.SpeedButton(5).userClick();  // the current password is asked first
    EXPECT_TRUE(s.p.windows->Form46->Visible);
    EXPECT_FALSE(s.p.windows->Form45->Visible);
    EXPECT_FALSE(s.p.main().Enabled);
}

TEST(SettingsWindow, CodeWritesIntoTheBoxesWriteNothing) {
    SettingsWindow s;
    ClickLog switches = testing::languageSwitches(s.p);
    s.language().setText("English");
    s.window().Edit(1).setText("/x.ini");
    EXPECT_TRUE(switches.clicks.empty());
    // The file is absent, so neither the start-up, nor opening the window, nor these writes by
    // code created it.
    EXPECT_FALSE(std::filesystem::exists(s.path()));
}

}  // namespace
}  // namespace quotaris
