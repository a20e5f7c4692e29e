// While a FailOnQtWarnings stands, every Qt warning or critical message
// fails the running test and names the message: what a person would find
// on standard error is a fault. Only what the test machine says of itself
// passes: no login session, and on the offscreen platform no OpenGL and no
// window manager.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace quotaris::testing {

inline bool isTestMachineNotice(const QString& message) {
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return true;
    if (QGuiApplication::platformName() != "offscreen") return false;
    static const char* const offscreen[] = {
        "This plugin does not support ",  // raise(), propagateSizeHints(): the window manager's work
        "WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation failed.",
        "No suitable graphics backend found",
    };
    for (const char* notice : offscreen)
        if (message.startsWith(QLatin1String(notice))) return true;
    return false;
}

class FailOnQtWarnings {
public:
    FailOnQtWarnings() { previous() = qInstallMessageHandler(&handle); }
    ~FailOnQtWarnings() { qInstallMessageHandler(previous()); }
    FailOnQtWarnings(const FailOnQtWarnings&) = delete;
    FailOnQtWarnings& operator=(const FailOnQtWarnings&) = delete;

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (previous()) previous()(type, context, message);
        if (type != QtWarningMsg && type != QtCriticalMsg) return;
        if (isTestMachineNotice(message)) return;
        // Outside a test nothing is running that could fail; it is printed all the same.
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
        ADD_FAILURE() << "Qt " << (type == QtWarningMsg ? "warning" : "critical message") << ": "
                      << message.toStdString();
    }
};

}  // namespace quotaris::testing
