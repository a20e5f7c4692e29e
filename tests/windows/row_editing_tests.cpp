// Parameter rows added and removed, kinds switched, the list editor opened.
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotTest;

class RowEditing : public SlotTest {
protected:
    RowEditing() { main().enterEditMode(); }

    ui::SpeedButton& removeButton(int k) { return main().SpeedButton(main().slot(k).deleteButton); }
    ui::SpeedButton& addButton(int k) { return main().SpeedButton(main().slot(k).addButton); }
    ui::SpeedButton& button(int n) { return main().SpeedButton(n); }

    // Rows 2..to added as the author does it.
    void addRowsTo(int to) {
        // Upwards from 2, since the add button of a row shows once the row before it exists.
        // Expects row 1 to be the only one so far.
        for (int k = 2; k <= to; ++k) addButton(k).userClick();
    }
    std::vector<int> shownRowButtons() {
        std::vector<int> out;
        for (int k = 2; k <= kSlots; ++k) {
            const SlotBinding& b = main().slot(k);
            // The delete button comes before the add button within a row, which fixes the order of
            // the result: with rows up to 5 it is delete of 5, then add of 6.
            if (k <= kListSlots && button(b.deleteButton).Visible) out.push_back(b.deleteButton);
            if (button(b.addButton).Visible) out.push_back(b.addButton);
        }
        return out;
    }
    // Logs the handler of a box, with whether a control of the row was shown then
    // (by default the row's name edit).
    void logBox(ui::CheckBox& box, const std::string& tag, int k, const ui::Control* probe = nullptr) {
        // The former handler is kept and run after the entry is written, so the log shows the
        // state the box's handler finds on entry, not the one it leaves. An entry reads "yes/no-"
        // for an untick with the probe hidden and "yes/no- shown" with the probe visible.
        auto prev = box.OnClick;
        const ui::Control* shown = probe ? probe : &main().nameEdit(k);
        box.OnClick = [this, prev, tag, shown, &box] {
            log.push_back(tag + (box.checked() ? "+" : "-") + (shown->Visible ? " shown" : ""));
            if (prev) prev();
        };
    }
    std::vector<std::string> log;
};

TEST_F(RowEditing, AddingAndRemovingMoveTheRowButtonsAndTheCount) {
    addRowsTo(5);
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(5).deleteButton, main().slot(6).addButton}));
    p.advance(100);
    EXPECT_EQ(main().Label(14).caption(), "5/20");
    removeButton(5).userClick();
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(4).deleteButton, main().slot(5).addButton}));
    // The count is brought up to date by a delayed step, so it still shows the old 5 right after
    // the click.
    EXPECT_EQ(main().Label(14).caption(), "5/20");
    p.advance(100);
    EXPECT_EQ(main().Label(14).caption(), "4/20");
    // Downwards, because the last row alone has a visible delete button.
    for (int k = 4; k >= 2; --k) removeButton(k).userClick();
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(2).addButton}));
    addRowsTo(20);
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(20).deleteButton}));
    p.advance(100);
    EXPECT_EQ(main().Label(14).caption(), "20/20");
    removeButton(20).userClick();
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(19).deleteButton, main().slot(20).addButton}));
}

TEST_F(RowEditing, RemovingATickedYesNoRowUnticksItWithTheRowAlreadyGone) {
    addRowsTo(5);
    listSlot(5, "Heat", {});
    button(main().slot(5).toYesNo).userClick();
    // The price row is keyed by the slot's name and "(5) V", the value under which a yes/no row of
    // slot 5 is listed.
    addRows({{"Heat", "(5) V", "H", "10"}});
    main().yesNoBox(5).userClick();
    p.advance(300);
    ASSERT_EQ(fragment(5), "H");
    ASSERT_EQ(sum(), "10");
    // Attached after the tick, so the log holds just the untick. "yes/no-" without "shown" means
    // the name edit was already hidden when the handler ran.
    logBox(main().yesNoBox(5), "yes/no", 5);
    recordClicks();
    removeButton(5).userClick();
    EXPECT_EQ(log, (std::vector<std::string>{"yes/no-"}));
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front(), "B31");  // the box's pass, nested in the click
    EXPECT_FALSE(main().yesNoBox(5).Visible);
    EXPECT_FALSE(main().quantityEdit(5).Visible);
    p.advance(300);
    EXPECT_EQ(fragment(5), "");
    EXPECT_EQ(price(5), "");
    EXPECT_EQ(main().articleCode().text().find('H'), std::string::npos);
    EXPECT_EQ(sum(), "0");
}

