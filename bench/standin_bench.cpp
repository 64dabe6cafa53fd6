// The stand-in host's cell lookup, whole-row deletes and line blocks, at the sizes the tools
// meet.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "host/standin/Sheet.h"
#include "host/standin/StandInHost.h"

namespace kanvelion::standin {
namespace {

constexpr int32_t columnRows = 100000;

// A host whose Sheet1 holds the numbers 1 .. rows down column A; events go nowhere.
struct FilledHost {
    explicit FilledHost(int32_t rows) {
        for (int32_t row = 1; row <= rows; ++row)
            host.putCell({row, 1, row, 1}, CellValue::number(row));
    }
    ~FilledHost() { std::fclose(sink); }

    std::FILE* sink = std::fopen("/dev/null", "w");
    Transcript transcript{sink};
    StandInHost host{transcript};
    WorksheetRef sheet = host.application()->activeSheet();
};

void CellLookup(benchmark::State& state) {
    FilledHost filled(columnRows);
    auto cells = filled.sheet->cells();
    int32_t row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cells->item(row, 1)->value());
        row = (row + 7919) % columnRows + 1;
    }
}
BENCHMARK(CellLookup);

// The same after half the rows were deleted one at a time, so ids no longer match positions.
void CellLookupAfterDeletes(benchmark::State& state) {
    FilledHost filled(columnRows);
    auto rows = filled.sheet->rows();
    for (int32_t row = 2; row <= columnRows / 2 + 1; ++row) rows->item(row)->deleteCells();
    auto cells = filled.sheet->cells();
    int32_t row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cells->item(row, 1)->value());
        row = row % (columnRows / 2) + 1;
    }
}
BENCHMARK(CellLookupAfterDeletes);

// 50,000 single-row deletes from a 100,000-row column, as the duplicate removal makes them.
void SingleRowDeletes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto filled = std::make_unique<FilledHost>(columnRows);
        auto rows = filled->sheet->rows();
        state.ResumeTiming();
        for (int32_t row = 2; row <= columnRows / 2 + 1; ++row) rows->item(row)->deleteCells();
        state.PauseTiming();
        filled.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SingleRowDeletes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Find over all cells of the sheet for the value in the last row.
void FindOverTheSheet(benchmark::State& state) {
    FilledHost filled(columnRows);
    auto cells = filled.sheet->cells();
    auto after = cells->item(1, 1);
    const CellValue last = CellValue::number(columnRows);
    for (auto _ : state) benchmark::DoNotOptimize(cells->find(last, after, xl::next, xl::whole));
}
BENCHMARK(FindOverTheSheet)->Unit(benchmark::kMillisecond);

// Top lines on as many two-cell areas of every second row (none joins another), in an order
// scattered over the sheet's rows; then the lines of each cell of the first rows are read.
void ScatteredLineAreas(benchmark::State& state) {
    const auto areas = static_cast<int32_t>(state.range(0));
    constexpr uint8_t top = 1u << static_cast<int>(Edge::Top);
    for (auto _ : state) {
        Sheet sheet(u"Sheet1", false);
        for (int32_t i = 0; i < areas; ++i) {
            const int32_t row = 2 * static_cast<int32_t>(int64_t{i} * 7919 % areas) + 1;
            sheet.addBlockLines({row, 1, row, 2}, top);
        }
        for (int32_t row = 1; row <= 1000; ++row) benchmark::DoNotOptimize(sheet.linesAt({row, 1}));
    }
}
BENCHMARK(ScatteredLineAreas)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace kanvelion::standin
