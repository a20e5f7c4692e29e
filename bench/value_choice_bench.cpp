// One value choice on the largest project: thirty list slots of thirty
// values, thirty option dialogs of fifteen options, a 400-row price table and
// 2,000 rules. Every choice runs the whole recompute pass and the look-up; the
// deferred steps are timed apart, and the pass alone is set against one scan
// of the rule table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "large_project.h"
#include "rules/rule_index.h"
#include "ui/doubles.h"

namespace {

using quotaris::kSlots;

using FullWindow = quotaris::bench::LargeProject;

double secondsPerScan(const FullWindow& w) {
    const std::string name = "Параметр 10", value = "Значение 10.1";
    constexpr int kScans = 400;
    int hits = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kScans; ++i) hits += w.scan(name, value);
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    benchmark::DoNotOptimize(hits);
    return d.count() / kScans;
}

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

// One linear scan of the 2,000-row rule table: the unit the pass is measured in.
void RuleTableScan(benchmark::State& state) {
    FullWindow w;
    for (auto _ : state) benchmark::DoNotOptimize(w.scan("Параметр 10", "Значение 10.1"));
}
BENCHMARK(RuleTableScan)->Unit(benchmark::kMicrosecond);

// The recompute pass of a value choice; "scans" is its time in scans of the rule table.
void RecomputePass(benchmark::State& state) {
    FullWindow w;
    w.windows->Form1->LiteralRuleScans = state.range(0) != 0;
    double scan = secondsPerScan(w);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) w.pass();
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    state.counters["scans"] = d.count() / static_cast<double>(state.iterations()) / scan;
}
BENCHMARK(RecomputePass)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecomputePass)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

// The rule index grouped afresh after a write to the rule table, as the first
// rule handler after a load or an edit of the rules finds it.
void RuleIndexRegroup(benchmark::State& state) {
    FullWindow w;
    ui::StringGrid& rules = w.windows->Form4->ruleTable();
    const std::string last = rules.cell(4, rules.rowCount() - 1);
    const quotaris::rules::RuleIndex& index = w.windows->Form1->ruleIndex();
    for (auto _ : state) {
        rules.setCell(4, rules.rowCount() - 1, last);
        benchmark::DoNotOptimize(index.rows("Параметр 10", "Значение 10.1").size());
    }
}
BENCHMARK(RuleIndexRegroup)->Unit(benchmark::kMicrosecond);

}  // namespace