TEST_F(RowEditing, RemovingAnOptionRowUnticksOnlyTheTickedOptionsInOrder) {
    addRowsTo(5);
    main().nameEdit(5).setText("Extras");
    // The option kind is reached by way of yes/no, as the button leading to it is not offered on a
    // list row.
    button(main().slot(5).toYesNo).userClick();
    button(main().slot(5).toOption).userClick();
    OptionDialog& d = main().dialogWindow(5);
    d.option(2).setChecked(true);
    d.option(7).setChecked(true);
    // Every option is logged, so a handler run for a box that was not ticked would show up as an
    // extra entry. The unticked yes/no box must stay silent too.
    for (int j = 1; j <= kOptions; ++j) logBox(d.option(j), "option " + std::to_string(j), 5);
    logBox(main().yesNoBox(5), "yes/no", 5);
    removeButton(5).userClick();
    EXPECT_EQ(log, (std::vector<std::string>{"option 2-", "option 7-"}));
    EXPECT_FALSE(main().chooseButton(5).Visible);
    EXPECT_FALSE(button(main().slot(5).toFreeText).Visible);
}

// A list row's chosen value leaves the article and the sum with the row.
TEST_F(RowEditing, RemovingAListRowWithAChosenValueTakesItsPriceAway) {
    addRowsTo(3);
    listSlot(3, "Colour", {"Red", "Blue"});
    addRows({{"Colour", "Red", "R", "25"}});
    pick(3, "Red");
    p.advance(300);
    ASSERT_EQ(fragment(3), "R");
    ASSERT_EQ(sum(), "25");
    // The click clears the row's article and price at once; the joined article code and the sum
    // are checked after a wait, as delayed steps bring them up to date.
    removeButton(3).userClick();
    EXPECT_EQ(fragment(3), "");
    EXPECT_EQ(price(3), "");
    p.advance(300);
    EXPECT_EQ(main().articleCode().text().find('R'), std::string::npos);
    EXPECT_EQ(sum(), "0");
    // Added again: a list row with its former texts and value.
    addButton(3).userClick();
    EXPECT_TRUE(main().valueBox(3).Visible);
    // The name and the chosen value outlive the removal: the row was hidden, not emptied.
    EXPECT_EQ(main().valueBox(3).text(), "Red");
    EXPECT_EQ(main().nameEdit(3).text(), "Colour");
}

TEST_F(RowEditing, ResetRemovalsOutsideEditModeLeaveNoRowButtons) {
    addRowsTo(20);
    main().SpeedButton(78).click();
    // In edit mode a removal shows the delete button of the row above and an add button. After
    // button 78 none of them may come back.
    for (int k = 20; k >= 2; --k) removeButton(k).click();
    EXPECT_TRUE(shownRowButtons().empty());
    for (int k = 2; k <= kListSlots; ++k) {
        EXPECT_FALSE(main().nameEdit(k).Visible) << k;
        EXPECT_FALSE(main().valueBox(k).Visible) << k;
        EXPECT_FALSE(main().priceEdit(k).Visible) << k;
    }
    // The count is still pending after the last removal, and one wait is enough for all 19 of
    // them.
    EXPECT_TRUE(main().step(TForm1::Step::RowCount).enabled());
    p.advance(100);
    EXPECT_EQ(main().Label(14).caption(), "1/20");
    // Entering shows row 2's add button again.
    main().enterEditMode();
    EXPECT_EQ(shownRowButtons(), (std::vector<int>{main().slot(2).addButton}));
}

