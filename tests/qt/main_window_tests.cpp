// The main window of both editions drawn by the front end, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>

#include "qt/frontend.h"
#include "qt/services_qt.h"
#include "pricetable/parameters_window.h"
#include "rules/rules_editor_window.h"
#include "options/option_dialog.h"
#include "shell/main_window.h"
#include "shell/windows.h"
#include "headless.h"
#include "project_fixture.h"
#include "qt_app.h"
#include "qt_loop.h"
#include "qt_warnings.h"

namespace {

using quotaris::testing::qtApp;

// One notch as the platform delivers it: to the widget under the pointer, then
// up through its parents until one takes it.
void turnWheel(QWidget* target, int angle) {
    QPointF global = target->mapToGlobal(QPointF(target->width() / 2.0, target->height() / 2.0));
    for (QWidget* w = target; w; w = w->parentWidget()) {
        QWheelEvent e(w->mapFromGlobal(global), global, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        if (e.isAccepted() || w->isWindow()) break;
    }
}

struct Started : quotaris::testing::Program {
    std::unique_ptr<qtfront::FrontEnd> frontEnd;

    explicit Started(const quotaris::Edition& edition = quotaris::makerEdition()) : Program(edition) {
        qtApp();
        frontEnd = std::make_unique<qtfront::FrontEnd>(*app);
        frontEnd->start();
    }
    ~Started() { frontEnd.reset(); }

    // The twenty list rows shown, as a loaded project has them.
    void showListRows() {
        app->dispatch([&] {
            for (int k = 1; k <= 20; ++k) {
                main().nameEdit(k).Visible = true;
                main().valueBox(k).Visible = true;
                main().priceEdit(k).Visible = true;
            }
        });
    }
};

TEST(MakerWindow, TheWheelScrollsTheSlotArea15PixelsANotchButNotOverAValueList) {
    Started m;
    m.showListRows();
    ui::ScrollBox& area = m.main().ScrollBox(2);
    ASSERT_GT(area.maxScroll(), 60);
    auto* scroll = qobject_cast<QScrollArea*>(m.frontEnd->widgetFor(&area));
    ASSERT_NE(scroll, nullptr);

    struct Turn {
        const char* what;
        const ui::Control* over;
        int angle;
        int expectPos;
    };
    const std::vector<Turn> turns = {
        {"down over a name", &m.main().nameEdit(2), -120, 15},
        {"down over a price", &m.main().priceEdit(3), -120, 30},
        {"down over a value list", &m.main().valueBox(4), -120, 30},
        {"up over a name", &m.main().nameEdit(5), 120, 15},
        {"up over a value list", &m.main().valueBox(5), 120, 15},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        turnWheel(m.frontEnd->widgetFor(t.over), t.angle);
        EXPECT_EQ(area.scrollPos(), t.expectPos);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), t.expectPos);
    }
    EXPECT_EQ(m.main().valueBox(4).text(), "");
}

// The walk after every turn must stay cheap: it runs for each keystroke.
TEST(ViewerWindow, ShowsOnlyTheStartPanelWithItsOpenButton) {
    Started viewer(quotaris::viewerEdition());
    quotaris::TForm1& main = viewer.main();
    QWidget* window = viewer.frontEnd->windowFor(&main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Quotaris Viewer");
    QWidget* open = viewer.frontEnd->widgetFor(&main.SpeedButton(292));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisibleTo(window));
    EXPECT_EQ(open->geometry(), QRect(10, 93, 161, 22));
    ASSERT_NE(qobject_cast<QToolButton*>(open), nullptr);
    EXPECT_FALSE(qobject_cast<QToolButton*>(open)->autoRaise());  // raised, not a label
    EXPECT_TRUE(viewer.frontEnd->widgetFor(&main.Panel(4))->isVisibleTo(window));
    // Hidden regions have no widgets yet.
    for (const ui::Control* region :
         std::initializer_list<const ui::Control*>{&main.Panel(1), &main.ScrollBox(1), &main.ScrollBox(2)})
        EXPECT_EQ(viewer.frontEnd->widgetFor(region), nullptr) << region->name();
}

