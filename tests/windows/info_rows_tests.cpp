// Information rows and the three editable headings of the main window.
#include "print/print_form_window.h"
#include "shell_support.h"

namespace quotaris {
namespace {

using testing::Program;

// Adds and deletes information rows and edits the three headings through the same buttons a user
// presses. InfoRows starts a program with row 1 present and offers the two summaries the row tests
// compare: the last present row and the list of buttons shown. After a change, time has to be
// advanced by 100 ms before the row count label is right. The heading tests run one sequence over
// a table of control numbers: prepare with editMode, press start, change the text, press apply.
int nameBox(int row) { return 20 + row; }
int valueBox(int row) { return 27 + row; }
// Edits and speed buttons are numbered separately, so 22 is both the name edit and the delete
// button of row 2.
int deleteButton(int row) { return 20 + row; }
// Names the button that brings in this row, not the one after it: addButton(2) is 29 and shows
// while row 1 is the last. Used for rows 2 to 7, since row 1 is never added.
int addButton(int row) { return 27 + row; }

struct InfoRows {
    // Stands in for entering edit mode: the toolbar, and row 2's add button
    // since only row 1 is present.
    InfoRows() {
        testing::startUp(p);
        m().ToolBar1->Visible = true;
        m().SpeedButton(addButton(2)).Visible = true;
    }
    Program p;
    TForm1& m() { return p.main(); }
    // Returns the highest visible row, which equals the number of rows only while they fill from
    // row 1 without gaps. Rows 1 and 3 alone would give 3.
    int presentRows() {
        int n = 0;
        for (int row = 1; row <= 7; ++row)
            if (m().Edit(nameBox(row)).Visible) n = row;
        return n;
    }
    // The add and delete buttons shown.
    std::vector<int> shownButtons() {
        // Collected row by row with delete before add, and expected lists must keep that order.
        // With three rows present the result is 23 and then 31.
        std::vector<int> out;
        for (int row = 2; row <= 7; ++row) {
            if (m().SpeedButton(deleteButton(row)).Visible) out.push_back(deleteButton(row));
            if (m().SpeedButton(addButton(row)).Visible) out.push_back(addButton(row));
        }
        return out;
    }
    std::string count() { return m().Label(15).caption(); }
};

TEST(InfoRows, AddingRowsInTurn) {
    InfoRows r;
    for (int row = 2; row <= 7; ++row) {
        SCOPED_TRACE(row);
        r.m().SpeedButton(addButton(row)).userClick();
        EXPECT_EQ(r.presentRows(), row);
        EXPECT_TRUE(r.m().Edit(valueBox(row)).Visible);
        std::vector<int> expected{deleteButton(row)};
        // Row 7 is the last possible one, so nothing can be added after it and its delete button
        // stands alone.
        if (row < 7) expected.push_back(addButton(row + 1));
        EXPECT_EQ(r.shownButtons(), expected);
        EXPECT_EQ(r.count(), std::to_string(row - 1) + "/7");  // the count follows within 100 ms
        r.p.advance(100);
        EXPECT_EQ(r.count(), std::to_string(row) + "/7");
        // The counting step stops after it has run and waits for the next change.
        EXPECT_FALSE(r.m().step(TForm1::Step::InfoRowCount).enabled());
    }
    ui::Label& label = r.m().Label(15);
    EXPECT_EQ(label.right(), r.m().Edit(28).right());
    EXPECT_EQ(label.Top, r.m().Label(7).Top + 5);
}

TEST(InfoRows, DeletingDownToRowOne) {
    InfoRows r;
    for (int row = 2; row <= 4; ++row) r.m().SpeedButton(addButton(row)).userClick();
    const std::vector<std::vector<int>> shown = {
        {deleteButton(3), addButton(4)},  // row 4 deleted
        {deleteButton(2), addButton(3)},
        {addButton(2)},
    };
    for (int row = 4; row >= 2; --row) {
        SCOPED_TRACE(row);
        r.m().SpeedButton(deleteButton(row)).userClick();
        EXPECT_EQ(r.presentRows(), row - 1);
        EXPECT_FALSE(r.m().Edit(valueBox(row)).Visible);
        // Deleting row 4 maps to index 0 and deleting row 2 to index 2, the order in which the
        // expected lists are written.
        EXPECT_EQ(r.shownButtons(), shown[static_cast<std::size_t>(4 - row)]);
        r.p.advance(100);
        EXPECT_EQ(r.count(), std::to_string(row - 1) + "/7");
    }
}

TEST(InfoRows, ARowShownAgainKeepsItsTexts) {
    InfoRows r;
    for (int row = 2; row <= 7; ++row) r.m().SpeedButton(addButton(row)).userClick();
    // Both texts are entered before the row is deleted. Deleting hides the edits without clearing
    // them, so adding the row again brings the texts back.
    r.m().Edit(nameBox(7)).setText("Заказчик");
    r.m().Edit(valueBox(7)).userType("ООО Ромашка");
    r.m().SpeedButton(deleteButton(7)).userClick();
    r.m().SpeedButton(addButton(7)).userClick();
    EXPECT_EQ(r.m().Edit(nameBox(7)).text(), "Заказчик");
    EXPECT_EQ(r.m().Edit(valueBox(7)).text(), "ООО Ромашка");
    EXPECT_EQ(r.shownButtons(), std::vector<int>{deleteButton(7)});
}

// The reset and the load remove and add rows outside edit mode too; the
// seller then sees no row buttons.
TEST(InfoRows, OutsideEditModeRowsChangeButNoButtonShows) {
    InfoRows r;
    for (int row = 2; row <= 5; ++row) r.m().SpeedButton(addButton(row)).userClick();
    r.m().ToolBar1->Visible = false;
    // Hiding the toolbar by hand does not run the leaving sequence, so the row buttons have to be
    // hidden here as well.
    for (int row = 2; row <= 7; ++row) {
        r.m().SpeedButton(deleteButton(row)).Visible = false;
        r.m().SpeedButton(addButton(row)).Visible = false;
    }
    // Runs from the last row down and includes rows 6 and 7, which are not present; deleting an
    // absent row must do no harm. click() reaches the handlers even though the buttons are hidden.
    for (int row = 7; row >= 2; --row) r.m().SpeedButton(deleteButton(row)).click();
    EXPECT_EQ(r.presentRows(), 1);
    EXPECT_TRUE(r.shownButtons().empty());
    r.m().SpeedButton(addButton(2)).click();
    r.m().SpeedButton(addButton(3)).click();
    EXPECT_EQ(r.presentRows(), 3);
    EXPECT_TRUE(r.shownButtons().empty());
    r.p.advance(100);
    EXPECT_EQ(r.count(), "3/7");
}

// Numbers of the controls behind one heading: the label that shows it, the edit box, the button
// that starts editing and the button that applies the text.
struct HeadingCase {
    int label, edit, start, apply;
};
const HeadingCase kHeadings[] = {{8, 80, 20, 81}, {7, 58, 79, 82}, {6, 57, 80, 251}};

// Stands in for entering edit mode: the start button shows and the edit box
// gets the heading.
void editMode(TForm1& m, const HeadingCase& h) {
    m.ToolBar1->Visible = true;
    m.SpeedButton(h.start).Visible = true;
    // Applying takes whatever the box holds, so without this copy the step with nothing typed
    // would replace the heading.
    m.Edit(h.edit).setText(m.Label(h.label).caption());
}

TEST(Headings, StartShowsTheEditBoxAndApplyTakesItsText) {
    for (const HeadingCase& h : kHeadings) {
        SCOPED_TRACE(h.label);
        InfoRows r;
        TForm1& m = r.m();
        editMode(m, h);
        const std::string before = m.Label(h.label).caption();

        m.SpeedButton(h.start).userClick();
        EXPECT_TRUE(m.SpeedButton(h.apply).Visible);
        EXPECT_FALSE(m.SpeedButton(h.start).Visible);
        EXPECT_TRUE(m.Edit(h.edit).Visible);
        EXPECT_FALSE(m.Label(h.label).Visible);

        m.SpeedButton(h.apply).userClick();  // nothing typed
        EXPECT_EQ(m.Label(h.label).caption(), before);
        EXPECT_TRUE(m.Label(h.label).Visible);
        EXPECT_FALSE(m.SpeedButton(h.apply).Visible);
        EXPECT_FALSE(m.Edit(h.edit).Visible);
        EXPECT_TRUE(m.SpeedButton(h.start).Visible);

        m.SpeedButton(h.start).userClick();
        m.Edit(h.edit).userSetText("Кресло офисное");
        m.SpeedButton(h.apply).userClick();
        EXPECT_EQ(m.Label(h.label).caption(), "Кресло офисное");

        m.SpeedButton(h.start).userClick();
        // An empty text is a valid heading and is taken as it is, with no return to the previous
        // one.
        m.Edit(h.edit).userSetText("");
        m.SpeedButton(h.apply).userClick();
        EXPECT_EQ(m.Label(h.label).caption(), "");
    }
}

TEST(Headings, OnlyTheProductTitleBecomesTheQuotationTitle) {
    for (const HeadingCase& h : kHeadings) {
        SCOPED_TRACE(h.label);
        InfoRows r;
        TForm1& m = r.m();
        ui::Edit& quotationTitle = r.p.windows->Form29->Edit(6);
        // A known text set beforehand makes an unwanted change visible for the two headings that
        // must leave it alone.
        quotationTitle.setText("old title");
        editMode(m, h);
        m.SpeedButton(h.start).userClick();
        m.Edit(h.edit).userSetText("Стол");
        m.SpeedButton(h.apply).userClick();
        EXPECT_EQ(quotationTitle.text(), h.label == 8 ? "Стол" : "old title");
    }
}

}  // namespace
}  // namespace quotaris
