// Front end: starting the Maker to a shown main window, and one sync of the
// whole main window with every control shown (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "headless.h"
#include "options/option_dialog.h"
#include "qt/frontend.h"
#include "qt/services_qt.h"
#include "qt/web_preview.h"
#include "shell/main_window.h"
#include "shell/windows.h"

#include "qt_app.h"

namespace {

using quotaris::bench::qtApp;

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

// The argument: the length of the first free text shown; a long one must
// cost a sync no more than an empty one.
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
        p.windows->Form1->freeTextEdit(1).setText(std::string(static_cast<std::size_t>(state.range(0)), 'f'));
    });
    for (auto _ : state) p.frontEnd->sync();
}
BENCHMARK(SyncWholeMainWindow)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The print command to the preview dialog on screen with its pages drawn,
// through the Qt preview; the dialog closes as soon as it shows. The first
// print of a process also starts the web engine.
struct PrintingProgram : quotaris::testing::Program {
    qtfront::QtPrintPreviewService qtPreview;
    PrintingProgram() {
        advance(800);
        quotaris::TForm1& m = main();
        for (int k = 1; k <= 20; ++k) {
            m.nameEdit(k).Visible = true;
            m.nameEdit(k).setText("Параметр " + std::to_string(k));
            m.valueBox(k).Visible = true;
            m.valueBox(k).setText("Значение " + std::to_string(k));
            m.priceEdit(k).setText(std::to_string(100 * k));
        }
        qtPreview.onShown = [](QDialog& dlg) { dlg.reject(); };
        preview.whileShown = [this] { qtPreview.preview(preview.documents.back()); };
    }
};

void PrintToShownPreview(benchmark::State& state) {
    qtApp();
    static PrintingProgram p;
    for (auto _ : state) p.main().N3->click();
}
BENCHMARK(PrintToShownPreview)->Name("PrintToShownPreview/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintToShownPreview)->Name("PrintToShownPreview/again")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The option dialogs' refresh steps, all thirty started (argument 1) or none
// (0), with nothing to change: one round of 100 ms and the sync after it. Its
// time over 100 ms is the share of a core the idle program spends on them.
void IdleOptionRefreshesWithSync(benchmark::State& state) {
    qtApp();
    Started p;
    const int dialogs = state.range(0) ? 30 : 0;
    p.app->dispatch([&] {
        for (int k = 1; k <= dialogs; ++k) {
            quotaris::OptionDialog& d = p.windows->optionDialog(k);
            p.windows->Form1->chooseButton(k).Visible = true;
            d.refreshStep().start();
        }
    });
    p.app->advance(300);
    p.frontEnd->sync();
    for (auto _ : state) {
        p.app->advance(100);
        p.frontEnd->sync();
    }
}
BENCHMARK(IdleOptionRefreshesWithSync)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
