// The start-up step 500 ms after creation and the autorun step after it.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "editmode/password_windows.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "rules/rules_editor_window.h"
#include "folder_state.h"
#include "shell_support.h"

namespace quotaris {
namespace {

using testing::ClickLog;
using testing::Program;

// Only the exact name "Русский (Россия)" selects Russian. The same language without its country,
// with another country or named in English falls back to English, as does an empty name.
TEST(StartUp, WithoutSettingsFileTheSystemLanguageChoosesAndNothingIsWritten) {
    struct Case {
        const char* systemLanguage;
        const char* language;
        int switchButton;
    };
    const Case cases[] = {
        {"Русский (Россия)", "Русский", 68},
        {"Russian (Russia)", "English", 67},  // the same language named in English
        {"Русский", "English", 67},
        {"Русский (Украина)", "English", 67},
        {"Deutsch (Deutschland)", "English", 67},
        {"", "English", 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemLanguage);
        Program p(makerEdition(), [&](Program& q) { q.system.language = c.systemLanguage; });
        // Installed before the start-up step runs, since the switch is pressed inside that step.
        // 67 stands for English and 68 for Russian.
        ClickLog switches = testing::languageSwitches(p);
        testing::startUp(p);
        EXPECT_EQ(p.windows->Form40->ComboBox(1).text(), c.language);
        EXPECT_EQ(switches.clicks, std::vector<int>{c.switchButton});
        EXPECT_EQ(p.windows->Form40->Edit(1).text(), "");
        // A language taken from the system is used but not saved, so the next start asks the
        // system again.
        EXPECT_FALSE(std::filesystem::exists(testing::settingsPath(p)));
        // No autorun: the main window stays usable.
        EXPECT_TRUE(p.main().Enabled);
        EXPECT_FALSE(p.windows->Form27->Visible);
    }
}

// A killed open or save left the deciphered project as the staging file, a
// killed settings write its temporary file: start-up removes both and keeps
// the rest of the program folder.
TEST(StartUp, RemovesWhatAKilledOpenSaveOrSettingsWriteLeft) {
    Program p;
    const std::filesystem::path folder = programFolder(*p.app);
    std::filesystem::create_directories(folder);
    // The first two files are the leftovers to be removed. The settings file and a foreign file
    // beside them must survive.
    testing::writeFile((folder / "config.ini").string(), "[EditTxt]\r\nEdit80Txt=secret\r\n");
    testing::writeFile((folder / ".qx1234abcd.tmp").string(), "[Language]\r\nLangu");
    testing::writeFile(testing::settingsPath(p), "[Language]\r\nLanguage=English\r\n");
    testing::writeFile((folder / "notes.txt").string(), "mine");
    testing::startUp(p);
    EXPECT_EQ(testing::namesIn(folder), (std::vector<std::string>{"Settings.ini", "notes.txt"}));
    // The language comes from the complete settings file, not from the temporary one, which breaks
    // off in the middle of a key.
    EXPECT_EQ(p.windows->Form40->ComboBox(1).text(), "English");
}

TEST(StartUp, SavedLanguageChoosesTheSwitch) {
    struct Case {
        const char* file;
        const char* language;  // the language box afterwards
        std::vector<int> switches;
    };
    // Section and key are matched without regard to case, and blanks and quotes around the value
    // are dropped, but the value itself must match exactly: "english" goes into the box and
    // presses no switch. A missing key or an empty value counts as no saved language, and the
    // system's one, Russian in this setup, is used.
    const Case cases[] = {
        {"[Language]\r\nLanguage=English\r\n", "English", {67}},
        {"[Language]\r\nLanguage=Русский\r\n", "Русский", {68}},
        {"[Language]\r\nLanguage=中国人\r\n", "中国人", {74}},       // not in the box's list, still applied
        {"[language]\nLANGUAGE = \"English\" \n", "English", {67}},  // profile rules
        {"[Language]\r\nLanguage=Deutsch\r\n", "Deutsch", {}},
        {"[Language]\r\nLanguage=Русс\r\n", "Русс", {}},  // cut short while typing
        {"[Language]\r\nLanguage=english\r\n", "english", {}},
        {"[Autorun]\r\nAutorun=\r\n", "Русский", {68}},  // no key: the system language decides
        {"[Language]\r\nLanguage=\r\n", "Русский", {68}},
        {"[Language]\r\nLanguage=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n", "Русский", {68}},  // written in windows-1251
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Program p;
        testing::writeFile(testing::settingsPath(p), c.file);
        ClickLog switches = testing::languageSwitches(p);
        testing::startUp(p);
        EXPECT_EQ(p.windows->Form40->ComboBox(1).text(), c.language);
        EXPECT_EQ(switches.clicks, c.switches);
        // No switch: the windows keep the texts they were created with.
        if (c.switches.empty()) {
            EXPECT_EQ(p.main().N2->caption(), "Новый проект");
        }
        EXPECT_EQ(testing::readFile(testing::settingsPath(p)), c.file);  // reading writes nothing
    }
}

TEST(StartUp, RunsOnceAfterHalfASecond) {
    Program p;
    ClickLog switches = testing::languageSwitches(p);
    TForm1& m = p.main();
    // One millisecond before the step is due the language box is still empty; the next millisecond
    // fills it and hands over to the autorun step.
    p.advance(499);
    EXPECT_EQ(p.windows->Form40->ComboBox(1).text(), "");
    EXPECT_TRUE(m.step(TForm1::Step::StartUp).enabled());
    p.advance(1);
    EXPECT_EQ(p.windows->Form40->ComboBox(1).text(), "Русский");
    EXPECT_FALSE(m.step(TForm1::Step::StartUp).enabled());
    EXPECT_TRUE(m.step(TForm1::Step::Autorun).enabled());
    // The autorun step is due 300 ms after the start-up step, 800 ms after creation, and switches
    // itself off.
    p.advance(300);
    EXPECT_FALSE(m.step(TForm1::Step::Autorun).enabled());
    // A step that failed to stop would fire many times in ten seconds and press the language
    // switch again.
    p.advance(10000);
    EXPECT_EQ(switches.clicks.size(), 1u);
}

TEST(StartUp, PlacesTheSecondaryWindowsBesideTheMainWindow) {
    Program p;
    TForm1& m = p.main();
    // Moved before the step runs, because the places are worked out from the main window's
    // position at that moment.
    m.Left = 300;
    m.Top = 40;
    testing::startUp(p);
    WindowSet& w = *p.windows;
    struct Case {
        ui::Form* window;
        int left, top;
    };
    // Offsets from the main window at (300, 40): most windows lie 20 right and 20 down, Form3 200
    // and 100, Form45 and Form46 40 and 40, Form47 30 and 30.
    const Case cases[] = {
        {w.Form2, 320, 60},  {w.Form3, 500, 140}, {w.Form4, 320, 60},  {w.Form29, 320, 60},
        {w.Form40, 320, 60}, {w.Form45, 340, 80}, {w.Form46, 340, 80}, {w.Form47, 330, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.window->Left, c.left) << c.window->name();
        EXPECT_EQ(c.window->Top, c.top) << c.window->name();
    }
    for (int k = 1; k <= kSlots; ++k) {
        ui::Form& d = w.optionDialog(k);
        SCOPED_TRACE(d.name());
        // The option dialogs share one place, 20 right of the main window and 180 below its top,
        // and one size.
        EXPECT_EQ(d.Left, 320);
        EXPECT_EQ(d.Top, 220);
        EXPECT_EQ(d.Width, 802);
        EXPECT_EQ(d.Height, 500);
        EXPECT_EQ(d.get<ui::Label>("Label1").Left, 136);
    }
    // The row-count labels of the first-design dialogs follow their moved headings.
    for (int k = 1; k <= kListSlots; ++k) {
        OptionDialogA& d = *w.dialogA[static_cast<std::size_t>(k)];
        EXPECT_EQ(d.Label(3).Left, 136) << k;
        // The label sits 4 below the bottom edge of the heading, so it moves along if the
        // heading's height changes.
        EXPECT_EQ(d.Label(3).Top, d.Label(1).Top + d.Label(1).Height + 4) << k;
    }
    // The progress window comes up in the middle of the desktop.
    w.Form27->showForm();
    EXPECT_EQ(w.Form27->Left, (p.app->ScreenWidth - w.Form27->Width) / 2);
    EXPECT_EQ(w.Form27->Top, (p.app->ScreenHeight - w.Form27->Height) / 2);
}

TEST(StartUp, PreparesTheListsAndTheRulesAndPrintSettings) {
    Program p;
    WindowSet& w = *p.windows;
    // Blanks inside entries survive a comma text only once the step has run.
    EXPECT_EQ(w.Form3->valueList(1).Lines.strictDelimiter, false);
    testing::startUp(p);

    // Takes the list by value, so the probe text goes into a copy and the window's own list keeps
    // its contents.
    auto splitsAtCommasOnly = [](ui::StringList list) {
        // With strict commas this gives "red wine", "a, b" and " x ", blanks included. Without
        // them "red wine" would fall into two entries and the blanks around x would be lost.
        list.setCommaText("red wine,\"a, b\", x ");
        return list.items() == std::vector<std::string>{"red wine", "a, b", " x "};
    };
    for (int k = 1; k <= kSlots; ++k) EXPECT_TRUE(splitsAtCommasOnly(w.Form3->valueList(k).Lines)) << k;
    EXPECT_TRUE(splitsAtCommasOnly(w.Form29->Memo(1).Lines));
    EXPECT_TRUE(splitsAtCommasOnly(w.Form29->Memo(3).Lines));
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(splitsAtCommasOnly(w.Form4->ruleTable().column(c))) << c;
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(splitsAtCommasOnly(w.Form2->priceTable().column(c))) << c;

    // Only the first five widths are set values to check; the vector is cut to them before
    // comparing.
    const std::vector<int> widths(w.Form4->ruleTable().ColWidths.begin(), w.Form4->ruleTable().ColWidths.begin() + 5);
    EXPECT_EQ(widths, (std::vector<int>{200, 200, 25, 200, 200}));
    EXPECT_TRUE(w.Form2->CheckBox(1).checked());
    EXPECT_TRUE(w.Form2->CheckBox(2).checked());
    // The text is put together from two captions of the main window, with one blank between them.
    EXPECT_EQ(w.Form29->Edit(11).text(), p.main().Label(3).caption() + " " + p.main().Label(2).caption());
}

TEST(StartUp, ReticksTheDisplayOptions) {
    Program p;
    TForm2& params = *p.windows->Form2;
    int clicks = 0;
    params.CheckBox(1).OnClick = [&] { ++clicks; };
    params.CheckBox(1).setChecked(false);
    // Unticking the box in the line above can raise the click event itself, so the count starts
    // again from zero here.
    clicks = 0;
    testing::startUp(p);
    EXPECT_TRUE(params.CheckBox(1).checked());
    // Exactly one click: the box goes from unticked to ticked once, and its handler runs as it
    // would for a user.
    EXPECT_EQ(clicks, 1);
}

TEST(StartUp, EyePicturesInTheMakerOnly) {
    auto dir = testing::freshTempFolder("pictures");
    std::filesystem::create_directory(dir / "Image");
    // The contents are mere filler, as the checks compare the path a button was given and not the
    // image.
    testing::writeFile((dir / "Image" / "show.bmp").string(), "BM-show");
    testing::writeFile((dir / "Image" / "hide.bmp").string(), "BM-hide");
    auto empty = testing::freshTempFolder("nopictures");

    struct Button {
        int window;  // 45, 46, 47
        int number;
        const char* picture;
    };
    // In Form46 and Form47 button 2 shows and button 3 hides. Form45 has three of each, 2 to 4 and
    // then 5 to 7.
    const Button buttons[] = {{47, 2, "Image/show.bmp"}, {47, 3, "Image/hide.bmp"}, {46, 2, "Image/show.bmp"},
                              {46, 3, "Image/hide.bmp"}, {45, 2, "Image/show.bmp"}, {45, 3, "Image/show.bmp"},
                              {45, 4, "Image/show.bmp"}, {45, 5, "Image/hide.bmp"}, {45, 6, "Image/hide.bmp"},
                              {45, 7, "Image/hide.bmp"}};
    struct Case {
        const char* name;
        Edition edition;
        std::filesystem::path cwd;
        bool pictures;
    };
    // The viewer runs in the folder that does have the pictures, so its empty buttons are due to
    // the edition. The maker without the folder must get through the step all the same.
    const Case cases[] = {
        {"maker", makerEdition(), dir, true},
        {"viewer", viewerEdition(), dir, false},
        {"maker without Image folder", makerEdition(), empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture paths are relative, so the current directory decides whether they are found;
        // it has to be set before the program starts.
        testing::CurrentDirectory cd(c.cwd);
        Program p(c.edition);
        testing::startUp(p);
        WindowSet& w = *p.windows;
        for (const Button& b : buttons) {
            // The three windows are of different classes, and the conditional operator needs one
            // common type, hence the casts to their base.
            Window& win = b.window == 45   ? static_cast<Window&>(*w.Form45)
                          : b.window == 46 ? static_cast<Window&>(*w.Form46)
                                           : static_cast<Window&>(*w.Form47);
            EXPECT_EQ(win.SpeedButton(b.number).picture(), c.pictures ? b.picture : "") << win.name() << b.number;
        }
        // The other steps still ran, once.
        EXPECT_EQ(w.Form40->ComboBox(1).text(), "Русский");
        EXPECT_EQ(w.Form2->Left, p.main().Left + 20);
        EXPECT_FALSE(p.main().step(TForm1::Step::StartUp).enabled());
    }
    // Left until after the loop, because the cases use these folders as their current directory.
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(empty);
}

#ifndef _WIN32
// Points HOME at a folder for the life of the guard.
class HomeFolder {
public:
    explicit HomeFolder(const std::filesystem::path& dir) {
        // Copied into a string at once, since the pointer getenv returns may no longer be valid
        // after the setenv below.
        if (const char* h = std::getenv("HOME")) saved_ = h;
        setenv("HOME", dir.c_str(), 1);
    }
    ~HomeFolder() {
        // A variable that was not set before is removed again. Setting it to an empty string would
        // leave a different environment behind.
        if (saved_) setenv("HOME", saved_->c_str(), 1);
        else unsetenv("HOME");
    }

private:
    // Empty if HOME did not exist, which is not the same as a HOME with an empty value.
    std::optional<std::string> saved_;
};

// Without an application-data folder the settings live in the home folder's
// configuration folder, never on the file-system root.
TEST(StartUp, WithoutAnApplicationDataFolderTheHomeConfigurationFolderServes) {
    const auto home = testing::freshTempFolder("home");
    const auto config = home / ".config";
    std::filesystem::create_directory(config);
    std::filesystem::create_directory(config / "Quotaris");
    const std::string settings = (config / "Quotaris" / "Settings.ini").string();
    testing::writeFile(settings, "[Language]\r\nLanguage=English\r\n");
    {
        // Declared before the program, so HOME is restored only after the program has been
        // destroyed. The block ends both before the folder is deleted.
        HomeFolder guard(home);
        Program p;
        // An empty path is what makes the program turn to the home folder; it has to be set before
        // the first look at the settings.
        p.system.appData = "";
        ClickLog switches = testing::languageSwitches(p);
        testing::startUp(p);
        EXPECT_EQ(testing::settingsPath(p), settings);
        EXPECT_EQ(switches.clicks, std::vector<int>{67});

        p.main().N8->userClick();
        // Choosing a language by hand does save it, and it must go into the same file the start-up
        // read, replacing the English entry there.
        p.windows->Form40->ComboBox(1).userPick(1);
        EXPECT_EQ(testing::readFile(settings), "[Language]\r\nLanguage=Русский\r\n");
        EXPECT_TRUE(p.messages.shown.empty());
    }
    std::filesystem::remove_all(home);
}
#endif

struct AutorunCase {
    const char* language;
    const char* label;
    const char* caption;
};

TEST(Autorun, StartsTheLoadOfTheSavedProject) {
    // The progress texts follow the saved language. An unknown one such as "Deutsch" presses no
    // switch, so the Russian texts the windows were created with remain.
    const AutorunCase cases[] = {
        {"Русский", "Открытие проекта...", "Открытие проекта"},
        {"English", "\xD0\x9Epening a project...", "\xD0\x9Epening a project"},  // Cyrillic О
        {"中国人", "打开一个项目...", "打开一个项目"},
        {"Deutsch", "Открытие проекта...", "Открытие проекта"},
    };
    for (const AutorunCase& c : cases) {
        SCOPED_TRACE(c.language);
        Program p;
        const std::string project = (std::filesystem::path(p.system.appData) / "my.ini").string();
        testing::writeSmallProject(project);
        testing::writeFile(testing::settingsPath(p), std::string("[Language]\r\nLanguage=") + c.language +
                                                         "\r\n[Autorun]\r\nAutorun=" + project + "\r\n");
        TForm1& m = p.main();
        ClickLog reset(m, {66});
        // 500 ms for the start-up step and 300 ms for the autorun step make 800, so at 799 nothing
        // may have happened yet.
        p.advance(799);
        EXPECT_TRUE(m.Enabled);
        EXPECT_TRUE(reset.clicks.empty());
        p.advance(1);
        // The reset command runs once before the load, so the saved project does not mix with what
        // the windows already hold.
        EXPECT_EQ(reset.clicks, std::vector<int>{66});
        // The main window stays disabled while the progress window is up, so nothing can be edited
        // before the load.
        EXPECT_FALSE(m.Enabled);
        TForm27& progress = *p.windows->Form27;
        EXPECT_TRUE(progress.Visible);
        EXPECT_EQ(progress.Label(1).caption(), c.label);
        EXPECT_EQ(progress.caption(), c.caption);
        EXPECT_EQ(m.LoadPath, project);
        EXPECT_EQ(m.OpenDialog1.fileName, project);
        // The load is scheduled here but has not run: its interval is 5000 ms, and the test ends
        // before that.
        EXPECT_TRUE(m.step(TForm1::Step::Load).enabled());
        EXPECT_EQ(m.step(TForm1::Step::Load).interval(), 5000);
        EXPECT_FALSE(m.step(TForm1::Step::Autorun).enabled());
        EXPECT_TRUE(p.files.asked.empty());  // no file dialog
    }
}

TEST(Autorun, ViewerShowsTheSlotAreaInPlaceOfTheStartPanel) {
    Program p(viewerEdition());
    const std::string project = (std::filesystem::path(p.system.appData) / "p.project").string();
    testing::writeSmallProject(project);
    testing::writeFile(testing::settingsPath(p), "[Autorun]\r\nAutorun=" + project + "\r\n");
    TForm1& m = p.main();
    // Makes sure the start panel is there to begin with; otherwise finding it hidden later would
    // prove nothing.
    ASSERT_TRUE(m.Panel(4).Visible);
    // Runs far enough to include the autorun step, whose effects are checked below.
    testing::startUp(p);
    EXPECT_FALSE(m.Panel(4).Visible);
    EXPECT_TRUE(m.Panel(1).Visible);
    EXPECT_TRUE(m.ScrollBox(1).Visible);
    EXPECT_TRUE(m.ScrollBox(2).Visible);
    EXPECT_EQ(m.LoadPath, project);
}

TEST(Autorun, AnEmptyPathOnlyStopsTheStep) {
    Program p(viewerEdition());
    // The key is present but its value is empty, which must be treated like no autorun at all.
    testing::writeFile(testing::settingsPath(p), "[Language]\r\nLanguage=English\r\n[Autorun]\r\nAutorun=\r\n");
    TForm1& m = p.main();
    ClickLog reset(m, {66});
    testing::startUp(p);
    // The step still switches itself off. It presses no reset, schedules no load and leaves the
    // start panel and the main window ready for use.
    EXPECT_FALSE(m.step(TForm1::Step::Autorun).enabled());
    EXPECT_FALSE(m.step(TForm1::Step::Load).enabled());
    EXPECT_TRUE(reset.clicks.empty());
    EXPECT_TRUE(m.Enabled);
    EXPECT_TRUE(m.Panel(4).Visible);
    EXPECT_FALSE(p.windows->Form27->Visible);
    EXPECT_EQ(m.LoadPath, "");
}

}  // namespace
}  // namespace quotaris
