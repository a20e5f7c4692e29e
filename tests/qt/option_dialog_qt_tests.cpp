// A first-design option dialog drawn by the front end (offscreen): the person
// ticks a box on the option sheet, and the rename lock greys the boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>

#include "headless.h"
#include "options/option_dialog.h"
#include "qt/frontend.h"
#include "shell/main_window.h"
#include "shell/windows.h"
#include "qt_app.h"

namespace {

using quotaris::testing::qtApp;

// The path runs both ways: a click on the Qt widget must reach the program's CheckBox, and a
// rename begun in the program must grey the widget until it is cancelled.
TEST(OptionDialogFrontEnd, BoxesAreClickableAndTheRenameLockGreysThem) {
    qtApp();
    quotaris::testing::Program p;
    auto frontEnd = std::make_unique<qtfront::FrontEnd>(*p.app);
    frontEnd->start();
    quotaris::OptionDialogA& d = *p.windows->dialogA[3];
    p.app->dispatch([&] {
        p.main().chooseButton(3).Visible = true;
        d.CheckBox(1).setCaption("Bag");
        d.CheckBox(2).setCaption("Lamp");
        d.CheckBox(2).Visible = true;
        d.showForm();
    });
    QApplication::processEvents();
    // Looked up only after showForm, since a control gets its widget when first shown.
    auto* box = qobject_cast<QAbstractButton*>(frontEnd->widgetFor(&d.CheckBox(2)));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QString("Lamp"));
    box->click();
    QApplication::processEvents();
    EXPECT_TRUE(d.CheckBox(2).checked());
    p.app->dispatch([&] { d.StartOptionRename(1); });
    QApplication::processEvents();
    EXPECT_FALSE(box->isEnabled());
    // Qt ignores click() on a disabled button. Were the lock not in force, this second click would
    // toggle the box from true back to false.
    box->click();
    QApplication::processEvents();
    EXPECT_TRUE(d.CheckBox(2).checked());
    // The control's own Enabled stays true during the rename, so the greying can't be read from
    // that property.
    EXPECT_TRUE(d.CheckBox(2).Enabled);
    // Box 1 is being renamed, so its buffer must stay usable while box 2 is locked.
    auto* buffer = frontEnd->widgetFor(&d.renameBuffer(1));
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->isVisible());
    EXPECT_TRUE(buffer->isEnabled());
    p.app->dispatch([&] { d.cancelRename(); });
    QApplication::processEvents();
    EXPECT_TRUE(box->isEnabled());
    frontEnd.reset();
}

}  // namespace
