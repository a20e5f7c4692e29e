// Option dialogs of the first design on the largest project: thirty slots of
// thirty values, slots 1-20 option slots of fifteen options with five ticked,
// 2,000 rules of which a third have an option on side A. One tick is set
// beside one plain scan of the rule table; one refresh run is timed alone.
#include <benchmark/benchmark.h>

#include <string>

#include "headless.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "rules/rules_editor_window.h"
#include "shell/main_window.h"
#include "shell/windows.h"

namespace {

using quotaris::kListSlots;
using quotaris::kOptions;
using quotaris::kSlots;

std::string slotName(int k) { return "Параметр " + std::to_string(k); }
std::string optionName(int k, int j) { return "Пункт " + std::to_string(k) + "." + std::to_string(j); }
std::string valueName(int k, int j) { return "Значение " + std::to_string(k) + "." + std::to_string(j); }

struct LargestProject : quotaris::testing::Program {
    LargestProject() {
        quotaris::TForm1& main = *windows->Form1;
        main.step(quotaris::TForm1::Step::StartUp).stop();
        for (int k = 1; k <= kSlots; ++k) {
            main.nameEdit(k).Visible = true;
            main.nameEdit(k).setText(slotName(k));
            ui::StringList values;
            for (int j = 1; j <= 30; ++j) values.add(valueName(k, j));
            windows->Form3->valueList(k).Lines.assignItems(values);
            main.valueBox(k).Items.assignItems(values);
            main.valueBox(k).Visible = k > kListSlots;
            if (k > kListSlots) main.valueBox(k).setText(valueName(k, 1));
        }
        ui::StringGrid& table = windows->Form2->priceTable();
        table.setRowCount(1 + kListSlots * kOptions);
        int row = 1;
        for (int k = 1; k <= kListSlots; ++k) {
            main.chooseButton(k).Visible = true;
            quotaris::OptionDialog& d = windows->optionDialog(k);
            for (int j = 1; j <= kOptions; ++j) {
                d.CheckBox(j).setCaption(optionName(k, j));
                d.CheckBox(j).Visible = true;
                table.setCell(0, row, slotName(k));
                table.setCell(1, row, optionName(k, j));
                table.setCell(2, row, "A" + std::to_string(j));
                table.setCell(3, row, std::to_string(10 * j) + ".5");
                ++row;
            }
        }
        // Rules: a third from an option to a list value of slots 21-30, the rest between list values.
        ui::StringGrid& rules = windows->Form4->ruleTable();
        rules.setRowCount(2000);
        for (int r = 0; r < 2000; ++r) {
            if (r % 3 == 0) {
                int k = 1 + (r / 3) % kListSlots, j = 1 + (r / 60) % kOptions;
                rules.setCell(0, r, slotName(k));
                rules.setCell(1, r, optionName(k, j));
            } else {
                int k = kListSlots + 1 + r % 10;
                rules.setCell(0, r, slotName(k));
                rules.setCell(1, r, valueName(k, 1 + r % 30));
            }
            int target = kListSlots + 1 + (r * 7) % 10;
            rules.setCell(2, r, "-");
            rules.setCell(3, r, slotName(target));
            rules.setCell(4, r, valueName(target, 2 + r % 29));
        }
        for (int k = 1; k <= kListSlots; ++k)
            for (int j = 1; j <= 5; ++j) windows->optionDialog(k).CheckBox(j).setChecked(true);
        app->advance(1000);
    }
};

// One plain scan of the rule table: the unit of the tick's aim.
void RuleTableScan(benchmark::State& state) {
    LargestProject w;
    const ui::StringGrid& rules = w.windows->Form4->ruleTable();
    const std::string name = slotName(1), caption = optionName(1, 1);
    for (auto _ : state) {
        int hits = 0;
        for (int r = 0; r < rules.rowCount(); ++r)
            if (rules.cell(0, r) == name && rules.cell(1, r) == caption) ++hits;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(RuleTableScan)->Unit(benchmark::kMicrosecond);

// A tick or untick of option 6 of slot 1's dialog: the whole pass, no deferred step.
void OptionTick(benchmark::State& state) {
    LargestProject w;
    ui::CheckBox& box = w.windows->optionDialog(1).CheckBox(6);
    for (auto _ : state) box.setChecked(!box.checked());
    benchmark::DoNotOptimize(box.checked());
}
BENCHMARK(OptionTick)->Unit(benchmark::kMicrosecond);

// The same with the option rules answered by plain scans of the whole table.
void OptionTickLiteralRules(benchmark::State& state) {
    LargestProject w;
    quotaris::OptionDialog& d = w.windows->optionDialog(1);
    for (int j = 1; j <= kOptions; ++j) d.Button(j).OnClick = [&d, j] { d.ApplyOptionRulesLiteral(j); };
    ui::CheckBox& box = d.CheckBox(6);
    for (auto _ : state) box.setChecked(!box.checked());
    benchmark::DoNotOptimize(box.checked());
}
BENCHMARK(OptionTickLiteralRules)->Unit(benchmark::kMicrosecond);

// One refresh run of a dialog with fifteen priced options ticked, nothing changing.
void RefreshRun(benchmark::State& state) {
    LargestProject w;
    quotaris::OptionDialog& d = w.windows->optionDialog(2);
    for (int j = 1; j <= kOptions; ++j) d.CheckBox(j).setChecked(true);
    w.app->advance(1000);
    for (auto _ : state) d.ComposeOptionBlock();
    benchmark::DoNotOptimize(d.sumText().text());
}
BENCHMARK(RefreshRun)->Unit(benchmark::kMicrosecond);

}  // namespace
