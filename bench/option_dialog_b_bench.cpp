// The option dialogs of slots 21-30 on the largest project: twenty list slots,
// ten option slots of fifteen options, 2,000 rules and a 400-row price table.
// A tick runs the dialog's whole pass; a value choice runs the option rules of
// all ten windows. Both are set against one plain scan of the rule table.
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

using quotaris::kOptions;
using quotaris::kSlots;

std::string slotName(int k) { return "Параметр " + std::to_string(k); }
std::string optionText(int k, int j) { return "Пункт " + std::to_string(k) + "." + std::to_string(j); }
std::string valueText(int k, int j) { return "Значение " + std::to_string(k) + "." + std::to_string(j); }

struct LargestProject : quotaris::testing::Program {
    LargestProject() {
        quotaris::TForm1& main = *windows->Form1;
        main.step(quotaris::TForm1::Step::StartUp).stop();
        ui::StringGrid& table = windows->Form2->priceTable();
        table.setRowCount(401);
        int row = 1;
        auto addRow = [&](const std::string& name, const std::string& value, const std::string& price) {
            if (row >= table.rowCount()) return;
            table.setCell(0, row, name);
            table.setCell(1, row, value);
            table.setCell(2, row, "x");
            table.setCell(3, row, price);
            ++row;
        };
        for (int k = 1; k <= kSlots; ++k) {
            main.nameEdit(k).Visible = true;
            main.nameEdit(k).setText(slotName(k));
            if (k <= 20) {
                main.valueBox(k).Visible = true;
                ui::StringList values;
                for (int j = 1; j <= 20; ++j) values.add(valueText(k, j));
                windows->Form3->valueList(k).Lines.assignItems(values);
                main.valueBox(k).Items.assignItems(values);
                for (int j = 1; j <= 12; ++j) addRow(slotName(k), valueText(k, j), std::to_string(10 * j));
            } else {
                main.valueBox(k).Visible = false;
                main.chooseButton(k).Visible = true;
                quotaris::OptionDialog& d = main.dialogWindow(k);
                for (int j = 1; j <= kOptions; ++j) {
                    d.CheckBox(j).Visible = true;
                    d.CheckBox(j).setCaption(optionText(k, j));
                    addRow(slotName(k), optionText(k, j), std::to_string(j));
                }
            }
        }
        while (row < table.rowCount()) addRow("Прочее", "Строка " + std::to_string(row), "1");

        // 2,000 rules: every option slot's options exclude list values and other options.
        ui::StringGrid& rules = windows->Form4->ruleTable();
        rules.setRowCount(2000);
        for (int r = 0; r < 2000; ++r) {
            int a = 21 + r % 10, j = 1 + (r / 10) % kOptions;
            int b = 1 + (r / 7) % kSlots;
            rules.setCell(0, r, slotName(a));
            rules.setCell(1, r, optionText(a, j));
            rules.setCell(3, r, slotName(b));
            rules.setCell(4, r, b <= 20 ? valueText(b, 13 + r % 8) : optionText(b, 1 + r % kOptions));
        }
    }
};

// One plain scan of the rule table for one option: the yardstick.
void RuleTableScanB(benchmark::State& state) {
    LargestProject w;
    const ui::StringGrid& rules = w.windows->Form4->ruleTable();
    const std::string name = w.windows->Form1->nameEdit(25).text();
    const std::string caption = w.windows->Form1->dialogWindow(25).CheckBox(3).caption();
    for (auto _ : state) {
        int hits = 0;
        const int rows = rules.rowCount();
        for (int r = 0; r < rows; ++r)
            if (rules.cell(0, r) == name && rules.cell(1, r) == caption) ++hits;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(RuleTableScanB)->Unit(benchmark::kMicrosecond);

// A tick and an untick of an option of slot 25's window, each a whole pass.
void OptionTickB(benchmark::State& state) {
    LargestProject w;
    quotaris::OptionDialog& d = w.windows->Form1->dialogWindow(25);
    d.showForm();
    for (auto _ : state) d.CheckBox(3).userClick();
    benchmark::DoNotOptimize(d.priceCopy(3).text());
}
BENCHMARK(OptionTickB)->Unit(benchmark::kMicrosecond);

// The option-rule command of a value choice: the fifteen handlers of all ten
// windows, with the given number of options ticked in each (ticked without a pass).
void OptionRuleCommandB(benchmark::State& state) {
    LargestProject w;
    quotaris::TForm1& main = *w.windows->Form1;
    const int ticked = static_cast<int>(state.range(0));
    for (int k = 21; k <= kSlots; ++k)
        for (int j = 1; j <= ticked; ++j) {
            ui::CheckBox& box = main.dialogWindow(k).CheckBox(j);
            ui::Handler pass = std::move(box.OnClick);
            box.OnClick = nullptr;
            box.setChecked(true);
            box.OnClick = std::move(pass);
        }
    for (auto _ : state) main.runOptionSlotsRules();
    benchmark::DoNotOptimize(main.dialogWindow(30).priceCopy(2).text());
}
BENCHMARK(OptionRuleCommandB)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

// All thirty refresh steps started with nothing to change: one round of 100 ms.
void IdleRefreshB(benchmark::State& state) {
    LargestProject w;
    quotaris::TForm1& main = *w.windows->Form1;
    for (int k = 1; k <= kSlots; ++k) main.dialogWindow(k).refreshStep().start();
    w.app->advance(300);
    for (auto _ : state) w.app->advance(100);
}
BENCHMARK(IdleRefreshB)->Unit(benchmark::kMicrosecond);

}  // namespace
