// The price table rebuilt from thirty list slots of thirty values (a table of
// about 930 rows, every one priced), then its post-pass: what "Обновить" and
// every activation of the parameters window cost.
#include <benchmark/benchmark.h>

#include <string>

#include "headless.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "shell/main_window.h"
#include "shell/windows.h"

namespace {

using quotaris::kSlots;

void PriceTableRebuild(benchmark::State& state) {
    quotaris::testing::Program p;
    quotaris::TForm1& main = *p.windows->Form1;
    quotaris::TForm2& params = *p.windows->Form2;
    main.step(quotaris::TForm1::Step::StartUp).stop();
    for (int k = 1; k <= kSlots; ++k) {
        main.nameEdit(k).Visible = true;
        main.nameEdit(k).setText("Параметр " + std::to_string(k));
        main.valueBox(k).Visible = true;
        ui::StringList& lines = p.windows->Form3->valueList(k).Lines;
        for (int j = 1; j <= 30; ++j) lines.add("Значение " + std::to_string(k) + "." + std::to_string(j));
    }
    params.rebuildPriceTable();
    p.advance(100);
    ui::StringGrid& table = params.priceTable();
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.cell(3, r).empty()) table.setCell(3, r, std::to_string(r));
    for (auto _ : state) {
        params.rebuildPriceTable();
        p.advance(100);
    }
    state.counters["rows"] = table.rowCount();
}
BENCHMARK(PriceTableRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
