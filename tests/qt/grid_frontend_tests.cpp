// String grids in the Qt front end as a person meets them: column borders
// dragged in the fixed rows, the in-place editor opened without a click, by a
// click on the current cell and by Tab, and rows scrolled by the wheel, the
// bar, the keys and the model, with no Qt warning on the way.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qt/frontend.h"
#include "ui/application.h"
#include "qt_app.h"
#include "qt_loop.h"
#include "qt_warnings.h"
#include "scripted_services.h"

namespace {

class GridFrontEnd : public ::testing::Test {
protected:
    quotaris::testing::FailOnQtWarnings failOnWarnings;  // before the application: its own warnings count too

    GridFrontEnd() {
        quotaris::testing::qtApp();
        main.setClientWidth(500);
        main.setClientHeight(300);
        grid.setBounds(0, 0, 480, 200);
        grid.setColCount(4);
        grid.setRowCount(5);
        grid.ColWidths = {0, 100, 80, 80};
        grid.Editing = true;
    }

    quotaris::testing::ScriptedQtServices services;
    ui::Application app{services.services()};
    ui::Form& main = app.createForm<ui::Form>("MainForm");
    ui::StringGrid& grid = main.add<ui::StringGrid>(nullptr, "Grid1");
    std::unique_ptr<qtfront::FrontEnd> fe;
    QTableWidget* t = nullptr;

