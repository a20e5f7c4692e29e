// The Qt front end over small forms, on the offscreen platform: what is drawn
// where, what a person's input does to the model, wheel rules, lazy windows,
// the loop's clock, closing, and the Qt services.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef QUOTARIS_HAVE_QTEST
#include <QTest>
#endif

#include "qt/frontend.h"
#include "qt/screenshot.h"
#include "qt/services_qt.h"
#include "ui/application.h"
#include "ui/doubles.h"
#include "qt_app.h"
#include "qt_loop.h"

namespace {

// The fixture's constructor calls this for each test, and ClosingAWindowAsksTheModel calls it
// again for each of its cases, so it has to stand being called repeatedly in one process. Widgets
// come later, when start() builds the front end.
void ensureQtApp() { quotaris::testing::qtApp(); }

using quotaris::testing::keyToFocus;
using quotaris::testing::ModalWatchdog;
using quotaris::testing::pump;
using quotaris::testing::waitUntil;

// Sends each character as a key press and release. The hand-built events carry key code 0 and put
// the character in the event's text, which is what a text field inserts, so this suits fields that
// read the text and not code that looks at the key. Delivery is direct, not queued: when the call
// returns, the change handlers have already run, and tests read the result on the next line.
void typeInto(QWidget* w, const QString& text) {
#ifdef QUOTARIS_HAVE_QTEST
    QTest::keyClicks(w, text);
#else
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
#endif
}

// The text matters only in the hand-built event, which has to say what the key types; QTest works
// that out from the key itself, hence the cast to void. Callers still pass the matching character,
// such as "\r" for Return or "\b" for Backspace, so that both builds send the same input.
void pressKey(QWidget* w, Qt::Key key, const QString& text) {
#ifdef QUOTARIS_HAVE_QTEST
    (void)text;
    QTest::keyClick(w, key);
#else
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
#endif
}

void pressEnter(QWidget* w) { pressKey(w, Qt::Key_Return, "\r"); }

// The clipboard has to be filled before the call. The hand-built event carries 0x16, the control
// character Ctrl+V yields (V is the 22nd letter, and 0x16 is 22), so a field that did not take the
// key as a paste would not get a stray "v" typed into it.
void pressPaste(QWidget* w) {
#ifdef QUOTARIS_HAVE_QTEST
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
#else
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(w, &press);
#endif
}

// With QTest the click lands at the given point, so the point must lie on a part of the widget
// that reacts. Without it the point is ignored and a button is clicked through click(); a widget
// that is not a button then gets nothing.
void clickAt(QWidget* w, QPoint at) {
#ifdef QUOTARIS_HAVE_QTEST
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
#else
    (void)at;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
#endif
}

// One notch (120) the way the platform delivers it: to the widget under the
// pointer, then up through its parents until one takes it.
void turnWheel(QWidget* target, int angle) {
    // The middle of the target, kept in global coordinates as well, so that the same spot on the
    // screen can be mapped into each parent while the event climbs.
    QPointF at(target->width() / 2.0, target->height() / 2.0);
    QPointF global = target->mapToGlobal(at);
#ifdef QUOTARIS_HAVE_QTEST
    QWheelEvent e(at, global, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as one that came from the window system, as a real turn of the wheel does.
    // The next line calls notify() directly because sendEvent() would clear this mark again;
    // notify() itself passes a wheel event up through the parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
#else
    for (QWidget* w = target; w; w = w->parentWidget()) {
        // A new event for each widget on the way up: the position has to be local to that widget,
        // and the accepted flag must not carry over from the one before. The walk ends at the
        // first widget that accepts, or at the window.
        QWheelEvent e(w->mapFromGlobal(global), global, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        if (e.isAccepted() || w->isWindow()) break;
    }
#endif
}

// The order of the members matters. The scripted services come before app because app is built
// from their addresses, and main comes from app. The front end is declared last, so it is
// destroyed first, while the model and services it works with still exist. A test builds its
// controls on main, calls start(), then alternates between change() or input and checks on the
// widgets.
class FrontEndTest : public ::testing::Test {
protected:
    // A constructor's body runs after the member initialisers, so app and main already exist here.
    // The front end does not: fe stays null until start(), which therefore comes after
    // ensureQtApp().
    FrontEndTest() { ensureQtApp(); }

    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    qtfront::QtSystemService system;
    ui::Application app{ui::Services{&messages, &files, &preview, &system}};
    // This form gets its window in start(), whereas a second form made with createForm has none
    // until the model shows it.
    ui::Form& main = app.createForm<ui::Form>("MainForm");
    std::unique_ptr<qtfront::FrontEnd> fe;  // after the forms are built, as in the programs

    // Call it after the model's first controls and values are set: those are drawn as the initial
    // state. From then on a test writes through change(), so that the widgets follow.
    void start() {
        fe = std::make_unique<qtfront::FrontEnd>(app);
        fe->start();
    }
    template <class W>
    W* widget(const ui::Control& c) const {
        // Gives null when the control has no widget yet, as with one still hidden, and also when
        // the widget is of another Qt class than W. Tests that use the result unchecked rely on
        // the control being visible and on the class they ask for.
        return qobject_cast<W*>(fe->widgetFor(&c));
    }
    // Runs f as one turn of the model. The widgets are up to date when it returns, so tests
    // compare them at once, without running the event loop. A direct write to a field outside it
    // stays unmirrored until the next turn, which one test below uses on purpose.
    void change(const std::function<void()>& f) { app.dispatch(f); }
    // A control of the main form at its place.
    template <class C>
    C& place(ui::Control* parent, const std::string& name, int left, int top, int width, int height) {
        // The control belongs to the main form whatever its parent; a null parent puts it straight
        // on the form's client area, and otherwise left and top count from the parent's corner.
        auto& c = main.add<C>(parent, name);
        c.setBounds(left, top, width, height);
        return c;
    }
};

// --- Drawing

TEST_F(FrontEndTest, DrawsEachControlAtItsGeometryInsideItsParent) {
    main.setCaption("Quotation");
    main.setClientWidth(420);
    main.setClientHeight(320);
    auto& panel = main.add<ui::Panel>(nullptr, "Panel1");
    panel.setBounds(10, 10, 200, 150);
    auto& label = main.add<ui::Label>(&panel, "Label1");
    label.setCaption("Name:");
    label.Left = 5;
    label.Top = 5;
    auto& edit = main.add<ui::Edit>(&panel, "Edit1");
    // Positions are relative to the parent, in the model as in Qt: (5, 30) in a panel at (10, 10)
    // is (15, 40) on the form. The geometry check below can therefore compare the numbers as they
    // are, without adding up parents.
    edit.setBounds(5, 30, 120, 21);
    auto& group = main.add<ui::GroupBox>(nullptr, "Group1");
    group.setBounds(220, 10, 190, 140);
    auto& check = main.add<ui::CheckBox>(&group, "Check1");
    check.setBounds(8, 20, 100, 17);
    auto& button = main.add<ui::Button>(&group, "Button1");
    button.setBounds(8, 50, 75, 25);
    auto& memo = main.add<ui::Memo>(nullptr, "Memo1");
    memo.setBounds(10, 170, 180, 80);
    auto& combo = main.add<ui::ComboBox>(nullptr, "Combo1");
    combo.setBounds(200, 170, 120, 21);
    auto& grid = main.add<ui::StringGrid>(nullptr, "Grid1");
    grid.setBounds(200, 200, 210, 100);
    auto& tool = main.add<ui::ToolBar>(nullptr, "Tool1");
    tool.setBounds(330, 160, 80, 30);
    auto& speed = main.add<ui::SpeedButton>(&tool, "Speed1");
    speed.setBounds(0, 0, 40, 30);
    auto& timer = main.add<ui::Timer>(nullptr, "Timer1");

    edit.setText("abc");
    edit.Hint = "the customer";
    edit.ShowHint = true;
    check.Hint = "kept quiet";  // a hint pops up only with ShowHint
    check.setCaption("Tick");
    check.setChecked(true);
    group.setCaption("Group");
    button.setCaption("OK");
    button.Enabled = false;
    memo.Lines.assign({"first", "second"});
    combo.Items.assign({"x", "y", "z"});
    combo.setText("y");
    grid.setColCount(3);
    grid.setRowCount(4);
    grid.setCell(1, 2, "v");
    speed.setCaption("S");
    auto picture = std::filesystem::temp_directory_path() / "quotaris_qt_frontend_glyph.bmp";
    // The picture goes through a real file because loadPicture takes a path. Saving and loading
    // are both asserted, since the icon check near the end means nothing without them.
    QImage glyph(16, 16, QImage::Format_RGB888);
    glyph.fill(Qt::white);
    ASSERT_TRUE(glyph.save(QString::fromStdString(picture.string()), "BMP"));
    ASSERT_TRUE(speed.loadPicture(picture.string()));
    // Hidden before start(), so the memo has no widget at first. Showing it later has to slip the
    // new widget in between those of Group1 and Combo1, which exist by then.
    memo.Visible = false;
    start();

    // The expected class is matched with inherits(), so a front end class derived from the Qt one
    // passes too. The parent is named as a model control and looked up with widgetFor(), which for
    // the form gives its client area.
    struct Row {
        const ui::Control* control;
        const char* qtClass;
        const ui::Control* parent;
    };
    const std::vector<Row> rows = {
        {&panel, "QFrame", &main},        {&label, "QLabel", &panel},     {&edit, "QLineEdit", &panel},
        {&group, "QGroupBox", &main},     {&check, "QCheckBox", &group},  {&button, "QPushButton", &group},
        {&memo, "QPlainTextEdit", &main}, {&combo, "QComboBox", &main},   {&grid, "QTableWidget", &main},
        {&tool, "QFrame", &main},         {&speed, "QToolButton", &tool},
    };
    // A hidden control gets its widget when first shown, in its place among its siblings.
    EXPECT_EQ(fe->widgetFor(&memo), nullptr);
    change([&] { memo.Visible = true; });
    ASSERT_NE(fe->widgetFor(&memo), nullptr);
    {
        // The order in children() is also the stacking order. A widget created late would land at
        // the end of the list, so its index must be checked on both sides: after the group box and
        // before the combo box, as in the model.
        const QObjectList& order = fe->widgetFor(&main)->children();
        EXPECT_LT(order.indexOf(fe->widgetFor(&memo)), order.indexOf(fe->widgetFor(&combo)));
        EXPECT_GT(order.indexOf(fe->widgetFor(&memo)), order.indexOf(fe->widgetFor(&group)));
    }
    // Hiding it again keeps the widget: the loop below asserts that the memo has one and that it
    // is hidden. The text check further down also reads the hidden memo.
    change([&] { memo.Visible = false; });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control->name());
        QWidget* w = fe->widgetFor(r.control);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(r.qtClass));
        EXPECT_EQ(w->geometry(), QRect(r.control->Left, r.control->Top, r.control->Width, r.control->Height));
        EXPECT_EQ(w->parentWidget(), fe->widgetFor(r.parent));
        // isHidden() tells the widget's own state, while isVisible() would also depend on its
        // parents. isEnabled() on the next line does count the parents, which works here because
        // no parent in the table is disabled.
        EXPECT_EQ(w->isHidden(), !r.control->Visible);
        EXPECT_EQ(w->isEnabled(), r.control->Enabled);
    }
    // A timer has nothing to draw, so it never gets a widget, although it is a control of the form
    // like the rest.
    EXPECT_EQ(fe->widgetFor(&timer), nullptr);

