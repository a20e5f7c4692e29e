// Renaming, adding and deleting rows, the layout, the price column and the activation.
#include "dialog_fixture.h"

namespace quotaris::testing {
namespace {

// Works on slot 3's dialog with rows A, B and C present and the remaining rows captioned but
// hidden. The tests drive the dialog's handlers directly or through user clicks, then let the
// clock advance where a result comes from a timed step. Each test gets its own world, so ticks,
// messages and positions do not carry over.
class DialogRows : public DialogTest {
protected:
    void SetUp() override {
        d = &optionDialog(3, "Комплект", {"A", "B", "C"});
        // A rename is compared with hidden rows' captions as well, so these rows need distinct
        // texts; left empty, they would make an empty rename a duplicate.
        for (int i = 4; i <= kOptions; ++i) d->CheckBox(i).setCaption("x" + std::to_string(i));
    }
    void enterEditMode() { d->ToolBar1->Visible = true; }
    // Changes only the check boxes' visibility. Buttons, price boxes and the layout stay as they
    // were until an activation or a row command brings them into line.
    void present(int n) {
        for (int i = 1; i <= kOptions; ++i) d->CheckBox(i).Visible = i <= n;
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> out;
        for (const auto& m : p.messages.shown) out.push_back(m.text);
        return out;
    }
    // Points into the fixture's own world and is set in SetUp, so it must not be used before that.
    OptionDialogA* d = nullptr;
};

// Rows 1 and 2 share one height, since 104 + 24 * 2 is already 152. Row 3 gives 176 and row 13
// gives 416. The last two leave the 24-pixel step: row 14 would be 440 but is 446, and row 15
// would be 464 but is 476.
int laidOutOkTop(int n) { return n <= 2 ? 152 : n <= 13 ? 104 + 24 * n : n == 14 ? 446 : 476; }

// --- Renaming

TEST_F(DialogRows, RenameRefusals) {
    const std::string dup = "Строки не могут содержать одинаковый текст";
    const std::string name = "Строка не может совпадать с именем параметра";
    // setUp may be null, and it runs before the rename starts. An empty messages list means that
    // the rename is accepted; otherwise the texts must appear in exactly this order.
    struct Case {
        const char* what;
        std::function<void(DialogWorld&, OptionDialogA&)> setUp;
        int row;
        std::string text;
        std::vector<std::string> messages;
    };
    // The duplicate check and the slot name check both run, duplicate first, so a text that breaks
    // both rules brings two messages. The comparison is exact: "b" and "B " do not clash with "B",
    // and a row never clashes with its own caption.
    const Case cases[] = {
        {"another row's caption", nullptr, 1, "B", {dup}},
        {"a deleted row's caption",
         [](DialogWorld&, OptionDialogA& d) { d.CheckBox(3).Visible = false; },
         1,
         "C",
         {dup}},
        {"the slot's name", nullptr, 2, "Комплект", {name}},
        {"both", [](DialogWorld& w, OptionDialogA&) { w.main().nameEdit(3).setText("B"); }, 1, "B", {dup, name}},
        {"another letter case", nullptr, 1, "b", {}},
        {"a trailing blank", nullptr, 1, "B ", {}},
        {"the row's own text", nullptr, 2, "B", {}},
        {"empty while every other caption is set", nullptr, 1, "", {}},
        {"empty in a new window",
         [](DialogWorld&, OptionDialogA& d) {
             // Undoes the filled captions from the loop below, so that the empty text now has
             // other rows to clash with.
             for (int i = 2; i <= kOptions; ++i) d.CheckBox(i).setCaption("");
         },
         1,
         "",
         {dup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, because shown messages accumulate and a refused rename
        // leaves its row open.
        DialogWorld w;
        OptionDialogA& dd = w.optionDialog(3, "Комплект", {"A", "B", "C"});
        for (int i = 4; i <= kOptions; ++i) dd.CheckBox(i).setCaption("x" + std::to_string(i));
        w.main().message(TForm1::Message::ErrorTitle).setText("Ошибка");
        if (c.setUp) c.setUp(w, dd);
        // Read before the rename starts, as a refusal must leave exactly this caption behind.
        const std::string before = dd.CheckBox(c.row).caption();
        dd.StartOptionRename(c.row);
        dd.renameBuffer(c.row).setText(c.text);
        dd.ConfirmOptionRename(c.row);
        std::vector<std::string> shown;
        for (const auto& m : w.p.messages.shown) {
            shown.push_back(m.text);
            EXPECT_EQ(m.title, "Ошибка");
            EXPECT_EQ(m.kind, ui::MessageKind::Plain);
        }
        EXPECT_EQ(shown, c.messages);
        const bool accepted = c.messages.empty();
        EXPECT_EQ(dd.CheckBox(c.row).caption(), accepted ? c.text : before);
        // A refusal does not close the editor: the check box stays hidden, the buffer stays shown,
        // the row remains the one in renaming and OK remains locked, so the person can correct the
        // text.
        EXPECT_EQ(dd.CheckBox(c.row).Visible, accepted);
        EXPECT_EQ(dd.renameBuffer(c.row).Visible, !accepted);
        EXPECT_EQ(dd.renamingRow(), accepted ? 0 : c.row);
        EXPECT_EQ(dd.SpeedButton(49).Enabled, accepted);
    }
}

TEST_F(DialogRows, StartingARenameShowsTheBufferWithItsOwnTextAndLocksTheRows) {
    // The caption of row 2 is "B", so this text shows that starting a rename does not refill the
    // buffer from the caption. Whoever sets a caption in another way has to set the buffer too.
    d->renameBuffer(2).setText("typed before");
    d->StartOptionRename(2);
    EXPECT_TRUE(d->renameBuffer(2).Visible);
    EXPECT_EQ(d->renameBuffer(2).text(), "typed before");
    EXPECT_TRUE(d->confirmButton(2).Visible);
    EXPECT_FALSE(d->CheckBox(2).Visible);
    EXPECT_FALSE(d->SpeedButton(49).Enabled);
    // The lock covers the buttons of all rows, not just the one being renamed. The check boxes
    // keep Enabled because that flag belongs to the rules; ticking is held back by other means.
    for (int i = 1; i <= kOptions; ++i) {
        EXPECT_FALSE(d->renameButton(i).Enabled) << i;
        EXPECT_TRUE(d->CheckBox(i).Enabled) << i;  // the rules' flag stays as it was
        // Row 1 is left out, as in the other loops over delete and add buttons, which start at row
        // 2.
        if (i >= 2) {
            EXPECT_FALSE(d->deleteButton(i).Enabled) << i;
            EXPECT_FALSE(d->addButton(i).Enabled) << i;
        }
    }
}

TEST_F(DialogRows, EveryAcceptedConfirmEndsTheLockAlsoOnRow15) {
    present(15);
    d->renameBuffer(15).setText("fifteen");
    d->StartOptionRename(15);
    d->ConfirmOptionRename(15);
    EXPECT_EQ(d->CheckBox(15).caption(), "fifteen");
    // Row 15 has no row after it, so an unlock that stops at the following row's button would go
    // wrong here.
    for (int i = 2; i <= kOptions; ++i) EXPECT_TRUE(d->addButton(i).Enabled) << i;
    EXPECT_TRUE(d->SpeedButton(49).Enabled);
}

TEST_F(DialogRows, ARenameKeepsTicksFragmentsAndTheSumAndTheBoxesCannotBeTicked) {
    addRows({{"Комплект", "A", "KA", "10"}, {"Комплект", "B", "KB", "5"}});
    click(3, 1);
    click(3, 2);
    settle();
    EXPECT_EQ(price(3), "15");
    d->StartOptionRename(2);
    // Long enough for the timed steps to run. Row 2's check box is hidden by the rename, yet its 5
    // stays in the sum, 10 + 5 = 15, and its fragment stays too.
    p.advance(500);
    EXPECT_EQ(price(3), "15");
    EXPECT_EQ(fragment(3), "KAKB");
    // Neither before nor after a pass reset can the person tick a box.
    d->CheckBox(3).userClick();
    main().resetPass();
    d->CheckBox(3).userClick();
    // A click that got through would take A's tick away, so this covers unticking as well as
    // ticking.
    d->CheckBox(1).userClick();
    EXPECT_FALSE(d->CheckBox(3).checked());
    EXPECT_TRUE(d->CheckBox(1).checked());
    // An untick walk takes no tick away during a rename.
    main().untickDisabledBoxes();
    EXPECT_TRUE(d->CheckBox(2).checked());
    // Accepting the new caption ends the lock, and the next click on row 3 gets through.
    d->renameBuffer(2).setText("B2");
    d->ConfirmOptionRename(2);
    d->CheckBox(3).userClick();
    EXPECT_TRUE(d->CheckBox(3).checked());
    p.advance(500);
    // B2 has no price row: a ticked option without a row keeps its price.
    EXPECT_EQ(price(3), "15");
}

TEST_F(DialogRows, ARowInRenamingIsPresent) {
    present(3);
    // The rename hides the check box, so visibility alone would count two rows. Presence has to
    // include the row in renaming, or the count, the OK button and the layout would act as if row
    // 3 were deleted.
    d->StartOptionRename(3);
    EXPECT_TRUE(d->optionRowPresent(3));
    EXPECT_FALSE(d->optionRowPresent(4));
    d->rowCountStep().start();
    p.advance(100);
    EXPECT_EQ(d->Label(3).caption(), "3/15");
    d->FormActivate();
    d->FormActivate();
    // Row 3 still decides the layout, 104 + 24 * 3 = 176, and the activation leaves the open
    // buffer shown.
    EXPECT_EQ(d->SpeedButton(49).Top, laidOutOkTop(3));
    EXPECT_TRUE(d->renameBuffer(3).Visible);
}

TEST_F(DialogRows, CancelRenameRestoresTheBufferAndEndsTheLock) {
    d->renameBuffer(2).setText("B");
    d->StartOptionRename(2);
    d->renameBuffer(2).setText("half typed");
    // The heading editor is opened too, because cancelRename closes both editors and drops both
    // unsaved texts.
    d->SpeedButton46Click();
    d->Edit(16).setText("new heading");
    d->cancelRename();
    // The buffer goes back to what it held when the rename started, so the next rename does not
    // begin with "half typed".
    EXPECT_EQ(d->renameBuffer(2).text(), "B");
    EXPECT_EQ(d->CheckBox(2).caption(), "B");
    EXPECT_TRUE(d->CheckBox(2).Visible);
    EXPECT_FALSE(d->renameBuffer(2).Visible);
    EXPECT_FALSE(d->confirmButton(2).Visible);
    EXPECT_EQ(d->renamingRow(), 0);
    EXPECT_TRUE(d->SpeedButton(49).Enabled);
    EXPECT_FALSE(d->Edit(16).Visible);
    EXPECT_TRUE(d->Label(1).Visible);
    EXPECT_EQ(d->Label(1).caption(), "Выберите пункты");
    d->cancelRename();  // nothing open: nothing happens
    EXPECT_TRUE(d->CheckBox(2).Visible);
}

// --- Geometry

TEST_F(DialogRows, TheFirstActivationReadsTheBuiltPlacesThenTheLaidOutOnes) {
    present(1);
    d->FormActivate();
    // The same single row gives 145 first and 152 from the second activation on. The height is the
    // OK button's top plus 100 both times, so it moves by the same 7 pixels.
    EXPECT_EQ(d->SpeedButton(49).Top, 145);
    EXPECT_EQ(d->Height, 245);
    d->FormActivate();
    EXPECT_EQ(d->SpeedButton(49).Top, 152);
    EXPECT_EQ(d->Height, 252);
}

TEST_F(DialogRows, OkTopAndHeightByTheLastPresentRow) {
    // Uses up the first activation, which reads the built places; otherwise n = 1 would give 145
    // instead of 152.
    d->FormActivate();
    for (int n = 1; n <= kOptions; ++n) {
        SCOPED_TRACE(n);
        present(n);
        d->FormActivate();
        EXPECT_EQ(d->SpeedButton(49).Top, laidOutOkTop(n));
        EXPECT_EQ(d->Height, laidOutOkTop(n) + 100);
        if (n >= 2) {
            // Row n is reached a second way, by adding it to n - 1 rows, and has to land where the
            // activation put it.
            present(n - 1);
            d->AddOptionRow(n);
            EXPECT_EQ(d->SpeedButton(49).Top, laidOutOkTop(n));
            EXPECT_EQ(d->Height, laidOutOkTop(n) + 100);
            d->DeleteOptionRow(n);
            // Deleting does not pull the window up to row n - 1. After deleting row 5 the OK
            // button stays at 224, not at row 4's 200.
            EXPECT_EQ(d->SpeedButton(49).Top, laidOutOkTop(n));
            EXPECT_EQ(d->Height, laidOutOkTop(n) + 100);
        }
    }
}

TEST_F(DialogRows, EditModeShowsTheLastRowsDeleteAndTheNextAddButton) {
    present(3);
    for (bool edit : {true, false}) {
        SCOPED_TRACE(edit);
        // Entering and leaving edit mode as the edit-mode commands do.
        d->ToolBar1->Visible = edit;
        // The activation is what has to show these again in edit mode; hiding them first proves
        // that it does, and that it leaves them hidden outside edit mode.
        d->SpeedButton(46).Visible = false;
        for (int i = 1; i <= kOptions; ++i) d->renameButton(i).Visible = false;
        d->FormActivate();
        for (int i = 1; i <= kOptions; ++i) {
            EXPECT_EQ(d->renameButton(i).Visible, edit && i <= 3) << i;
            if (i < 2) continue;
            // Rows can only be removed from the end and added right after it: with three present,
            // delete is on row 3 and add on row 4.
            EXPECT_EQ(d->deleteButton(i).Visible, edit && i == 3) << i;
            EXPECT_EQ(d->addButton(i).Visible, edit && i == 4) << i;
        }
        EXPECT_EQ(d->SpeedButton(46).Visible, edit);
    }
    // With all fifteen rows present there is no next row to offer, so no add button may show.
    present(15);
    enterEditMode();
    d->FormActivate();
    for (int i = 2; i <= kOptions; ++i) EXPECT_FALSE(d->addButton(i).Visible) << i;
    EXPECT_TRUE(d->deleteButton(15).Visible);
}

TEST_F(DialogRows, ThePriceColumnAndShowPrice) {
    struct Case {
        bool column, editMode, showPrice;
        int boxLeft, renameLeft, deleteLeft;
        bool pricesVisible;
    };
    // The price column moves the boxes and the rename buttons 75 pixels right: 63 to 138 and 40 to
    // 115. The delete button follows its own rule: 16 without the column or outside edit mode, and
    // with both, 15 while prices are shown and 90 when they are not. The show-price setting does
    // not hide the price boxes.
    const Case cases[] = {
        {true, false, true, 138, 115, 16, true}, {false, false, true, 63, 40, 16, false},
        {true, true, true, 138, 115, 15, true},  {true, true, false, 138, 115, 90, true},
        {false, true, true, 63, 40, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + std::to_string(c.editMode) + std::to_string(c.showPrice));
        DialogWorld w;
        OptionDialogA& dd = w.optionDialog(3, "Комплект", {"A", "B"});
        w.params().CheckBox(1).setChecked(c.showPrice);
        dd.ToolBar1->Visible = c.editMode;
        // The column is switched after edit mode is set and before the activation, so the
        // positions read below reflect all three settings.
        if (c.column) dd.SpeedButton48Click();
        else dd.SpeedButton52Click();
        dd.FormActivate();
        EXPECT_EQ(dd.CheckBox(2).Left, c.boxLeft);
        EXPECT_EQ(dd.Label(1).Left, c.boxLeft);
        EXPECT_EQ(dd.SpeedButton(49).Left, c.boxLeft);
        EXPECT_EQ(dd.renameButton(2).Left, c.renameLeft);
        EXPECT_EQ(dd.renameBuffer(2).Left, c.boxLeft + 25);
        EXPECT_EQ(dd.deleteButton(2).Left, c.deleteLeft);
        EXPECT_EQ(dd.priceBox(2).Visible, c.pricesVisible);
        EXPECT_FALSE(dd.priceBox(3).Visible);
        EXPECT_EQ(dd.Panel(1).Visible, c.column);
        EXPECT_TRUE(dd.priceBox(1).Centered);
    }
}

TEST_F(DialogRows, HidingThePriceColumnKeepsThePrices) {
    addRows({{"Комплект", "A", "", "10"}});
    click(3, 1);
    settle();
    // Hiding the column only hides the boxes. Their texts feed the sum, so clearing them here
    // would turn the 10 into 0.
    d->SpeedButton52Click();
    p.advance(300);
    EXPECT_EQ(price(3), "10");
    EXPECT_EQ(d->priceBox(1).text(), "10");
    d->SpeedButton48Click();
    EXPECT_TRUE(d->priceBox(1).Visible);
    EXPECT_TRUE(d->priceBox(3).Visible);
    // Showing the column again brings back price boxes for the present rows only; row 4 is absent.
    EXPECT_FALSE(d->priceBox(4).Visible);
}

TEST_F(DialogRows, TheActivationShowsTheCurrency) {
    params().ComboBox(2).setText("EUR");
    d->FormActivate();
    EXPECT_EQ(d->Label(5).caption(), "EUR");
}

// --- Adding and deleting

TEST_F(DialogRows, AddingARowShowsItWithItsOldCaptionAndCountsIt) {
    present(1);
    enterEditMode();
    open(3);
    d->addButton(2).userClick();
    EXPECT_TRUE(d->CheckBox(2).Visible);
    // Hidden rows keep their captions, so an added row returns with "B" rather than with an empty
    // text.
    EXPECT_EQ(d->CheckBox(2).caption(), "B");
    EXPECT_TRUE(d->renameButton(2).Visible);
    EXPECT_TRUE(d->deleteButton(2).Visible);
    EXPECT_TRUE(d->addButton(3).Visible);
    EXPECT_FALSE(d->addButton(2).Visible);
    EXPECT_TRUE(d->priceBox(2).Visible);
    p.advance(100);
    EXPECT_EQ(d->Label(3).caption(), "2/15");
    // An add and a delete in quick succession count once.
    d->addButton(3).userClick();
    d->deleteButton(3).userClick();
    p.advance(100);
    EXPECT_EQ(d->Label(3).caption(), "2/15");
}

TEST_F(DialogRows, DeletingATickedRowRunsItsPassAndDropsItsPrice) {
    addRows({{"Комплект", "C", "KC", "30"}});
    present(3);
    enterEditMode();
    open(3);
    click(3, 3);
    settle();
    EXPECT_EQ(price(3), "30");
    // Recording starts after the tick has settled, so the clicks seen below come from the delete
    // alone.
    recordClicks();
    d->deleteButton(3).userClick();
    EXPECT_FALSE(clicks.empty());
    EXPECT_FALSE(d->CheckBox(3).checked());
    EXPECT_FALSE(d->CheckBox(3).Visible);
    // The row's price text goes at once, while the sum and the fragment follow only after the
    // timed steps, hence the settle before they are read.
    EXPECT_EQ(d->priceBox(3).text(), "");
    EXPECT_TRUE(d->deleteButton(2).Visible);
    EXPECT_TRUE(d->addButton(3).Visible);
    settle();
    EXPECT_EQ(price(3), "0");
    EXPECT_EQ(fragment(3), "");
    EXPECT_EQ(d->Label(3).caption(), "2/15");
    // Deleting an unticked row runs no pass.
    clicks.clear();
    d->deleteButton(2).userClick();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DialogRows, TheNewProjectStripLeavesRowOneAndTheAddButtonOfRowTwo) {
    present(5);
    for (int i = 1; i <= 5; ++i) d->CheckBox(i).setChecked(true);
    // Goes from the last row down, as deleting a row hands the delete button to the row before it
    // and the add button to the deleted one. Row 2 comes last, which leaves its add button as the
    // only one.
    for (int i = kOptions; i >= 2; --i) d->deleteButton(i).click();
    for (int i = 1; i <= kOptions; ++i) d->CheckBox(i).setChecked(false);
    for (int i = 2; i <= kOptions; ++i) {
        EXPECT_FALSE(d->CheckBox(i).Visible) << i;
        EXPECT_FALSE(d->deleteButton(i).Visible) << i;
        EXPECT_EQ(d->addButton(i).Visible, i == 2) << i;
    }
    // No activation has run in this test, so these are the built-place numbers, not the laid-out
    // 152 and 252.
    EXPECT_EQ(d->SpeedButton(49).Top, 145);
    EXPECT_EQ(d->Height, 245);
    // Outside edit mode the next activation hides the add button.
    d->FormActivate();
    EXPECT_FALSE(d->addButton(2).Visible);
}

// --- Heading, row count and OK

TEST_F(DialogRows, TheHeadingEditorTakesAnyTextTheEmptyOneToo) {
    d->SpeedButton46Click();
    EXPECT_EQ(d->Edit(16).text(), "Выберите пункты");
    EXPECT_FALSE(d->Label(1).Visible);
    // The confirm button takes the place of the edit button, so the two are never side by side.
    EXPECT_EQ(d->SpeedButton(47).Left, d->SpeedButton(46).Left);
    // An empty heading is stored like any other text; it does not fall back to the default one.
    d->Edit(16).setText("");
    d->SpeedButton47Click();
    EXPECT_EQ(d->Label(1).caption(), "");
    EXPECT_TRUE(d->Label(1).Visible);
    EXPECT_TRUE(d->SpeedButton(46).Visible);
}

TEST_F(DialogRows, OkHidesTheWindowAndKeepsTheTicks) {
    open(3);
    click(3, 1);
    // OK closes by hiding, so the dialog keeps its state for the next opening.
    d->SpeedButton(49).userClick();
    EXPECT_FALSE(d->Visible);
    EXPECT_TRUE(d->CheckBox(1).checked());
}

}  // namespace
}  // namespace quotaris::testing