    void start() {
        fe = std::make_unique<qtfront::FrontEnd>(app);
        fe->start();
        t = qobject_cast<QTableWidget*>(fe->widgetFor(&grid));
        ASSERT_NE(t, nullptr);
    }
    QWidget* port() const { return t->viewport(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, port()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(port(), &e);
    }
    // A press, its moves and its release go where a person's would: to the
    // part of the table under the press (at, in the table's coordinates).
    void drag(QPoint from, int dx) {
        QWidget* under = t->childAt(from);
        ASSERT_NE(under, nullptr);
        auto send = [&](QEvent::Type type, int moved, Qt::MouseButtons buttons) {
            const QPoint at = under->mapFrom(t, from + QPoint(moved, 0));
            QMouseEvent e(type, at, under->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(under, &e);
        };
        send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        for (int step = 1; step <= 2; ++step) send(QEvent::MouseMove, dx * step / 2, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, dx, Qt::NoButton);
        QApplication::processEvents();
    }
    // The right border of column c in the middle of row r, in the table's
    // coordinates: the fixed rows stand at its top, the others in its rows' port.
    QPoint borderOf(int c, int r) const {
        const int x = port()->mapTo(t, QPoint(t->columnViewportPosition(c) + t->columnWidth(c), 0)).x();
        const int h = grid.DefaultRowHeight;
        if (r < grid.FixedRows) return {x, t->frameWidth() + r * h + h / 2};
        return {x, port()->mapTo(t, QPoint(0, t->rowViewportPosition(r) + t->rowHeight(r) / 2)).y()};
    }
    QLineEdit* editor() const {
        QLineEdit* e = port()->findChild<QLineEdit*>();
        return e && e->isVisible() ? e : nullptr;
    }
    // One wheel turn over the middle of w (the table's rows unless told);
    // negative angles go down.
    void turnWheel(int angle, QWidget* w = nullptr) {
        if (!w) w = port();
        ASSERT_NE(w, nullptr);
        const QPoint at = w->rect().center();
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    }
    void click(QPoint at) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        QApplication::processEvents();
    }
};

TEST_F(GridFrontEnd, ColumnBordersDragInTheFixedRowsWhereTheGridAllowsIt) {
    struct Case {
        const char* what;
        bool sizing;
        int row, col, dx;
        std::vector<int> widths;  // the model's afterwards
    };
    const std::vector<Case> cases = {
        {"wider at the header row", true, 0, 2, 30, {0, 100, 110, 80}},
        {"narrower, not below zero", true, 0, 1, -150, {0, 0, 80, 80}},
        {"a data row's border selects, it does not resize", true, 2, 2, 30, {0, 100, 80, 80}},
        {"a grid without sizing keeps its widths", false, 0, 2, 30, {0, 100, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.ColWidths = {0, 100, 80, 80};
        grid.ColSizing = c.sizing;
        if (!t) start();
        fe->sync();
        drag(borderOf(c.col, c.row), c.dx);
        EXPECT_EQ(grid.ColWidths, c.widths);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(t->columnWidth(col), c.widths[static_cast<std::size_t>(col)]) << col;
    }
}

TEST_F(GridFrontEnd, AnEditorOpenedWithoutAClickAsksTheEditTextHook) {
    int asked = 0;
    grid.OnGetEditText = [&](int, int, std::string& v) {
        ++asked;
        v = "from hook";
        grid.EditorCentred = true;
    };
    grid.setCell(1, 1, "cell");
    start();
    struct Way {
        const char* what;
        std::function<void()> open;
        QString shown;
    };
    auto key = [this](int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(t, &press);
    };
    const std::vector<Way> ways = {
        {"typing", [&] { key(Qt::Key_X, "x"); }, "x"},
        {"F2", [&] { key(Qt::Key_F2, QString()); }, "from hook"},
        {"a double click",
         [&] {
             QPoint at = t->visualRect(t->model()->index(1, 1)).center();
             mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
             mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
             mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
             mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
         },
         "from hook"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        asked = 0;
        grid.EditorCentred = false;
        app.dispatch([&] {
            grid.EditorMode = false;
            grid.setRow(1);
            grid.setCol(1);
        });
        fe->sync();
        t->setFocus();
        ASSERT_EQ(editor(), nullptr);
        w.open();
        QApplication::processEvents();
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(grid.EditorMode);
        QLineEdit* e = editor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), w.shown);
        EXPECT_EQ(e->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(e, &escape);
        QApplication::processEvents();
        fe->sync();
        EXPECT_FALSE(grid.EditorMode);
        EXPECT_EQ(editor(), nullptr);
    }
    EXPECT_EQ(grid.cell(1, 1), "cell");
}

// A click on the current, filled cell opens its editor at once, whether the
// grid's click handler opens it (as the price table's does) or leaves that to
// the click; the text typed over it and ended with Return is the cell's.
TEST_F(GridFrontEnd, AClickOnTheCurrentCellOpensItsEditorOnceAndTheRetypedTextIsKept) {
    int opened = 0;
    std::vector<std::string> told;
    grid.OnGetEditText = [&](int, int, std::string&) { ++opened; };
    grid.OnSetEditText = [&](int, int, const std::string& v) { told.push_back(v); };
    start();
    struct Case {
        const char* what;
        bool clickOpens;
    };
    for (const Case& c : std::vector<Case>{{"the click handler opens it", true}, {"the click opens it", false}}) {
        SCOPED_TRACE(c.what);
        app.dispatch([&] {
            grid.setCell(1, 1, "x1");
            grid.setRow(1);
            grid.setCol(1);
            grid.EditorMode = false;
        });
        grid.OnClick = c.clickOpens ? ui::Handler([this] { grid.setEditorMode(true); }) : ui::Handler();
        opened = 0;
        told.clear();
        fe->sync();
        t->setFocus();
        ASSERT_EQ(editor(), nullptr);
        click(t->visualRect(t->model()->index(1, 1)).center());
        fe->sync();
        QLineEdit* e = editor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), "x1");
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(opened, 1);
        quotaris::testing::keyToFocus(Qt::Key_A, Qt::ControlModifier, QString());
        quotaris::testing::keyToFocus(Qt::Key_Y, Qt::NoModifier, "y");
        quotaris::testing::keyToFocus(Qt::Key_7, Qt::NoModifier, "7");
        quotaris::testing::keyToFocus(Qt::Key_Return, Qt::NoModifier, "\r");
        fe->sync();
        EXPECT_EQ(grid.cell(1, 1), "y7");
        EXPECT_EQ(told, std::vector<std::string>{"y7"});
        EXPECT_FALSE(grid.EditorMode);
        EXPECT_EQ(editor(), nullptr);
    }
}

// Tab and Shift+Tab in the open editor move it across the filled row, as the
// model opens it on each editable cell, and what was typed before each key
// lands in the cell it was typed in.
TEST_F(GridFrontEnd, TabAndShiftTabCarryTheEditorAcrossTheRowAndKeepWhatWasTyped) {
    std::vector<std::string> told;
    grid.OnSetEditText = [&](int c, int r, const std::string& v) {
        told.push_back(std::to_string(c) + ":" + std::to_string(r) + "=" + v);
    };
    grid.OnSelectCell = [this](int c, int, bool&) { grid.Editing = c >= 2; };
    start();
    using quotaris::testing::keyToFocus;
    struct Case {
        const char* what;
        bool clickOpens;  // the grid's click handler opens the editor, as the price table's does
    };
    for (const Case& c : std::vector<Case>{{"the click handler opens it", true}, {"Qt opens it", false}}) {
        SCOPED_TRACE(c.what);
        grid.OnClick = c.clickOpens ? ui::Handler([this] { grid.setEditorMode(true); }) : ui::Handler();
        app.dispatch([&] {
            const char* row[4] = {"name", "value", "a1", "5"};
            for (int col = 0; col < 4; ++col) grid.setCell(col, 1, row[col]);
            grid.EditorMode = false;
            grid.Editing = true;
            grid.setRow(1);
            grid.setCol(2);
        });
        told.clear();
        fe->sync();
        t->setFocus();
        click(t->visualRect(t->model()->index(1, 2)).center());
        fe->sync();
        struct Step {
            int key;
            Qt::KeyboardModifiers modifiers;
            QString typed;
            int col;        // the current cell's column afterwards
            QString shown;  // what its editor shows; empty: no editor
        };
        const std::vector<Step> steps = {
            {Qt::Key_Tab, Qt::NoModifier, "b", 3, "5"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "7", 2, "b"},
            {Qt::Key_Tab, Qt::NoModifier, "c", 3, "7"},
            {Qt::Key_Return, Qt::NoModifier, "8", 3, ""},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.typed.toStdString());
            ASSERT_NE(editor(), nullptr);
            keyToFocus(Qt::Key_A, Qt::ControlModifier, QString());
            keyToFocus(s.typed[0].toUpper().unicode(), Qt::NoModifier, s.typed);
            keyToFocus(s.key, s.modifiers, s.key == Qt::Key_Return ? "\r" : (s.key == Qt::Key_Tab ? "\t" : ""));
            fe->sync();
            EXPECT_EQ(grid.row(), 1);
            EXPECT_EQ(grid.col(), s.col);
            QLineEdit* e = editor();
            if (s.shown.isEmpty()) {
                EXPECT_EQ(e, nullptr);
                EXPECT_FALSE(grid.EditorMode);
                continue;
            }
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(grid.EditorMode);
            EXPECT_EQ(e->text(), s.shown);
            EXPECT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(e->geometry().center(), t->visualRect(t->model()->index(1, s.col)).center());
        }
        EXPECT_EQ(grid.cell(2, 1), "c");
        EXPECT_EQ(grid.cell(3, 1), "8");
        EXPECT_EQ(told, (std::vector<std::string>{"2:1=b", "3:1=7", "2:1=c", "3:1=8"}));
    }
}

// Forty rows in a view of about seven: the wheel (through the model's
// handlers), the bar, the keys and the model's top row move the same rows;
// the bar keeps the range of every row, each row comes into view, no empty
// band stands below the last row while rows above are out of view, the fixed
// row stays drawn, and the model's top row is the first row shown.
TEST_F(GridFrontEnd, WheelBarKeysAndTheModelScrollTheSameRowsAndEveryRowIsReached) {
    struct Case {
        const char* what;
        int fixedRows;
        bool wheelStopsAtTheLastRow;
    };
    const std::vector<Case> cases = {
        {"a header row, the wheel stopping at the last row (the price table)", 1, true},
        {"no fixed row, the wheel without a bound (the rule table)", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int rows = 40, first = k.fixedRows, last = rows - 1;
        std::set<int> painted;
        app.dispatch([&] {
            grid.FixedRows = k.fixedRows;
            grid.setRowCount(rows);
            for (int r = 0; r < rows; ++r) grid.setCell(1, r, "row " + std::to_string(r));
            grid.TopRow = 0;
            grid.setRow(first);
            grid.setCol(1);
        });
        grid.DefaultDrawing = false;
        grid.OnDrawCell = [&](int, int r, const ui::Rect& rect, ui::GridCanvas& canvas) {
            painted.insert(r);
            canvas.fillRect(rect);
        };
        grid.OnMouseWheelDown = [&](bool& handled) {
            grid.TopRow = std::max(grid.TopRow, grid.FixedRows) + 1;
            if (k.wheelStopsAtTheLastRow) grid.TopRow = std::min(grid.TopRow, grid.rowCount() - 1);
            handled = true;
        };
        grid.OnMouseWheelUp = [&](bool& handled) {
            if (grid.TopRow > grid.FixedRows) --grid.TopRow;
            handled = true;
        };
        if (!t) start();
        fe->sync();
        QApplication::processEvents();
        QScrollBar* bar = t->verticalScrollBar();
        int range = bar->maximum() - bar->minimum();
        std::set<int> reached;
        int lastTop = -1;  // the first row shown when the last row is in view
        // The first and last scrolling rows in view, and the empty band below the last row.
        auto look = [&](const std::string& when) {
            SCOPED_TRACE(when);
            QApplication::processEvents();
            painted.clear();
            t->grab();
            const QRect port = t->viewport()->rect();
            int top = -1, bottom = -1;  // the first row whose top edge shows, the last row in part
            for (int r = first; r < rows; ++r) {
                const QRect cell = t->visualRect(t->model()->index(r, 1));
                if (t->isRowHidden(r) || !cell.intersects(port)) continue;
                if (top < 0 && cell.top() >= 0) top = r;
                bottom = r;
                if (port.contains(cell)) reached.insert(r);
            }
            EXPECT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->maximum() - bar->minimum(), range);
            EXPECT_EQ(std::max(grid.TopRow, first), top) << "the model's top row is the first row shown";
            if (bottom == last) {
                const int below = port.height() - (t->rowViewportPosition(last) + t->rowHeight(last));
                if (top > first) {
                    EXPECT_LT(below, grid.DefaultRowHeight) << "an empty band below the last row";
                }
                lastTop = top;
            }
            for (int r = 0; r < first; ++r) EXPECT_TRUE(painted.count(r)) << "fixed row " << r << " drawn";
            for (int r = top; r <= bottom; ++r) EXPECT_TRUE(painted.count(r)) << r;
            return top;
        };
        ASSERT_GT(range, 0);
        EXPECT_EQ(look("at the start"), first);

        // The wheel: a row a notch down to the end and past it, then back up.
        int expected = first;
        for (int notch = 1; notch <= rows + 3; ++notch) {
            turnWheel(-120);
            const int top = look("wheel down, notch " + std::to_string(notch));
            if (lastTop < 0 || top < lastTop) EXPECT_EQ(top, ++expected);
            else EXPECT_EQ(top, lastTop);
            expected = top;
        }
        ASSERT_GT(lastTop, first) << "the last row never came into view";
        for (int top = lastTop - 1; top >= first; --top) {
            turnWheel(120);
            EXPECT_EQ(look("wheel up to " + std::to_string(top)), top);
        }
        turnWheel(120);
        EXPECT_EQ(look("wheel up at the first row"), first);
        // Over the bar and over the fixed rows the wheel goes by the same rule.
        QWidget* fixedRows = first > 0 ? t->childAt(t->frameWidth() + 2, t->frameWidth() + 2) : bar;
        turnWheel(-120, bar);
        EXPECT_EQ(look("a notch down over the bar"), first + 1);
        turnWheel(-120, fixedRows);
        EXPECT_EQ(look("a notch down over the fixed rows"), first + 2);
        turnWheel(120, bar);
        turnWheel(120);
        EXPECT_EQ(look("two notches back up"), first);
        EXPECT_EQ(static_cast<int>(reached.size()), rows - first) << "every row came into view";

        // The bar: a step down at a time to its end, a notch up, then to its start.
        for (int step = 1; step <= rows; ++step) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            EXPECT_EQ(look("bar step " + std::to_string(step)), std::min(first + step, lastTop));
        }
        turnWheel(120);
        EXPECT_EQ(look("a notch up after the bar"), lastTop - 1);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(look("bar at its start"), first);

        // The keys: down to the last row and back up to the first.
        t->setFocus();
        for (int r = first + 1; r <= last; ++r) quotaris::testing::keyToFocus(Qt::Key_Down, Qt::NoModifier, QString());
        fe->sync();
        EXPECT_EQ(grid.row(), last);
        EXPECT_EQ(look("the key down to the last row"), lastTop);
        for (int r = last - 1; r >= first; --r) quotaris::testing::keyToFocus(Qt::Key_Up, Qt::NoModifier, QString());
        fe->sync();
        EXPECT_EQ(grid.row(), first);
        EXPECT_EQ(look("the key up to the first row"), first);

        // The model: a top row it sets shows first, as far as rows fill the view.
        for (int top : {20, rows + 5, first}) {
            app.dispatch([&] { grid.TopRow = top; });
            fe->sync();
            EXPECT_EQ(look("the model's top row " + std::to_string(top)), std::clamp(top, first, lastTop));
        }
        // A top row written while the grid is hidden shows when it comes back.
        app.dispatch([&] {
            grid.Visible = false;
            grid.TopRow = 25;
        });
        fe->sync();
        QApplication::processEvents();
        EXPECT_FALSE(t->isVisible());
        EXPECT_EQ(grid.TopRow, 25);
        app.dispatch([&] { grid.Visible = true; });
        fe->sync();
        EXPECT_EQ(look("shown again"), std::min(25, lastTop));

        // A view grown at the end shows rows from further up; the model follows.
        app.dispatch([&] { grid.TopRow = rows; });
        fe->sync();
        ASSERT_EQ(look("at the end before growing"), lastTop);
        const int endTop = lastTop;
        app.dispatch([&] { grid.setBounds(0, 0, 480, 200 + 3 * grid.DefaultRowHeight); });
        fe->sync();
        range -= 3;
        EXPECT_EQ(look("grown by three rows"), endTop - 3);
        app.dispatch([&] { grid.setBounds(0, 0, 480, 200); });
        fe->sync();
        grid.OnDrawCell = nullptr;
        grid.DefaultDrawing = true;
    }
}

// Guards nested, and ended in either order: each warning fails the test
// once, and the handler from before the guards is in force again after them.
TEST(FailOnQtWarnings, NestedGuardsReportAWarningOnceAndEndInEitherOrder) {
    using quotaris::testing::FailOnQtWarnings;
    auto current = [] {
        QtMessageHandler h = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(h);
        return h;
    };
    const QtMessageHandler before = current();
    for (bool innerEndsFirst : {true, false}) {
        SCOPED_TRACE(innerEndsFirst ? "the inner guard ends first" : "the outer guard ends first");
        auto outer = std::make_unique<FailOnQtWarnings>();
        auto inner = std::make_unique<FailOnQtWarnings>();
        EXPECT_NONFATAL_FAILURE(qWarning("while nested"), "Qt warning: while nested");
        if (innerEndsFirst) inner.reset();
        else outer.reset();
        EXPECT_NONFATAL_FAILURE(qWarning("one guard left"), "Qt warning: one guard left");
        inner.reset();
        outer.reset();
        EXPECT_EQ(current(), before);
    }
}

}  // namespace
