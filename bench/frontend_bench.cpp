// Front end: starting the Maker to a shown main window, and one sync of the
// whole main window with every control shown (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "headless.h"
#include "qt/frontend.h"
#include "shell/tform1.h"
#include "shell/windows.h"

namespace {

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "quotaris_qt_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);  // lives to the end of the process
    return *app;
}

struct Started : quotaris::testing::Program {
    std::unique_ptr<qtfront::FrontEnd> frontEnd;

    Started() {
        frontEnd = std::make_unique<qtfront::FrontEnd>(*app);
        frontEnd->start();
    }
    ~Started() { frontEnd.reset(); }
};

void StartToShownMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        qtApp();
        Started p;
        QApplication::processEvents();
        benchmark::DoNotOptimize(p.frontEnd->windowFor(p.windows->Form1));
    }
}
BENCHMARK(StartToShownMainWindow)->Unit(benchmark::kMillisecond);

void SyncWholeMainWindow(benchmark::State& state) {
    qtApp();
    Started p;
    p.app->dispatch([&] {
        std::vector<std::string> items;
        for (int i = 0; i < 100; ++i) items.push_back("Значение " + std::to_string(i));
        for (const auto& c : p.windows->Form1->controls()) {
            c->Visible = true;
            if (auto* box = dynamic_cast<ui::ComboBox*>(c.get())) {
                box->Items.assign(items);
                box->setText(items[5]);
            }
        }
    });
    for (auto _ : state) p.frontEnd->sync();
}
BENCHMARK(SyncWholeMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
