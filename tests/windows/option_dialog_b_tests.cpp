// The option dialogs of slots 21-30: the ten windows, their rows, the row
// editing, the price column, the activation layout and the look-up.
#include <algorithm>
#include <random>

#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::PriceRow;
using testing::SlotTest;
using testing::SlotWorld;

// Takes the slot number itself as the index, so slot 21 is element 21 and not element 0. The
// pointer found there is dereferenced at once, so the slot must be one of this design, 21 to 30.
OptionDialogB& dialogB(const SlotWorld& t, int slot) { return *t.p.windows->dialogB[static_cast<std::size_t>(slot)]; }

// The fixture is itself a SlotWorld, which is why tests can pass *this to dialogB. Tests that run
// through a list of cases build a local SlotWorld for each case instead, so no rows, ticks or
// button states carry over from one case to the next.
class OptionDialogsB : public SlotTest {};

TEST_F(OptionDialogsB, TenWindowsHoldTheSameControls) {
    for (int s = 21; s <= 30; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        OptionDialogB& d = dialogB(*this, s);
        EXPECT_EQ(&d, &main().dialogWindow(s));
        // Window numbers run nine ahead of slot numbers: slot 21 is TForm30 and slot 30 is
        // TForm39.
        EXPECT_EQ(d.name(), "TForm" + std::to_string(s + 9));
        EXPECT_EQ(d.caption(), "Form" + std::to_string(s + 9));
        EXPECT_EQ(d.slot(), s);
        for (int i = 1; i <= kOptions; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(d.CheckBox(i).Visible, i == 1);
            EXPECT_TRUE(d.CheckBox(i).Enabled);
            EXPECT_FALSE(d.CheckBox(i).checked());
            EXPECT_EQ(d.CheckBox(i).caption(), "");
            EXPECT_EQ(d.CheckBox(i).Left, 136);
            EXPECT_EQ(d.optionRowPresent(i), i == 1);
            EXPECT_FALSE(d.renameBuffer(i).Visible);
            // The price boxes start visible in all fifteen rows although only row 1 is present.
            // The activation and the price column commands are what bring them in line with the
            // rows.
            EXPECT_TRUE(d.priceBox(i).Visible);
            EXPECT_TRUE(d.priceBox(i).ReadOnly);
            // Rows are 24 apart: row 1 stands at 72, row 2 at 96 and row 15 at 72 + 24 * 14 = 408.
            EXPECT_EQ(d.priceBox(i).Top, 72 + 24 * (i - 1));
            EXPECT_EQ(d.priceBox(i).Left, 40);
            EXPECT_FALSE(d.priceCopy(i).Visible);
            EXPECT_FALSE(d.Button(i).Visible);
            EXPECT_FALSE(d.renameButton(i).Visible);
            EXPECT_FALSE(d.confirmButton(i).Visible);  // all fifteen, TForm39 too
            // The number steps by three per row: 2 for row 1, 5 for row 2 and 44 for row 15, which
            // stays below the heading buttons from 46 on.
            EXPECT_FALSE(d.SpeedButton(3 * i - 1).Visible);
            if (i == 1) {
                EXPECT_FALSE(d.SpeedButton(2).OnClick);  // row 1 is never removed
                continue;
            }
            EXPECT_TRUE(d.removeButton(i).OnClick);
            EXPECT_FALSE(d.addButton(i).Visible);
            EXPECT_EQ(d.addButton(i).caption(), " Добавить пункт");
            // This equals the top of the same row's price box (row 2: 96, row 3: 120), so an add
            // button stands on the line of the row it brings in.
            EXPECT_EQ(d.addButton(i).Top, 96 + 24 * (i - 2));
        }
        EXPECT_EQ(d.Label(1).caption(), "Выберите пункты");
        EXPECT_EQ(d.Label(2).caption(), "Цена,");
        EXPECT_EQ(d.Label(5).caption(), "USD");
        EXPECT_TRUE(d.pricesShown());
        EXPECT_FALSE(d.Edit(16).Visible);
        EXPECT_FALSE(d.SpeedButton(46).Visible);
        EXPECT_FALSE(d.SpeedButton(47).Visible);
        EXPECT_EQ(d.SpeedButton(48).caption(), "Показать цену");
        EXPECT_EQ(d.SpeedButton(52).caption(), "Скрыть цену");
        EXPECT_FALSE(d.get<ui::ToolBar>("ToolBar1").Visible);
        EXPECT_FALSE(d.sumText().Visible);
        EXPECT_FALSE(d.Label(70).Visible);
        for (int n : {32, 64, 65}) EXPECT_FALSE(d.Edit(n).Visible);
        EXPECT_EQ(d.refreshStep().interval(), 100);
        // The step is idle until a look-up starts it; lookUpOption is expected to enable it below.
        EXPECT_FALSE(d.refreshStep().enabled());
        EXPECT_FALSE(d.Timer.has(2));  // no per-option step in this design
        EXPECT_EQ(d.Width, 802);
        EXPECT_EQ(d.Height, 500);
        // The slot's name and price start empty, slots 26-30 too.
        EXPECT_EQ(main().nameEdit(s).text(), "");
        EXPECT_EQ(main().priceEdit(s).text(), "");
    }
}

