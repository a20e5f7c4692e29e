// Edit mode as the front end draws it: the edit toolbar, the row buttons with
// their pictures, the password windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "editmode/password_windows.h"
#include "headless.h"
#include "qt/frontend.h"
#include "shell/main_window.h"
#include "shell/settings_window.h"
#include "shell/windows.h"
#include "qt_app.h"

namespace {

using quotaris::testing::qtApp;

// The program run from the source folder, where the button pictures are.
struct Started {
    // Members are initialised before the constructor body runs, so this holds the directory the
    // tests were started in. For the same reason the program and the front end are built and
    // started before the switch to the source folder; only what happens afterwards sees the new
    // directory.
    std::filesystem::path saved = std::filesystem::current_path();
    Started() { std::filesystem::current_path(QUOTARIS_SOURCE_DIR); }
    // The front end is torn down while the source folder is still current and while the program it
    // refers to still exists; only then does the old directory come back for the next test.
    ~Started() {
        frontEnd.reset();
        std::filesystem::current_path(saved);
    }
    quotaris::testing::Program p;
    // Must stay declared below p, since the initialiser dereferences p.app and members are built
    // in declaration order. qtApp() comes first because no widget can be made without a
    // QApplication.
    std::unique_ptr<qtfront::FrontEnd> frontEnd = [this] {
        qtApp();
        auto f = std::make_unique<qtfront::FrontEnd>(*p.app);
        f->start();
        return f;
    }();
    quotaris::TForm1& main() { return p.main(); }
    QWidget* widget(const ui::Control& c) { return frontEnd->widgetFor(&c); }
};

TEST(EditModeFrontEnd, RowButtonsShowWithTheirPictures) {
    Started s;
    quotaris::TForm1& m = s.main();
    // With no password set this click enters edit mode at once; the next test sets one first and
    // gets the prompt instead.
    s.p.app->dispatch([&] { m.Edit56->click(); });
    QWidget* window = s.frontEnd->windowFor(&m);
    ASSERT_NE(window, nullptr);
    // isVisibleTo asks whether the widget would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(s.widget(*m.ToolBar1)->isVisibleTo(window));
    for (int n : {9, 184, 75}) {
        auto* b = qobject_cast<QToolButton*>(s.widget(m.SpeedButton(n)));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(b->isVisibleTo(window)) << n;
        // Button 75 has to be visible but is not required to carry a picture.
        if (n != 75) {
            EXPECT_FALSE(b->icon().isNull()) << n;
        }
    }
    EXPECT_FALSE(qobject_cast<QLineEdit*>(s.widget(m.nameEdit(1)))->isReadOnly());
    // Button 78 leaves edit mode, which hides the toolbar and row buttons and makes the name field
    // read-only again.
    s.p.app->dispatch([&] { m.SpeedButton(78).click(); });
    EXPECT_FALSE(s.widget(*m.ToolBar1)->isVisibleTo(window));
    EXPECT_FALSE(s.widget(m.SpeedButton(184))->isVisibleTo(window));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(s.widget(m.nameEdit(1)))->isReadOnly());
}

