// What a person's selection, wheel and docking do to a grid and its neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "bare_app.h"
#include "ui/doubles.h"

namespace ui {
namespace {

// Follows the current cell, the selected range and the top row while a person clicks,
// shift-clicks, turns the wheel or scrolls, and ends with a test of docked panels that builds its
// own application. SetUp gives six rows and no fixed one, selects the first cell and then empties
// the log, so a test begins at row 0 with nothing recorded.
class GridSelection : public ::testing::Test, protected BareApp {
protected:
    Form& form = app.createForm<Form>("Form1");
    StringGrid& grid = form.add<StringGrid>(nullptr, "StringGrid1");
    std::vector<std::string> log;

    void SetUp() override {
        form.showForm();
        grid.FixedRows = 0;
        grid.setRowCount(6);
        grid.OnSelectCell = [this](int c, int r, bool&) { log.push_back(std::to_string(c) + ":" + std::to_string(r)); };
        grid.userSelectCell(0, 0);
        log.clear();
    }
};

TEST_F(GridSelection, ARangeRunsFromTheAnchorToTheCurrentRowEitherWay) {
    grid.RangeSelect = true;
    grid.userSelectCell(1, 4);
    // The anchor stays at row 4, where the plain click was, so the range is 2 to 4 with the
    // current row at its top.
    grid.userSelectRange(1, 2);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.selectionTop(), 2);
    EXPECT_EQ(grid.selectionBottom(), 4);
    // Still counted from row 4, so the range becomes 4 to 5 and not 2 to 5.
    grid.userSelectRange(2, 5);
    EXPECT_EQ(grid.selectionTop(), 4);
    EXPECT_EQ(grid.selectionBottom(), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"1:4", "1:2", "2:5"}));
    // Rows 0 to 4 remain, so the lower end moves from 5 to 4.
    grid.deleteRow(5);  // the selection stays inside the table
    EXPECT_EQ(grid.selectionBottom(), 4);
}

TEST_F(GridSelection, WithoutRangeSelectionAShiftClickSelectsOneRow) {
    grid.userSelectCell(0, 1);
    // With RangeSelect off the row clicked before is let go, and both ends are 3.
    grid.userSelectRange(0, 3);
    EXPECT_EQ(grid.selectionTop(), 3);
    EXPECT_EQ(grid.selectionBottom(), 3);
}

TEST_F(GridSelection, ARefusedCellLeavesTheSelection) {
    grid.RangeSelect = true;
    grid.userSelectCell(0, 1);
    // Refusing through the flag stops the shift-click and the plain click alike; row 1 stays
    // current and selected.
    grid.OnSelectCell = [](int, int, bool& can) { can = false; };
    grid.userSelectRange(0, 3);
    grid.userSelectCell(0, 5);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.selectionBottom(), 1);
}

TEST_F(GridSelection, AnUnhandledWheelMovesTheCurrentRowWithinTheTable) {
    grid.userWheel(2);
    EXPECT_EQ(grid.row(), 2);
    // From row 2, nine notches would lead to 11; the last row, 5, is the limit.
    grid.userWheel(9);
    EXPECT_EQ(grid.row(), 5);
    grid.userWheel(-9);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.TopRow, 0);
}

TEST_F(GridSelection, AHandledWheelRunsOneHandlerANotch) {
    int down = 0, up = 0;
    // Counts the notch and reports it handled in one expression, as the count is above zero from
    // the first call. A handled notch does not move the row.
    grid.OnMouseWheelDown = [&](bool& handled) { handled = ++down > 0; };
    grid.OnMouseWheelUp = [&](bool& handled) { handled = ++up > 0; };
    grid.userWheel(3);
    grid.userWheel(-2);
    EXPECT_EQ(down, 3);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(grid.row(), 0);
    grid.Visible = false;  // out of reach
    grid.userWheel(1);
    EXPECT_EQ(down, 3);
}

TEST_F(GridSelection, AScrollOfTheViewMovesTheTopRowWithinTheRowsAndSelectsNothing) {
    grid.FixedRows = 1;
    grid.userSelectCell(1, 2);
    log.clear();
    // With one fixed row out of six the top row stays within 1 to 5, so 9 becomes 5 and 0 becomes
    // 1.
    for (auto [shown, top] : std::vector<std::pair<int, int>>{{4, 4}, {9, 5}, {0, 1}}) {
        grid.userScroll(shown);
        EXPECT_EQ(grid.TopRow, top) << shown;
    }
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_TRUE(log.empty());
    grid.Visible = false;  // out of reach
    grid.userScroll(3);
    EXPECT_EQ(grid.TopRow, 1);
}

TEST(Docking, LeftPanelsStandBetweenTheTopAndBottomOnesBesideTheClient) {
    BareApp bare;
    Application& app = bare.app;
    Form& form = app.createForm<Form>("Form1");
    form.setClientWidth(500);
    form.setClientHeight(400);
    // The caller passes 0 for a size that the layout works out itself.
    auto dock = [&](const char* name, Align a, int w, int h) -> Control& {
        auto& p = form.add<Panel>(nullptr, name);
        p.Align = a;
        p.Width = w;
        p.Height = h;
        return p;
    };
    Control& top = dock("Top", Align::Top, 0, 50);
    Control& left = dock("Left", Align::Left, 20, 0);
    Control& client = dock("Client", Align::Client, 0, 0);
    Control& bottom = dock("Bottom", Align::Bottom, 0, 30);
    form.realign();
    EXPECT_EQ(top.Width, 500);
    // The height is 400 less 50 above and 30 below, so 320; the client gets 500 less 20, so 480.
    EXPECT_EQ((std::vector<int>{left.Left, left.Top, left.Width, left.Height}), (std::vector<int>{0, 50, 20, 320}));
    EXPECT_EQ((std::vector<int>{client.Left, client.Top, client.Width, client.Height}),
              (std::vector<int>{20, 50, 480, 320}));
    EXPECT_EQ(bottom.Top, 370);
    // Once hidden, the left panel gives its 20 back to the client.
    left.Visible = false;
    form.realign();
    EXPECT_EQ(client.Left, 0);
    EXPECT_EQ(client.Width, 500);
}

}  // namespace
}  // namespace ui