    QWidget* window = fe->windowFor(&main);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quotation");
    EXPECT_EQ(fe->widgetFor(&main)->size(), QSize(main.clientWidth(), main.clientHeight()));

    EXPECT_EQ(widget<QLabel>(label)->text(), "Name:");
    EXPECT_EQ(widget<QLineEdit>(edit)->text(), "abc");
    EXPECT_EQ(widget<QLineEdit>(edit)->toolTip(), "the customer");
    EXPECT_EQ(widget<QGroupBox>(group)->title(), "Group");
    EXPECT_EQ(widget<QCheckBox>(check)->toolTip(), QString());
    EXPECT_TRUE(widget<QCheckBox>(check)->isChecked());
    EXPECT_EQ(widget<QCheckBox>(check)->text(), "Tick");
    EXPECT_EQ(widget<QPushButton>(button)->text(), "OK");
    EXPECT_EQ(widget<QPlainTextEdit>(memo)->toPlainText(), "first\nsecond");
    auto* cb = widget<QComboBox>(combo);
    EXPECT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->currentText(), "y");
    // Qt gives an editable combo box a completer by default, which would finish a person's typing
    // with an item of the list and so change the text the model receives.
    EXPECT_EQ(cb->completer(), nullptr);
    auto* t = widget<QTableWidget>(grid);
    EXPECT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->rowCount(), 4);
    // The two sides name a cell in opposite order: setCell(1, 2) is column 1, row 2, and Qt's
    // item() takes the row first, so the same cell is item(2, 1).
    EXPECT_EQ(t->item(2, 1)->text(), "v");
    EXPECT_EQ(widget<QToolButton>(speed)->text(), "S");
    EXPECT_FALSE(widget<QToolButton>(speed)->icon().isNull());
    EXPECT_EQ(widget<QToolButton>(speed)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    std::filesystem::remove(picture);
    // The label was sized with the metrics of the font it is drawn with.
    QFontMetrics drawn = widget<QLabel>(label)->fontMetrics();
    EXPECT_EQ(label.Width, drawn.horizontalAdvance("Name:"));
    EXPECT_EQ(label.Height, drawn.height());
}

// The darkest grey drawn in the left half of w (a check box's square and the
// start of its caption).
int darkestGrey(QWidget* w) {
    // Looks at every row but at most the first 16 columns, counted in pixels of the grabbed
    // picture. The search starts from 255, so an all-white or empty picture gives 255, and a
    // narrow one is read only as far as it reaches.
    const QImage img = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < std::min(img.width(), 16); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    return darkest;
}

// A control the model disables takes the platform's disabled colours, caption
// and all, a field its ground too, and gives them back when enabled again; an
// enabled box keeps its own text colour, and its square is as plain on a white
// panel as on the window's own colour.
TEST_F(FrontEndTest, DisabledBoxesLookDisabledAndEnabledOnesDoNot) {
    main.setClientWidth(300);
    main.setClientHeight(400);
    auto& white = place<ui::Panel>(nullptr, "White", 0, 0, 150, 120);
    // Two panels that differ only in their ground, white here and the default below, each hold a
    // check box at the same place, so that the last line of the test can compare how the two boxes
    // are drawn.
    white.Color = ui::kWindowColor;
    auto& plain = place<ui::Panel>(nullptr, "Plain", 150, 0, 150, 120);
    auto& onWhite = place<ui::CheckBox>(&white, "OnWhite", 10, 10, 17, 17);
    auto& onPlain = place<ui::CheckBox>(&plain, "OnPlain", 10, 10, 17, 17);
    auto& excluded = place<ui::CheckBox>(&white, "Excluded", 10, 40, 120, 17);
    excluded.setCaption("Excluded");
    auto& redLabel = main.add<ui::Label>(&white, "RedLabel");
    redLabel.setCaption("Red");
    redLabel.font.color = ui::kRed;
    redLabel.Top = 70;
    // Fields and a panel of a colour neither the platform's enabled nor its
    // disabled ground.
    const std::uint32_t own = 0xFFFFC0;  // light yellow
    auto& edit = place<ui::Edit>(nullptr, "Edit1", 0, 130, 100, 21);
    auto& masked = place<ui::Edit>(nullptr, "Edit2", 110, 130, 100, 21);
    masked.PasswordChar = "*";
    auto& combo = place<ui::ComboBox>(nullptr, "Combo1", 0, 160, 100, 21);
    auto& memo = place<ui::Memo>(nullptr, "Memo1", 0, 190, 100, 60);
    auto& grid = place<ui::StringGrid>(nullptr, "Grid1", 110, 190, 100, 60);
    auto& tinted = place<ui::Panel>(nullptr, "Tinted", 0, 260, 100, 60);
    // The list needs its type spelled out: the controls are of different classes, and a plain
    // braced list of their addresses has no common type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&edit, &masked, &combo, &memo, &grid, &tinted})
        c->Color = own;
    start();

    const QPalette platform = QApplication::palette();
    const std::vector<QPalette::ColorRole> text = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
    struct Case {
        ui::Control* control;
        std::vector<QPalette::ColorRole> roles;
        QColor own;
        bool keepsOwnDisabled;  // a panel's ground; a field's and a text's go grey
    };
    // The model's colour by channels: 0xFFFFC0 is red 0xFF, green 0xFF, blue 0xC0, so red sits in
    // the highest of the three bytes.
    const QColor yellow(0xFF, 0xFF, 0xC0);
    const std::vector<Case> cases = {
        {&onWhite, text, Qt::black, false},  // stays enabled
        {&excluded, text, Qt::black, false},
        {&redLabel, text, Qt::red, false},
        {&edit, {QPalette::Base}, yellow, false},
        {&masked, {QPalette::Base}, yellow, false},
        {&combo, {QPalette::Base}, yellow, false},
        {&memo, {QPalette::Base}, yellow, false},
        {&grid, {QPalette::Base}, yellow, false},
        // The main window is disabled under its own modal steps: it must not turn grey.
        {&tinted, {QPalette::Window}, yellow, true},
    };
    // Disabled comes first and enabled second, so the second pass shows that the colours come back
    // after having been grey, not merely that they were right at the start.
    for (bool enabled : {false, true}) {
        // All the controls change in one turn, except onWhite, which stays enabled in both passes
        // and so checks that grey on its neighbours does not spread to it.
        change([&] {
            for (const Case& c : cases)
                if (c.control != &onWhite) c.control->Enabled = enabled;
        });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control->name() + (c.control->Enabled ? " enabled" : " disabled"));
            QWidget* w = fe->widgetFor(c.control);
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->isEnabled(), c.control->Enabled);
            for (auto role : c.roles) {
                const QColor drawn = w->palette().color(role);  // the group of the widget's state
                // The colours are compared by name, which is "#rrggbb": the alpha channel is left
                // out, and a failure prints something readable. A control that is disabled must
                // match the platform's disabled group, not a shade of its own colour.
                if (c.control->Enabled || c.keepsOwnDisabled)
                    EXPECT_EQ(drawn.name().toStdString(), c.own.name().toStdString()) << role;
                else
                    EXPECT_EQ(drawn.name().toStdString(), platform.color(QPalette::Disabled, role).name().toStdString())
                        << role;
            }
        }
    }
    // Both boxes are 17 by 17 and were given no caption, so the darkest pixel comes from the
    // square. Equal values mean that the white ground did not give the frame or the mark a
    // different colour.
    EXPECT_EQ(darkestGrey(widget<QCheckBox>(onWhite)), darkestGrey(widget<QCheckBox>(onPlain)));
}