// Sets a box's tick without its tick chain, to look one option up on its own.
void setTick(ui::CheckBox& b, bool v) {
    // The handler is moved out and the member then set to null explicitly, because a moved-from
    // object need not be empty. Only then is the tick changed, and the handler goes back
    // afterwards so that later clicks behave as before.
    ui::Handler h = std::move(b.OnClick);
    b.OnClick = nullptr;
    b.setChecked(v);
    b.OnClick = std::move(h);
}

// Rows 1..n present with the given captions.
void presentRows(OptionDialogB& d, const std::vector<std::string>& captions) {
    // Rows beyond the list are hidden but keep their captions, and captions beyond kOptions are
    // ignored. Only the check boxes are touched: price boxes, buttons and fragments keep their
    // state, so a test that needs those has to set them itself.
    for (int i = 1; i <= kOptions; ++i) {
        d.CheckBox(i).Visible = i <= static_cast<int>(captions.size());
        if (i <= static_cast<int>(captions.size())) d.CheckBox(i).setCaption(captions[static_cast<std::size_t>(i - 1)]);
    }
}

// One look-up of row 1. The table rows, the caption and the tick are the input; the four strings
// at the end are what the dialog must hold afterwards.
struct LookUpCase {
    const char* what;
    std::vector<PriceRow> rows;
    std::string caption;
    bool ticked;
    std::string fragment, price, blockStart, blockEnd;
};