TEST_F(RowEditing, AFormerRowComesBackAsAListRowByTheDisplayOptions) {
    const struct { bool prices, quantities; } options[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& o : options) {
        SCOPED_TRACE(std::string(o.prices ? "prices" : "no prices") + (o.quantities ? ", quantities" : ""));
        params().CheckBox(1).setChecked(o.prices);
        params().CheckBox(3).setChecked(o.quantities);
        addRowsTo(3);
        main().nameEdit(3).setText("Size");
        main().freeTextEdit(3).setText("free");
        button(main().slot(3).toYesNo).userClick();
        removeButton(3).userClick();
        addButton(3).userClick();
        const SlotBinding& b = main().slot(3);
        EXPECT_TRUE(main().valueBox(3).Visible);
        EXPECT_FALSE(main().yesNoBox(3).Visible);
        EXPECT_FALSE(main().chooseButton(3).Visible);
        EXPECT_FALSE(main().freeTextEdit(3).Visible);
        EXPECT_TRUE(button(b.editListButton).Visible);
        EXPECT_TRUE(button(b.toYesNo).Visible);
        EXPECT_FALSE(button(b.toOption).Visible);
        EXPECT_EQ(main().nameEdit(3).text(), "Size");
        EXPECT_EQ(main().freeTextEdit(3).text(), "free");
        EXPECT_EQ(main().quantityEdit(3).Visible, o.quantities);
        // The added rows' own price edits; without prices every row's goes.
        for (int k = o.prices ? 2 : 1; k <= 3; ++k) EXPECT_EQ(main().priceEdit(k).Visible, o.prices) << k;
        for (int k = 3; k >= 2; --k) removeButton(k).userClick();
    }
}

// The kind cycle list, yes/no box, option dialog, free text, list, on row 2 and on row 1.
TEST_F(RowEditing, KindCycleWithAndWithoutTicks) {
    for (int k : {2, 1}) {
        OptionDialog& d = main().dialogWindow(k);
        // The new kind is in place before a box of the old one is unticked: the
        // "Выбрать" button for the yes/no box, the free-text edit for the options.
        logBox(main().yesNoBox(k), "yes/no", k, &main().chooseButton(k));
        for (int j = 1; j <= kOptions; ++j)
            logBox(d.option(j), "option " + std::to_string(j), k, &main().freeTextEdit(k));
        for (bool ticks : {false, true}) {
            SCOPED_TRACE("row " + std::to_string(k) + (ticks ? ", ticks" : ""));
            // In the second round row 2 is still there from the first, as the cycle ends on a list
            // row.
            if (k == 2 && main().nameEdit(2).Visible == false) addRowsTo(2);
            listSlot(k, "Row" + std::to_string(k), {"x", "y"});
            main().valueBox(k).setText("y");
            main().freeTextEdit(k).setText("ft");
            main().quantityEdit(k).setText("3");
            // A priced row for the yes/no kind, so a tick has an article to bring in, which the
            // final check must find gone.
            addRows({{"Row" + std::to_string(k), "(" + std::to_string(k) + ") V", "Y", "5"}});
            const SlotBinding& b = main().slot(k);
            log.clear();
            // Left 1 is a marker value. For row 1 the label must move so that its right edge meets
            // that of the given control; for row 2 it must still be 1, as switching that row's
            // kind does not move the label.
            main().Label(14).Left = 1;
            auto countAt = [&](const ui::Control& c) {
                if (k == 1) EXPECT_EQ(main().Label(14).right(), c.right());
                else EXPECT_EQ(main().Label(14).Left, 1);
                EXPECT_EQ(main().Label(14).Top, k == 1 ? main().Label(6).Top + 5 : main().Label(14).Top);
            };

            button(b.toYesNo).userClick();
            EXPECT_FALSE(main().valueBox(k).Visible);
            EXPECT_FALSE(button(b.editListButton).Visible);
            EXPECT_TRUE(main().yesNoBox(k).Visible);
            EXPECT_TRUE(button(b.toOption).Visible);
            EXPECT_FALSE(button(b.toYesNo).Visible);
            EXPECT_TRUE(main().quantityEdit(k).Visible);
            countAt(main().yesNoBox(k));
            // Ticked while the "Выбрать" button is hidden and unticked by the next click once it
            // is shown, which gives "yes/no+" and then "yes/no- shown".
            if (ticks) main().yesNoBox(k).userClick();

            button(b.toOption).userClick();
            EXPECT_TRUE(main().chooseButton(k).Visible);
            EXPECT_FALSE(main().yesNoBox(k).Visible);
            EXPECT_FALSE(main().yesNoBox(k).checked());
            EXPECT_FALSE(main().quantityEdit(k).Visible);
            EXPECT_TRUE(button(b.toFreeText).Visible);
            countAt(main().chooseButton(k));
            if (ticks) {
                // Ticks 3 and 9 are undone by the switch to free text, in index order and with the
                // free-text edit already visible.
                d.option(3).setChecked(true);
                d.option(9).setChecked(true);
            }

            button(b.toFreeText).userClick();
            EXPECT_TRUE(main().freeTextEdit(k).Visible);
            EXPECT_FALSE(main().chooseButton(k).Visible);
            EXPECT_TRUE(button(b.toList).Visible);
            for (int j = 1; j <= kOptions; ++j) EXPECT_FALSE(d.option(j).checked()) << j;
            countAt(main().valueBox(k));

            button(b.toList).userClick();
            EXPECT_TRUE(main().valueBox(k).Visible);
            EXPECT_FALSE(main().freeTextEdit(k).Visible);
            EXPECT_TRUE(button(b.editListButton).Visible);
            EXPECT_TRUE(button(b.toYesNo).Visible);
            EXPECT_TRUE(main().quantityEdit(k).Visible);
            countAt(main().valueBox(k));
            // The value, list, free text and quantity set at the start have come through four kind
            // switches unchanged.
            EXPECT_EQ(main().valueBox(k).text(), "y");
            EXPECT_EQ(main().valueBox(k).Items.count(), 2);
            EXPECT_EQ(main().freeTextEdit(k).text(), "ft");
            EXPECT_EQ(main().quantityEdit(k).text(), "3");

            std::vector<std::string> expected;
            // Without ticks the log stays empty: switching kinds must not run the handler of a box
            // that has nothing to untick.
            if (ticks)
                expected = {"yes/no+", "yes/no- shown", "option 3+", "option 9+", "option 3- shown", "option 9- shown"};
            EXPECT_EQ(log, expected);
            p.advance(300);
            EXPECT_EQ(fragment(k), "");
        }
    }
}