TEST(EditModeFrontEnd, PasswordPromptOverADisabledMainWindow) {
    Started s;
    quotaris::TForm1& m = s.main();
    quotaris::TForm47& prompt = *s.p.windows->Form47;
    // The password is set before the click in the same dispatch, so the click already finds it and
    // opens the prompt, disabling the main window until the prompt closes.
    s.p.app->dispatch([&] {
        quotaris::setEditPassword(m, "pw");
        m.Edit56->click();
    });
    EXPECT_FALSE(s.frontEnd->windowFor(&m)->isEnabled());
    QWidget* promptWindow = s.frontEnd->windowFor(&prompt);
    ASSERT_NE(promptWindow, nullptr);
    EXPECT_TRUE(promptWindow->isVisible());
    auto* field = qobject_cast<QLineEdit*>(s.widget(prompt.Edit(1)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    s.p.app->dispatch([&] { prompt.SpeedButton(2).click(); });
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    s.p.app->dispatch([&] { prompt.close(); });
    EXPECT_TRUE(s.frontEnd->windowFor(&m)->isEnabled());
    EXPECT_FALSE(promptWindow->isVisible());
}

// The password change with no password set: the current-password field is
// disabled and looks it, beside the enabled new ones; all mask with "*".
TEST(EditModeFrontEnd, PasswordChangeWithoutAPasswordGreysTheCurrentField) {
    Started s;
    quotaris::TForm45& change = *s.p.windows->Form45;
    s.p.app->dispatch([&] { s.p.windows->Form40->SpeedButton(5).click(); });
    ASSERT_NE(s.frontEnd->windowFor(&change), nullptr);
    ASSERT_TRUE(s.frontEnd->windowFor(&change)->isVisible());
    const QPalette platform = QApplication::palette();
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        ui::Edit& model = change.Edit(n);
        auto* field = qobject_cast<QLineEdit*>(s.widget(model));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->isEnabled(), n != 1);
        const QColor ground = field->palette().color(QPalette::Base);
        // The disabled field is compared with the platform's disabled ground, the other two with
        // the model's own colour. fromRgb ignores the alpha byte, so only red, green and blue
        // count.
        const QColor want = n == 1 ? platform.color(QPalette::Disabled, QPalette::Base)
                                   : QColor::fromRgb(static_cast<QRgb>(model.Color));
        EXPECT_EQ(ground.name().toStdString(), want.name().toStdString());
        // Set through the model, the text reaches the disabled field too; two characters must show
        // as two asterisks.
        s.p.app->dispatch([&] { model.setText("pw"); });
        EXPECT_EQ(field->displayText(), "**");
    }
}

// A row switched from list to yes/no, as the front end draws it: its price
// field stays on screen where the model puts it.
void run(Started& s, const std::function<void()>& action) {
    s.p.app->dispatch(action);
    // Handles events still queued after the dispatch, so that visibility and geometry are settled
    // before a test reads them.
    QApplication::processEvents();
}

TEST(EditModeFrontEnd, ThePriceFieldOfARowSwitchedToYesNoStaysShownOnTop) {
    // The window shown before the switch, or only after it.
    for (bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown first" : "shown after the switch");
        Started s;
        quotaris::TForm1& m = s.main();
        // Shown first, the existing widgets must follow the switch; otherwise the window is first
        // shown with the row already switched.
        if (shownFirst) run(s, [&] { m.showForm(); });
        run(s, [&] { m.Edit56->click(); });
        run(s, [&] { m.SpeedButton(m.slot(2).addButton).click(); });
        run(s, [&] { m.SpeedButton(m.slot(2).toYesNo).click(); });
        run(s, [&] { m.showForm(); });
        QWidget* window = s.frontEnd->windowFor(&m);
        ASSERT_NE(window, nullptr);
        // The click ending the first pass leaves edit mode, so the second pass repeats the same
        // checks outside it.
        for (const char* when : {"in edit mode", "after edit mode"}) {
            SCOPED_TRACE(when);
            const ui::Edit& price = m.priceEdit(2);
            auto* field = qobject_cast<QLineEdit*>(s.widget(price));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->isVisibleTo(window));
            EXPECT_EQ(field->geometry(), QRect(price.Left, price.Top, price.Width, price.Height));
            // Nothing drawn over its middle.
            QWidget* parent = field->parentWidget();
            // childAt and geometry() both use the parent's coordinates. The hit may be the field
            // or a widget inside it; a null result fails the check.
            QWidget* top = parent->childAt(field->geometry().center());
            EXPECT_TRUE(top == field || field->isAncestorOf(top)) << (top ? top->metaObject()->className() : "none");
            run(s, [&] { m.SpeedButton(78).click(); });
        }
    }
}

}  // namespace