// The cases run in order on the same controls and build on each other: the edit stays hidden after
// the fourth, and "blue" is tested against the red and green put in just before. Disabling the
// form comes last. Each check reads the widgets directly after change(), with no events processed
// in between, so a write that only arrived later would fail.
TEST_F(FrontEndTest, ModelWritesReachTheWidgetsWithTheNextTurn) {
    auto& label = main.add<ui::Label>(nullptr, "Label1");
    auto& edit = main.add<ui::Edit>(nullptr, "Edit1");
    edit.setBounds(0, 30, 100, 21);
    auto& combo = main.add<ui::ComboBox>(nullptr, "Combo1");
    auto& check = main.add<ui::CheckBox>(nullptr, "Check1");
    auto& grid = main.add<ui::StringGrid>(nullptr, "Grid1");
    start();

    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases = {
        {"label caption", [&] { label.setCaption("Total"); }, [&] { return widget<QLabel>(label)->text() == "Total"; }},
        {"edit text", [&] { edit.setText("42"); }, [&] { return widget<QLineEdit>(edit)->text() == "42"; }},
        {"read-only password edit",
         [&] {
             edit.ReadOnly = true;
             edit.PasswordChar = "*";
         },
         [&] {
             auto* e = widget<QLineEdit>(edit);
             return e->isReadOnly() && e->echoMode() == QLineEdit::Password;
         }},
        {"moved and hidden",
         [&] {
             edit.setBounds(50, 60, 70, 20);
             edit.hide();
         },
         [&] {
             return widget<QLineEdit>(edit)->geometry() == QRect(50, 60, 70, 20) && widget<QLineEdit>(edit)->isHidden();
         }},
        {"combo items and text",
         [&] {
             combo.Items.assign({"red", "green"});
             combo.setText("green");
         },
         [&] {
             auto* c = widget<QComboBox>(combo);
             return c->count() == 2 && c->itemText(0) == "red" && c->currentText() == "green";
         }},
        {"combo text not among the items", [&] { combo.setText("blue"); },
         [&] { return widget<QComboBox>(combo)->currentText() == "blue"; }},
        {"check box", [&] { check.setChecked(true); }, [&] { return widget<QCheckBox>(check)->isChecked(); }},
        {"grid cells and size",
         [&] {
             // Row and cell are written in the same turn: with 7 rows the last index is 6, so the
             // cell exists only once the new row count is applied. The front end must resize the
             // table before it fills it.
             grid.setRowCount(7);
             grid.setCell(0, 6, "last");
         },
         [&] {
             auto* t = widget<QTableWidget>(grid);
             return t->rowCount() == 7 && t->item(6, 0)->text() == "last";
         }},
        {"font",
         [&] {
             label.font.bold = true;
             label.font.height = 16;  // a size "MS Sans Serif" has
         },
         [&] {
             QFont f = widget<QLabel>(label)->font();
             return f.bold() && f.pixelSize() == 16;
         }},
        {"form caption and disabled",
         [&] {
             main.setCaption("Busy");
             main.Enabled = false;
         },
         [&] { return fe->windowFor(&main)->windowTitle() == "Busy" && !fe->windowFor(&main)->isEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        change(c.write);
        EXPECT_TRUE(c.shown());
    }
}

TEST_F(FrontEndTest, MenuItemsBecomeActionsThatClickTheModel) {
    auto& menu = main.add<ui::MainMenu>(nullptr, "MainMenu1");
    // The menu is an ordinary child of the form until this line names it as the form's menu.
    main.Menu = &menu;
    main.setClientHeight(200);
    auto& file = main.add<ui::MenuItem>(&menu, "mnuFile");
    file.setCaption("&File");
    auto& open = main.add<ui::MenuItem>(&file, "mnuOpen");
    open.setCaption("&Open");
    auto& save = main.add<ui::MenuItem>(&file, "mnuSave");
    save.setCaption("&Save");
    save.Enabled = false;
    int opened = 0;
    open.OnClick = [&] { ++opened; };
    start();

    QWidget* window = fe->windowFor(&main);
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(fe->widgetFor(&main)->y(), bar->height());  // the client area starts below the menu bar
    // The bar's height is added to the window and not taken from the client area, so the height of
    // 200 set above stays whole, and controls keep the room the form was laid out for.
    EXPECT_EQ(fe->widgetFor(&main)->height(), main.clientHeight());
    // Each action carries its menu item's name as its object name, which is what makes it findable
    // here. The caption is passed on with its ampersand, since Qt uses the same mark for the
    // access key.
    auto* openAction = window->findChild<QAction*>("mnuOpen");
    auto* saveAction = window->findChild<QAction*>("mnuSave");
    ASSERT_NE(openAction, nullptr);
    ASSERT_NE(saveAction, nullptr);
    EXPECT_EQ(openAction->text(), "&Open");
    EXPECT_FALSE(saveAction->isEnabled());
    // trigger() does what picking the entry does and runs the model's handler before it returns,
    // so the count can be read at once.
    openAction->trigger();
    EXPECT_EQ(opened, 1);
}

// --- A person's input

TEST_F(FrontEndTest, TypingFiresOnChangeOncePerKeystrokeAndCodeWritesDoNotEcho) {
    auto& edit = main.add<ui::Edit>(nullptr, "Edit1");
    edit.setBounds(0, 0, 100, 21);
    auto& combo = main.add<ui::ComboBox>(nullptr, "Combo1");
    combo.setBounds(0, 30, 100, 21);
    combo.Items.assign({"one", "two"});
    std::vector<std::string> editLog, comboLog;
    // The handlers log the model's text, not the widget's, so each entry shows what the model held
    // at the time of the keystroke.
    edit.OnChange = [&] { editLog.push_back(edit.text()); };
    combo.OnChange = [&] { comboLog.push_back(combo.text()); };
    start();

    struct Target {
        const char* what;
        QLineEdit* field;
        std::vector<std::string>* log;
        std::function<void(const std::string&)> write;
    };
    const std::vector<Target> targets = {
        {"edit", widget<QLineEdit>(edit), &editLog, [&](const std::string& s) { edit.setText(s); }},
        {"combo box", widget<QComboBox>(combo)->lineEdit(), &comboLog, [&](const std::string& s) { combo.setText(s); }},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        typeInto(t.field, "abc");
        EXPECT_EQ(*t.log, (std::vector<std::string>{"a", "ab", "abc"}));

        change([&] { t.write("xyz"); });
        EXPECT_EQ(t.field->text(), "xyz");
        // Taken after the code write, so the next check counts the single keystroke alone, whether
        // or not the write itself raised OnChange. For the edit it does, once, as the total at the
        // end shows.
        std::size_t afterWrite = t.log->size();

        // Typing in the middle: the cursor stays where the person put it.
        t.field->setCursorPosition(1);
        // From "xyz" with the cursor at 1, Q gives "xQyz" and the cursor moves to 2. If the front
        // end wrote the model's text back after the key, Qt would put the cursor at the end, at 4,
        // and the next letter would land in the wrong place.
        typeInto(t.field, "Q");
        EXPECT_EQ(t.log->size(), afterWrite + 1);
        EXPECT_EQ(t.log->back(), "xQyz");
        EXPECT_EQ(t.field->cursorPosition(), 2);
    }
    EXPECT_EQ(edit.text(), "xQyz");
    EXPECT_EQ(combo.text(), "xQyz");
    EXPECT_EQ(editLog.size(), 5u);  // three keys, the code write, one key
}

// A value box whose handler fills its list from what is typed, as the slot
// lists do: the list is rebuilt under the person's fingers.
TEST_F(FrontEndTest, TypingIntoAComboWhoseListChangesKeepsTheCursor) {
    auto& combo = main.add<ui::ComboBox>(nullptr, "Combo1");
    combo.setBounds(0, 0, 200, 21);
    // After "abcd" the list holds "abcd 1" and "abcd 2". Both items are replaced on each key,
    // while the key is still being handled, and replacing the items of a Qt combo box can change
    // its current text, so the front end has to keep text and cursor itself.
    combo.OnChange = [&] { combo.Items.assign({combo.text() + " 1", combo.text() + " 2"}); };
    start();
    QLineEdit* field = widget<QComboBox>(combo)->lineEdit();
    field->setFocus();
    typeInto(field, "abcd");
    ASSERT_EQ(widget<QComboBox>(combo)->count(), 2);
    EXPECT_EQ(widget<QComboBox>(combo)->itemText(0), "abcd 1");

    struct Step {
        const char* what;
        std::function<void()> place;
        QString keys;
        std::string expectText;
        int expectCursor;
    };
    // Each step starts from the text the last one left: "abcd" with Q at 2 gives "abQcd", Z at 0
    // gives "ZabQcd", and setSelection(1, 2) marks "ab", which "-" replaces to give "Z-Qcd". The
    // expected cursor is directly after the typed letter each time.
    const std::vector<Step> steps = {
        {"in the middle", [&] { field->setCursorPosition(2); }, "Q", "abQcd", 3},
        {"at the start", [&] { field->setCursorPosition(0); }, "Z", "ZabQcd", 1},
        {"over a selection", [&] { field->setSelection(1, 2); }, "-", "Z-Qcd", 2},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.place();
        typeInto(field, st.keys);
        EXPECT_EQ(combo.text(), st.expectText);
        EXPECT_EQ(field->text().toStdString(), st.expectText);
        EXPECT_EQ(field->cursorPosition(), st.expectCursor);
        EXPECT_EQ(widget<QComboBox>(combo)->itemText(0).toStdString(), st.expectText + " 1");
    }

    // Code rebuilding the list meanwhile leaves the person's selection alone.
    field->setCursorPosition(4);
    // Selects backwards from 4 to 1, so "-Qc" is marked and the cursor sits at the front of the
    // selection. A front end that restored the selection with a plain setSelection() would leave
    // the cursor at the other end, at 4, and the last check would catch it.
    field->cursorBackward(true, 3);
    change([&] { combo.Items.assign({"other"}); });
    EXPECT_EQ(widget<QComboBox>(combo)->count(), 1);
    EXPECT_EQ(field->text(), "Z-Qcd");
    EXPECT_EQ(field->selectedText(), "-Qc");
    EXPECT_EQ(field->cursorPosition(), 1);
}

// Digits-only and the length limit hold for keys typed; a paste goes in whole
// and reaches the change handler, which deals with what it finds.
TEST_F(FrontEndTest, EditLimitsStopTypingButNotPasting) {
    auto& edit = main.add<ui::Edit>(nullptr, "Edit1");
    edit.setBounds(0, 0, 100, 21);
    edit.MaxLength = 4;
    edit.NumbersOnly = true;
    std::vector<std::string> seen;
    edit.OnChange = [&] { seen.push_back(edit.text()); };
    start();
    auto* field = widget<QLineEdit>(edit);
    field->setFocus();

    struct Step {
        const char* what;
        std::function<void()> input;
        std::string expect;
    };
    // The text carries over from step to step. "1a2b" leaves "12" because the letters are dropped;
    // of "345" the 3 and 4 fit and the 5 would be a fifth character, which leaves "1234".
    const std::vector<Step> steps = {
        {"letters are refused", [&] { typeInto(field, "1a2b"); }, "12"},
        {"digits up to the limit", [&] { typeInto(field, "345"); }, "1234"},
        {"typing over a selection",
         [&] {
             // Marks "23" in "1234". The field is full, but the typed key replaces the selection,
             // so the result "194" is shorter than the limit. The limit must count the text
             // without what is selected.
             field->setSelection(1, 2);
             typeInto(field, "9");
         },
         "194"},
        {"a paste goes in whole",
         [&] {
             QApplication::clipboard()->setText("12345x");
             field->selectAll();
             pressPaste(field);
         },
         "12345x"},
        {"typing goes on after a paste",
         [&] {
             // The model puts in a short text first, because the pasted one is six characters long
             // and already over the limit of 4. "1x" still holds a letter, which must not stop a
             // new digit from being accepted after it.
             change([&] { edit.setText("1x"); });
             field->end(false);
             typeInto(field, "7");
         },
         "1x7"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.input();
        EXPECT_EQ(edit.text(), st.expect);
        EXPECT_EQ(field->text().toStdString(), st.expect);
    }
    EXPECT_EQ(seen.back(), "1x7");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "12345x"), seen.end());
}

// Qt's own limit of a line edit (32,767 characters) never cuts what a person
// pastes or what the model holds; a Backspace at the end takes one character.
TEST_F(FrontEndTest, LongTextsGoWholeThroughEditsAndListFields) {
    auto& edit = place<ui::Edit>(nullptr, "Edit1", 0, 0, 100, 21);
    auto& combo = place<ui::ComboBox>(nullptr, "Combo1", 0, 30, 100, 21);
    start();

    struct Target {
        const char* what;
        QLineEdit* field;
        std::function<std::string()> text;
        std::function<void(const std::string&)> write;
    };
    const std::vector<Target> targets = {
        {"edit", widget<QLineEdit>(edit), [&] { return edit.text(); }, [&](const std::string& s) { edit.setText(s); }},
        {"combo box", widget<QComboBox>(combo)->lineEdit(), [&] { return combo.text(); },
         [&](const std::string& s) { combo.setText(s); }},
    };
    // Both lengths are far beyond Qt's limit: 100,000 for the paste, and 1,048,576 for the text
    // the model writes. A cut text would show at once in the size.
    const std::string pasted(100'000, 'p'), mega(1 << 20, 'm');
    // Size and equality are checked apart, and the texts are compared as a plain bool, so that a
    // failure prints two numbers and not a megabyte of letters.
    auto expectText = [](const std::string& got, const std::string& want) {
        EXPECT_EQ(got.size(), want.size());
        EXPECT_TRUE(got == want);
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        QApplication::clipboard()->setText(QString::fromStdString(pasted));
        // Selecting everything first makes the paste replace the field's text, so the expected
        // value does not depend on what was there before.
        t.field->selectAll();
        pressPaste(t.field);
        typeInto(t.field, "x");
        expectText(t.text(), pasted + "x");

        change([&] { t.write(mega); });
        EXPECT_EQ(t.field->text().size(), static_cast<qsizetype>(mega.size()));
        t.field->end(false);
        typeInto(t.field, "y");
        expectText(t.text(), mega + "y");
        // The typed "y" left the cursor at the end, so Backspace takes just that letter and the
        // model must be back at the full text it wrote itself.
        pressKey(t.field, Qt::Key_Backspace, "\b");
        expectText(t.text(), mega);
    }
}

// Ten megabytes pasted stay whole, and a turn that changes nothing leaves the
// field alone: a write would put the cursor at the end and drop the undo.
TEST_F(FrontEndTest, AHugePasteIsKeptWholeAndQuietTurnsLeaveTheField) {
    auto& edit = place<ui::Edit>(nullptr, "Edit1", 0, 0, 100, 21);
    start();
    auto* field = widget<QLineEdit>(edit);
    // That is 10 × 1,048,576 = 10,485,760 characters, in a field that starts out empty.
    const qsizetype huge = 10 << 20;
    QApplication::clipboard()->setText(QString(huge, QChar(u'h')));
    pressPaste(field);
    EXPECT_EQ(edit.text().size(), static_cast<std::size_t>(huge));
    EXPECT_EQ(field->text().size(), huge);
    // Position 5 is far from the end, where any write to the field would move the cursor. Together
    // with the undo step left by the paste, asserted below, it makes even a write of the very same
    // text visible.
    field->setCursorPosition(5);
    ASSERT_TRUE(field->isUndoAvailable());
    // Three turns that do nothing, then a direct sync(): both ways of bringing the widgets up to
    // date have to notice that the text is unchanged.
    for (int i = 0; i < 3; ++i) change([] {});
    fe->sync();
    EXPECT_EQ(field->cursorPosition(), 5);
    EXPECT_TRUE(field->isUndoAvailable());
    // The model's own write still reaches the field.
    change([&] { edit.setText("short"); });
    EXPECT_EQ(field->text(), "short");
}

// A masked edit draws the model's character, not Qt's own dot, and looks
// just like a plain edit showing those characters.
TEST_F(FrontEndTest, MaskedEditsDrawTheModelsPasswordCharacter) {
    auto& edit = place<ui::Edit>(nullptr, "Edit1", 0, 0, 100, 21);
    edit.setText("abc");
    auto& plain = place<ui::Edit>(nullptr, "Edit2", 0, 30, 100, 21);
    start();
    auto* field = widget<QLineEdit>(edit);
    struct Case {
        const char* mask;
        std::string shown;
    };
    // The three letters "abc" are shown as three mask characters. The empty mask in between turns
    // the masking off, and the last case turns it on again, so the switch is tried in both
    // directions on the same widget.
    const std::vector<Case> cases = {{"*", "***"}, {"#", "###"}, {"", "abc"}, {"*", "***"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The second edit gets the visible characters as its ordinary text in the same turn, and
        // serves as the pattern the masked one is compared with, pixel for pixel.
        change([&] {
            edit.PasswordChar = c.mask;
            plain.setText(c.shown);
        });
        EXPECT_EQ(field->displayText().toStdString(), c.shown);
        field->clearFocus();  // no focus frame nor cursor on one of them only
        EXPECT_EQ(field->grab().toImage(), widget<QLineEdit>(plain)->grab().toImage());
        // With an empty mask the field is not a password field, so there is no character to ask
        // for. Otherwise the field's own style is asked with the field passed along, and must
        // answer with the mask's first character.
        if (*c.mask) {
            QStyleOptionFrame opt;
            opt.initFrom(field);
            EXPECT_EQ(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &opt, field), c.mask[0]);
        }
    }
}

TEST_F(FrontEndTest, WhatTheModelRefusesOrRewritesIsPutBack) {
    auto& upper = main.add<ui::Edit>(nullptr, "Edit1");
    upper.setBounds(0, 0, 100, 21);
    upper.OnChange = [&] {
        std::string u = upper.text();
        // The cast to unsigned char is needed because toupper() is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        upper.setText(u);
    };
    auto& check = main.add<ui::CheckBox>(nullptr, "Check1");
    check.setBounds(0, 30, 100, 17);
    check.setCaption("Tick");
    int clicks = 0;
    // One click runs this twice. The click ticks the box and calls it the first time;
    // setChecked(false) then raises it again from inside. The second call finds the box unticked
    // and stops there, which is why the test expects 2 and an empty box.
    check.OnClick = [&] {
        ++clicks;
        if (check.checked()) check.setChecked(false);
    };
    auto& locked = main.add<ui::Edit>(nullptr, "Edit2");
    locked.setBounds(0, 60, 100, 21);
    start();
    locked.ReadOnly = true;  // not yet mirrored: the widget still takes keys
    typeInto(widget<QLineEdit>(locked), "z");
    EXPECT_EQ(locked.text(), "");
    EXPECT_EQ(widget<QLineEdit>(locked)->text(), "");
    // The turn that took back the "z" also mirrored the flag set directly before it, so from the
    // next key on the widget itself refuses input.
    EXPECT_TRUE(widget<QLineEdit>(locked)->isReadOnly());

    // Two keys, two rewrites: "a" becomes "A", then "Ab" becomes "AB". The second key lands after
    // the "A", so the cursor has to survive the first rewrite.
    typeInto(widget<QLineEdit>(upper), "ab");
    EXPECT_EQ(widget<QLineEdit>(upper)->text(), "AB");

    // The point lies near the left edge and at half the height of the 17 pixel box, so that the
    // click lands on the square.
    clickAt(widget<QCheckBox>(check), QPoint(6, 8));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(check.checked());
    EXPECT_FALSE(widget<QCheckBox>(check)->isChecked());
}

TEST_F(FrontEndTest, MemoTypingKeepsALineBreakJustTypedAtTheEnd) {
    auto& memo = main.add<ui::Memo>(nullptr, "Memo1");
    memo.setBounds(0, 0, 200, 100);
    int changes = 0;
    memo.OnChange = [&] { ++changes; };
    start();
    auto* p = widget<QPlainTextEdit>(memo);
    p->setFocus();
    typeInto(p, "ab");
    pressEnter(p);
    // A list of lines does not readily tell "ab" from "ab" followed by a break. If the field were
    // rewritten from the model's lines here, the break could vanish and the "c" typed next would
    // join the first line.
    EXPECT_EQ(p->toPlainText(), "ab\n");
    typeInto(p, "c");
    EXPECT_EQ(memo.Lines.items(), (std::vector<std::string>{"ab", "c"}));
    // One change for each of the four keys a, b, Return and c; the line break counts although it
    // adds no visible text.
    EXPECT_EQ(changes, 4);
}

TEST_F(FrontEndTest, GridSelectionAndEditsGoThroughTheModel) {
    auto& grid = main.add<ui::StringGrid>(nullptr, "Grid1");
    grid.setBounds(0, 0, 300, 150);
    grid.setColCount(3);
    grid.setRowCount(4);
    grid.Editing = true;
    std::vector<std::pair<int, int>> asked;
    // The handler is asked with the column first and decides through its last parameter; here it
    // refuses row 3 and allows the others.
    grid.OnSelectCell = [&](int c, int r, bool& can) {
        asked.push_back({c, r});
        can = r != 3;
    };
    std::string edited;
    grid.OnSetEditText = [&](int, int, const std::string& v) { edited = v; };
    start();
    auto* t = widget<QTableWidget>(grid);
    // Row 0 is fixed, so the selection starts in the first row a person can select.
    EXPECT_EQ(t->currentRow(), 1);

    struct Move {
        int row, col;
        int expectRow, expectCol;
    };
    // The first move goes through; the second is refused by the handler and the third aims at the
    // fixed row, so both must leave model and table at row 2, column 1. The moves name the row
    // first, whereas the log holds column and row: {2, 1} shows up there as {1, 2}.
    for (const Move& m : std::vector<Move>{{2, 1, 2, 1}, {3, 0, 2, 1}, {0, 2, 2, 1}}) {
        SCOPED_TRACE(m.row);
        t->setCurrentCell(m.row, m.col);
        EXPECT_EQ(grid.row(), m.expectRow);
        EXPECT_EQ(grid.col(), m.expectCol);
        EXPECT_EQ(t->currentRow(), m.expectRow);
        EXPECT_EQ(t->currentColumn(), m.expectCol);
    }
    // Row 3 was refused by the handler; the fixed row 0 never reached it.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 2}, {0, 3}}));

    // Setting the item's text makes the table report a changed cell, just as finishing an edit
    // does. The front end has to pass it on to the model's cell and to OnSetEditText.
    t->item(2, 1)->setText("typed");
    EXPECT_EQ(grid.cell(1, 2), "typed");
    EXPECT_EQ(edited, "typed");
}

// --- Wheel rules

TEST_F(FrontEndTest, WheelOverAScrollBoxScrollsByItsHandlersAndIgnoringCombosSwallowIt) {
    main.setClientWidth(300);
    main.setClientHeight(200);
    auto& box = main.add<ui::ScrollBox>(nullptr, "Box1");
    box.setBounds(0, 0, 250, 100);
    auto& still = main.add<ui::ComboBox>(&box, "ComboStill");
    still.setBounds(10, 10, 100, 21);
    // This combo must neither change its item nor let the wheel through to the scroll box behind
    // it. The other one keeps the platform's behaviour and moves to its next item.
    still.IgnoreWheel = true;
    auto& moving = main.add<ui::ComboBox>(&box, "ComboMoving");
    moving.setBounds(10, 40, 100, 21);
    auto& label = main.add<ui::Label>(&box, "Label1");
    label.setCaption("over the box");
    label.Left = 10;
    label.Top = 70;
    auto& far = main.add<ui::Panel>(&box, "FarPanel");
    far.setBounds(0, 280, 20, 20);  // content 300 high: 200 to scroll
    for (ui::ComboBox* c : {&still, &moving}) {
        c->Items.assign({"a", "b", "c"});
        c->setText("a");
    }
    int down = 0, up = 0;
    // The handler leaves its flag alone, and still the box may move by just these 15: the
    // platform's own scrolling must not be added on top, or the positions in the table below would
    // be further on.
    box.OnMouseWheelDown = [&](bool&) {
        ++down;
        box.scrollBy(15);
    };
    box.OnMouseWheelUp = [&](bool&) {
        ++up;
        box.scrollBy(-15);
    };
    start();
    auto* area = widget<QScrollArea>(box);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 200);

    struct Turn {
        const char* what;
        QWidget* over;
        int angle;
        int expectPos;
        const char* expectStill;
        const char* expectMoving;
    };
    // The turns add up: the box stands at 0 while the combos take the wheel, then goes to 15, 30,
    // back to 15, and by the two halves to 30. Half a notch (60 of 120) is only remembered, and
    // the other half completes it. The last turn, over the bar, gives 45.
    const std::vector<Turn> turns = {
        {"down over the ignoring combo", widget<QComboBox>(still), -120, 0, "a", "a"},
        {"down over another combo", widget<QComboBox>(moving), -120, 0, "a", "b"},
        {"down over a label", widget<QLabel>(label), -120, 15, "a", "b"},
        {"down again", widget<QLabel>(label), -120, 30, "a", "b"},
        {"up", widget<QLabel>(label), 120, 15, "a", "b"},
        {"half a notch", widget<QLabel>(label), -60, 15, "a", "b"},
        {"the other half", widget<QLabel>(label), -60, 30, "a", "b"},
        {"over the bar itself", area->verticalScrollBar(), -120, 45, "a", "b"},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        turnWheel(t.over, t.angle);
        EXPECT_EQ(box.scrollPos(), t.expectPos);
        EXPECT_EQ(area->verticalScrollBar()->value(), t.expectPos);
        // The content widget moves up by what is scrolled, so its y is the negative position.
        // Checking it beside the bar's value shows that the content really moved along.
        EXPECT_EQ(area->widget()->y(), -t.expectPos);
        EXPECT_EQ(still.text(), t.expectStill);
        EXPECT_EQ(widget<QComboBox>(still)->currentText(), t.expectStill);
        EXPECT_EQ(moving.text(), t.expectMoving);
    }
    // The downs are the two full notches over the label, the two halves counted as one, and the
    // notch over the bar; the turns over the combos never reach the handlers.
    EXPECT_EQ(down, 4);
    EXPECT_EQ(up, 1);

    // Moving the bar by hand tells the model, and the wheel goes on from there.
    area->verticalScrollBar()->setValue(100);
    EXPECT_EQ(box.scrollPos(), 100);
    turnWheel(widget<QLabel>(label), -120);
    EXPECT_EQ(box.scrollPos(), 115);
    EXPECT_EQ(area->verticalScrollBar()->value(), 115);
}

// A scroll box without wheel rules of its window scrolls as the platform's do,
// and the model learns the new position.
TEST_F(FrontEndTest, WheelOverAScrollBoxWithoutRulesScrollsThePlatformsWay) {
    main.setClientWidth(300);
    main.setClientHeight(200);
    auto& box = main.add<ui::ScrollBox>(nullptr, "Box1");
    box.setBounds(0, 0, 250, 100);
    auto& label = main.add<ui::Label>(&box, "Label1");
    label.setCaption("over the box");
    label.Left = 10;
    label.Top = 10;
    auto& far = main.add<ui::Panel>(&box, "FarPanel");
    // The content is 400 high and the box 100, which leaves 300 to scroll. One notch has to stay
    // below that, or the exact check below would meet the end of the range instead.
    far.setBounds(0, 380, 20, 20);
    start();
    auto* area = widget<QScrollArea>(box);
    ASSERT_NE(area, nullptr);
    turnWheel(widget<QLabel>(label), -120);
    // One notch moves the bar by the system's number of lines times its single step: with 3 lines
    // and a step of 20, for example, that would be 60. Both factors are read at run time, so the
    // check holds whatever the desktop is set to.
    EXPECT_EQ(box.scrollPos(), QApplication::wheelScrollLines() * area->verticalScrollBar()->singleStep());
    EXPECT_EQ(area->verticalScrollBar()->value(), box.scrollPos());
    const int afterOne = box.scrollPos();
    turnWheel(widget<QLabel>(label), 120);
    EXPECT_LT(box.scrollPos(), afterOne);
}

// A scroll box scrolls both ways whenever its content is larger than it: a
// bar across comes with content wider than the box, the vertical range then
// reaches the content's bottom above that bar, and content that fits shows
// no bar at all.
TEST_F(FrontEndTest, AScrollBoxScrollsBothWaysWhenItsContentIsLargerThanIt) {
    main.setClientWidth(400);
    main.setClientHeight(300);
    auto& box = place<ui::ScrollBox>(nullptr, "Box1", 0, 0, 200, 100);
    auto& edit = main.add<ui::Edit>(&box, "Edit1");
    start();
    auto* area = widget<QScrollArea>(box);
    ASSERT_NE(area, nullptr);
    struct Case {
        const char* what;
        QRect at;
        bool across, down;
    };
    // The box is 200 by 100. "Fits" ends at 110 across and 30 down, "taller" at 170 down. The last
    // two cases sit on the border: the edit is just as wide, or as high, as the room the one
    // needed bar leaves, so a second bar must not appear. One pixel more would need it.
    const std::vector<Case> cases = {
        {"fits", {10, 10, 100, 20}, false, false},
        {"wider", {10, 10, 300, 20}, true, false},
        {"taller", {10, 150, 100, 20}, false, true},
        {"both", {10, 150, 300, 20}, true, true},
        {"taller, just narrow enough beside the bar", {0, 150, 200 - app.ScrollBarSize, 20}, false, true},
        {"wider, just low enough above the bar", {10, 0, 300, 100 - app.ScrollBarSize}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        change([&] {
            edit.setBounds(c.at.x(), c.at.y(), c.at.width(), c.at.height());
            // Asked in the same turn that moves the edit, so maxScroll() has to count the new
            // bounds already, and the front end has to apply the new range before the new
            // position, or the bar would cut it off.
            box.setScrollPos(box.maxScroll());
        });
        // Showing or hiding a bar changes the viewport's size; this lets Qt settle that before
        // anything is measured.
        QApplication::processEvents();
        QScrollBar* across = area->horizontalScrollBar();
        EXPECT_EQ(across->isVisible(), c.across);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.down);
        across->setValue(across->maximum());
        // At the far end of both bars the edit's right and bottom edges are in
        // view, on the view's edges where a bar scrolls.
        QWidget* e = widget<QLineEdit>(edit);
        // The edit in the viewport's coordinates, so both rectangles share an origin. QRect's
        // right() and bottom() are the last pixel inside on either side, so equal values mean that
        // the edges meet exactly.
        const QRect shown(e->mapTo(area->viewport(), QPoint(0, 0)), e->size());
        const QRect view = area->viewport()->rect();
        if (c.across) EXPECT_EQ(shown.right(), view.right());
        else EXPECT_LE(shown.right(), view.right());
        if (c.down) EXPECT_EQ(shown.bottom(), view.bottom());
        else EXPECT_LE(shown.bottom(), view.bottom());
    }
}

// The model hiding or disabling the control a person is in takes the focus
// away and gives it to no other control, so no scroll box scrolls to one
// behind the model's back.
TEST_F(FrontEndTest, HidingOrDisablingTheFocusedControlMovesNeitherFocusNorScrollBox) {
    main.setClientWidth(300);
    main.setClientHeight(200);
    auto& box = main.add<ui::ScrollBox>(nullptr, "Box1");
    box.setBounds(0, 0, 250, 100);
    auto& panel = main.add<ui::Panel>(&box, "Panel1");
    panel.setBounds(0, 0, 200, 60);
    auto& focused = main.add<ui::Edit>(&panel, "Edit1");
    focused.setBounds(0, 10, 100, 20);
    auto& far = main.add<ui::Edit>(&box, "Edit2");
    // Far below the 100 pixels in view. If the focus passed to this edit, the scroll area would
    // scroll to show it, and the position would no longer be 0.
    far.setBounds(0, 250, 100, 20);
    start();
    // hasFocus() is true only in the active window, so the window is activated first and the
    // platform is given time to carry that out.
    fe->windowFor(&main)->activateWindow();
    pump(50);
    auto* area = widget<QScrollArea>(box);

    struct Case {
        const char* what;
        std::function<void()> takeAway;
    };
    const std::vector<Case> cases = {
        {"hidden", [&] { focused.Visible = false; }},
        {"disabled", [&] { focused.Enabled = false; }},
        {"its panel hidden", [&] { panel.Visible = false; }},
        {"its panel disabled", [&] { panel.Enabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts panel and edit back to visible and enabled, so each case starts from the same state
        // whatever the one before took away.
        change([&] {
            for (ui::Control* k : {static_cast<ui::Control*>(&panel), static_cast<ui::Control*>(&focused)})
                k->Visible = k->Enabled = true;
        });
        widget<QLineEdit>(focused)->setFocus();
        ASSERT_TRUE(widget<QLineEdit>(focused)->hasFocus());
        change(c.takeAway);
        // Gives late focus changes time to arrive before the checks, which would otherwise pass
        // too early.
        pump(20);
        EXPECT_FALSE(widget<QLineEdit>(far)->hasFocus());
        EXPECT_EQ(box.scrollPos(), 0);
        EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    }
}

// --- Windows

TEST_F(FrontEndTest, AFormGetsWidgetsOnlyWhenFirstShownAndHidesWithTheModel) {
    auto& other = app.createForm<ui::Form>("OtherForm");
    auto& otherEdit = other.add<ui::Edit>(nullptr, "Edit1");
    start();
    EXPECT_NE(fe->windowFor(&main), nullptr);
    EXPECT_EQ(fe->windowFor(&other), nullptr);
    EXPECT_EQ(fe->widgetFor(&otherEdit), nullptr);

    change([&] { other.showForm(); });
    ASSERT_NE(fe->windowFor(&other), nullptr);
    EXPECT_TRUE(fe->windowFor(&other)->isVisible());
    EXPECT_NE(fe->widgetFor(&otherEdit), nullptr);

    // Hiding keeps the window and its widgets: windowFor() still gives it afterwards, now
    // invisible, and the main window is not affected.
    change([&] { other.hideForm(); });
    EXPECT_FALSE(fe->windowFor(&other)->isVisible());
    EXPECT_TRUE(fe->windowFor(&main)->isVisible());
}

// A turn that changes nothing touches no widget: the refresh steps of the
// option dialogs run every 100 ms.
TEST_F(FrontEndTest, ATurnThatChangesNothingTouchesNoWidget) {
    main.setClientWidth(400);
    main.setClientHeight(300);
    auto& panel = main.add<ui::Panel>(nullptr, "Panel1");
    panel.setBounds(0, 0, 400, 100);
    auto& label = main.add<ui::Label>(&panel, "Label1");
    label.setCaption("Name:");
    auto& edit = main.add<ui::Edit>(&panel, "Edit1");
    edit.setBounds(60, 0, 100, 21);
    edit.setText("abc");
    auto& combo = main.add<ui::ComboBox>(nullptr, "Combo1");
    combo.setBounds(0, 120, 120, 21);
    combo.Items.assign({"x", "y"});
    combo.setText("y");
    auto& group = main.add<ui::GroupBox>(nullptr, "Group1");
    group.setBounds(150, 120, 200, 100);
    main.add<ui::CheckBox>(&group, "Check1").setBounds(5, 20, 100, 17);
    main.add<ui::SpeedButton>(&group, "Speed1").setBounds(5, 50, 60, 22);
    auto& box = main.add<ui::ScrollBox>(nullptr, "Box1");
    box.setBounds(0, 230, 400, 60);
    main.add<ui::Memo>(&box, "Memo1").setBounds(0, 0, 200, 100);
    auto& grid = main.add<ui::StringGrid>(nullptr, "Grid1");
    grid.setBounds(360, 0, 40, 40);
    start();
    // Lets the events of the first showing run out, such as paints, layouts and resizes, so that
    // the count below starts from a quiet window.
    pump(50);

    // Installed on the application, the filter sees the events sent to any widget. It counts those
    // that mean a widget was changed, laid out or redrawn, and returns false so that they still
    // reach their receivers.
    struct Counter : QObject {
        int touched = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            switch (e->type()) {
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::PaletteChange:
            case QEvent::FontChange:
            case QEvent::ToolTipChange:
            case QEvent::LayoutRequest:
            case QEvent::EnabledChange:
            case QEvent::ZOrderChange:
            case QEvent::StyleChange: ++touched; break;
            default: break;
            }
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    for (int i = 0; i < 10; ++i) {
        // Writes back the values already there, which is what a periodic refresh does. A front end
        // that set widget properties without comparing first would cause events here.
        change([&] {
            edit.setText(edit.text());
            label.setCaption(label.caption());
        });
        // Repaints and layout requests are posted and not sent at once, so they are counted only
        // if the queue is worked off after each turn.
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.touched, 0);
    // The count sees a real change.
    change([&] { edit.setBounds(60, 0, 120, 21); });
    QApplication::processEvents();
    // Taken off before the counter goes out of scope, so the windows closing at the end of the
    // test are not counted either.
    qApp->removeEventFilter(&counter);
    EXPECT_GT(counter.touched, 0);
}

// A secondary window stays above the main window, also after its flags changed.
TEST_F(FrontEndTest, SecondaryWindowsAreTransientForTheMainWindow) {
    auto& other = app.createForm<ui::Form>("OtherForm");
    start();
    for (bool borderIcons : {true, false}) {
        SCOPED_TRACE(borderIcons);
        change([&] {
            other.BorderIcons = borderIcons;
            other.showForm();
        });
        // The native window is asked for again on each pass, because changing a window's flags can
        // make Qt replace it; the link to the main window then has to be set on the new one.
        QWindow* handle = fe->windowFor(&other)->windowHandle();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->transientParent(), fe->windowFor(&main)->windowHandle());
        change([&] { other.hideForm(); });
    }
    EXPECT_EQ(fe->windowFor(&main)->windowHandle()->transientParent(), nullptr);
}

// What Tab reaches from a window's first stop, by control name.
std::vector<std::string> tabChain(qtfront::FrontEnd& fe, const ui::Form& form) {
    QWidget* window = fe.windowFor(&form);
    std::vector<std::string> names;
    // Qt links a window's widgets in a ring, so the walk ends when it comes back to the window.
    // Widgets that belong to no control are passed over, as are those Tab does not stop at, and
    // what remains is in the order a person meets it.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        for (const auto& c : form.controls())
            if (fe.widgetFor(c.get()) == w && (w->focusPolicy() & Qt::TabFocus)) names.push_back(c->name());
    return names;
}

// Tab follows the reading order also after code moves a control: the last
// edit of a row moves to its front, then to a row of its own above.
TEST_F(FrontEndTest, TabOrderFollowsEveryMoveOfAControl) {
    main.setClientWidth(400);
    main.setClientHeight(200);
    // The edits start at 110, 220 and 330 in one row, which leaves room at 0 for the third to move
    // in front of the first.
    for (int i = 1; i <= 3; ++i) place<ui::Edit>(nullptr, "Edit" + std::to_string(i), 110 * i, 100, 100, 21);
    start();
    ui::Control& third = *main.find<ui::Edit>("Edit3");
    struct Move {
        int left, top;
        std::vector<std::string> expected;
    };
    // The first move changes nothing and checks the starting order. At (0, 100) Edit3 is leftmost
    // in the row; at top 10 it is first because a higher row comes before a lower one, even though
    // it is again furthest right; at top 150 its row is the last.
    const std::vector<Move> moves = {
        {330, 100, {"Edit1", "Edit2", "Edit3"}},
        {0, 100, {"Edit3", "Edit1", "Edit2"}},
        {330, 10, {"Edit3", "Edit1", "Edit2"}},
        {330, 150, {"Edit1", "Edit2", "Edit3"}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.left) + "," + std::to_string(m.top));
        change([&] {
            third.Left = m.left;
            third.Top = m.top;
        });
        EXPECT_EQ(tabChain(*fe, main), m.expected);
    }
}

// Each maximise or restore the model makes reaches the window, whenever it
// comes; a window hidden meanwhile shows in the state the model last gave.
TEST_F(FrontEndTest, EveryMaximiseAndRestoreFromTheModelReachesTheWindow) {
    auto& other = app.createForm<ui::Form>("OtherForm");
    start();
    change([&] { other.showForm(); });
    QWidget* win = fe->windowFor(&other);
    ASSERT_NE(win, nullptr);
    struct Step {
        ui::WindowState state;
        bool hiddenMeanwhile;
    };
    // Each state differs from the one before, so each step is a real change. In the last two the
    // change comes while the window is hidden, and has to be remembered until it is shown.
    const std::vector<Step> steps = {{ui::WindowState::Maximized, false},
                                     {ui::WindowState::Normal, false},
                                     {ui::WindowState::Maximized, false},
                                     {ui::WindowState::Normal, true},
                                     {ui::WindowState::Maximized, true}};
    for (const Step& s : steps) {
        const bool maximised = s.state == ui::WindowState::Maximized;
        SCOPED_TRACE(std::string(maximised ? "maximise" : "restore") + (s.hiddenMeanwhile ? " while hidden" : ""));
        if (s.hiddenMeanwhile) change([&] { other.hideForm(); });
        // A turn of its own, apart from hiding and showing, so the front end meets the new state
        // while the window is hidden. It must not bring the window up by itself.
        change([&] { other.State = s.state; });
        if (s.hiddenMeanwhile) change([&] { other.showForm(); });
        EXPECT_TRUE(win->isVisible());
        EXPECT_EQ(win->isMaximized(), maximised);
    }
}

// Activation: what the program shows is activated once, by the model, and the
// model's active window ends up in front; only a person's move to a window
// they can reach activates it again.
TEST_F(FrontEndTest, TheModelsActiveWindowWinsAndOnlyAPersonsMoveActivates) {
    // A program of its own for each case, separate from the fixture's app, so the counts start
    // from nothing. The forms are created in the order of the members, which makes main the first
    // form in app.forms(). The handlers capture this, so a Setup has to stay where it was built.
    struct Setup {
        ui::Application app;
        ui::Form& main;
        ui::Form& a;
        ui::Form& b;
        ui::Button& button;
        std::map<std::string, int> activations;
        qtfront::QtMessageBoxService boxes;
        std::unique_ptr<qtfront::FrontEnd> fe;
        QWidget* boxParent = nullptr;

        explicit Setup(ui::Services s)
            : app(s),
              main(app.createForm<ui::Form>("Main")),
              a(app.createForm<ui::Form>("A")),
              b(app.createForm<ui::Form>("B")),
              button(main.add<ui::Button>(nullptr, "Button1")) {
            for (ui::Form* f : {&main, &a, &b}) {
                f->setClientWidth(200);
                f->setClientHeight(100);
                f->OnActivate = [this, f] { ++activations[f->name()]; };
            }
            button.setBounds(0, 0, 80, 25);
        }
        void start() {
            fe = std::make_unique<qtfront::FrontEnd>(app);
            boxes.setFrontEnd(fe.get());
            fe->start();
            // Activation comes back from the platform through the event loop. Waiting here gets
            // the main window's first activation counted before a case begins, which is why each
            // table row starts from Main 1.
            pump(100);
        }
        // A person's move: the platform activates the window.
        void personActivates(ui::Form& f) {
            fe->windowFor(&f)->activateWindow();
            pump(100);
        }
        // The service must let go of the front end first: fe is declared after boxes and is
        // therefore destroyed before it.
        ~Setup() { boxes.setFrontEnd(nullptr); }
    };
    struct Case {
        const char* what;
        std::function<void(Setup&)> run;
        const char* expectActive;
        std::map<std::string, int> expectActivations;
    };
    // The counts show which activations reached the model. Two windows shown in one turn are each
    // activated once, and the last one shown stays in front. Hiding A brings Main back, which
    // makes its count 2, while a move to the disabled main window, or to A behind an open box,
    // adds nothing.
    const std::vector<Case> cases = {
        {"a handler shows two windows",
         [](Setup& s) {
             s.app.dispatch([&] {
                 s.a.showForm();
                 s.b.showForm();
             });
         },
         "B",
         {{"Main", 1}, {"A", 1}, {"B", 1}}},
        {"a handler shows them the other way round",
         [](Setup& s) {
             s.app.dispatch([&] {
                 s.b.showForm();
                 s.a.showForm();
             });
         },
         "A",
         {{"Main", 1}, {"A", 1}, {"B", 1}}},
        {"the active window is hidden",
         [](Setup& s) {
             s.app.dispatch([&] { s.a.showForm(); });
             pump(100);
             s.app.dispatch([&] { s.a.hideForm(); });
         },
         "Main",
         {{"Main", 2}, {"A", 1}}},
        {"a person moves to another window",
         [](Setup& s) {
             s.app.dispatch([&] { s.a.showForm(); });
             pump(100);
             s.personActivates(s.main);
         },
         "Main",
         {{"Main", 2}, {"A", 1}}},
        {"a person moves to the disabled main window",
         [](Setup& s) {
             s.app.dispatch([&] {
                 s.main.Enabled = false;
                 s.a.showForm();
             });
             pump(100);
             s.personActivates(s.main);
         },
         "A",
         {{"Main", 1}, {"A", 1}}},
        {"a box opens right after a window is shown",
         [](Setup& s) {
             s.button.OnClick = [&s] {
                 s.a.showForm();
                 // Set up before the box opens, because show() returns only when the box is
                 // closed; the timer fires inside the box's own loop, notes the parent and closes
                 // it.
                 QTimer::singleShot(100, [&s] {
                     QWidget* box = QApplication::activeModalWidget();
                     ASSERT_NE(box, nullptr);
                     s.boxParent = box->parentWidget();
                     for (auto* b : box->findChildren<QAbstractButton*>()) b->click();
                 });
                 s.boxes.show(ui::MessageKind::Plain, "Title", "Shown.");
             };
             qobject_cast<QPushButton*>(s.fe->widgetFor(&s.button))->click();
             EXPECT_EQ(s.boxParent, s.fe->windowFor(&s.a)) << "the box belongs to the model's active window";
         },
         "A",
         {{"Main", 1}, {"A", 1}}},
        {"a person moves to another window while a box is open",
         [](Setup& s) {
             s.app.dispatch([&] { s.a.showForm(); });
             pump(100);
             s.app.dispatch([&] { s.main.showForm(); });
             pump(100);
             QTimer::singleShot(100, [&s] {
                 QWidget* box = QApplication::activeModalWidget();
                 ASSERT_NE(box, nullptr);
                 // The box is modal, so the person cannot really reach A. Main has to stay the
                 // model's active window, and A's count stays at 1 from when it was shown.
                 s.personActivates(s.a);
                 for (auto* b : box->findChildren<QAbstractButton*>()) b->click();
             });
             s.boxes.show(ui::MessageKind::Plain, "Title", "Shown.");
         },
         "Main",
         {{"Main", 2}, {"A", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup s{ui::Services{&messages, &files, &preview, &system}};
        s.start();
        c.run(s);
        // Activations that arrive late would show up in this time, so the checks see the final
        // state and not one in passing.
        pump(150);
        ui::Form* expected = s.app.forms()[0]->name() == c.expectActive ? &s.main
                             : s.a.name() == c.expectActive             ? &s.a
                                                                        : &s.b;
        EXPECT_EQ(s.app.activeForm(), expected);
        EXPECT_EQ(QApplication::activeWindow(), s.fe->windowFor(expected));
        // A map entry is made only by an activation, so a window that was never activated must be
        // absent, not listed with 0. Comparing the whole maps therefore also catches an activation
        // too many.
        EXPECT_EQ(s.activations, c.expectActivations);
    }
}

TEST_F(FrontEndTest, ClosingAWindowAsksTheModel) {
    struct Case {
        const char* what;
        bool closeMain;
        bool mainEnabled;
        bool expectClosedVisible;
        bool expectTerminated;
    };
    // Closing the main window hides it and ends the program; closing another one only hides it. A
    // disabled main window, as under a modal step, ignores the request and stays visible.
    const std::vector<Case> cases = {
        {"main window", true, true, false, true},
        {"disabled main window", true, false, true, false},
        {"other window", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensureQtApp();
        // A model of its own for each case, since closing the main window terminates it for good.
        ui::Application a{ui::Services{&messages, &files, &preview, &system}};
        auto& m = a.createForm<ui::Form>("Main");
        auto& o = a.createForm<ui::Form>("Other");
        m.Enabled = c.mainEnabled;
        qtfront::FrontEnd front(a);
        front.start();
        a.dispatch([&] { o.showForm(); });
        ui::Form& target = c.closeMain ? m : o;
        EXPECT_FALSE(front.windowFor(&target)->close());  // Qt never closes it by itself
        EXPECT_EQ(target.Visible, c.expectClosedVisible);
        EXPECT_EQ(front.windowFor(&target)->isVisible(), c.expectClosedVisible);
        EXPECT_EQ(a.terminated(), c.expectTerminated);
        // The program's loop ends exactly when the model terminated.
        // Scoped to the case: a stray exit would end a later test's loop.
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stop.start(300);
        // The stop timer ends the loop with 1 after 300 ms, so 0 can only mean that the front end
        // ended it. The model has terminated before exec() starts, so the end must be asked for
        // again once the loop runs: an exit called earlier has no effect on it.
        EXPECT_EQ(QApplication::exec(), c.expectTerminated ? 0 : 1);
    }
}

// --- The loop's clock

TEST_F(FrontEndTest, TimersRunOnTheQtLoopCountingFromWhenTheyStart) {
    auto& ticker = main.add<ui::Timer>(nullptr, "Ticker");
    ticker.setInterval(20);
    int ticks = 0;
    ticker.OnTimer = [&] { ++ticks; };
    // Started before the front end exists, so the front end has to pick up a timer that is already
    // running.
    ticker.start();
    auto& once = main.add<ui::Timer>(nullptr, "Once");
    once.setInterval(400);
    int onceFired = 0;
    once.OnTimer = [&] {
        ++onceFired;
        once.stop();
    };
    auto& button = main.add<ui::Button>(nullptr, "Button1");
    button.setBounds(0, 0, 80, 25);
    button.OnClick = [&] { once.start(); };
    start();

    EXPECT_TRUE(waitUntil([&] { return ticks >= 5; }, 5000));
    change([&] { ticker.stop(); });
    // The times are chosen so that 300 ms of idling and the 100 ms after the click add up to the
    // 400 ms interval. If the timer counted from the last time the clock was read, it would be due
    // at the check below; counted from the click, it has about 300 ms to go.
    pump(300);  // the clock moves on while no timer runs
    widget<QPushButton>(button)->click();
    pump(100);
    EXPECT_EQ(onceFired, 0) << "a timer started now counts from now";
    EXPECT_TRUE(waitUntil([&] { return onceFired == 1; }, 5000));
}

// A handler whose modal window stays open a while, then starts a step: the
// step waits its whole interval from the window's close, whichever service
// showed the window; a step started before the window falls due inside it.
TEST_F(FrontEndTest, AStepStartedAfterAModalWindowCountsFromItsClose) {
    auto& before = main.add<ui::Timer>(nullptr, "Before");
    before.setInterval(300);
    auto& after = main.add<ui::Timer>(nullptr, "After");
    after.setInterval(500);
    QElapsedTimer clock;
    clock.start();
    qint64 openedAt = -1, closedAt = -1, beforeAt = -1, afterAt = -1;  // ns
    before.OnTimer = [&] {
        before.stop();
        beforeAt = clock.nsecsElapsed();
    };
    after.OnTimer = [&] {
        after.stop();
        afterAt = clock.nsecsElapsed();
    };
    qtfront::QtMessageBoxService boxes;
    qtfront::QtFileDialogService dialogs;
    std::function<void()> open;
    auto& button = place<ui::Button>(nullptr, "Button1", 0, 0, 80, 25);
    // One handler serves all the cases, with open exchanged by each. The first timer starts before
    // the window and the second after it has closed, since open() returns only then.
    button.OnClick = [&] {
        before.start();
        open();
        after.start();
    };
    start();
    boxes.setFrontEnd(fe.get());
    dialogs.setFrontEnd(fe.get());

    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"message box", [&] { boxes.show(ui::MessageKind::Plain, "Title", "Saved."); }},
        {"question", [&] { boxes.confirm("Title", "Save?", "", ""); }},
        {"open dialog", [&] { dialogs.openFile({}); }},
        {"save dialog", [&] { dialogs.saveFile({}); }},
    };
    constexpr qint64 kMs = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open = c.open;
        openedAt = closedAt = beforeAt = afterAt = -1;
        // A person answers after about a second.
        QTimer::singleShot(1000, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr) << "no modal window";
            closedAt = clock.nsecsElapsed();
            window->reject();
        });
        openedAt = clock.nsecsElapsed();
        widget<QPushButton>(button)->click();  // the whole handler, the modal window inside it
        // An ASSERT inside the timer's function leaves only that function, so the missing close
        // time is caught here before the differences below are worked out.
        ASSERT_GE(closedAt, 0);
        ASSERT_TRUE(waitUntil([&] { return afterAt >= 0; }, 5000));
        // To the millisecond the model's clock counts in.
        EXPECT_GE(afterAt - closedAt, 499 * kMs) << (afterAt - closedAt) / kMs << " ms after the close";
        // Had the second timer counted from the click, its 500 ms would be over at the close after
        // 1000 and it would fire at once, failing the lower bound. The upper bound leaves a second
        // for a slow machine but still notices an interval that was stretched.
        EXPECT_LT(afterAt - closedAt, 1500 * kMs) << (afterAt - closedAt) / kMs << " ms after the close";
        EXPECT_GE(beforeAt - openedAt, 299 * kMs);
        EXPECT_LT(beforeAt, closedAt) << "the step due while the window was open waited for its close";
    }
}

TEST_F(FrontEndTest, MessageBoxesShowTheirKindInTheMiddleOfTheScreenAndTimersRunWhileOneIsOpen) {
    auto& ticker = main.add<ui::Timer>(nullptr, "Ticker");
    ticker.setInterval(20);
    int ticks = 0;
    ticker.OnTimer = [&] { ++ticks; };
    ticker.start();
    start();
    qtfront::QtMessageBoxService boxes;
    boxes.setFrontEnd(fe.get());

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool closeButton = true;
        int ticksWhileOpen = 0;
        QPoint centre, screenCentre;
    };
    // Once the box is shown and the timer has ticked three times while it is
    // open, looks at it, then presses the button with the given text. A box
    // that does not come, or a timer that stands still, fails the case once
    // a busy machine has had time enough, and the box is closed.
    static constexpr int kPatienceMs = 30000;
    QTimer looking;
    looking.setInterval(20);
    QElapsedTimer waited;
    int ticksAtShow = -1;
    // Call it directly before opening a box: it only arms the timer, and the work happens inside
    // the box's loop. The Seen is captured by reference and has to outlive the box.
    auto answer = [&](Seen& seen, const QString& press) {
        waited.start();
        ticksAtShow = -1;
        // Removes the function of the case before, which refers to a Seen that no longer exists.
        QObject::disconnect(&looking, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&looking, &QTimer::timeout, [&seen, press, &ticks, &ticksAtShow, &looking, &waited] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Remembers the count at the first look at the visible box only. Three more ticks from
            // there prove that the model's timers run on behind a modal window.
            if (box && box->isVisible() && ticksAtShow < 0) ticksAtShow = ticks;
            const bool ready = ticksAtShow >= 0 && ticks - ticksAtShow >= 3;
            if (!ready && waited.elapsed() < kPatienceMs) return;
            looking.stop();
            if (!ready) {
                ADD_FAILURE() << (box ? "the timer stood still while the box was open" : "no box was shown") << " for "
                              << kPatienceMs << " ms";
                if (box) box->reject();
                return;
            }
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            // Qt takes the close button away only when the window customises its frame and leaves
            // that button out. Without the customise flag the frame is the default one, which has
            // it.
            seen.closeButton = !box->windowFlags().testFlag(Qt::CustomizeWindowHint) ||
                               box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            seen.ticksWhileOpen = ticks - ticksAtShow;
            // The frame is measured with its title bar, against the part of the screen that is
            // free of panels, because that is what a person sees as the middle.
            seen.centre = box->frameGeometry().center();
            seen.screenCentre = box->screen()->availableGeometry().center();
            for (QAbstractButton* b : box->buttons()) {
                seen.buttons << b->text();
                if (b->text() == press) b->click();
            }
        });
        looking.start();
    };

    QString platformYes, platformNo;
    {
        // The platform's own words for Yes and No depend on language and style, so they are read
        // from a box that is never shown instead of being written down here.
        QMessageBox standard;
        platformYes = standard.addButton(QMessageBox::Yes)->text();
        platformNo = standard.addButton(QMessageBox::No)->text();
    }
    ASSERT_FALSE(platformYes.isEmpty());
    struct Case {
        const char* what;
        std::function<int(qtfront::QtMessageBoxService&)> open;
        QString press;
        QMessageBox::Icon icon;
        QStringList buttons;
        int result;
    };
    // The captions fall back one by one: an empty one gets the platform's word, while the other
    // keeps what was given, as in the last case. Showing a message has no answer, so those
    // functions return a fixed 0.
    const std::vector<Case> cases = {
        {"plain",
         [](auto& b) {
             b.show(ui::MessageKind::Plain, "Title", "Saved.");
             return 0;
         },
         "OK",
         QMessageBox::NoIcon,
         {"OK"},
         0},
        {"error",
         [](auto& b) {
             b.show(ui::MessageKind::Error, "Title", "Saved.");
             return 0;
         },
         "OK",
         QMessageBox::Critical,
         {"OK"},
         0},
        {"confirm yes",
         [](auto& b) { return b.confirm("Title", "Saved.", "Ja", "Nein"); },
         "Ja",
         QMessageBox::Question,
         {"Ja", "Nein"},
         ui::kResultYes},
        {"confirm no",
         [](auto& b) { return b.confirm("Title", "Saved.", "Ja", "Nein"); },
         "Nein",
         QMessageBox::Question,
         {"Ja", "Nein"},
         ui::kResultNo},
        {"confirm without captions",
         [](auto& b) { return b.confirm("Title", "Saved.", "", ""); },
         platformNo,
         QMessageBox::Question,
         {platformYes, platformNo},
         ui::kResultNo},
        {"confirm without a yes caption",
         [](auto& b) { return b.confirm("Title", "Saved.", "", "Nein"); },
         platformYes,
         QMessageBox::Question,
         {platformYes, "Nein"},
         ui::kResultYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        answer(seen, c.press);
        EXPECT_EQ(c.open(boxes), c.result);
        EXPECT_EQ(seen.title, "Title");
        EXPECT_EQ(seen.text, "Saved.");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        // Only questions are held to having no close button, so that one is not closed without
        // choosing an answer.
        if (c.icon == QMessageBox::Question) {
            EXPECT_FALSE(seen.closeButton);
        }
        EXPECT_GE(seen.ticksWhileOpen, 3);
        // Two pixels of tolerance, both directions added, because halving an odd width or height
        // rounds.
        EXPECT_LE((seen.centre - seen.screenCentre).manhattanLength(), 2) << seen.centre.x() << "," << seen.centre.y();
    }
}

