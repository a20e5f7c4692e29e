// Start-up: creating the whole window set headless, as the programs do
// before the first window is shown.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "shell/main_window.h"
#include "shell/windows.h"
#include "ui/doubles.h"

namespace {

void CreateWindowSet(benchmark::State& state) {
    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    ui::FakeSystem system;
    // The creation step makes the program folder; keep it out of the user's.
    system.appData = (std::filesystem::temp_directory_path() / "quotaris-bench").string();
    for (auto _ : state) {
        ui::Application app(ui::Services{&messages, &files, &preview, &system});
        auto windows = quotaris::createWindowSet(app, quotaris::makerEdition());
        benchmark::DoNotOptimize(windows->Form1);
    }
}
BENCHMARK(CreateWindowSet)->Unit(benchmark::kMillisecond);

}  // namespace