// Each case fills a new world's price table, gives row 1 a caption and planted old texts, and runs
// a single look-up. The slot name is compared exactly, while the caption matches regardless of
// letter case, in Cyrillic as well as Latin, but not regardless of blanks.
TEST_F(OptionDialogsB, AnOptionTakesItsOwnSlotsRowWhateverTheCase) {
    const std::string S = "Отделка", O = "Цвет";
    const std::string B = "-Начало блока-", E = "-Конец блока-";
    // An expected "old" and "9" means that no row matched and the planted texts stayed; empty
    // strings mean that they were cleared. In the last case the caption is the block start marker
    // itself, so one table row serves twice: its "[" becomes both the fragment and the block
    // start, and its "2" the price.
    const std::vector<LookUpCase> cases = {
        {"own row after another slot's same caption",
         {{O, "Лак", "X", "5"}, {S, "Лак", "L", "7"}},
         "Лак",
         true,
         "L",
         "7",
         "",
         ""},
        {"own block rows, not the first slot's",
         {{O, B, "<", ""}, {O, E, ">", ""}, {S, B, "[", ""}, {S, E, "]", ""}, {S, "Лак", "L", "7"}},
         "Лак",
         true,
         "L",
         "7",
         "[",
         "]"},
        {"the header row is never found", {}, "Значения", true, "old", "9", "", ""},
        {"Latin letter case", {{S, "matt", "M", "3"}}, "MATT", true, "M", "3", "", ""},
        {"Cyrillic letter case", {{S, "ЛАК", "L", "7"}}, "лак", true, "L", "7", "", ""},
        {"the slot name's case matters", {{"отделка", "Лак", "L", "7"}}, "Лак", true, "old", "9", "", ""},
        {"a trailing blank is another text", {{S, "Лак", "L", "7"}}, "Лак ", true, "old", "9", "", ""},
        {"a blank article cell gives no fragment, the price all the same",
         {{S, "Лак", " \t ", "7"}},
         "Лак",
         true,
         "",
         "7",
         "",
         ""},
        {"a padded article cell is taken whole", {{S, "Лак", " L ", "7"}}, "Лак", true, " L ", "7", "", ""},
        {"a missing row keeps the old texts", {{S, "Воск", "W", "1"}}, "Лак", true, "old", "9", "", ""},
        {"unticked empties fragment and price", {{S, "Лак", "L", "7"}}, "Лак", false, "", "", "", ""},
        {"unticked looks no block up", {{S, B, "[", ""}, {S, "Лак", "L", "7"}}, "Лак", false, "", "", "", ""},
        {"an empty caption finds no row of the slot", {{S, "", "Z", "4"}}, "", true, "Z", "4", "", ""},
        {"a caption equal to a marker takes that row", {{S, B, "[", "2"}}, B, true, "[", "2", "[", ""},
    };
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        t.optionSlot(24, S);
        t.addRows(c.rows);
        OptionDialogB& d = dialogB(t, 24);
        presentRows(d, {c.caption});
        // Planted so that "left alone" and "emptied" can be told apart after the look-up.
        d.OptionFragment[1] = "old";
        d.priceBox(1).setText("9");
        // The tick must not start its own chain here, or the look-up below would not be the only
        // one to have run.
        setTick(d.CheckBox(1), c.ticked);
        d.lookUpOption(1);
        EXPECT_EQ(d.OptionFragment[1], c.fragment);
        EXPECT_EQ(d.priceBox(1).text(), c.price);
        // The copy was never given the "9" directly, so in the cases without a matching row it
        // shows that the copy follows the box even when nothing was found.
        EXPECT_EQ(d.priceCopy(1).text(), c.price);
        EXPECT_EQ(d.BlockStart, c.blockStart);
        EXPECT_EQ(d.BlockEnd, c.blockEnd);
        // Both steps are started in every case, whether the row was found, missing or not looked
        // up because the box is unticked.
        EXPECT_TRUE(d.refreshStep().enabled());
        EXPECT_TRUE(t.main().step(TForm1::Step::Restore).enabled());
    }
}

// The look-up moves the table's current row to each row it finds, and the table's OnClick fires on
// such a move. Counting those calls shows which rows were visited and that a row which is already
// current causes no further call.
TEST_F(OptionDialogsB, TheLookUpEmptiesAbsentRowsAndMovesTheCurrentRowOncePerRowFound) {
    optionSlot(21, "Опции");
    addRows({{"Опции", "-Начало блока-", "[", ""}, {"Опции", "A", "a", "1"}, {"Опции", "B", "b", "2"}});
    OptionDialogB& d = dialogB(*this, 21);
    presentRows(d, {"A", "B", "C"});
    d.CheckBox(3).Visible = false;  // row 3 removed, its old texts still there
    d.OptionFragment[3] = "c";
    d.priceBox(3).setText("3");
    d.priceCopy(3).setText("3");
    int moves = 0;
    table().OnClick = [&] { ++moves; };
    // Starts on A's row. The block start is row 1 and B is row 3, so both rows found by the
    // look-up differ from the current one and each counts as a move.
    table().setRow(2);
    // Positioning the table can itself call the counter, so the count starts again from zero here.
    moves = 0;
    setTick(d.CheckBox(2), true);
    d.lookUpOption(2);
    EXPECT_EQ(moves, 2);  // block start, then option B; the block end has no row
    EXPECT_EQ(table().row(), 3);
    // Looking up option 2 also clears row 3, so a single call tidies the absent rows besides
    // answering for its own option.
    EXPECT_EQ(d.OptionFragment[3], "");
    EXPECT_EQ(d.priceBox(3).text(), "");
    EXPECT_EQ(d.priceCopy(3).text(), "3");  // copies of absent rows are left
    moves = 0;
    d.lookUpOption(2);
    EXPECT_EQ(moves, 2);  // back to the block row, then to B again
    moves = 0;
    d.lookUpOption(1);  // unticked: no row is looked up
    EXPECT_EQ(moves, 0);
    table().setCell(1, 1, "");  // no block row any more: only B's row, already current
    d.lookUpOption(2);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(d.OptionFragment[2], "b");
}

