// Edit mode: one entry reads every row, kind and dialog picture again (1,460
// loads from eight files); leaving lays the columns out again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "headless.h"

namespace {

void EnterAndLeaveEditMode(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = quotaris::testing::freshTempFolder("edit-mode-bench");
    fs::create_directories(dir / "Image");
    for (const char* name : {"edit", "-", "checkbox", "checkbox2", "String", "box", "edit2", "ok"}) {
        std::ofstream out(dir / "Image" / (std::string(name) + ".bmp"), std::ios::binary);
        out << "BM" << std::string(1022, '\0');
    }
    fs::path saved = fs::current_path();
    fs::current_path(dir);
    {
        quotaris::testing::Program p;
        quotaris::TForm1& m = p.main();
        for (auto _ : state) {
            m.enterEditMode();
            m.SpeedButton(78).click();
        }
    }
    fs::current_path(saved);
    fs::remove_all(dir);
}
BENCHMARK(EnterAndLeaveEditMode)->Unit(benchmark::kMillisecond);

}  // namespace