// --- Services and helpers

TEST(QtFilter, BarSeparatedFiltersBecomeQtNameFilters) {
    struct Case {
        const char* bars;
        const char* qt;
    };
    // Names and patterns alternate between the bars. Patterns split by semicolons become
    // space-separated, and pairs are joined by ";;". A name that already ends in its patterns does
    // not get them twice, a name without patterns matches everything, and an empty filter stays
    // empty.
    const std::vector<Case> cases = {
        {"Projects|*.qtp", "Projects (*.qtp)"},
        {"Pictures|*.bmp;*.png|All files|*.*", "Pictures (*.bmp *.png);;All files (*.*)"},
        {"Text (*.txt)|*.txt", "Text (*.txt)"},
        {"Anything", "Anything (*)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qtfront::toQtFilter(c.bars), c.qt) << c.bars;
}

// A question's default answer is the button Return and Enter press where the
// keyboard is when it opens; Escape answers No. A question whose Yes loses
// something defaults to No.
TEST_F(FrontEndTest, AQuestionAnswersItsDefaultOnReturnAndEnterAndNoOnEscape) {
    start();
    qtfront::QtMessageBoxService boxes;
    boxes.setFrontEnd(fe.get());
    ModalWatchdog watchdog(30000);
    struct Case {
        const char* what;
        ui::DefaultAnswer defaultAnswer;
        int key;
        int result;
    };
    const Case cases[] = {
        {"No by default, Return", ui::DefaultAnswer::No, Qt::Key_Return, ui::kResultNo},
        {"No by default, Enter", ui::DefaultAnswer::No, Qt::Key_Enter, ui::kResultNo},
        {"No by default, Escape", ui::DefaultAnswer::No, Qt::Key_Escape, ui::kResultNo},
        {"Yes by default, Return", ui::DefaultAnswer::Yes, Qt::Key_Return, ui::kResultYes},
        {"Yes by default, Escape", ui::DefaultAnswer::Yes, Qt::Key_Escape, ui::kResultNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string defaultButton, focused;
        bool pressed = false;
        // As a person: once the box has the keyboard, the key where the focus is.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QWidget* focus = QApplication::focusWidget();
            // The key must not be sent before the box is modal, visible and holds the focus, or it
            // would go elsewhere. Until then each tick of the timer simply returns and looks
            // again.
            if (pressed || !box || !box->isVisible() || !focus || focus->window() != box) return;
            // Noted, and the polling stopped, before the key is sent, because the key closes the
            // box; names of the buttons are read before it for the same reason.
            pressed = true;
            poll.stop();
            if (box->defaultButton()) defaultButton = box->defaultButton()->text().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(focus)) focused = b->text().toStdString();
            keyToFocus(c.key, Qt::NoModifier, c.key == Qt::Key_Escape ? QString(QChar(27)) : QString("\r"));
        });
        poll.start(10);
        EXPECT_EQ(boxes.confirm("Quotaris", "Save with \"?\"?", "Да", "Нет", c.defaultAnswer), c.result);
        ASSERT_TRUE(pressed) << "the question never had the keyboard";
        const std::string expected = c.defaultAnswer == ui::DefaultAnswer::No ? "Нет" : "Да";
        EXPECT_EQ(defaultButton, expected);
        // Return and Enter press the button that has the focus, so it is not enough that the box
        // names a default button: the focus has to start on the same one.
        EXPECT_EQ(focused, expected);
    }
}

TEST_F(FrontEndTest, ScreenshotsExistOnlyForFormsWithAWindow) {
    auto& other = app.createForm<ui::Form>("OtherForm");
    main.setClientWidth(200);
    main.setClientHeight(100);
    start();
    auto png = std::filesystem::temp_directory_path() / "quotaris_qt_frontend_shot.png";
    // Removes what an earlier run may have left, so the picture read below can only be the one
    // taken now.
    std::filesystem::remove(png);
    ASSERT_TRUE(qtfront::grabWindow(main, png.string()));
    QImage shot(QString::fromStdString(png.string()));
    // The picture is in device pixels and the window's size is not: at a ratio of 2, a window of
    // 200 by 100 gives a picture of 400 by 200, and dividing brings the two together.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), fe->windowFor(&main)->size());
    // This form was never shown, so it has no window to draw, and the call must say so by
    // returning false.
    EXPECT_FALSE(qtfront::grabWindow(other, png.string() + ".other.png"));
    std::filesystem::remove(png);
}

}  // namespace