TEST_F(OptionDialogsB, TheLookUpTakesTheAffixCopiesOnlyFromEnabledEdits) {
    optionSlot(22, "Опции");
    OptionDialogB& d = dialogB(*this, 22);
    // The copies and the edits get different texts, so each result shows whether it was kept (P0)
    // or taken over (S1).
    main().ArticlePrefixCopy = "P0";
    main().ArticleSuffixCopy = "S0";
    params().Edit(204).setText("P1");
    params().Edit(205).setText("S1");
    params().Edit(204).Enabled = false;
    params().Edit(205).Enabled = true;
    // Box 1 is unticked, so no option row is looked up; the affix copies are refreshed all the
    // same.
    d.lookUpOption(1);
    EXPECT_EQ(main().ArticlePrefixCopy, "P0");
    EXPECT_EQ(main().ArticleSuffixCopy, "S1");
}

// --- Rows

TEST_F(OptionDialogsB, RemovingTheLastRowShowsTheRowAboveItsRemoveButtonAndNoRenameButton) {
    for (int s : {21, 24, 30}) {
        // Row 2 is the lower edge, since row 1 above it has no remove button to show, and row 15
        // is the upper one.
        for (int row : {2, 3, 7, 15}) {
            SCOPED_TRACE("slot " + std::to_string(s) + ", row " + std::to_string(row));
            SlotWorld t;
            OptionDialogB& d = dialogB(t, s);
            for (int i = 1; i <= row; ++i) d.CheckBox(i).Visible = true;
            d.priceBox(row).setText("12");
            d.priceCopy(row).setText("12");
            d.renameBuffer(row).setText("old");
            d.removeButton(row).Visible = true;
            d.removeButton(row).click();
            EXPECT_FALSE(d.CheckBox(row).Visible);
            EXPECT_FALSE(d.optionRowPresent(row));
            EXPECT_FALSE(d.removeButton(row).Visible);
            EXPECT_FALSE(d.priceBox(row).Visible);
            EXPECT_EQ(d.priceBox(row).text(), "");
            // Removal empties the price box only. The price copy and the rename buffer keep their
            // texts.
            EXPECT_EQ(d.priceCopy(row).text(), "12");
            EXPECT_EQ(d.renameBuffer(row).text(), "old");
            // Removing row 7 must leave just add button 7 and remove button 6 visible. Removing
            // row 2 leaves add button 2 and no remove button, because row - 1 is then 1 and the
            // loop starts at 2.
            for (int r = 2; r <= kOptions; ++r) {
                EXPECT_EQ(d.addButton(r).Visible, r == row) << r;
                EXPECT_EQ(d.removeButton(r).Visible, r == row - 1 && r >= 2) << r;
            }
            for (int r = 1; r <= kOptions; ++r) EXPECT_FALSE(d.renameButton(r).Visible) << r;  // row 7 too
        }
    }
}