TEST(MakerWindow, StartsWithItsCaptionAndTheThirtySlotRowsAtTheirPlaces) {
    Started m;
    qtfront::FrontEnd& frontEnd = *m.frontEnd;
    quotaris::WindowSet* windows = m.windows.get();

    quotaris::TForm1& main = *windows->Form1;
    QWidget* window = frontEnd.windowFor(&main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Quotaris Maker");
    EXPECT_TRUE(window->isVisible());

    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        struct Probe {
            const ui::Control& control;
            bool shown;
        };
        for (Probe probe :
             {Probe{main.nameEdit(k), k == 1}, Probe{main.valueBox(k), k == 1}, Probe{main.priceEdit(k), k == 1}}) {
            QWidget* w = frontEnd.widgetFor(&probe.control);
            // Hidden rows get their widgets when first shown.
            if (!probe.shown) {
                EXPECT_EQ(w, nullptr) << probe.control.name();
                continue;
            }
            ASSERT_NE(w, nullptr) << probe.control.name();
            EXPECT_EQ(w->geometry(),
                      QRect(probe.control.Left, probe.control.Top, probe.control.Width, probe.control.Height))
                << probe.control.name();
            EXPECT_EQ(w->isVisibleTo(window), probe.shown) << probe.control.name();
        }
    }
    m.showListRows();
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        // Only the quantity's "-" and "+" are flat.
        m.app->dispatch([&] { main.SpeedButton(251 + k).Visible = main.SpeedButton(271 + k).Visible = true; });
        for (int n : {251 + k, 271 + k}) {
            auto* b = qobject_cast<QToolButton*>(frontEnd.widgetFor(&main.SpeedButton(n)));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->autoRaise());
        }
        EXPECT_NE(qobject_cast<QComboBox*>(frontEnd.widgetFor(&main.valueBox(k))), nullptr);
        QWidget* w = frontEnd.widgetFor(&main.priceEdit(k));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisibleTo(window));
        EXPECT_EQ(w->geometry(), QRect(main.priceEdit(k).Left, main.priceEdit(k).Top, main.priceEdit(k).Width,
                                       main.priceEdit(k).Height));
    }
    EXPECT_EQ(frontEnd.widgetFor(&main.priceEdit(1))->geometry().left(), 604);

    // Windows never shown get no widgets.
    EXPECT_EQ(frontEnd.windowFor(windows->Form2), nullptr);
    EXPECT_EQ(frontEnd.windowFor(&windows->optionDialog(25)), nullptr);
}

TEST(RulesEditorWindow, TheWheelScrollsTheTableByRowsAndTheSelectionShows) {
    Started m;
    quotaris::TForm4& rules = *m.windows->Form4;
    ui::StringGrid& table = rules.ruleTable();
    m.app->dispatch([&] {
        table.setRowCount(40);  // more than the window shows
        for (int r = 0; r < 40; ++r) table.setCell(0, r, "A" + std::to_string(r));
        rules.showForm();
    });
    auto* t = qobject_cast<QTableWidget*>(m.frontEnd->widgetFor(&table));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->item(3, 0)->text(), "A3");
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);

    turnWheel(t->viewport(), -120);  // one notch down
    turnWheel(t->viewport(), -120);
    m.frontEnd->sync();
    EXPECT_EQ(table.TopRow, 2);
    EXPECT_EQ(t->rowAt(0), 2);  // the first row shown
    EXPECT_EQ(t->rowViewportPosition(2), 0);
    EXPECT_EQ(table.row(), 0);  // the current row stays
    turnWheel(t->viewport(), 120);
    m.frontEnd->sync();
    EXPECT_EQ(table.TopRow, 1);
    EXPECT_EQ(t->rowAt(0), 1);

    m.app->dispatch([&] {
        table.userSelectCell(0, 1);
        table.userSelectRange(2, 3);
    });
    m.frontEnd->sync();
    EXPECT_EQ(t->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(t->selectionMode(), QAbstractItemView::ContiguousSelection);
    auto ranges = t->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 1);
    EXPECT_EQ(ranges[0].bottomRow(), 3);
    EXPECT_EQ(ranges[0].columnCount(), 6);
}

