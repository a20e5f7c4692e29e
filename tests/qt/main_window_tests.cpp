// The Maker's main window drawn by the front end, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>

#include "qt/frontend.h"
#include "qt/services_qt.h"
#include "pricetable/tform2.h"
#include "shell/tform1.h"
#include "shell/windows.h"
#include "ui/doubles.h"

namespace {

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "main_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(MakerWindow, StartsWithItsCaptionAndTheThirtySlotRowsAtTheirPlaces) {
    qtApp();
    auto appData = std::filesystem::temp_directory_path() / "quotaris-qt-main-window";
    std::filesystem::create_directories(appData);
    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    ui::FakeSystem system;
    system.appData = appData.string();
    ui::Application app(ui::Services{&messages, &files, &preview, &system});
    auto windows = quotaris::createWindowSet(app, quotaris::makerEdition());
    qtfront::FrontEnd frontEnd(app);
    frontEnd.start();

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
        for (Probe probe : {Probe{main.nameEdit(k), k == 1}, Probe{main.valueBox(k), k == 1},
                            Probe{main.priceEdit(k), k == 1}}) {
            QWidget* w = frontEnd.widgetFor(&probe.control);
            ASSERT_NE(w, nullptr) << probe.control.name();
            EXPECT_EQ(w->geometry(), QRect(probe.control.Left, probe.control.Top, probe.control.Width,
                                           probe.control.Height))
                << probe.control.name();
            EXPECT_EQ(w->isVisibleTo(window), probe.shown) << probe.control.name();
        }
        EXPECT_NE(qobject_cast<QComboBox*>(frontEnd.widgetFor(&main.valueBox(k))), nullptr);
    }
    EXPECT_EQ(frontEnd.widgetFor(&main.priceEdit(1))->geometry().left(), 604);

    // Windows never shown get no widgets.
    EXPECT_EQ(frontEnd.windowFor(windows->Form2), nullptr);
    EXPECT_EQ(frontEnd.windowFor(&windows->optionDialog(25)), nullptr);
    app.OnIdle = nullptr;
    std::filesystem::remove_all(appData);
}

}  // namespace