TEST_F(OptionDialogsB, AddingRowsStepsTheAddButtonDown) {
    OptionDialogB& d = dialogB(*this, 26);
    // The caption is set before the row is hidden, to show further down that adding a row brings
    // back its old caption and does not clear it.
    d.CheckBox(3).setCaption("kept");
    d.CheckBox(3).Visible = false;
    d.addButton(2).Visible = true;
    // Each click shows row r, moves the remove button to r and the add button to r + 1. The clicks
    // have to go in order: after 2, 3 and 4 the remove button is at 4 and the add button at 5.
    d.addButton(2).click();
    d.addButton(3).click();
    d.addButton(4).click();
    for (int r : {2, 3, 4}) {
        EXPECT_TRUE(d.CheckBox(r).Visible) << r;
        EXPECT_TRUE(d.renameButton(r).Visible) << r;
        EXPECT_TRUE(d.priceBox(r).Visible) << r;
    }
    EXPECT_EQ(d.CheckBox(3).caption(), "kept");
    for (int r = 2; r <= kOptions; ++r) {
        EXPECT_EQ(d.removeButton(r).Visible, r == 4) << r;
        EXPECT_EQ(d.addButton(r).Visible, r == 5) << r;
    }
    // Row 15 last: no add button left.
    for (int r = 5; r <= kOptions; ++r) d.addButton(r).click();
    for (int r = 2; r <= kOptions; ++r) EXPECT_FALSE(d.addButton(r).Visible) << r;
    EXPECT_TRUE(d.removeButton(15).Visible);
    // With the price column hidden the added row's price box stays hidden until it is shown.
    d.removeButton(15).click();
    // Button 52 hides the price column and 48 shows it again. In between, row 15 is added, so its
    // price box has to wait for the second command.
    d.SpeedButton(52).click();
    d.addButton(15).click();
    EXPECT_FALSE(d.priceBox(15).Visible);
    d.SpeedButton(48).click();
    EXPECT_TRUE(d.priceBox(15).Visible);
    EXPECT_TRUE(d.priceBox(1).Visible);
}

TEST_F(OptionDialogsB, ARenameKeepsTheRowPresentAndItsExclusionsAndTakesTheTextUnchanged) {
    OptionDialogB& d = dialogB(*this, 23);
    d.showForm();
    presentRows(d, {"A", "B", "C"});
    d.CheckBox(2).Enabled = false;  // excluded by a rule
    d.renameBuffer(3).setText("C");
    d.renameButton(3).click();
    EXPECT_TRUE(d.renameBuffer(3).Visible);
    EXPECT_TRUE(d.confirmButton(3).Visible);
    EXPECT_FALSE(d.CheckBox(3).Visible);
    // During a rename the check box is hidden and the buffer stands in its place. Presence
    // therefore cannot be read from the check box's Visible alone, or the row being renamed would
    // count as removed.
    EXPECT_TRUE(d.optionRowPresent(3));
    EXPECT_EQ(d.renamingRow(), 3);
    // The rename buttons of all rows are disabled while one is open, so a second rename cannot
    // start; renamingRow is 0 when none is open.
    for (int r = 1; r <= kOptions; ++r) EXPECT_FALSE(d.renameButton(r).Enabled);
    // The person cannot tick while the lock holds; the boxes keep the rules' state.
    EXPECT_FALSE(d.CheckBox(1).reachable());
    // The lock makes a box unreachable without changing Enabled. Enabled belongs to the exclusion
    // rules, so releasing the lock cannot wipe out an exclusion such as the one on row 2.
    EXPECT_TRUE(d.CheckBox(1).Enabled);
    d.CheckBox(1).userClick();
    EXPECT_FALSE(d.CheckBox(1).checked());
    d.renameBuffer(3).setText("B");  // another option's caption is accepted
    d.confirmButton(3).click();
    EXPECT_EQ(d.CheckBox(3).caption(), "B");
    EXPECT_TRUE(d.CheckBox(3).Visible);
    EXPECT_FALSE(d.renameBuffer(3).Visible);
    EXPECT_FALSE(d.CheckBox(2).Enabled);  // the confirm lifts no exclusion
    EXPECT_TRUE(d.CheckBox(1).reachable());
    EXPECT_EQ(d.renamingRow(), 0);
    for (int r = 1; r <= kOptions; ++r) EXPECT_TRUE(d.renameButton(r).Enabled);
    // An empty text too.
    d.renameButton(1).click();
    d.renameBuffer(1).setText("");
    d.confirmButton(1).click();
    EXPECT_EQ(d.CheckBox(1).caption(), "");
}

