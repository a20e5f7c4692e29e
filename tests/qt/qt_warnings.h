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

// Guards nest: a warning is reported once however many stand, printed by the
// handler that was in force before them, and each guard, ended in any order,
// leaves the others working.
class FailOnQtWarnings {
public:
    FailOnQtWarnings() : outer_(innermost()) {
        previous_ = qInstallMessageHandler(&handle);
        innermost() = this;
    }
    ~FailOnQtWarnings() {
        if (innermost() == this) {
            innermost() = outer_;
            qInstallMessageHandler(previous_);
            return;
        }
        // Ended before a guard made inside it: that one takes its place.
        for (FailOnQtWarnings* g = innermost(); g; g = g->outer_) {
            if (g->outer_ != this) continue;
            g->outer_ = outer_;
            if (g->previous_ == &handle) g->previous_ = previous_;
            return;
        }
    }
    FailOnQtWarnings(const FailOnQtWarnings&) = delete;
    FailOnQtWarnings& operator=(const FailOnQtWarnings&) = delete;

private:
    static FailOnQtWarnings*& innermost() {
        static FailOnQtWarnings* guard = nullptr;
        return guard;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // The guard whose earlier handler is running: one that hands the
        // message back to this handler comes here again, and the message goes
        // on outward, never round, and is reported only the first time.
        static thread_local const FailOnQtWarnings* passing = nullptr;
        const bool first = passing == nullptr;
        const FailOnQtWarnings* from = first ? innermost() : passing->outer_;
        while (from && from->previous_ == &handle) from = from->outer_;
        if (from && from->previous_) {
            const FailOnQtWarnings* saved = passing;
            passing = from;
            from->previous_(type, context, message);
            passing = saved;
        }
        if (!first) return;
        if (type != QtWarningMsg && type != QtCriticalMsg) return;
        if (isTestMachineNotice(message)) return;
        // Outside a test nothing is running that could fail; it is printed all the same.
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
        ADD_FAILURE() << "Qt " << (type == QtWarningMsg ? "warning" : "critical message") << ": "
                      << message.toStdString();
    }

    FailOnQtWarnings* outer_;  // the guard standing when this one was made
    QtMessageHandler previous_ = nullptr;
};

}  // namespace quotaris::testing
