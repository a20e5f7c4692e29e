// String grids in the Qt front end as a person meets them: column borders
// dragged in the fixed rows, the in-place editor opened without a click and
// by a click on the current cell, with no Qt warning on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

#include <functional>
#include <memory>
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
    void drag(QPoint from, int dx) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 2; ++step) mouse(QEvent::MouseMove, from + QPoint(dx * step / 2, 0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
        QApplication::processEvents();
    }
    // The right border of column c, in the middle of row r.
    QPoint borderOf(int c, int r) const {
        return {t->columnViewportPosition(c) + t->columnWidth(c), t->rowViewportPosition(r) + t->rowHeight(r) / 2};
    }
    QLineEdit* editor() const {
        QLineEdit* e = port()->findChild<QLineEdit*>();
        return e && e->isVisible() ? e : nullptr;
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

}  // namespace
