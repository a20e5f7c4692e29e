// Entering and leaving edit mode: row and kind buttons, the columns, what is
// editable, the dialogs, the pictures.
#include <filesystem>

#include "shell_support.h"
#include "slot_fixture.h"

namespace quotaris {
namespace {

using testing::SlotWorld;

// Takes the main window into edit mode and out again, and checks which buttons show, where the
// columns stand, what is editable and which dialogs stay open. arrange fills a world from a
// Layout, handing out the Kind values in turn, and small helpers turn button numbers into lists
// that are compared whole. expectColumns serves both directions, since the columns depend on the
// mode and on the quantity option. Entry goes through enterEditMode or the menu, and leaving
// through speed button 78. The later tests cover headings and renames left open, the delayed row
// count, and pictures read relative to the current directory.
enum class Kind { List, YesNo, Option };

struct Layout {
    int rows;      // rows 1..rows present
    int infoRows;  // information rows 1..infoRows present
    bool quantities;
};

// Rows 1..rows present, kinds in turn list, yes/no, option; information rows 1..infoRows.
void arrange(SlotWorld& w, const Layout& l) {
    TForm1& m = w.main();
    for (int k = 1; k <= l.rows; ++k) {
        std::string name = "P" + std::to_string(k);
        // Relies on the enumerators being declared in the order list, yes/no, option. Row 1 gives
        // 0, a list; row 5 gives 4 % 3 = 1, a yes/no row. The expectations for the switch buttons
        // repeat this formula, so change both together.
        switch (static_cast<Kind>((k - 1) % 3)) {
        case Kind::List: w.listSlot(k, name, {"a", "b"}); break;
        case Kind::YesNo: w.yesNoSlot(k, name); break;
        case Kind::Option: w.optionSlot(k, name); break;
        }
    }
    // An information row is a name edit at 20 + row and a value edit at 27 + row, so row 4 uses
    // edits 24 and 31.
    for (int row = 1; row <= l.infoRows; ++row) {
        m.Edit(20 + row).Visible = true;
        m.Edit(27 + row).Visible = true;
    }
    w.params().CheckBox(3).setChecked(l.quantities);
}

// Keeps the order of the numbers passed in, so comparing the result with a list checks the order
// as well as the content.
std::vector<int> visibleOf(TForm1& m, const std::vector<int>& buttons) {
    std::vector<int> out;
    for (int n : buttons)
        if (m.SpeedButton(n).Visible) out.push_back(n);
    return out;
}

// The pointer to member picks which button of the slot binding to collect, so one loop serves the
// delete, add and list editor buttons. Both ends are included: 1 to 20 gives twenty numbers, the
// first belonging to slot 1.
std::vector<int> rowButtons(int SlotBinding::*member, int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(slotBinding(k).*member);
    return out;
}

// Includes both ends; range(22, 27) gives six numbers.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// The quantity and price columns as the mode and the quantity option place them.
void expectColumns(TForm1& m, bool editing, bool quantities) {
    for (int k = 1; k <= kSlots; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const SlotBinding& b = m.slot(k);
        if (k <= kListSlots) {
            // The quantity group hangs on the last control to its left: the yes/no switch in edit
            // mode, the combo box in the seller's view. Minus button, quantity edit and plus
            // button then follow edge to edge, so a wrong anchor shifts them all.
            const ui::Control& after = editing ? static_cast<ui::Control&>(m.SpeedButton(b.toYesNo))
                                               : static_cast<ui::Control&>(m.ComboBox(k));
            EXPECT_EQ(m.SpeedButton(b.minusButton).Left, after.right());
            EXPECT_EQ(m.quantityEdit(k).Left, m.SpeedButton(b.minusButton).right());
            EXPECT_EQ(m.SpeedButton(b.plusButton).Left, m.quantityEdit(k).right());
        }
        // Hidden quantities give up their place and prices move next to the switch, in slots 21-30
        // too. With quantities shown, only the list slots have their price edit tied to the plus
        // button.
        if (!quantities) {
            EXPECT_EQ(m.priceEdit(k).Left, m.SpeedButton(b.toYesNo).Left + (editing ? 50 : 10));
        } else if (k <= kListSlots) {
            EXPECT_EQ(m.priceEdit(k).Left, m.SpeedButton(b.plusButton).right());
        }
        EXPECT_EQ(m.priceEdit(k).Top, m.ComboBox(k).Top);
    }
    EXPECT_EQ(m.Panel(2).Left, m.Edit(36).Left);
    EXPECT_EQ(m.Panel(3).Left, m.Edit(118).Left - 5);
    EXPECT_EQ(m.Panel(3).Top, m.Panel(2).Top);
}

TEST(EditMode, EnterAndLeaveByRowsKindsAndQuantityOption) {
    // The cases include the ends of both ranges: one row has nothing to delete, twenty rows leave
    // nothing to add, and seven information rows are the full set. Five rows with four information
    // rows stand for the middle, with and without quantities.
    const Layout layouts[] = {{1, 1, true}, {5, 4, true}, {5, 4, false}, {20, 7, false}, {20, 7, true}, {2, 6, true}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE("rows " + std::to_string(l.rows) + ", info rows " + std::to_string(l.infoRows) +
                     (l.quantities ? ", quantities" : ", no quantities"));
        SlotWorld w;
        TForm1& m = w.main();
        arrange(w, l);
        m.enterEditMode();

        EXPECT_TRUE(m.ToolBar1->Visible);
        EXPECT_TRUE(m.Label(14).Visible);
        EXPECT_TRUE(m.Label(15).Visible);
        // Only the last present row can be deleted, and row 1 cannot. Five rows show the button of
        // row 5 alone; one row shows none.
        std::vector<int> deletes = l.rows >= 2 ? std::vector<int>{m.slot(l.rows).deleteButton} : std::vector<int>{};
        EXPECT_EQ(visibleOf(m, rowButtons(&SlotBinding::deleteButton, 1, 20)), deletes);
        std::vector<int> adds = l.rows <= 19 ? std::vector<int>{m.slot(l.rows + 1).addButton} : std::vector<int>{};
        // The range runs on to slot 30, so an add button showing on slots 21-30 fails too, even
        // when all twenty rows are present and the expected list is empty.
        EXPECT_EQ(visibleOf(m, rowButtons(&SlotBinding::addButton, 2, 30)), adds);
        // The delete button of an information row is 20 + row, and the add button of the next row
        // is 28 + row. Four rows therefore show 24 and 32, and seven rows show 27 with no add
        // button.
        std::vector<int> infoDeletes = l.infoRows >= 2 ? std::vector<int>{20 + l.infoRows} : std::vector<int>{};
        EXPECT_EQ(visibleOf(m, range(22, 27)), infoDeletes);
        std::vector<int> infoAdds = l.infoRows <= 6 ? std::vector<int>{28 + l.infoRows} : std::vector<int>{};
        EXPECT_EQ(visibleOf(m, range(29, 34)), infoAdds);

        // Each present row shows the switch to its next kind; a list row its list editor button.
        std::vector<int> switches, lists;
        for (int k = 1; k <= l.rows; ++k) {
            const SlotBinding& b = m.slot(k);
            switch (static_cast<Kind>((k - 1) % 3)) {
            case Kind::List:
                switches.push_back(b.toYesNo);
                lists.push_back(b.editListButton);
                break;
            case Kind::YesNo: switches.push_back(b.toOption); break;
            case Kind::Option: switches.push_back(b.toFreeText); break;
            }
        }
        std::vector<int> shownSwitches;
        for (int k = 1; k <= kListSlots; ++k)
            for (int n : {m.slot(k).toYesNo, m.slot(k).toOption, m.slot(k).toFreeText, m.slot(k).toList})
                if (m.SpeedButton(n).Visible) shownSwitches.push_back(n);
        // The buttons were collected slot by slot, so equality also means that no row offers two
        // switches and no absent row offers one.
        EXPECT_EQ(shownSwitches, switches);
        EXPECT_EQ(visibleOf(m, rowButtons(&SlotBinding::editListButton, 1, 20)), lists);
        for (int k = 21; k <= kSlots; ++k) {
            const SlotBinding& b = m.slot(k);
            for (int n : {b.editListButton, b.toYesNo, b.toOption, b.toFreeText, b.toList, b.addButton})
                EXPECT_FALSE(m.SpeedButton(n).Visible) << n;
        }
        expectColumns(m, true, l.quantities);
        for (int k = 1; k <= kSlots; ++k) EXPECT_FALSE(m.nameEdit(k).ReadOnly) << k;
        for (int n = 21; n <= 27; ++n) EXPECT_FALSE(m.Edit(n).ReadOnly) << n;
        EXPECT_EQ(m.Label(7).Left, 56);
        EXPECT_EQ(m.Label(6).Left, 56);
        EXPECT_EQ(m.Label(8).Left, m.SpeedButton(20).Left + 25);
        for (int k = 1; k <= kListSlots; ++k) {
            EXPECT_TRUE(w.p.windows->dialogA[k]->get<ui::ToolBar>("ToolBar1").Visible);
            EXPECT_TRUE(w.p.windows->dialogA[k]->Label(3).Visible);
        }

        m.SpeedButton(78).click();
        EXPECT_FALSE(m.ToolBar1->Visible);
        EXPECT_FALSE(m.Label(14).Visible);
        EXPECT_FALSE(m.Label(15).Visible);
        for (int n = 1; n <= 291; ++n) {
            if (n >= 252) break;  // the quantity buttons are the seller's
            // Visible alone is not enough here: a button counts as shown only when it sits
            // directly on scroll box 2, so visible buttons placed elsewhere are passed over.
            bool shown = m.SpeedButton(n).Visible && m.SpeedButton(n).parent() == &m.ScrollBox(2);
            bool chooser = false;
            // The choose buttons open the dialogs for the seller too, so they may stay visible and
            // are left out of the check.
            for (int k = 1; k <= kSlots; ++k) chooser |= m.slot(k).chooseButton == n;
            if (!chooser) {
                EXPECT_FALSE(shown) << "SpeedButton" << n;
            }
        }
        EXPECT_TRUE(visibleOf(m, range(22, 34)).empty());
        expectColumns(m, false, l.quantities);
        for (int n = 1; n <= 27; ++n) EXPECT_TRUE(m.Edit(n).ReadOnly) << n;
        for (int n : {81, 82, 83, 84, 85, 91, 92, 93, 94, 95}) EXPECT_FALSE(m.Edit(n).ReadOnly) << n;
        for (int k = 1; k <= kListSlots; ++k) {
            EXPECT_FALSE(w.p.windows->dialogA[k]->get<ui::ToolBar>("ToolBar1").Visible);
            EXPECT_EQ(w.p.windows->dialogA[k]->Label(1).Left, 136);
            EXPECT_FALSE(w.p.windows->dialogA[k]->Label(3).Visible);
            for (int n = 33; n <= 47; ++n) EXPECT_TRUE(w.p.windows->dialogA[k]->Edit(n).ReadOnly) << n;
        }
    }
}

TEST(EditMode, HeadingEditorsRefilledOnEntryAndUnconfirmedTextLostOnLeaving) {
    SlotWorld w;
    TForm1& m = w.main();
    m.enterEditMode();
    EXPECT_EQ(m.Edit(80).text(), m.Label(8).caption());
    EXPECT_EQ(m.Edit(57).text(), m.Label(6).caption());
    m.SpeedButton(80).userClick();  // start editing the parameters heading
    // Pasted but not confirmed, so the text exists only in the edit box and must not reach the
    // label.
    m.Edit(57).userPaste("Typed");
    m.enterEditMode();  // again: the editor takes the heading back
    EXPECT_EQ(m.Edit(57).text(), "Параметры");
    EXPECT_TRUE(m.Edit(57).Visible);
    EXPECT_TRUE(m.SpeedButton(80).Visible);
    // Now the way out is tested: leaving without the confirm button drops this text and keeps the
    // old heading.
    m.Edit(57).userPaste("Typed again");
    m.SpeedButton(78).click();
    EXPECT_EQ(m.Label(6).caption(), "Параметры");
    EXPECT_TRUE(m.Label(6).Visible);
    EXPECT_FALSE(m.Edit(57).Visible);
    EXPECT_FALSE(m.SpeedButton(251).Visible);
    // With the start button hidden, the heading moves into its place.
    EXPECT_EQ(m.Label(6).Left, m.SpeedButton(80).Left);
}

TEST(EditMode, EnteringAndLeavingCloseTheDialogsInOrOutOfEditMode) {
    SlotWorld w;
    TForm1& m = w.main();
    OptionDialog& d2 = m.dialogWindow(2);
    OptionDialog& d21 = m.dialogWindow(21);
    // Each dialog is opened right before the transition it is tested with; one that was already
    // closed would satisfy the check without proving anything.
    d2.showForm();
    m.enterEditMode();
    EXPECT_FALSE(d2.Visible);
    d2.showForm();
    d21.showForm();
    w.params().showForm();
    m.SpeedButton(78).click();
    EXPECT_FALSE(d2.Visible);
    EXPECT_TRUE(d21.Visible);  // slots 21-30 are not the author's
    EXPECT_TRUE(w.params().Visible);
    // Out of edit mode the whole sequence runs all the same.
    d2.showForm();
    m.SpeedButton(78).click();
    EXPECT_FALSE(d2.Visible);
    EXPECT_FALSE(m.ToolBar1->Visible);
}

// An option rename or a heading edit left open ends with the old texts, and the
// row stays present.
TEST(EditMode, LeavingEndsAnOpenRenameWithTheOldCaption) {
    for (bool heading : {false, true}) {
        SCOPED_TRACE(heading ? "heading" : "option 1");
        SlotWorld w;
        TForm1& m = w.main();
        w.optionSlot(2, "Extras");
        OptionDialog& d = m.dialogWindow(2);
        // Caption and edit box start out equal, so "Old" is the confirmed text that leaving has to
        // bring back.
        d.option(1).setCaption("Old");
        d.Edit(1).setText("Old");
        m.enterEditMode();
        m.chooseButton(2).userClick();
        ASSERT_TRUE(d.Visible);
        if (heading) {
            // An ASSERT ends the test here if the button is missing, since the steps after it
            // would then say nothing about an open edit.
            ASSERT_TRUE(d.SpeedButton(46).Visible);
            d.SpeedButton(46).userClick();
            d.Edit(16).userPaste("New heading");
        } else {
            ASSERT_TRUE(d.SpeedButton(1).Visible);
            d.SpeedButton(1).userClick();
            // Starting a rename hides the option box itself. Leaving must therefore show it again,
            // or the row would look absent afterwards.
            ASSERT_FALSE(d.option(1).Visible);
            d.Edit(1).userPaste("New");
        }
        m.SpeedButton(78).click();
        EXPECT_FALSE(d.Visible);
        EXPECT_TRUE(d.option(1).Visible);
        EXPECT_TRUE(d.optionRowPresent(1));
        EXPECT_EQ(d.option(1).caption(), "Old");
        EXPECT_FALSE(d.Edit(1).Visible);
        EXPECT_FALSE(d.Edit(16).Visible);
        EXPECT_TRUE(d.Label(1).Visible);
        EXPECT_EQ(d.Label(1).caption(), "Выберите пункты");
        for (int n = 1; n <= 47; ++n)
            if (n != 2) {
                EXPECT_FALSE(d.SpeedButton(n).Visible) << n;
            }
        // The seller can tick the option again.
        m.chooseButton(2).userClick();
        d.option(1).userClick();
        EXPECT_TRUE(d.option(1).checked());
    }
}

TEST(EditMode, RowCountAfterAStart) {
    const struct {
        int rows;
        Kind row1;
        const char* text;
    } cases[] = {
        {1, Kind::List, "1/20"}, {5, Kind::List, "5/20"}, {20, Kind::YesNo, "20/20"}, {3, Kind::Option, "3/20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SlotWorld w;
        TForm1& m = w.main();
        arrange(w, {c.rows, 1, true});
        // arrange makes row 1 a list whatever the case says, since (1 - 1) % 3 is 0, so the other
        // kinds are set over it here.
        if (c.row1 == Kind::YesNo) w.yesNoSlot(1, "P1");
        if (c.row1 == Kind::Option) w.optionSlot(1, "P1");
        m.enterEditMode();
        m.step(TForm1::Step::RowCount).start();
        // Stops one millisecond short: at 99 ms the caption must still be the starting one, and at
        // 100 ms the step fires and counts the rows.
        w.p.advance(99);
        EXPECT_EQ(m.Label(14).caption(), "1/20");
        w.p.advance(1);
        EXPECT_EQ(m.Label(14).caption(), c.text);
        // The step switches itself off after firing, so it runs once for each start.
        EXPECT_FALSE(m.step(TForm1::Step::RowCount).enabled());
        // The count lines up with the right edge of the control that row 1 shows, which differs by
        // kind: combo box, check box or choose button.
        const ui::Control& at = c.row1 == Kind::List    ? static_cast<ui::Control&>(m.ComboBox(1))
                                : c.row1 == Kind::YesNo ? static_cast<ui::Control&>(m.CheckBox(1))
                                                        : static_cast<ui::Control&>(m.chooseButton(1));
        EXPECT_EQ(m.Label(14).right(), at.right());
        EXPECT_EQ(m.Label(14).Top, m.Label(6).Top + 5);
    }
}

TEST(EditMode, FreeTextRowOneLeavesTheCountWhereItIs) {
    SlotWorld w;
    TForm1& m = w.main();
    m.valueBox(1).Visible = false;
    m.freeTextEdit(1).Visible = true;
    // A position chosen as a marker. A free-text row has none of the three controls the label
    // lines up with, so the step must leave it alone.
    m.Label(14).Left = 3;
    m.step(TForm1::Step::RowCount).start();
    w.p.advance(100);
    EXPECT_EQ(m.Label(14).Left, 3);
    EXPECT_EQ(m.Label(14).caption(), "1/20");
}

// Picture files under Image/ of the current directory, read again at every entry.
TEST(EditMode, PicturesReadAgainAtEveryEntry) {
    auto dir = testing::freshTempFolder("edit-pictures");
    std::filesystem::create_directories(dir / "Image");
    // Must come before the files are written and before edit mode is entered, because all of these
    // paths are relative.
    testing::CurrentDirectory here(dir);
    // The leading "BM" is the signature of a bitmap file and is enough for a picture here. The
    // later text without it is refused, and the button keeps its picture.
    testing::writeFile("Image/edit.bmp", "BM picture");
    testing::writeFile("Image/ok.bmp", "BM ok");
    SlotWorld w;
    TForm1& m = w.main();
    m.enterEditMode();
    EXPECT_EQ(m.SpeedButton(9).picture(), "Image/edit.bmp");
    EXPECT_EQ(m.SpeedButton(16).picture(), "Image/edit.bmp");
    EXPECT_EQ(m.SpeedButton(184).picture(), "");  // a missing file: none
    for (int k = 1; k <= kSlots; ++k) {
        OptionDialog& d = m.dialogWindow(k);
        // Some dialogs lack button 47, so its presence is asked before it is used.
        if (d.SpeedButton.has(47)) {
            EXPECT_EQ(d.SpeedButton(47).picture(), "Image/ok.bmp") << k;
        }
    }
    // The main window's heading pencils and confirm buttons, as the dialogs' heading buttons.
    testing::writeFile("Image/edit2.bmp", "BM pencil");
    m.enterEditMode();
    for (int n : {20, 79, 80}) EXPECT_EQ(m.SpeedButton(n).picture(), "Image/edit2.bmp") << n;
    for (int n : {81, 82, 251}) EXPECT_EQ(m.SpeedButton(n).picture(), "Image/ok.bmp") << n;
    // Changed between entries: a file that no longer reads keeps the picture the
    // button has; a file that appeared is taken.
    testing::writeFile("Image/edit.bmp", "not a picture");
    testing::writeFile("Image/checkbox2.bmp", "BM new");
    // Taken before the second entry, so a higher number afterwards shows that the button really
    // changed.
    std::uint64_t before = m.SpeedButton(184).revision();
    m.SpeedButton(78).click();
    m.enterEditMode();
    EXPECT_EQ(m.SpeedButton(9).picture(), "Image/edit.bmp");
    EXPECT_EQ(m.SpeedButton(184).picture(), "Image/checkbox2.bmp");
    EXPECT_GT(m.SpeedButton(184).revision(), before);
    // An unreadable picture must not stop the entry half way.
    EXPECT_TRUE(m.ToolBar1->Visible);
}

TEST(EditMode, NoPictureFolderStillEntersCompletely) {
    auto dir = testing::freshTempFolder("edit-no-pictures");
    testing::CurrentDirectory here(dir);
    SlotWorld w;
    TForm1& m = w.main();
    m.enterEditMode();
    EXPECT_TRUE(m.ToolBar1->Visible);
    EXPECT_TRUE(m.SpeedButton(75).Visible);
    EXPECT_TRUE(m.SpeedButton(184).Visible);
    EXPECT_EQ(m.SpeedButton(184).picture(), "");
}

TEST(EditMode, ArticleLabelShownWithTheArticle) {
    for (bool article : {true, false}) {
        SlotWorld w;
        TForm1& m = w.main();
        m.articleCode().Visible = article;
        // Starts hidden in both cases, so when the article is visible the label can only show
        // because entering turned it on.
        m.Label(1).Visible = false;
        m.enterEditMode();
        EXPECT_EQ(m.Label(1).Visible, article);
        m.SpeedButton(78).click();
        EXPECT_EQ(m.Label(1).Visible, article);  // leaving keeps it
    }
}

TEST(EditMode, MenuEntersWithoutPasswordAtOnce) {
    SlotWorld w;
    TForm1& m = w.main();
    m.Edit56->userClick();
    // Checked with no time advanced: the click itself has to finish the entry.
    EXPECT_TRUE(m.ToolBar1->Visible);
    // The main window must still accept input, so nothing may leave it disabled behind a question.
    EXPECT_TRUE(m.Enabled);
}

}  // namespace
}  // namespace quotaris
