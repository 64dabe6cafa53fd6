// The five tools over long columns and rows of the stand-in host. Each tool's cost should
// grow linearly with the cells it touches.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "forms/UserForm1.h"
#include "host/standin/StandInHost.h"
#include "tools/PublicProc.h"

namespace kanvelion::standin {
namespace {

// A user who answers every question with OK.
class AgreeingUser : public UserInterface {
public:
    MessageAnswer messageBox(const std::u16string&, const std::u16string&, MessageButtons,
                             MessageIcon) override {
        return MessageAnswer::Ok;
    }
};

// A stand-in workbook whose transcript goes nowhere, with the module connected to it.
struct Workbench {
    Workbench()
        : sink(std::fopen("/dev/null", "w")), transcript(sink), host(transcript), module(user) {
        module.pubApplication = host.application();
    }
    ~Workbench() { std::fclose(sink); }

    // Column A from row 1: value(i) for i = 0 .. count-1, then selects the column.
    template <class Value>
    void fillColumn(int32_t count, Value value) {
        for (int32_t i = 0; i < count; ++i) host.putCell({i + 1, 1, i + 1, 1}, value(i));
        host.selectArea({1, 1, count, 1}, {1, 1});
    }
    template <class Value>
    void fillRow(int32_t count, Value value) {
        for (int32_t i = 0; i < count; ++i) host.putCell({1, i + 1, 1, i + 1}, value(i));
        host.selectArea({1, 1, 1, count}, {1, 1});
    }

    std::FILE* sink;
    Transcript transcript;
    StandInHost host;
    AgreeingUser user;
    PublicProc module;
};

CellValue distinct(int32_t i) {
    return CellValue::number(i);
}
// Every second cell repeats the one before it.
CellValue pairs(int32_t i) {
    return CellValue::number(i - i % 2);
}

void BM_DuplicateSearchColumn(benchmark::State& state) {
    Workbench bench;
    bench.fillColumn(static_cast<int32_t>(state.range(0)), distinct);
    for (auto _ : state) bench.module.sSearch1();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DuplicateSearchColumn)->Arg(100000)->Arg(1048576)->Unit(benchmark::kMillisecond);

void BM_DuplicateSearchRow(benchmark::State& state) {
    Workbench bench;
    bench.fillRow(16384, distinct);
    for (auto _ : state) bench.module.sSearch1();
    state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_DuplicateSearchRow)->Unit(benchmark::kMillisecond);

void BM_DuplicateRemovalColumn(benchmark::State& state) {
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Workbench>();
        bench->fillColumn(rows, pairs);
        state.ResumeTiming();
        bench->module.sOmmit1();  // deletes every second row, one at a time
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DuplicateRemovalColumn)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuplicateRemovalRow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Workbench>();
        bench->fillRow(16384, pairs);
        state.ResumeTiming();
        bench->module.sOmmit1();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_DuplicateRemovalRow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroupBorders(benchmark::State& state) {
    Workbench bench;
    bench.fillColumn(static_cast<int32_t>(state.range(0)), distinct);
    for (auto _ : state) bench.module.sBLKLine();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupBorders)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindFirst(benchmark::State& state) {
    const auto rows = static_cast<int32_t>(state.range(0));
    Workbench bench;
    bench.fillColumn(rows, distinct);
    bench.host.putCell({rows + 1, 1, rows + 1, 1}, distinct(rows - 1));
    bench.host.selectArea({rows, 1, rows, 1}, {rows, 1});
    for (auto _ : state) bench.module.sFindOnly();  // wraps round the whole column
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FindFirst)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StringSplit(benchmark::State& state) {
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Workbench>();
        bench->fillColumn(rows, [](int32_t) { return CellValue::text(u"left right"); });
        state.ResumeTiming();
        if (bench->module.fSplit1()) bench->module.sSplit2(u" ", true);
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_StringSplit)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kanvelion::standin