TEST(ParametersWindow, AClickOpensTheCentredEditorWhereEditingIsAllowedAndTheTypedTextIsKept) {
    quotaris::testing::FailOnQtWarnings failOnWarnings;
    Started m;
    quotaris::TForm2& params = *m.windows->Form2;
    ui::StringGrid& table = params.priceTable();
    m.app->dispatch([&] {
        table.setRowCount(3);
        const char* rows[3][4] = {
            {"Параметры", "Значения", "Артикул", "Цена"}, {"A", "--- A ---", "---", "---"}, {"A", "a", "x1", "5"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) table.setCell(c, r, rows[r][c]);
        params.showForm();
    });
    auto* t = qobject_cast<QTableWidget*>(m.frontEnd->widgetFor(&table));
    ASSERT_NE(t, nullptr);
    auto click = [&](int r, int c) {
        QRect cell = t->visualRect(t->model()->index(r, c));
        QPoint at = cell.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &release);
        QApplication::processEvents();
        m.frontEnd->sync();
    };
    auto editor = [&]() { return t->viewport()->findChild<QLineEdit*>(); };
    using quotaris::testing::keyToFocus;

    // An article, clicked as a new current cell and then again as the current
    // one: the editor at once, centred, with the cell's text; the text typed
    // over it (all selected, then its keys and Return) is kept.
    struct Retype {
        const char* what;
        const char* shown;
        QString typed;
    };
    for (const Retype& step :
         std::vector<Retype>{{"moving to the cell", "x1", "x2"}, {"the current, filled cell", "x2", "y3"}}) {
        SCOPED_TRACE(step.what);
        quotaris::testing::pump(20);  // a person's pace: the loop turns between one action and the next
        click(2, 2);
        EXPECT_TRUE(table.EditorMode);
        QLineEdit* e = editor();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), step.shown);
        EXPECT_EQ(e->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        keyToFocus(Qt::Key_A, Qt::ControlModifier, QString());
        for (const QChar ch : step.typed) keyToFocus(ch.toUpper().unicode(), Qt::NoModifier, ch);
        keyToFocus(Qt::Key_Return, Qt::NoModifier, "\r");
        m.frontEnd->sync();
        EXPECT_EQ(table.cell(2, 2), step.typed.toStdString());
        EXPECT_FALSE(table.EditorMode);
    }

    // Tab from the article carries the editor to the price, centred, with
    // no second opening by the view (no warning).
    click(2, 2);
    keyToFocus(Qt::Key_A, Qt::ControlModifier, QString());
    keyToFocus(Qt::Key_Z, Qt::NoModifier, "z");
    keyToFocus(Qt::Key_Tab, Qt::NoModifier, "\t");
    m.frontEnd->sync();
    EXPECT_EQ(table.cell(2, 2), "z");
    EXPECT_EQ(table.col(), 3);
    QLineEdit* price = editor();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "5");
    EXPECT_EQ(price->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    keyToFocus(Qt::Key_A, Qt::ControlModifier, QString());
    keyToFocus(Qt::Key_9, Qt::NoModifier, "9");
    keyToFocus(Qt::Key_Return, Qt::NoModifier, "\r");
    m.frontEnd->sync();
    EXPECT_EQ(table.cell(3, 2), "9");

    click(1, 3);  // a "---" cell: no editor
    EXPECT_FALSE(table.Editing);
    QLineEdit* none = editor();
    EXPECT_TRUE(none == nullptr || !none->isVisible());
}

}  // namespace

namespace {

// A person shrinks and grows the main window: the docked regions follow.
TEST(MakerWindow, ResizingTheWindowKeepsTheBottomPanelInViewAndTheMenuAcross) {
    Started m;
    m.showListRows();
    quotaris::TForm1& main = m.main();
    QWidget* window = m.frontEnd->windowFor(&main);
    ASSERT_NE(window, nullptr);
    struct Size {
        int width, height;
    };
    for (Size s : {Size{834, 700}, Size{760, 560}, Size{1200, 1000}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        window->resize(s.width, s.height);
        QApplication::processEvents();
        QWidget* client = m.frontEnd->widgetFor(&main);
        QWidget* bottom = m.frontEnd->widgetFor(&main.Panel(1));
        ASSERT_NE(bottom, nullptr);
        EXPECT_TRUE(bottom->isVisibleTo(window));
        // Wholly inside the client area, at its foot.
        EXPECT_EQ(bottom->geometry().bottom(), client->height() - 1);
        EXPECT_EQ(bottom->width(), client->width());
        EXPECT_EQ(client->width(), s.width);
        ui::ScrollBox& area = main.ScrollBox(2);
        EXPECT_LE(area.bottom(), main.Panel(1).Top);
        EXPECT_EQ(m.frontEnd->widgetFor(&area)->geometry().bottom(), area.bottom() - 1);
        auto* bar = window->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->width(), s.width);
    }
    // The slot area scrolls what no longer fits.
    window->resize(834, 500);
    QApplication::processEvents();
    EXPECT_GT(main.ScrollBox(2).maxScroll(), 0);
}

}  // namespace