TEST_F(RowEditing, FreeTextToListShowsQuantitiesOnlyWithTheOption) {
    for (bool quantities : {false, true}) {
        params().CheckBox(3).setChecked(quantities);
        const SlotBinding& b = main().slot(1);
        // Four switches lead back to a list row, where the quantity edit and its minus button must
        // follow the option, not the state the earlier kinds left.
        button(b.toYesNo).userClick();
        button(b.toOption).userClick();
        button(b.toFreeText).userClick();
        button(b.toList).userClick();
        EXPECT_EQ(main().quantityEdit(1).Visible, quantities);
        EXPECT_EQ(button(b.minusButton).Visible, quantities);
    }
}

TEST_F(RowEditing, ListToYesNoTakesTheListPriceAway) {
    listSlot(1, "Colour", {"Red"});
    addRows({{"Colour", "Red", "R", "25"}});
    pick(1, "Red");
    p.advance(300);
    ASSERT_EQ(sum(), "25");
    button(main().slot(1).toYesNo).userClick();
    EXPECT_EQ(fragment(1), "");
    p.advance(300);
    EXPECT_EQ(sum(), "0");
    EXPECT_EQ(main().articleCode().text(), "");
}

TEST_F(RowEditing, ListEditorOpensOnTheSlotsListUnderItsName) {
    addRowsTo(4);
    TForm3& editor = *p.windows->Form3;
    main().nameEdit(2).setText("Two");
    main().nameEdit(4).setText("Four");
    button(main().slot(2).editListButton).userClick();
    EXPECT_TRUE(editor.Visible);
    EXPECT_TRUE(editor.valueList(2).Visible);
    EXPECT_EQ(editor.Edit(1).text(), "Two");
    // Typed while the editor is open. The next button click switches the same window to list 4,
    // and list 2 must keep the text; read back, each line ends with a line break, so "lines" gains
    // one.
    editor.valueList(2).userSetText("typed\r\nlines");
    button(main().slot(4).editListButton).userClick();
    EXPECT_FALSE(editor.valueList(2).Visible);
    EXPECT_EQ(editor.valueList(2).text(), "typed\r\nlines\r\n");
    EXPECT_TRUE(editor.valueList(4).Visible);
    EXPECT_EQ(editor.Edit(1).text(), "Four");
    // Runs over all slots, not just the added rows: list 4 alone may show.
    for (int s = 1; s <= kSlots; ++s)
        if (s != 4) {
            EXPECT_FALSE(editor.valueList(s).Visible) << s;
        }
    // An empty name must replace "Four" in the editor's name field; skipping empty names would
    // leave the former text above the list.
    main().nameEdit(4).setText("");
    button(main().slot(4).editListButton).userClick();
    EXPECT_EQ(editor.Edit(1).text(), "");
}

}  // namespace
}  // namespace quotaris
