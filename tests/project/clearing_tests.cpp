/*
 * Checks what the new-project command wipes, what it leaves alone, and that opening a file wipes
 * the same way first. The tests fill the windows' controls directly, fire the command through a
 * simulated click, advance the simulated clock so that deferred steps run, and then read the
 * controls back. No state passes between tests, since each builds its own ProjectWorld. Where a
 * check expects something to be gone, several tests first assert that it was really there.
 */
#include "options/option_dialog_a.h"
#include "project_fixture.h"
#include "shell/settings_window.h"

namespace quotaris::testing {
namespace {

// The new-project command, answered Yes, and the deferred steps it starts.
void newProject(ProjectWorld& pw) {
    // No answer is queued here, so the callers rely on the fixture answering the confirmation with
    // Yes by itself.
    pw.m().N2->userClick();
    pw.p.advance(1000);
}

TEST(NewProject, ClearsSlotsOneToTwentyAndTheTables) {
    // One table row: before dirties a fresh world, after inspects the same world once the command
    // and its deferred steps have run.
    struct Case {
        const char* what;
        std::function<void(ProjectWorld&)> before, after;
    };
    const std::vector<Case> cases = {
        {"ticked options of slot 5",
         [](ProjectWorld& pw) {
             OptionDialog& d = pw.w().optionDialog(5);
             // Only three options of one dialog are filled, but the check walks all kOptions rows
             // of dialogs 1 to 20, so it also notices text or ticks that the clearing itself would
             // put elsewhere.
             for (int j = 1; j <= 3; ++j) {
                 d.option(j).setCaption("Опция " + std::to_string(j));
                 d.option(j).Visible = true;
             }
             d.option(2).setChecked(true);
             d.option(3).setChecked(true);
         },
         [](ProjectWorld& pw) {
             for (int k = 1; k <= 20; ++k)
                 for (int j = 1; j <= kOptions; ++j) {
                     EXPECT_FALSE(pw.w().optionDialog(k).option(j).checked());
                     EXPECT_EQ(pw.w().optionDialog(k).option(j).caption(), "");
                 }
             for (int k = 1; k <= 20; ++k) EXPECT_TRUE(pw.m().valueBox(k).Items.empty());
         }},
        {"a ticked yes/no box of a named slot asks nothing",
         [](ProjectWorld& pw) {
             pw.m().nameEdit(1).setText("Ручки");
             pw.m().yesNoBox(1).Visible = true;
             pw.m().yesNoBox(1).setChecked(true);
             // Drops anything the setup showed, so that the check below judges only messages
             // raised by the command.
             pw.p.messages.shown.clear();
         },
         [](ProjectWorld& pw) {
             // The command's own question is of kind Confirm and may appear; a message of any
             // other kind fails the case.
             for (const auto& shown : pw.p.messages.shown)
                 EXPECT_EQ(shown.kind, ui::MessageKind::Confirm) << shown.text;
             EXPECT_FALSE(pw.m().yesNoBox(1).checked());
             EXPECT_TRUE(pw.m().yesNoBox(1).Visible);  // slot 1 keeps its kind
             EXPECT_EQ(pw.m().nameEdit(1).text(), "");
         }},
        {"quantities back to 1",
         [](ProjectWorld& pw) {
             // Quantities return to "1" while a price returns to the empty text, so both are set
             // to something else here.
             pw.m().quantityEdit(1).setText("3");
             pw.m().Edit(138).setText("2");
             pw.m().priceEdit(1).setText("150");
         },
         [](ProjectWorld& pw) {
             EXPECT_EQ(pw.m().quantityEdit(1).text(), "1");
             EXPECT_EQ(pw.m().Edit(138).text(), "1");
             EXPECT_EQ(pw.m().priceEdit(1).text(), "");
         }},
        {"a price table of 450 rows",
         [](ProjectWorld& pw) {
             ui::StringGrid& g = pw.w().Form2->priceTable();
             // 450 is above the 400 rows the table has after clearing, so the case covers both the
             // shrinking and the emptying of the rows that remain.
             g.setRowCount(450);
             // Each cell carries its row number, so finding "x7" in row 7 afterwards shows that
             // the kept column did not shift.
             for (int r = 0; r < 450; ++r)
                 for (int c = 0; c < 4; ++c) g.setCell(c, r, "x" + std::to_string(r));
         },
         [](ProjectWorld& pw) {
             ui::StringGrid& g = pw.w().Form2->priceTable();
             EXPECT_EQ(g.rowCount(), 400);
             EXPECT_EQ(g.cell(1, 0), "x0");  // the header row stays
             EXPECT_EQ(g.cell(0, 7), "x7");  // the hidden name column stays
             // ASSERT leaves just this lambda at the first filled cell, so a failed clearing
             // reports one cell instead of up to 1,197 (399 rows by 3 columns), and the later
             // cases still run.
             for (int r = 1; r < 400; ++r)
                 for (int c = 1; c < 4; ++c) ASSERT_EQ(g.cell(c, r), "") << r << "," << c;
         }},
        {"a rule table of 12 rules",
         [](ProjectWorld& pw) {
             ui::StringGrid& g = pw.w().Form4->ruleTable();
             g.setRowCount(12);
             for (int r = 0; r < 12; ++r) g.setCell(0, r, "rule");
         },
         [](ProjectWorld& pw) {
             ui::StringGrid& g = pw.w().Form4->ruleTable();
             // Unlike the price table, row 0 is no header here: the table shrinks from 12 rows to
             // 1 and that row is emptied too.
             EXPECT_EQ(g.rowCount(), 1);
             for (int c = 0; c < g.colCount(); ++c) EXPECT_EQ(g.cell(c, 0), "");
         }},
        {"the edit password", [](ProjectWorld& pw) { pw.m().editPassword().setText("pw"); },
         [](ProjectWorld& pw) { EXPECT_EQ(pw.m().editPassword().text(), ""); }},
        {"the article prefix",
         [](ProjectWorld& pw) {
             pw.w().Form2->Edit(204).setText("PRE");
             pw.w().Form2->CheckBox(16).setChecked(true);
         },
         [](ProjectWorld& pw) {
             EXPECT_FALSE(pw.w().Form2->CheckBox(16).checked());
             EXPECT_EQ(pw.w().Form2->Edit(204).text(), "");
         }},
        {"the language note and box",
         [](ProjectWorld& pw) {
             pw.w().Form40->languageNote().Visible = true;
             pw.w().Form40->languageBox().Enabled = false;
         },
         [](ProjectWorld& pw) {
             EXPECT_FALSE(pw.w().Form40->languageNote().Visible);
             EXPECT_TRUE(pw.w().Form40->languageBox().Enabled);
         }},
        {"information rows",
         [](ProjectWorld& pw) {
             pw.m().Edit(21).setText("Заказчик");
             pw.m().Edit(28).setText("ООО");
         },
         [](ProjectWorld& pw) {
             EXPECT_EQ(pw.m().Edit(21).text(), "");
             EXPECT_EQ(pw.m().Edit(28).text(), "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps one case's leftovers from hiding or causing a failure in the
        // next.
        ProjectWorld pw;
        c.before(pw);
        newProject(pw);
        c.after(pw);
        EXPECT_TRUE(pw.usable());
    }
}

TEST(NewProject, KeepsTitlesDisplayOptionsCurrencyAndPrintSettings) {
    ProjectWorld pw;
    TForm1& m = pw.m();
    m.Label(8).setCaption("Кухня");
    m.Label(6).setCaption("Модули");
    pw.w().Form2->ComboBox(2).setText("EUR");
    pw.w().Form29->Edit(6).setText("Предложение");
    pw.w().optionDialog(3).Label(1).setCaption("Фасады");
    newProject(pw);
    EXPECT_EQ(m.Label(8).caption(), "Кухня");
    EXPECT_EQ(m.Label(6).caption(), "Модули");
    EXPECT_EQ(pw.w().Form2->ComboBox(2).text(), "EUR");
    EXPECT_EQ(pw.w().Form29->Edit(6).text(), "Предложение");
    EXPECT_EQ(pw.w().optionDialog(3).Label(1).caption(), "Фасады");
    // Nothing above ticks this box, so the check relies on its being ticked from the start and
    // fails if the clearing unticks it.
    EXPECT_TRUE(pw.w().Form2->CheckBox(1).checked());
}

TEST(NewProject, ClearingAnEmptyProjectChangesNothing) {
    ProjectWorld pw;
    newProject(pw);
    // The reference is taken after the first clearing, not from the fresh world: the test shows
    // that a repeated clearing leaves the written project text unchanged, not that clearing
    // restores the starting state.
    const std::string once = writeProjectText(pw.w(), "windows-1251");
    newProject(pw);
    EXPECT_EQ(writeProjectText(pw.w(), "windows-1251"), once);
}

// Slots 21-30 keep their names but bring no value, tick, fragment or price
// into the new project's article and sum.
TEST(NewProject, SlotsTwentyOneToThirtyLeaveNothingInArticleOrSum) {
    ProjectWorld pw;
    TForm1& m = pw.m();
    m.nameEdit(21).setText("Цвет");
    m.valueBox(21).Items.add("Красный");
    m.valueBox(21).setText("Красный");
    m.ArticleFragment[21] = "RED";
    m.priceEdit(21).setText("100");
    m.ArticleFragment[25] = "OPT";
    m.priceEdit(25).setText("40");
    pw.w().optionDialog(25).option(1).setChecked(true);
    m.yesNoBox(22).setChecked(true);
    m.SavedSelection[21] = "Красный";
    // Article and sum are worked out before the clearing, so that there are old results which it
    // has to replace.
    m.composeArticle();
    m.writePlainSum();
    pw.p.advance(500);
    // Without this the later search for "RED" would also succeed if the fragment had never reached
    // the article.
    ASSERT_NE(m.articleCode().text().find("RED"), std::string::npos);

    newProject(pw);
    EXPECT_EQ(m.nameEdit(21).text(), "Цвет");
    EXPECT_EQ(m.valueBox(21).text(), "");
    EXPECT_EQ(m.SavedSelection[21], "");
    EXPECT_FALSE(m.yesNoBox(22).checked());
    EXPECT_FALSE(pw.w().optionDialog(25).option(1).checked());
    for (int k = 21; k <= 30; ++k) {
        EXPECT_EQ(m.ArticleFragment[static_cast<std::size_t>(k)], "") << k;
        EXPECT_EQ(m.priceEdit(k).text(), "") << k;
    }
    EXPECT_EQ(m.articleCode().text().find("RED"), std::string::npos);
    EXPECT_EQ(m.articleCode().text().find("OPT"), std::string::npos);
    EXPECT_EQ(m.Label(5).caption(), "0");
}

// When the clearing returns the sum reads "0" and its hidden copy is empty,
// whatever slots 1-30 priced; the overall-quantity step then shows the sum.
TEST(NewProject, LeavesTheSumAtZeroAndItsHiddenCopyEmpty) {
    ProjectWorld pw;
    TForm1& m = pw.m();
    m.priceEdit(1).setText("150");
    m.priceEdit(21).setText("100");
    m.writePlainSum();
    pw.p.advance(500);
    // 150 from slot 1 plus 100 from slot 21, which proves that both slot ranges were priced before
    // the clearing.
    ASSERT_EQ(m.sumText().text(), "250");

    // Clicked directly instead of through newProject, whose 1,000 ms would run the deferred steps
    // before the state right after the clearing could be read.
    m.N2->userClick();
    EXPECT_EQ(m.Label(5).caption(), "0");
    EXPECT_EQ(m.sumText().text(), "");
    pw.p.advance(1000);
    EXPECT_EQ(m.Label(5).caption(), "0");
}

// A rename left open in a dialog ends before the rows go, so no deleted row comes back.
TEST(NewProject, AnOpenRenameEndsAndItsRowStaysDeleted) {
    ProjectWorld pw;
    OptionDialogA& d = *pw.w().dialogA[4];
    for (int j = 1; j <= 3; ++j) {
        d.option(j).setCaption("Опция " + std::to_string(j));
        d.option(j).Visible = true;
    }
    d.StartOptionRename(2);
    // Starting the rename hides the option's row, so a rename that ended by putting the row back
    // would undo its deletion.
    ASSERT_FALSE(d.option(2).Visible);
    newProject(pw);
    EXPECT_FALSE(d.option(2).Visible);
    EXPECT_FALSE(d.option(3).Visible);
    EXPECT_FALSE(d.get<ui::Edit>("Edit2").Visible);
    EXPECT_EQ(d.option(2).caption(), "");
    // Rows 2 and 3 are removed, but the first row stays visible.
    EXPECT_TRUE(d.option(1).Visible);
}

// The same clearing runs before every open.
TEST(OpenProject, ClearsBeforeItLoads) {
    ProjectWorld pw;
    pw.m().nameEdit(3).setText("Старое");
    pw.m().ArticleFragment[24] = "OLD";
    // The file names neither slot 3 nor fragment 24, so their old contents would be mixed into the
    // opened project if nothing cleared them.
    writeProject(pw.path("o.ini"), "[EditTxt]\r\nEdit80Txt=Новый\r\n");
    pw.open(pw.path("o.ini"));
    EXPECT_EQ(pw.m().nameEdit(3).text(), "");
    EXPECT_EQ(pw.m().ArticleFragment[24], "");
    EXPECT_EQ(pw.m().Edit(80).text(), "Новый");
}

}  // namespace
}  // namespace quotaris::testing
