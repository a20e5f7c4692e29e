// The quotation's preview with a long free text (offscreen), in its stages:
// the page loaded, the page's PDF made, the pages drawn into the preview, the
// whole way from the document to the preview dialog on screen, and the time
// to the first pages shown for long texts of words.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "print/quotation_document.h"
#include "qt/preview_window.h"
#include "qt/web_preview.h"

#include "qt_app.h"

namespace {

using quotaris::bench::qtApp;

// A quotation whose one free text runs to about `bytes` bytes of words.
std::string quotationWithFreeText(std::size_t bytes) {
    quotaris::QuotationValues v;
    v.language = "English";
    v.unitWord = " pcs.";
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) text += "word" + std::to_string(i) + " ";
    v.parameterRows.push_back({"Note", quotaris::RowValueKind::FreeText, text, false, {}, std::nullopt, "100"});
    return quotaris::ComposeQuotationDocument(v);
}

constexpr int kWait = 600000;

void PreviewLoad(benchmark::State& state) {
    qtApp();
    const std::string html = quotationWithFreeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        if (!qtfront::loadPreviewDocument(html, kWait)) state.SkipWithError("not loaded");
}

// Loading, then the PDF the pages are drawn from, written to a file.
void PreviewLoadAndPdf(benchmark::State& state) {
    qtApp();
    const std::string html = quotationWithFreeText(static_cast<std::size_t>(state.range(0)));
    const auto file = std::filesystem::temp_directory_path() / "quotaris-preview-bench.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    for (auto _ : state)
        if (!qtfront::loadPreviewDocument(html, kWait) || !qtfront::printPreviewDocument(&printer, kWait))
            state.SkipWithError("not printed");
}

// The pages drawn into the preview from the PDF already made for its layout.
void PreviewDrawPages(benchmark::State& state) {
    qtApp();
    const std::string html = quotationWithFreeText(static_cast<std::size_t>(state.range(0)));
    if (!qtfront::loadPreviewDocument(html, kWait)) state.SkipWithError("not loaded");
    // Argument 2: the printer's resolution, the screen's (0) or a fine one (1).
    QPrinter printer(state.range(1) ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&state](QPrinter* p) {
        if (!qtfront::printPreviewDocument(p, kWait)) state.SkipWithError("not drawn");
    });
    preview.updatePreview();  // makes the PDF
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) preview.updatePreview();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    state.counters["pages"] = preview.pageCount();
    state.counters["ms_per_page"] =
        spent.count() / static_cast<double>(state.iterations()) / std::max(1, preview.pageCount());
}

// From the document to the preview on screen with its first page drawn.
void PreviewToShownDialog(benchmark::State& state) {
    qtApp();
    const std::string html = quotationWithFreeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) qtfront::showWebPreview(nullptr, html, {}, [](QDialog& dlg) { dlg.reject(); });
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// From the document to the preview window up (window_ms) and to its first
// page drawn (the time measured), with the longest the program's loop stood
// still meanwhile (stall_ms). A window whose pages have not come within the
// bound is closed and the run reported as not reaching them. Argument 0 is
// the quotation with an empty free text, the base the long texts add to.
void PreviewToFirstPages(benchmark::State& state) {
    qtApp();
    constexpr int kBoundMs = 600000;
    const std::string html = quotationWithFreeText(static_cast<std::size_t>(state.range(0)));
    double windowMs = -1, pagesMs = -1, stallMs = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer clock, beatClock;
        clock.start();
        beatClock.start();
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            stallMs = std::max(stallMs, static_cast<double>(beatClock.restart()));
            auto* window = dynamic_cast<qtfront::PreviewWindow*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return;
            if (windowMs < 0) windowMs = static_cast<double>(clock.elapsed());
            if (clock.elapsed() > kBoundMs) window->reject();
        });
        beat.start(10);
        try {
            qtfront::showWebPreview(nullptr, html, {}, [&](QDialog& dlg) {
                pagesMs = static_cast<double>(clock.elapsed());
                pages = static_cast<qtfront::PreviewWindow&>(dlg).pageCount();
                dlg.reject();
            });
        } catch (const std::exception&) {
            // Told below: no page shown.
        }
        state.SetIterationTime(std::max(0.0, pagesMs) / 1000.0);
    }
    state.counters["window_ms"] = windowMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["pages"] = pages;
    if (pagesMs < 0) {
        // An error hides the counters: the message carries them.
        static std::string message;
        message = "no page shown within the bound (600 s); window up after " +
                  std::to_string(static_cast<int>(windowMs)) + " ms, loop still for at most " +
                  std::to_string(static_cast<int>(stallMs)) + " ms";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(PreviewToFirstPages)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(PreviewLoad)->Arg(100000)->Arg(1 << 20)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewLoadAndPdf)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewDrawPages)
    ->Args({100000, 0})
    ->Args({300000, 0})
    ->Args({100000, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewToShownDialog)->Arg(10000)->Arg(100000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
