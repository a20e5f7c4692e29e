// The one Qt application of the front-end benchmarks, offscreen unless told
// otherwise; the preview's page runs without its sandbox when run as root.
#pragma once

#include <QApplication>

#include "qt/web_preview_loader.h"

namespace quotaris::bench {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "quotaris_qt_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    static auto* app = [] {
        qtfront::prepareWebPreview();
        return new QApplication(argc, argv);
    }();  // lives to the end of the process
    return *app;
}

}  // namespace quotaris::bench
