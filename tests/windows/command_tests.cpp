// The main menu, the edit toolbar and the Viewer's start panel.
#include <filesystem>

#include "editmode/password_windows.h"
#include "pricetable/parameters_window.h"
#include "rules/rules_editor_window.h"
#include "shell_support.h"

namespace quotaris {
namespace {

using testing::ClickLog;
using testing::Program;

// Starts a whole program for one test or one case, so windows, queued answers and recorded
// messages do not carry over. The maker edition is the default; tests of the start panel pass the
// viewer edition.
struct Started {
    explicit Started(Edition edition = makerEdition()) : p(edition) { testing::startUp(p); }
    Program p;
    TForm1& m() { return p.main(); }
    TForm27& progress() { return *p.windows->Form27; }
    // Sets the language as text in the settings window, so a test can also give a name that is not
    // in the catalogue.
    void setLanguage(const std::string& name) { p.windows->Form40->ComboBox(1).setText(name); }
};

// Both captions come from one text that is split like a list. A blank, a comma or the full-width
// Chinese comma separates them, quotes protect a comma inside a caption, and a third item is
// ignored. A caption that is missing stays empty.
TEST(NewProject, AsksWithTheCataloguedTextsAndButtonCaptions) {
    struct Case {
        const char* question;
        const char* caption;
        const char* captions;
        const char* yes;
        const char* no;  // empty: the platform's caption
    };
    const Case cases[] = {
        {"Текущий проект будет очищен, вы уверены что хотите создать новый проект?", "Новый проект", "Да, Нет", "Да",
         "Нет"},
        {"The current project will be cleared, are you sure you want to create a new project?", "New project",
         "Yes, No", "Yes", "No"},
        {"当前项目将被清空，确定要新建项目吗？", "新项目", "是，否", "是", "否"},
        {"q", "c", "Да", "Да", ""},
        {"q", "c", "Да Нет", "Да", "Нет"},
        {"q", "c", "  Да  ,  Нет  ", "Да", "Нет"},
        {"q", "c", "\"Да, конечно\",\"Нет\"", "Да, конечно", "Нет"},
        {"q", "c", "Да,Нет,Отмена", "Да", "Нет"},
        {"q", "c", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions);
        Started s;
        s.m().message(TForm1::Message::NewProjectQuestion).setText(c.question);
        s.m().message(TForm1::Message::NewProjectTitle).setText(c.caption);
        s.m().message(TForm1::Message::YesNoCaptions).setText(c.captions);
        // Answered with No, so the case ends at the question and nothing is reset.
        s.p.messages.answers = {ui::kResultNo};
        s.m().N2->userClick();
        // This has to stop the test on failure, as the next line takes the first element.
        ASSERT_EQ(s.p.messages.shown.size(), 1u);
        const auto& box = s.p.messages.shown[0];
        EXPECT_EQ(box.kind, ui::MessageKind::Confirm);
        EXPECT_EQ(box.title, c.caption);
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.yes, c.yes);
        EXPECT_EQ(box.no, c.no);
    }
}

// Button 66 does the reset, and its clicks are counted. An answer other than Yes must leave it
// alone.
TEST(NewProject, OnlyYesResets) {
    for (int answer : {ui::kResultYes, ui::kResultNo, 2}) {
        Started s;
        ClickLog reset(s.m(), {66});
        s.p.messages.answers = {answer};
        s.m().N2->userClick();
        EXPECT_EQ(reset.clicks.size(), answer == ui::kResultYes ? 1u : 0u) << answer;
    }
}

// No answer is queued, so the dialog counts as cancelled. The reset comes after the choice of a
// file, so a cancelled dialog must leave the project, the start panel and the load step as they
// were.
TEST(OpenProject, CancelChangesNothing) {
    Started s(viewerEdition());
    ClickLog steps(s.m(), {66});
    s.m().SpeedButton(292).userClick();  // the start panel's "Открыть файл"
    ASSERT_EQ(s.p.files.asked.size(), 1u);
    const ui::FileDialogOptions& asked = s.p.files.asked[0];
    EXPECT_EQ(asked.filter, "project|*.project;*.ini");
    EXPECT_EQ(asked.defaultExt, "project");
    EXPECT_FALSE(asked.mustExist);
    EXPECT_TRUE(steps.clicks.empty());
    EXPECT_TRUE(s.m().Panel(4).Visible);
    EXPECT_TRUE(s.m().Enabled);
    EXPECT_FALSE(s.progress().Visible);
    EXPECT_FALSE(s.m().step(TForm1::Step::Load).enabled());
}

TEST(OpenProject, ResetsLeavesEditModeAndStartsTheLoad) {
    struct Case {
        const char* language;
        const char* label;
        const char* caption;
    };
    // "Eng" matches no known language and falls back to the Russian texts.
    const Case cases[] = {
        {"Русский", "Открытие проекта...", "Открытие проекта"},
        {"English", "\xD0\x9Epening a project...", "\xD0\x9Epening a project"},  // Cyrillic О
        {"中国人", "打开一个项目...", "打开一个项目"},
        {"Eng", "Открытие проекта...", "Открытие проекта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Started s;
        s.setLanguage(c.language);
        std::vector<std::string> order;
        // This replaces the button's own handler: the click is recorded but edit mode is not
        // really left.
        s.m().SpeedButton(78).OnClick = [&] { order.push_back("leave edit mode"); };
        // The old handler is copied into the lambda before the new one is assigned, so the real
        // reset still runs and does not call itself. An empty handler is skipped, as calling one
        // would throw.
        s.m().Button(66).OnClick = [&, inner = s.m().Button(66).OnClick] {
            order.push_back("reset");
            if (inner) inner();
        };
        // A real file in the test's own data folder, with the second extension that the dialog's
        // filter allows.
        const std::string file = (std::filesystem::path(s.p.system.appData) / "plain.ini").string();
        testing::writeSmallProject(file);
        s.p.files.answers.push_back(file);
        s.m().Open->userClick();

        // The project is reset before edit mode is left; the recorded order fails if the two are
        // swapped.
        EXPECT_EQ(order, (std::vector<std::string>{"reset", "leave edit mode"}));
        EXPECT_FALSE(s.m().Enabled);
        EXPECT_TRUE(s.progress().Visible);
        // Centred across the screen: half of the width that the progress window leaves free.
        EXPECT_EQ(s.progress().Left, (s.p.app->ScreenWidth - s.progress().Width) / 2);
        EXPECT_EQ(s.progress().Label(1).caption(), c.label);
        EXPECT_EQ(s.progress().caption(), c.caption);
        EXPECT_EQ(s.m().LoadPath, file);
        EXPECT_EQ(s.m().OpenDialog1.fileName, file);
        // The load is armed but has not run, as the test does not advance the clock. That leaves
        // time to check the state in between.
        EXPECT_TRUE(s.m().step(TForm1::Step::Load).enabled());
        EXPECT_EQ(s.m().step(TForm1::Step::Load).interval(), 5000);
        // The main window takes no command until the load step is done.
        s.m().N2->userClick();
        EXPECT_TRUE(s.p.messages.shown.empty());
    }
}

TEST(OpenProject, ViewerStartPanelGivesWayAndTheLastFileIsProposed) {
    Started s(viewerEdition());
    const std::string file = (std::filesystem::path(s.p.system.appData) / "a.project").string();
    testing::writeSmallProject(file);
    s.p.files.answers.push_back(file);
    s.m().SpeedButton(292).userClick();
    EXPECT_FALSE(s.m().Panel(4).Visible);
    EXPECT_TRUE(s.m().Panel(1).Visible);
    EXPECT_TRUE(s.m().ScrollBox(1).Visible);
    EXPECT_TRUE(s.m().ScrollBox(2).Visible);
    EXPECT_EQ(s.m().LoadPath, file);

    // Without this the next click would be ignored, because the window stays disabled until the
    // load is done.
    s.m().Enabled = true;  // as the load step would
    // No second answer is queued, so this dialog is cancelled, but the options it was opened with
    // are recorded all the same.
    s.m().Open->userClick();
    EXPECT_EQ(s.p.files.asked.back().fileName, file);
}

TEST(SaveProject, RemovesBlankRowsFirstThenStartsTheSave) {
    struct Case {
        const char* language;
        const char* label;
        const char* caption;
    };
    // An empty language name falls back to Russian, like an unknown one does when opening.
    const Case cases[] = {
        {"Русский", "Сохранение проекта...", "Сохранение проекта"},
        {"English", "Saving the project...", "Saving the project"},
        {"中国人", "保存项目...", "保存项目"},
        {"", "Сохранение проекта...", "Сохранение проекта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Started s;
        s.setLanguage(c.language);
        // Button 1 of Form2 removes the blank rows; its click is logged to show that it happens
        // once per save.
        ClickLog tidy(*s.p.windows->Form2, {1});
        // Nothing is written to this path: the save step is armed, but the clock does not move
        // during the test.
        s.p.files.answers.push_back("/projects/b.project");
        s.m().N1->userClick();
        EXPECT_EQ(tidy.clicks, std::vector<int>{1});
        const ui::FileDialogOptions& asked = s.p.files.asked.at(0);
        EXPECT_EQ(asked.filter, "project|*.project");
        EXPECT_EQ(asked.defaultExt, "project");
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(s.m().SaveDialog1.fileName, "/projects/b.project");
        EXPECT_TRUE(s.progress().Visible);
        EXPECT_EQ(s.progress().Label(1).caption(), c.label);
        EXPECT_EQ(s.progress().caption(), c.caption);
        EXPECT_FALSE(s.m().Enabled);
        EXPECT_TRUE(s.m().step(TForm1::Step::Save).enabled());
        // A much shorter wait than the 5000 of the load step.
        EXPECT_EQ(s.m().step(TForm1::Step::Save).interval(), 200);
    }
}

// With no answer queued the dialog is cancelled. The blank rows are removed before it opens, so
// cancelling comes too late to keep them, while the window stays usable and no save is armed.
TEST(SaveProject, CancelKeepsOnlyTheBlankRowRemoval) {
    Started s;
    ClickLog tidy(*s.p.windows->Form2, {1});
    s.m().N1->userClick();
    EXPECT_EQ(tidy.clicks, std::vector<int>{1});
    EXPECT_TRUE(s.m().Enabled);
    EXPECT_FALSE(s.progress().Visible);
    EXPECT_FALSE(s.m().step(TForm1::Step::Save).enabled());
}

// Edit mode is on while the edit toolbar shows; the tests put it up by hand.
void showToolbar(TForm1& m) { m.ToolBar1->Visible = true; }

TEST(EditToolbar, SaveChangesRunsTheSaveCommand) {
    Started s;
    showToolbar(s.m());
    s.p.files.answers.push_back("/projects/c.project");
    // The toolbar button leads to the same dialog and the same step as the menu command, so one
    // queued answer serves it.
    s.m().SpeedButton(5).userClick();
    EXPECT_EQ(s.m().SaveDialog1.fileName, "/projects/c.project");
    EXPECT_TRUE(s.m().step(TForm1::Step::Save).enabled());
}

// The check reports through a text flag, and just "11" lets the window open. An empty flag and a
// single "1" both keep it shut.
TEST(EditToolbar, ParametersWindowOnlyAfterAPassedNameCheck) {
    for (const char* flag : {"11", "", "1"}) {
        SCOPED_TRACE(flag);
        Started s;
        showToolbar(s.m());
        // Stands in for the real name check and writes the result under test. It has to be set
        // before the click, which runs the check and then reads the flag.
        s.m().Button(69).OnClick = [&] { s.m().nameCheckFlag().setText(flag); };
        s.m().SpeedButton(4).userClick();
        EXPECT_EQ(s.p.windows->Form2->Visible, std::string(flag) == "11");
    }
}

TEST(EditToolbar, RulesAndSettings) {
    Started s;
    showToolbar(s.m());
    // This click and the next must each open their window at once, with no dialog or clock step
    // between.
    s.m().SpeedButton(183).userClick();
    EXPECT_TRUE(s.p.windows->Form4->Visible);
    s.m().N8->userClick();
    EXPECT_TRUE(s.p.windows->Form40->Visible);
}

// Button 73 enters edit mode. Without a password it is clicked straight away. With one, the
// password window shows instead, the main window is disabled meanwhile, and button 73 is not
// clicked yet.
TEST(EditMode, EntersAtOnceWithoutPasswordOtherwiseAsksForIt) {
    for (bool password : {false, true}) {
        SCOPED_TRACE(password);
        Started s;
        ClickLog enter(s.m(), {73});
        if (password) s.m().editPassword().setText("secret");
        s.m().Edit56->userClick();
        EXPECT_EQ(enter.clicks.size(), password ? 0u : 1u);
        EXPECT_EQ(s.m().Enabled, !password);
        EXPECT_EQ(s.p.windows->Form47->Visible, password);
    }
}

}  // namespace
}  // namespace quotaris
