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

    long run(const std::function<void(PublicProc&)>& tool) {
        transcript.showCalls(true);
        tool(module);
        transcript.showCalls(false);
        std::fflush(file);
        std::rewind(file);
        long calls = 0;
        bool lineStart = true;
        char buffer[5];
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            if (lineStart && c == 'c' && std::fread(buffer, 1, 4, file) == 4 &&
                std::string(buffer, 4) == "all ")
                ++calls;
            lineStart = c == '\n';
        }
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

void callsPerCell(benchmark::State& state, const TypicalList& list) {
    const auto rows = static_cast<int32_t>(state.range(0));
    const bool wholeColumns = state.range(1) != 0;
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
// so that run is not made twice. Group borders at 1,048,576 rows takes the stand-in tens of
// minutes: it joins line areas by looking through all it holds, and that list leaves hundreds
// of thousands of them.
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

}  // namespace
}  // namespace kanvelion::standin