namespace {

// What Tab reaches, in order: the focus chain's visible, enabled tab stops
// (a combo box's own edit field stands in for the combo box).
std::vector<std::string> tabStops(const Started& m, const ui::Form& form) {
    QWidget* window = m.frontEnd->windowFor(&form);
    std::vector<std::string> out;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        std::string name = "?";
        for (const auto& owned : form.controls())
            if (m.frontEnd->widgetFor(owned.get()) == w) name = owned->name();
        out.push_back(name);
    }
    return out;
}

TEST(MakerWindow, TabGoesThroughTheVisibleControlsInReadingOrder) {
    Started m;
    quotaris::TForm1& main = m.main();
    // The information row, slot row 1 (name, value, "-", quantity, "+", price), the bottom panel.
    const std::vector<std::string> expected = {"Edit21",  "Edit28",         "Edit1",  "ComboBox1", "SpeedButton252",
                                               "Edit118", "SpeedButton272", "Edit36", "Edit138",   "Edit35"};
    EXPECT_EQ(tabStops(m, main), expected);

    // Hidden or disabled controls are no stop; shown again, they are in their place.
    m.app->dispatch([&] {
        main.Edit(28).Enabled = false;
        main.Edit(118).Visible = false;
    });
    std::vector<std::string> fewer = expected;
    fewer.erase(std::find(fewer.begin(), fewer.end(), "Edit28"));
    fewer.erase(std::find(fewer.begin(), fewer.end(), "Edit118"));
    EXPECT_EQ(tabStops(m, main), fewer);
    m.app->dispatch([&] {
        main.Edit(28).Enabled = true;
        main.Edit(118).Visible = true;
    });
    EXPECT_EQ(tabStops(m, main), expected);

    // A row shown later takes its place in the order.
    m.app->dispatch([&] {
        main.nameEdit(2).Visible = true;
        main.valueBox(2).Visible = true;
    });
    std::vector<std::string> withRow2 = tabStops(m, main);
    auto at = [&](const char* name) { return std::find(withRow2.begin(), withRow2.end(), name) - withRow2.begin(); };
    EXPECT_LT(at("Edit36"), at("Edit2"));
    EXPECT_EQ(at("Edit2") + 1, at("ComboBox2"));
    EXPECT_LT(at("ComboBox2"), at("Edit138"));
}

}  // namespace

namespace {

// A free text of a megabyte through a real open, a key typed at its end, a
// save and another open: nothing of it is lost on the way through the field.
TEST(MakerWindow, AMegabyteFreeTextSurvivesOpenTypingSaveAndOpen) {
    quotaris::testing::ProjectWorld pw;
    qtApp();
    qtfront::FrontEnd frontEnd(*pw.p.app);
    frontEnd.start();
    quotaris::TForm1& m = pw.m();
    ui::Edit& freeText = m.freeTextEdit(1);
    std::string text;
    while (text.size() < (1u << 20)) text += "Фасад 12,";  // no space at the end: the file trims it
    pw.p.app->dispatch([&] {
        m.nameEdit(1).Visible = true;
        m.nameEdit(1).setText("Надпись");
        m.ToFreeTextClick(1);
        freeText.setText(text);
    });
    pw.save(pw.path("first.project"));
    ASSERT_TRUE(pw.errors().empty());

    pw.open(pw.path("first.project"));
    ASSERT_TRUE(pw.usable());
    ASSERT_TRUE(freeText.Visible);
    ASSERT_EQ(freeText.text().size(), text.size());
    auto* field = qobject_cast<QLineEdit*>(frontEnd.widgetFor(&freeText));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text().toStdString().size(), text.size());
    field->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::NoModifier, "!");
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(freeText.text().size(), text.size() + 1);

    pw.save(pw.path("second.project"));
    pw.open(pw.path("second.project"));
    EXPECT_TRUE(pw.errors().empty());
    EXPECT_EQ(freeText.text().size(), text.size() + 1);
    EXPECT_TRUE(freeText.text() == text + "!");
}

}  // namespace
