// The idle Maker while thirty refresh steps run every 100 ms and change
// nothing, as the option dialogs' refresh steps do once a project is loaded:
// prints the share of one core the process takes.
//   startup_idle_refresh [SECONDS]
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/program.h"
#include "shell/main_window.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    return quotaris::runProgram(quotaris::makerEdition(), "quotaris-maker", [seconds](quotaris::WindowSet& w) {
        quotaris::TForm1& main = *w.Form1;
        for (int k = 1; k <= 30; ++k) {
            auto& refresh = main.add<ui::Timer>(nullptr, "IdleRefresh" + std::to_string(k));
            refresh.setInterval(100);
            // What a refresh writes: the same article code and slot price again.
            refresh.OnTimer = [&main] {
                main.articleCode().setText(main.articleCode().text());
                main.Edit(36).setText(main.Edit(36).text());
            };
            refresh.start();
        }
        // After the start-up step (500 ms) has settled.
        QTimer::singleShot(1500, [seconds] {
            const auto wall0 = std::chrono::steady_clock::now();
            const double cpu0 = cpuSeconds();
            QTimer::singleShot(static_cast<int>(seconds * 1000), [wall0, cpu0] {
                const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
                std::printf("idle with 30 refresh steps every 100 ms: %.2f %% of a core (aim: under 2 %%)\n",
                            100.0 * (cpuSeconds() - cpu0) / wall);
                QCoreApplication::exit(0);
            });
        });
    });
}
