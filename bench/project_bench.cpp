// Saving and opening a large project: the raw read and hex decode of the file
// as the baseline, the save step, and the load step with and without stored
// option ticks. The step bodies run directly, so the waits of the steps cost nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "project/cipher.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {
namespace {

using testing::Program;

// Twenty option slots of fifteen options, thirty value lists of forty values, a
// price table row per option and value, and a rule table of 600 rules.
void fillLargeProject(Program& p, bool tickEveryOption) {
    TForm1& m = p.main();
    WindowSet& w = *p.windows;
    ui::StringGrid& prices = w.Form2->priceTable();
    prices.setRowCount(1 + 20 * 17 + 30 * 40);
    int row = 1;
    for (int k = 1; k <= 30; ++k) {
        const std::string name = "Параметр " + std::to_string(k);
        m.nameEdit(k).setText(name);
        m.nameEdit(k).Visible = true;
        ui::Memo& list = w.Form3->Memo(k);
        list.Lines.clear();
        for (int v = 1; v <= 40; ++v) {
            const std::string value = "Значение " + std::to_string(k) + "." + std::to_string(v);
            list.Lines.add(value);
            prices.setCell(0, row, name);
            prices.setCell(1, row, value);
            prices.setCell(2, row, "A" + std::to_string(k) + "-" + std::to_string(v));
            prices.setCell(3, row, std::to_string(10 * v));
            ++row;
        }
    }
    for (int k = 1; k <= 20; ++k) {
        OptionDialog& d = w.optionDialog(k);
        for (int j = 1; j <= kOptions; ++j) {
            d.option(j).setCaption("Опция " + std::to_string(k) + "/" + std::to_string(j));
            d.option(j).Visible = true;
            if (tickEveryOption) d.option(j).setChecked(true);
        }
    }
    ui::StringGrid& rules = w.Form4->ruleTable();
    rules.setRowCount(600);
    for (int r = 0; r < 600; ++r)
        for (int c = 0; c < 5; ++c) rules.setCell(c, r, "правило " + std::to_string(r) + "/" + std::to_string(c));
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Saved {
    std::unique_ptr<Program> program;
    std::string file;
};

Saved savedProject(bool ticks) {
    Saved s;
    s.program = std::make_unique<Program>();
    s.program->advance(800);
    fillLargeProject(*s.program, ticks);
    s.file = (std::filesystem::path(s.program->system.appData) / (ticks ? "ticks.project" : "large.project")).string();
    s.program->main().SaveDialog1.fileName = s.file;
    s.program->main().Timer44Timer();
    return s;
}

void RawReadHexDecode(benchmark::State& state) {
    Saved s = savedProject(false);
    for (auto _ : state) {
        std::string bytes = readAll(s.file);
        benchmark::DoNotOptimize(DecodeProjectText(cipherTextOf(bytes), defaultProjectKey()));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(s.file));
}
BENCHMARK(RawReadHexDecode)->Unit(benchmark::kMillisecond);

void ProjectSave(benchmark::State& state) {
    Saved s = savedProject(false);
    TForm1& m = s.program->main();
    for (auto _ : state) {
        m.SaveDialog1.fileName = s.file;
        m.Timer44Timer();
    }
}
BENCHMARK(ProjectSave)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state, bool ticks) {
    Saved s = savedProject(ticks);
    Program target;
    target.advance(800);
    TForm1& m = target.main();
    for (auto _ : state) {
        if (!m.checkProjectToOpen(s.file)) state.SkipWithError("refused");
        m.Button(66).click();
        m.Timer45Timer();
        state.PauseTiming();
        target.advance(2000);  // the deferred steps the load started
        state.ResumeTiming();
    }
}
// The open command's check alone: read, decipher, stage, read back, parse.
void ProjectOpenCheck(benchmark::State& state) {
    Saved s = savedProject(false);
    TForm1& m = s.program->main();
    for (auto _ : state) {
        if (!m.checkProjectToOpen(s.file)) state.SkipWithError("refused");
        m.pendingLoad.reset();
    }
}
BENCHMARK(ProjectOpenCheck)->Unit(benchmark::kMillisecond);

void ProjectLoad(benchmark::State& state) { load(state, false); }
void ProjectLoadEveryTick(benchmark::State& state) { load(state, true); }
BENCHMARK(ProjectLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectLoadEveryTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quotaris
