// The author builds an option slot in edit mode and the seller ticks it: every
// window of the first design, through the program's own commands.
#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// Runs the whole path once for each list slot in a fresh world, so no slot inherits ticks, prices
// or rows from the one before.
TEST(DialogAuthoring, AnOptionSlotIsBuiltPricedAndTicked) {
    for (int s = 1; s <= kListSlots; ++s) {
        SCOPED_TRACE(s);
        DialogWorld w;
        TForm1& m = w.main();
        m.enterEditMode();  // edit mode
        // Slots after the first are added in turn: slot 3 needs the add buttons of slots 2 and 3,
        // slot 1 needs none.
        for (int k = 2; k <= s; ++k) m.SpeedButton(m.slot(k).addButton).userClick();
        m.nameEdit(s).userSetText("Extras");
        // The slot reaches the option kind in two presses, first to yes/no and then to option; the
        // choose button must be visible before the dialog is opened.
        m.SpeedButton(m.slot(s).toYesNo).userClick();
        m.SpeedButton(m.slot(s).toOption).userClick();
        ASSERT_TRUE(m.chooseButton(s).Visible);
        OptionDialogA& d = w.open(s);
        ASSERT_TRUE(d.Visible);
        ASSERT_TRUE(d.editMode());
        const std::vector<std::string> names = {"Bag", "Lamp", "Horn"};
        for (int i = 1; i <= 3; ++i) {
            // Row 1 exists from the start, so only rows 2 and 3 are added, each after checking
            // that its add button is offered.
            if (i >= 2) {
                ASSERT_TRUE(d.addButton(i).Visible) << i;
                d.addButton(i).userClick();
            }
            d.renameButton(i).userClick();
            d.renameBuffer(i).userSetText(names[static_cast<std::size_t>(i - 1)]);
            d.confirmButton(i).userClick();
            EXPECT_EQ(d.CheckBox(i).caption(), names[static_cast<std::size_t>(i - 1)]);
        }
        // Delete the third again.
        d.deleteButton(3).userClick();
        EXPECT_FALSE(d.optionRowPresent(3));
        m.SpeedButton(78).click();  // leave edit mode
        // The price table lists the present options; the author prices them.
        w.params().rebuildPriceTable();
        w.p.advance(300);
        ui::StringGrid& t = w.table();
        int priced = 0;
        for (int r = 1; r < t.rowCount(); ++r) {
            if (t.cell(0, r) != "Extras") continue;
            // The row deleted above must not come back through the rebuilt price table.
            EXPECT_NE(t.cell(1, r), "Horn");
            if (t.cell(1, r) == "Bag") t.setCell(2, r, "B"), t.setCell(3, r, "100"), ++priced;
            if (t.cell(1, r) == "Lamp") t.setCell(2, r, "L"), t.setCell(3, r, "25.5"), ++priced;
        }
        // Without this count the loop could match no row and still pass; a duplicate row would
        // raise it above 2.
        EXPECT_EQ(priced, 2);
        w.open(s);
        w.click(s, 1);
        w.click(s, 2);
        w.settle();
        // The letters join in row order, B from row 1 and L from row 2, and the price is 100 +
        // 25.5 = 125.5.
        EXPECT_EQ(w.fragment(s), "BL");
        EXPECT_NE(m.articleCode().text().find("BL"), std::string::npos);
        EXPECT_EQ(w.price(s), "125.5");
        EXPECT_EQ(d.priceBox(2).text(), "25.5");
        w.p.advance(300);
        EXPECT_EQ(w.sum(), "125.5");
        // A second click on row 1 unticks it, which leaves only the 25.5 of row 2.
        w.click(s, 1);
        w.settle();
        w.p.advance(300);
        EXPECT_EQ(w.price(s), "25.5");
        EXPECT_EQ(w.sum(), "25.5");
    }
}

}  // namespace
}  // namespace quotaris::testing

namespace quotaris::testing {
namespace {

// Starts each test with slot 4 named "Extras" and built as an option slot with the rows "Bag" and
// "Lamp". Edit mode is still on when the test body begins, so a test that needs it off must leave
// it itself.
class DialogWithEditMode : public DialogTest {
protected:
    void SetUp() override {
        m().enterEditMode();
        for (int k = 2; k <= 4; ++k) m().SpeedButton(m().slot(k).addButton).userClick();
        m().nameEdit(4).userSetText("Extras");
        m().SpeedButton(m().slot(4).toYesNo).userClick();
        m().SpeedButton(m().slot(4).toOption).userClick();
        d = &open(4);
        d->renameButton(1).userClick();
        d->renameBuffer(1).userSetText("Bag");
        d->confirmButton(1).userClick();
        d->addButton(2).userClick();
        d->renameButton(2).userClick();
        d->renameBuffer(2).userSetText("Lamp");
        d->confirmButton(2).userClick();
    }
    TForm1& m() const { return main(); }
    OptionDialogA* d = nullptr;
};

TEST_F(DialogWithEditMode, LeavingEditModeEndsARenameKeepingTheRow) {
    d->renameButton(2).userClick();
    // The new name is typed but never confirmed, so leaving edit mode has to put "Lamp" back in
    // both the caption and the buffer.
    d->renameBuffer(2).userSetText("half");
    m().SpeedButton(78).click();
    EXPECT_EQ(d->renamingRow(), 0);
    EXPECT_TRUE(d->CheckBox(2).Visible);
    EXPECT_EQ(d->CheckBox(2).caption(), "Lamp");
    EXPECT_EQ(d->renameBuffer(2).text(), "Lamp");
    EXPECT_FALSE(d->renameBuffer(2).Visible);
    EXPECT_TRUE(d->SpeedButton(49).Enabled);
    // Opening the dialog again and ticking the row shows that the abandoned rename left it usable.
    open(4);
    d->CheckBox(2).userClick();
    EXPECT_TRUE(d->CheckBox(2).checked());
}

TEST_F(DialogWithEditMode, TheSwitchToFreeTextWithdrawsTheBlockAndTheSum) {
    addRows({{"Extras", "Bag", "B", "100"}});
    click(4, 1);
    settle();
    // These are assertions because the checks for empty texts below would prove nothing if the
    // block and price had never been set.
    ASSERT_EQ(price(4), "100");
    ASSERT_EQ(fragment(4), "B");
    m().SpeedButton(m().slot(4).toFreeText).userClick();
    EXPECT_FALSE(m().chooseButton(4).Visible);
    EXPECT_FALSE(d->CheckBox(1).checked());
    p.advance(1000);
    EXPECT_EQ(fragment(4), "");
    EXPECT_EQ(price(4), "");
    // Searches the whole article code, so this holds only while no other part of it contains a B.
    EXPECT_EQ(m().articleCode().text().find('B'), std::string::npos);
    // An empty total reads "0", whereas the slot's own price becomes an empty text.
    EXPECT_EQ(sum(), "0");
}

TEST_F(DialogWithEditMode, TheHandOverAlwaysMultipliesByTheOverallQuantity) {
    m().SpeedButton(78).click();
    addRows({{"Extras", "Bag", "B", "100"}});
    m().Edit(138).setText("3");
    // The sum is preset to the value the hand-over would give without the quantity. Skipping the
    // update because 100 is already there would leave "100"; the expected result is 100 * 3 = 300.
    m().sumText().setText("100");  // already the plain sum
    click(4, 1);
    settle();
    p.advance(300);
    EXPECT_EQ(sum(), "300");
}

}  // namespace
}  // namespace quotaris::testing
