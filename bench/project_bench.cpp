// Saving and opening the largest project: the raw read and hex decode of the file
// as the baseline, the save step, and the load step with and without stored
// option ticks. The step bodies run directly, so the waits of the steps cost nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "large_project.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "project/cipher.h"
#include "project/file_layer.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"

namespace quotaris {
namespace {

using testing::Program;

// The largest project of the benchmarks, with every option ticked or none.
std::unique_ptr<Program> largeProject(bool tickEveryOption) {
    auto p = std::make_unique<bench::LargeProject>();
    p->advance(800);
    if (tickEveryOption)
        for (int k = 1; k <= kSlots; ++k)
            for (int j = 1; j <= kOptions; ++j) p->windows->optionDialog(k).option(j).setChecked(true);
    return p;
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
    s.program = largeProject(ticks);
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

// The real file layer, but without the flush to the disk.
struct UnsyncedFiles : ProjectFileLayer {
    int sync(int) override { return 0; }
};

// Arg 1: with the flush of the saved file to the disk; 0: without it.
void ProjectSave(benchmark::State& state) {
    Saved s = savedProject(false);
    TForm1& m = s.program->main();
    UnsyncedFiles unsynced;
    ProjectFileLayer* before = state.range(0) ? nullptr : setProjectFileLayer(&unsynced);
    for (auto _ : state) {
        m.SaveDialog1.fileName = s.file;
        m.Timer44Timer();
    }
    if (!state.range(0)) setProjectFileLayer(before);
}
BENCHMARK(ProjectSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The flush alone: a file of the saved project's size written afresh, then
// only its flush to the disk timed. What ProjectSave/1 adds to ProjectSave/0
// is mostly this, the disk's time rather than the save's own work.
void FlushOfTheSavedFile(benchmark::State& state) {
    Saved s = savedProject(false);
    const std::string bytes = readAll(s.file);
    const std::string probe = s.file + ".flush";
    ProjectFileLayer& fs = projectFileLayer();
    for (auto _ : state) {
        state.PauseTiming();
        fs.unlink(probe);
        const int fd = fs.open(probe, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || fs.write(fd, bytes.data(), bytes.size()) != static_cast<long>(bytes.size()))
            state.SkipWithError("cannot write");
        state.ResumeTiming();
        fs.sync(fd);
        state.PauseTiming();
        fs.close(fd);
        state.ResumeTiming();
    }
    fs.unlink(probe);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(FlushOfTheSavedFile)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state, bool ticks) {
    Saved s = savedProject(ticks);
    Program target;
    target.advance(800);
    TForm1& m = target.main();
    for (auto _ : state) {
        if (!m.checkProjectToOpen(s.file)) state.SkipWithError("refused");
        m.clearProject();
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
