// Host calls per selected cell of each tool on typical lists of 1,000, 100,000 and
// 1,048,576 rows, over exactly the list and over whole columns. Each is one run on a fresh
// workbook (Iterations(1)); the counter "calls/cell" is the figure, the time only tells how
// long the stand-in took.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/AgreeingUser.h"
#include "bench/TypicalLists.h"
#include "host/standin/StandInHost.h"
#include "tools/PublicProc.h"

namespace kanvelion::standin {
namespace {

// A workbook whose transcript records the calls into a temporary file, counted afterwards.
struct CountingBench {
    CountingBench() : file(std::tmpfile()), transcript(file), host(transcript), module(user) {
        module.pubApplication = host.application();
    }
    ~CountingBench() { std::fclose(file); }

    // The calls of this run alone.
    long run(const std::function<void(PublicProc&)>& tool) {
        std::fflush(file);
        const long start = std::ftell(file);
        transcript.showCalls(true);
        tool(module);
        transcript.showCalls(false);
        std::fflush(file);
        std::fseek(file, start, SEEK_SET);
        long calls = 0;
        bool lineStart = true;
        char buffer[5];
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            if (lineStart && c == 'c' && std::fread(buffer, 1, 4, file) == 4 &&
                std::string(buffer, 4) == "all ")
                ++calls;
            lineStart = c == '\n';
        }
        std::fseek(file, 0, SEEK_END);
        return calls;
    }

    std::FILE* file;
    Transcript transcript;
    StandInHost host;
    AgreeingUser user;
    PublicProc module;
};

// The tool behind each button, as the bar's click runs it; the split's dialog is answered
// with " " and empty parts dropped.
void runTool(PublicProc& module, int button) {
    switch (button) {
        case 1:
            module.sSearch1();
            break;
        case 2:
            module.sOmmit1();
            break;
        case 3:
            module.sBLKLine();
            break;
        case 5:
            if (module.fSplit1()) module.sSplit2(u" ", true);
            break;
    }
}

// The benchmark's arguments from `rowsArgument` on are the rows and 1 for whole columns.
void callsPerCell(benchmark::State& state, const TypicalList& list, int rowsArgument = 0) {
    const auto rows = static_cast<int32_t>(state.range(rowsArgument));
    const bool wholeColumns = state.range(rowsArgument + 1) != 0;
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<CountingBench>();
        putTypicalList(bench->host, list, rows, wholeColumns);
        state.ResumeTiming();
        calls = bench->run([&](PublicProc& module) { runTool(module, list.button); });
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    const double selected = double(wholeColumns ? maxRows : rows) * list.columns;
    state.counters["calls"] = double(calls);
    state.counters["calls/cell"] = double(calls) / selected;
}

void BM_CallsSearch(benchmark::State& state) {
    callsPerCell(state, searchList);
}
void BM_CallsRemoval(benchmark::State& state) {
    callsPerCell(state, removalList);
}
void BM_CallsGroupBorders(benchmark::State& state) {
    callsPerCell(state, groupBordersList);
}
void BM_CallsSplit(benchmark::State& state) {
    callsPerCell(state, splitList);
}
// Arguments: rows, and 1 for whole columns; at 1,048,576 rows the list is the whole columns,
// so that run is not made twice.
#define KANVELION_CALLS(name)         \
    BENCHMARK(name)                   \
        ->Args({1000, 0})             \
        ->Args({1000, 1})             \
        ->Args({100000, 0})           \
        ->Args({100000, 1})           \
        ->Args({maxRows, 0})          \
        ->ArgNames({"rows", "whole"}) \
        ->Iterations(1)               \
        ->Unit(benchmark::kMillisecond)
KANVELION_CALLS(BM_CallsSearch);
KANVELION_CALLS(BM_CallsRemoval);
KANVELION_CALLS(BM_CallsGroupBorders);
KANVELION_CALLS(BM_CallsSplit);

// The lists that once fell back to a call per cell or a block per row, over exactly their
// rows; the argument is the list's place in formerCliffLists.
void BM_CallsFormerCliffs(benchmark::State& state) {
    const TypicalList& list = *formerCliffLists[std::size_t(state.range(0))];
    state.SetLabel(list.tool);
    callsPerCell(state, list, 1);
}
BENCHMARK(BM_CallsFormerCliffs)
    ->ArgsProduct({benchmark::CreateDenseRange(0, formerCliffLists.size() - 1, 1), {100000}, {0}})
    ->ArgNames({"list", "rows", "whole"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A run kept for undo and its undo, against the same run kept for nothing (Excel 2000 to
// 2003): "run" and "kept run" count the run's calls without and with the copy, "undo" the
// undo's. The copy may cost at most as many calls as the run itself.
void undoCalls(benchmark::State& state, const TypicalList& list) {
    const auto rows = static_cast<int32_t>(state.range(0));
    const bool wholeColumns = state.range(1) != 0;
    long plain = 0, kept = 0, undone = 0;
    for (auto _ : state) {
        auto bare = std::make_unique<CountingBench>();
        putTypicalList(bare->host, list, rows, wholeColumns);
        plain = bare->run([&](PublicProc& module) { runTool(module, list.button); });
        bare.reset();
        auto bench = std::make_unique<CountingBench>();
        bench->module.keepRunsForUndo(true);
        putTypicalList(bench->host, list, rows, wholeColumns);
        kept = bench->run([&](PublicProc& module) { runTool(module, list.button); });
        undone = bench->run([](PublicProc& module) { module.sUndo1(); });
    }
    state.counters["run"] = double(plain);
    state.counters["kept run"] = double(kept);
    state.counters["undo"] = double(undone);
    if (kept > 2 * plain) state.SkipWithError("the copy costs more calls than the run");
}

void BM_UndoRemoval(benchmark::State& state) {
    undoCalls(state, removalList);
}
void BM_UndoGroupBorders(benchmark::State& state) {
    undoCalls(state, groupBordersList);
}
void BM_UndoSplit(benchmark::State& state) {
    undoCalls(state, splitList);
}
#define KANVELION_UNDO_CALLS(name)    \
    BENCHMARK(name)                   \
        ->Args({1000, 0})             \
        ->Args({100000, 0})           \
        ->Args({100000, 1})           \
        ->ArgNames({"rows", "whole"}) \
        ->Iterations(1)               \
        ->Unit(benchmark::kMillisecond)
KANVELION_UNDO_CALLS(BM_UndoRemoval);
KANVELION_UNDO_CALLS(BM_UndoGroupBorders);
KANVELION_UNDO_CALLS(BM_UndoSplit);

}  // namespace
}  // namespace kanvelion::standin
