// The string grid's editing side: permission set on selection, editor mode,
// the edit-text and drawing hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "bare_app.h"
#include "ui/doubles.h"

namespace ui {
namespace {

// Checks when a grid cell may be edited and who paints it. A selection runs OnSelectCell, which
// sets Editing for the new cell, and then OnClick, which asks for the editor; that order matters,
// because setEditorMode looks at Editing. When the editor opens, OnGetEditText is asked for the
// text and logs it. Cells hold their own column and row, so a wrong one is easy to spot.
class GridEditing : public ::testing::Test, protected BareApp {
protected:
    Form& form = app.createForm<Form>("Form1");
    StringGrid& grid = form.add<StringGrid>(nullptr, "StringGrid1");
    std::vector<std::string> log;

    void SetUp() override {
        form.showForm();
        grid.setColCount(3);
        grid.setRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) grid.setCell(c, r, std::to_string(c) + "/" + std::to_string(r));
        // Editing allowed in column 2 only; a click opens the editor.
        grid.OnSelectCell = [this](int c, int, bool&) { grid.Editing = c == 2; };
        grid.OnClick = [this] { grid.setEditorMode(true); };
        grid.OnGetEditText = [this](int c, int r, std::string& v) {
            log.push_back("get " + std::to_string(c) + "/" + std::to_string(r) + " " + v);
        };
    }
};

TEST_F(GridEditing, TheEditorOpensOnlyWhereTheSelectionAllowedEditing) {
    grid.userSelectCell(1, 2);
    EXPECT_FALSE(grid.EditorMode);
    // No editor is open on this cell, so the typed text is dropped.
    grid.userEditCell(1, 2, "typed");
    EXPECT_EQ(grid.cell(1, 2), "1/2");

    grid.userSelectCell(2, 2);
    EXPECT_TRUE(grid.EditorMode);
    EXPECT_EQ(grid.EditText, "2/2");
    EXPECT_EQ(log, (std::vector<std::string>{"get 2/2 2/2"}));
    grid.userEditCell(2, 2, "typed");
    EXPECT_EQ(grid.cell(2, 2), "typed");

    // A click on the open cell asks for its text no more; moving on closes the editor.
    grid.userSelectCell(2, 2);
    EXPECT_EQ(log.size(), 1u);
    // Without this the click handler would reopen the editor at once, since column 2 allows
    // editing, and the closing could not be seen.
    grid.OnClick = nullptr;
    grid.userSelectCell(2, 3);
    EXPECT_FALSE(grid.EditorMode);
    grid.setRow(1);
    EXPECT_FALSE(grid.EditorMode);
}

TEST_F(GridEditing, NoEditorOnAFixedCellOrWhileEditingIsOff) {
    // The selection hook would overwrite the Editing flag that this test sets by hand.
    grid.OnSelectCell = nullptr;
    grid.OnClick = nullptr;
    grid.setRow(0);  // the fixed header row
    grid.setCol(2);
    grid.Editing = true;
    grid.setEditorMode(true);
    EXPECT_FALSE(grid.EditorMode);
    // Now the cell is an ordinary one, which leaves the flag as the reason for the refusal.
    grid.setRow(1);
    grid.Editing = false;
    grid.setEditorMode(true);
    EXPECT_FALSE(grid.EditorMode);
    EXPECT_TRUE(log.empty());
}

// Stands in for the screen and keeps the horizontal extent of each call as text.
struct Recorder : GridCanvas {
    std::vector<std::string> ops;
    void fillRect(const Rect& r) override {
        ops.push_back("fill " + std::to_string(r.left) + "-" + std::to_string(r.right));
    }
    void drawCentredText(const Rect& r, const std::string& t) override {
        ops.push_back("text " + std::to_string(r.left) + "-" + std::to_string(r.right) + " " + t);
    }
};

TEST_F(GridEditing, CellsArePaintedByTheHookOnlyWithDefaultDrawingOff) {
    // Column 1 runs from 10 to 30 and column 2 from 30 to 60, the widths before them added up.
    grid.ColWidths = {10, 20, 30};
    grid.OnDrawCell = [](int, int, const Rect& r, GridCanvas& c) { c.fillRect(r); };
    Recorder plain;
    grid.drawCell(1, 1, plain);
    // One fill and the text come from the grid itself; a hook that ran as well would add a second
    // fill.
    EXPECT_EQ(plain.ops, (std::vector<std::string>{"fill 10-30", "text 10-30 1/1"}));
    grid.DefaultDrawing = false;
    Recorder hooked;
    grid.drawCell(2, 1, hooked);
    EXPECT_EQ(hooked.ops, (std::vector<std::string>{"fill 30-60"}));
    EXPECT_EQ(grid.textWidth("abc"), system.textWidth(grid.font, "abc"));
}

}  // namespace
}  // namespace ui
