// Composing the quotation: one pass, linear in the texts.
#include <benchmark/benchmark.h>

#include <string>

#include "print/quotation_document.h"

namespace {

// The values are built once before the timed loop, so only the composing is measured; the argument
// is the byte length of row 1's free text.
void ComposeQuotation(benchmark::State& state) {
    quotaris::QuotationValues v;
    v.language = "Русский";
    v.unitWord = " шт.";
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    // Row 1 alone carries the long text; rows 2 to 20 hold short ones containing & and angle
    // brackets.
    for (int k = 1; k <= 20; ++k)
        v.parameterRows.push_back({"Параметр " + std::to_string(k),
                                   quotaris::RowValueKind::FreeText,
                                   k == 1 ? text : "Значение & <" + std::to_string(k) + ">",
                                   false,
                                   {},
                                   std::nullopt,
                                   std::to_string(100 * k)});
    for (auto _ : state) benchmark::DoNotOptimize(quotaris::ComposeQuotationDocument(v));
    // Counts row 1's text only, so at 1,000 bytes the fixed cost of the other rows pulls the rate
    // down.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// From 1 MiB to 10 MiB, linear composing shows as about ten times the time at a steady byte rate.
BENCHMARK(ComposeQuotation)->Arg(1000)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
