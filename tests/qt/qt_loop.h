// Running the Qt loop in front-end tests: for a while, or until something holds.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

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

}  // namespace quotaris::testing
