// The idle Maker with twenty option dialogs refreshing (200 turns a second):
// the share of one core the process takes while nobody acts (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>
#ifdef _WIN32
#include <windows.h>
#endif

#include "headless.h"
#include "options/option_dialog.h"
#include "qt/frontend.h"
#include "shell/main_window.h"
#include "shell/windows.h"

#include "qt_app.h"

namespace {

using quotaris::bench::qtApp;

// CPU time of the whole process, all threads, in seconds.
double processSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& f) {
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

void IdleWithTwentyDialogsRefreshing(benchmark::State& state) {
    qtApp();
    quotaris::testing::Program p;
    for (int k = 1; k <= quotaris::kListSlots; ++k) {
        quotaris::OptionDialog& d = p.windows->optionDialog(k);
        p.main().chooseButton(k).Visible = true;
        d.CheckBox(1).setCaption("Пункт");
        d.CheckBox(1).setChecked(true);
    }
    auto frontEnd = std::make_unique<qtfront::FrontEnd>(*p.app);
    frontEnd->start();
    // Let the per-option steps run and the refreshes settle.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    double share = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        double cpu0 = processSeconds();
        loop.exec();
        share = (processSeconds() - cpu0) / (static_cast<double>(wall.nsecsElapsed()) * 1e-9);
    }
    state.counters["core_share_percent"] = 100 * share;
    frontEnd.reset();
}
BENCHMARK(IdleWithTwentyDialogsRefreshing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
