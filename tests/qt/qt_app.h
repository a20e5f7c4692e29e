// The one Qt application of a front-end test program. Never destroyed: Qt's
// input devices go with the process, not before.
#pragma once

#include <QApplication>

namespace quotaris::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "quotaris_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace quotaris::testing
