// A parameter row switched between kinds in edit mode, as the front end draws
// it: the row's price field stays on screen where the model puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "headless.h"
#include "qt/frontend.h"
#include "shell/tform1.h"
#include "shell/windows.h"

namespace {

// The arguments are static because QApplication keeps references to argc and argv for as long as
// it lives.
QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "row_kind_frontend_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Started {
    quotaris::testing::Program p;
    // Declared after p because the initialiser reads p.app, and qtApp() comes first in it because
    // no widget may be made before the QApplication.
    std::unique_ptr<qtfront::FrontEnd> frontEnd = [this] {
        qtApp();
        auto f = std::make_unique<qtfront::FrontEnd>(*p.app);
        f->start();
        return f;
    }();
    ~Started() { frontEnd.reset(); }
    quotaris::TForm1& main() { return p.main(); }
    QWidget* widget(const ui::Control& c) { return frontEnd->widgetFor(&c); }
    // Events are processed after the action so that what it posted to the Qt loop is handled
    // before the test looks at the widgets.
    void run(const std::function<void()>& action) {
        p.app->dispatch(action);
        QApplication::processEvents();
    }
};

TEST(RowKindFrontEnd, ThePriceFieldOfARowSwitchedToYesNoStaysShownOnTop) {
    // The window shown before the switch, or only after it.
    for (bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown first" : "shown after the switch");
        Started s;
        quotaris::TForm1& m = s.main();
        if (shownFirst) s.run([&] { m.showForm(); });
        s.run([&] { m.Edit56->click(); });
        s.run([&] { m.SpeedButton(m.slot(2).addButton).click(); });
        s.run([&] { m.SpeedButton(m.slot(2).toYesNo).click(); });
        s.run([&] { m.showForm(); });
        QWidget* window = s.frontEnd->windowFor(&m);
        ASSERT_NE(window, nullptr);
        // The click on button 78 ends each pass, so the first pass checks the field before it and
        // the second after it; the last click is followed by no check.
        for (const char* when : {"in edit mode", "after edit mode"}) {
            SCOPED_TRACE(when);
            const ui::Edit& price = m.priceEdit(2);
            auto* field = qobject_cast<QLineEdit*>(s.widget(price));
            ASSERT_NE(field, nullptr);
            // Asked relative to the window, so the answer does not depend on the window itself
            // being on screen.
            EXPECT_TRUE(field->isVisibleTo(window));
            EXPECT_EQ(field->geometry(), QRect(price.Left, price.Top, price.Width, price.Height));
            // Nothing drawn over its middle.
            QWidget* parent = field->parentWidget();
            // childAt takes the parent's coordinates, as geometry() gives them, and returns null
            // where no visible child lies, which fails the check below.
            QWidget* top = parent->childAt(field->geometry().center());
            EXPECT_TRUE(top == field || field->isAncestorOf(top)) << (top ? top->metaObject()->className() : "none");
            s.run([&] { m.SpeedButton(78).click(); });
        }
    }
}

}  // namespace
