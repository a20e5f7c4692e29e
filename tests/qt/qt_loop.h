// Running the Qt loop in front-end tests: for a while, or until something holds.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>

namespace quotaris::testing {

// Runs the Qt loop for ms milliseconds.
inline void pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the loop until done holds, at most ms milliseconds; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) pump(10);
    return done();
}

// A key pressed and let go where the keyboard's focus is, and the loop's
// turn after it.
inline void keyToFocus(int code, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no widget has the keyboard";
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(to, &release);
    QApplication::processEvents();
}

// A test that drives modal windows ends even when one of them waits for an
// answer the test never gives: once ms milliseconds have passed while it
// lives, every modal window still open is closed, the top one first, and the
// test fails naming them.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int ms) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [ms] {
            std::string open;
            // Bounded, for a window that will not close.
            for (int n = 0; n < 16; ++n) {
                QWidget* window = QApplication::activeModalWidget();
                if (!window) break;
                open += std::string("\n  ") + window->metaObject()->className() + " \"" +
                        window->windowTitle().toStdString() + "\"";
                if (auto* box = qobject_cast<QMessageBox*>(window)) open += ": " + box->text().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
                else window->close();
                if (QApplication::activeModalWidget() == window) break;
            }
            if (!open.empty()) ADD_FAILURE() << "still waiting after " << ms << " ms, closed:" << open;
        });
        timer_.start(ms);
    }

private:
    QTimer timer_;
};

}  // namespace quotaris::testing
