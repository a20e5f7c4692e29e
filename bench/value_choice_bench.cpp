// One value choice on a full main window: thirty list slots of thirty values
// and a 400-row price table. Every choice runs the whole recompute pass and
// the look-up; the deferred steps are timed apart.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "headless.h"
#include "pricetable/tform2.h"
#include "pricetable/tform3.h"
#include "shell/tform1.h"
#include "shell/windows.h"
#include "ui/doubles.h"

namespace {

using quotaris::kSlots;

struct FullWindow : quotaris::testing::Program {
    FullWindow() {
        quotaris::TForm1& main = *windows->Form1;
        main.Timer(1).stop();

        ui::StringGrid& table = windows->Form2->priceTable();
        int row = 1;
        auto addRow = [&](const std::string& name, const std::string& value, const std::string& price) {
            if (row >= table.rowCount()) return;
            table.setCell(0, row, name);
            table.setCell(1, row, value);
            table.setCell(2, row, value.substr(0, 3));
            table.setCell(3, row, price);
            ++row;
        };
        for (int k = 1; k <= kSlots; ++k) {
            std::string name = "Параметр " + std::to_string(k);
            main.nameEdit(k).Visible = true;
            main.nameEdit(k).setText(name);
            main.valueBox(k).Visible = true;
            ui::StringList values;
            for (int j = 1; j <= 30; ++j) values.add("Значение " + std::to_string(k) + "." + std::to_string(j));
            windows->Form3->valueList(k).Lines.assignItems(values);
            main.valueBox(k).Items.assignItems(values);
            addRow(name, name, "---");
            for (int j = 1; j <= 12; ++j) addRow(name, values[j - 1], std::to_string(10 * j));
        }
        while (row < table.rowCount()) addRow("Параметр 30", "Значение 30.30", "5");
    }
};

// Alternates between two priced values of the slot.
void ValueChoice(benchmark::State& state) {
    FullWindow w;
    int k = static_cast<int>(state.range(0));
    ui::ComboBox& box = w.windows->Form1->valueBox(k);
    int i = 0;
    for (auto _ : state) {
        box.userPick(i);
        i = 1 - i;
    }
    benchmark::DoNotOptimize(w.windows->Form1->priceEdit(k).text());
}
BENCHMARK(ValueChoice)->Arg(1)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

// A choice followed by its restore, totals and overall-quantity steps.
void ValueChoiceWithDeferredSteps(benchmark::State& state) {
    FullWindow w;
    ui::ComboBox& box = w.windows->Form1->valueBox(1);
    int i = 0;
    for (auto _ : state) {
        box.userPick(i);
        w.app->advance(300);
        i = 1 - i;
    }
    benchmark::DoNotOptimize(w.windows->Form1->Label(5).caption());
}
BENCHMARK(ValueChoiceWithDeferredSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