TEST_F(OptionDialogsB, CancellingARenameKeepsTheCaptionAndTheBuffersOldText) {
    OptionDialogB& d = dialogB(*this, 28);
    d.showForm();
    presentRows(d, {"A", "B"});
    d.renameBuffer(2).setText("B");
    d.renameButton(2).click();
    d.renameBuffer(2).setText("typed");
    // Opens the heading edit while the row rename is still open. The single cancelRename below
    // must close both and bring back the heading label.
    d.SpeedButton(46).click();
    d.cancelRename();
    EXPECT_EQ(d.CheckBox(2).caption(), "B");
    EXPECT_EQ(d.renameBuffer(2).text(), "B");
    EXPECT_TRUE(d.CheckBox(2).Visible);
    EXPECT_FALSE(d.renameBuffer(2).Visible);
    EXPECT_FALSE(d.confirmButton(2).Visible);
    EXPECT_EQ(d.renamingRow(), 0);
    EXPECT_TRUE(d.CheckBox(1).reachable());
    EXPECT_TRUE(d.Label(1).Visible);
    EXPECT_FALSE(d.Edit(16).Visible);
    d.cancelRename();  // nothing open: nothing changes
    EXPECT_EQ(d.CheckBox(2).caption(), "B");
}

TEST_F(OptionDialogsB, TheHeadingIsEditedInPlace) {
    OptionDialogB& d = dialogB(*this, 29);
    d.SpeedButton(46).click();
    EXPECT_TRUE(d.Edit(16).Visible);
    EXPECT_FALSE(d.Label(1).Visible);
    EXPECT_EQ(d.Edit(16).text(), "Выберите пункты");
    // The heading's confirm button takes the place of its edit button, and the edit box opens 5 to
    // the right of the label's left edge.
    EXPECT_EQ(d.SpeedButton(47).Left, d.SpeedButton(46).Left);
    EXPECT_EQ(d.Edit(16).Left, d.Label(1).Left + 5);
    // An empty heading is accepted, just as an empty option caption is.
    d.Edit(16).setText("");
    d.SpeedButton(47).click();
    EXPECT_EQ(d.Label(1).caption(), "");
    EXPECT_TRUE(d.Label(1).Visible);
    EXPECT_TRUE(d.SpeedButton(46).Visible);
}

TEST_F(OptionDialogsB, ThePriceColumnCommandsShowPresentRowsAndMoveTheRemoveButtons) {
    OptionDialogB& d = dialogB(*this, 25);
    presentRows(d, {"A", "B"});
    d.SpeedButton(52).click();
    for (int i = 1; i <= kOptions; ++i) EXPECT_FALSE(d.priceBox(i).Visible);
    EXPECT_FALSE(d.pricesShown());
    EXPECT_FALSE(d.Label(5).Visible);
    EXPECT_EQ(d.removeButton(2).Left, 88);
    d.SpeedButton(48).click();
    // Showing the column follows the rows present: of the fifteen boxes visible when the window
    // was built, only 1 and 2 come back.
    for (int i = 1; i <= kOptions; ++i) EXPECT_EQ(d.priceBox(i).Visible, i <= 2) << i;
    EXPECT_TRUE(d.Label(5).Visible);
    EXPECT_EQ(d.removeButton(2).Left, 16);
    // Row 3's button is built at 11, not 16 (see builtLeft in the activation test), so the command
    // sets one common place and does not restore the built ones.
    EXPECT_EQ(d.removeButton(3).Left, 16);
}

// The rows present, the price column and the toolbar are the input; the rest is the expected
// layout. The lists name the rows whose control is visible. removeLeft counts only with the
// toolbar shown or the prices hidden, since otherwise the buttons stay where they were built.
struct ActivationCase {
    const char* what;
    std::vector<int> present;
    bool pricesShown;
    bool toolBar;
    int rowLeft, headingLeft;
    std::vector<int> priceBoxes, renameButtons, removeButtons, addButtons;  // visible afterwards
    int removeLeft;
};

