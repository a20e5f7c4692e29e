/*
 * Checks the program's set of windows: their creation order, which of them show at the start, and
 * how a slot number leads to its option dialog. The tests build fresh Program objects, so a window
 * shown or changed in one leaves the others untouched. Windows are compared by name, and dialogs
 * are reached through optionDialog, which takes slots 1 to 30.
 */
#include "fixture.h"

#include "options/option_dialog.h"

namespace quotaris {
namespace {

using testing::Program;

TEST(WindowSet, CreatesTheFortyTwoWindowsInOrderWithTheMainWindowFirst) {
    Program p;
    std::vector<std::string> names;
    for (const auto& f : p.app->forms()) names.push_back(f->name());
    std::vector<std::string> expected = {"Form1", "Form2", "Form3", "Form4"};
    // The comparison is case-sensitive: Tform7 to Tform25 have a small f, unlike TForm6 and
    // TForm30 to TForm39. The groups add up to 4 + 19 + 4 + 10 + 5 = 42.
    for (int n = 7; n <= 25; ++n) expected.push_back("Tform" + std::to_string(n));
    for (const char* n : {"TForm6", "Form26", "Form27", "Form29"}) expected.push_back(n);
    for (int n = 30; n <= 39; ++n) expected.push_back("TForm" + std::to_string(n));
    for (const char* n : {"Form40", "Form28", "Form45", "Form46", "Form47"}) expected.push_back(n);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(p.app->mainForm(), &p.main());
    for (const auto& f : p.app->forms()) EXPECT_EQ(f->Visible, f.get() == p.app->mainForm()) << f->name();
}

TEST(WindowSet, ChooseButtonShowsTheSlotsOwnDialog) {
    struct Case {
        int slot;
        const char* dialog;
    };
    for (Case c : {Case{1, "TForm6"}, {11, "Tform16"}, {13, "Tform18"}, {24, "TForm33"}, {30, "TForm39"}}) {
        Program p;
        p.main().chooseButton(c.slot).click();
        // The second click must leave the dialog visible and active.
        p.main().chooseButton(c.slot).click();
        ui::Form& d = p.windows->optionDialog(c.slot);
        EXPECT_EQ(d.name(), c.dialog);
        EXPECT_TRUE(d.Visible);
        EXPECT_EQ(p.app->activeForm(), &d);
        int shown = 0;
        for (const auto& f : p.app->forms()) shown += f->Visible;
        // The main window plus one dialog; the new Program for each case keeps earlier dialogs out
        // of the count.
        EXPECT_EQ(shown, 2) << c.slot;
    }
}

TEST(WindowSet, ASlotNumberWithoutADialogIsAnErrorNotACrash) {
    Program p;
    // 0 and 31 lie just outside the valid range.
    for (int slot : {0, -1, 31, 100}) EXPECT_THROW(p.windows->optionDialog(slot), std::out_of_range) << slot;
}

TEST(WindowSet, AHiddenWindowKeepsWhatOthersWroteIntoIt) {
    Program p;
    ui::Form& d = p.windows->optionDialog(25);
    // Written before the dialog is first shown, so showForm must not reset caption or tick.
    d.get<ui::CheckBox>("CheckBox3").setCaption("Extra");
    d.get<ui::CheckBox>("CheckBox3").setChecked(true);
    p.advance(1000);
    d.showForm();
    EXPECT_EQ(d.get<ui::CheckBox>("CheckBox3").caption(), "Extra");
    EXPECT_TRUE(d.get<ui::CheckBox>("CheckBox3").checked());
}

}  // namespace
}  // namespace quotaris