TEST_F(OptionDialogsB, TheActivationLaysTheWindowOutByRowsPriceColumnAndToolbar) {
    std::vector<int> all;
    for (int i = 1; i <= kOptions; ++i) all.push_back(i);
    std::vector<int> gap = all;
    gap.erase(gap.begin() + 4);  // rows 1-4 and 6-15
    // With the toolbar and rows 1 to n, the remove button is at n and the add button at n + 1:
    // rows 1-5 give 5 and 6. Row 1 alone has no remove button, and all fifteen leave no add
    // button. The rows move to 16 only when both toolbar and prices are hidden; with the toolbar
    // they stay at 136 and the heading goes to 176.
    const std::vector<ActivationCase> cases = {
        {"rows 1-3, prices shown", {1, 2, 3}, true, false, 136, 136, {1, 2, 3}, {}, {}, {}, 16},
        {"rows 1-3, prices hidden", {1, 2, 3}, false, false, 16, 16, {}, {}, {}, {}, 88},
        {"no row", {}, true, false, 136, 136, {}, {}, {}, {}, 16},
        {"all fifteen", all, true, false, 136, 136, all, {}, {}, {}, 16},
        {"a gap below row 15", gap, true, false, 136, 136, gap, {}, {}, {6}, 16},
        {"toolbar, rows 1-5", {1, 2, 3, 4, 5}, true, true, 136, 176, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {5}, {6}, 16},
        {"toolbar, rows 1-5, prices hidden", {1, 2, 3, 4, 5}, false, true, 136, 176, {}, {1, 2, 3, 4, 5}, {5}, {6}, 88},
        {"toolbar, row 1", {1}, true, true, 136, 176, {1}, {1}, {}, {2}, 16},
        {"toolbar, all fifteen", all, true, true, 136, 176, all, all, {15}, {}, 16},
    };
    auto has = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWorld t;
        OptionDialogB& d = dialogB(t, 27);
        for (int i = 1; i <= kOptions; ++i) d.CheckBox(i).Visible = has(c.present, i);
        // The column is hidden through its command, so the dialog's own pricesShown state changes
        // along with the boxes. This also moves the remove buttons to 88.
        if (!c.pricesShown) d.SpeedButton(52).click();
        d.get<ui::ToolBar>("ToolBar1").Visible = c.toolBar;
        // A previous activation with the price column hidden left the rows at 16 (K2 brings them back).
        for (int i = 1; i <= kOptions; ++i) d.CheckBox(i).Left = 16;
        d.Label(1).Left = 16;
        // The second activation starts from the layout the first one left and must arrive at the
        // same result, so nothing may shift further with each showing.
        for (int round = 0; round < 2; ++round) {
            d.FormActivate();
            for (int i = 1; i <= kOptions; ++i) {
                SCOPED_TRACE("row " + std::to_string(i));
                EXPECT_TRUE(d.priceBox(i).Centered);
                EXPECT_EQ(d.CheckBox(i).Left, c.rowLeft);
                EXPECT_EQ(d.priceBox(i).Visible, has(c.priceBoxes, i));
                EXPECT_EQ(d.renameButton(i).Visible, has(c.renameButtons, i));
                EXPECT_FALSE(d.confirmButton(i).Visible);
                if (i == 1) continue;
                EXPECT_EQ(d.removeButton(i).Visible, has(c.removeButtons, i));
                EXPECT_EQ(d.addButton(i).Visible, has(c.addButtons, i));
                EXPECT_EQ(d.addButton(i).Left, 136);
                // Toolbar hidden and prices shown: the remove buttons keep their places.
                int builtLeft = i == 3 || i == 4 ? 11 : 16;
                EXPECT_EQ(d.removeButton(i).Left, !c.toolBar && c.pricesShown ? builtLeft : c.removeLeft);
            }
            EXPECT_EQ(d.Label(1).Left, c.headingLeft);
            EXPECT_EQ(d.SpeedButton(46).Visible, c.toolBar);
            EXPECT_EQ(d.Label(2).Visible, c.pricesShown);
            EXPECT_EQ(d.Width, 802);
            EXPECT_EQ(d.Height, 500);
        }
        // The confirm buttons stand where the boxes stood before the rows moved.
        EXPECT_EQ(d.confirmButton(1).Left, c.rowLeft);
        EXPECT_EQ(d.confirmButton(4).Top, d.CheckBox(4).Top);
    }
}

TEST_F(OptionDialogsB, ShowingTheWindowRunsItsActivation) {
    OptionDialogB& d = dialogB(*this, 30);
    optionSlot(30, "Опции");
    params().ComboBox(2).setText("EUR");
    main().chooseButton(30).click();
    EXPECT_TRUE(d.Visible);
    EXPECT_TRUE(d.priceBox(1).Centered);
    // This box is visible when the window is built, so finding it hidden shows that opening the
    // window from the main window ran the activation.
    EXPECT_FALSE(d.priceBox(2).Visible);
    EXPECT_EQ(d.Label(5).caption(), "EUR");  // the currency, as the first design shows it
    // A change of the currency reaches all ten windows at once.
    params().showForm();
    params().ComboBox(2).userPick(params().ComboBox(2).Items.indexOf("CHF"));
    for (int s = 21; s <= 30; ++s) EXPECT_EQ(dialogB(*this, s).Label(5).caption(), "CHF") << s;
}

// Removing the row hides its check box and buttons but leaves the rename open, so the buffer still
// marks the row as present. Confirming then shows the check box again without undoing the button
// changes of the removal: add button 2 stays visible, and the rename and remove buttons stay
// hidden.
TEST_F(OptionDialogsB, ARowRemovedDuringItsRenameComesBackWithoutItsButtons) {
    OptionDialogB& d = dialogB(*this, 21);
    presentRows(d, {"A", "B"});
    d.renameButton(2).Visible = true;
    d.removeButton(2).Visible = true;
    d.renameButton(2).click();
    d.removeButton(2).click();  // the remove buttons stay enabled during a rename
    EXPECT_TRUE(d.renameBuffer(2).Visible);
    EXPECT_TRUE(d.confirmButton(2).Visible);
    EXPECT_TRUE(d.optionRowPresent(2));
    d.confirmButton(2).click();
    EXPECT_TRUE(d.CheckBox(2).Visible);
    EXPECT_FALSE(d.renameButton(2).Visible);
    EXPECT_FALSE(d.removeButton(2).Visible);
    EXPECT_TRUE(d.addButton(2).Visible);
}

// Compares the index with findSlotRows on a table that changes at random. The plain search is the
// reference, so a change to the matching rules has to be made in both.
TEST_F(OptionDialogsB, TheRowIndexOfThePriceTableAnswersAsThePlainSearch) {
    const std::vector<std::string> names = {"Отделка", "отделка", "Цвет", ""};
    // The pool mixes pairs that differ only in case, a leading blank, the empty text, a marker,
    // and letters whose case mapping is less regular, such as ß and the digraphs ǅ and ǆ. These
    // are where two ways of comparing would most easily drift apart.
    const std::vector<std::string> values = {"Лак",  "ЛАК", "лак",      "matt",           "MATT", "Straße", "STRASSE",
                                             " Лак", "",    "Значения", "-Начало блока-", "ǅ",    "ǆ"};
    // A fixed seed lets a failing round, named by the trace below, be run again.
    std::mt19937 rng(7);
    auto pick = [&](const std::vector<std::string>& pool) { return pool[rng() % pool.size()]; };
    ui::StringGrid& t = table();
    // Built once, before the table is filled, and kept for all 300 rounds. It must notice every
    // later cell or length change; an index that went on answering from its first state would
    // differ from the plain search.
    PriceRowIndex index(t);
    for (int round = 0; round < 300; ++round) {
        // The table changes between questions: cells, then now and then its length.
        if (round % 50 == 0) t.setRowCount(2 + static_cast<int>(rng() % 40));
        for (int n = 0; n < 3; ++n) {
            // Row 0, the header, can be overwritten too, and names can land in the value column
            // and values in the name column.
            int r = static_cast<int>(rng() % static_cast<unsigned>(t.rowCount()));
            t.setCell(static_cast<int>(rng() % 2), r, rng() % 2 ? pick(names) : pick(values));
        }
        // The three values are drawn independently, so the same text may be asked for twice in one
        // question, and some may have no row at all.
        const std::string name = pick(names), a = pick(values), b = pick(values), c = pick(values);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(index.find<3>(name, {&a, &b, &c}), findSlotRows<3>(t, name, {&a, &b, &c}));
    }
}

}  // namespace
}  // namespace quotaris
