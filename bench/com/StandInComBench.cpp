// StandInComBench.exe [ROWS [ROUNDS]]: the duplicate search over the whole column A, whose
// first ROWS rows (100,000 by default) hold distinct texts, run by the real KanvelionV1.DLL
// through the stand-in COM host, against the same host calls made bare: the Invoke calls of
// one run through the DLL are recorded, then made again directly on the same stand-in
// objects with the same arguments, for ROUNDS rounds (9 by default). Reports the host
// operations, both times per run and per operation, and the median ratio: what the add-in's
// own work (conversions, comparisons, its plan) adds to the host calls it needs. Exits 1
// when that ratio is over the limit.
//
// The search only reads the sheet and sets the cursor and the status bar and back, so a
// replayed run leaves the workbook as the run through the DLL does, and every round meets
// the same state.

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/com/ComAddinDriver.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/InvokeRecorder.h"
#include "host/com/WindowObserver.h"
#include "host/standin/StandInHost.h"

namespace {

using namespace kanvelion;
using Clock = std::chrono::steady_clock;

constexpr double ratioLimit = 1.3;

// One round's two measurements, in seconds per run: the search through the DLL and the
// same host calls made bare.
struct Round {
    double throughDll = 0;
    double bare = 0;
    double ratio() const { return throughDll / bare; }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs `side` once: its seconds, and the host operations it made.
template <class Side>
std::pair<double, unsigned long long> timed(Side&& side) {
    const unsigned long long before = com::DispatchAdapter::invocationCount();
    const Clock::time_point start = Clock::now();
    side();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return {elapsed, com::DispatchAdapter::invocationCount() - before};
}

// The runs through the DLL and their replays; nothing when the two sides do not make the
// same host calls.
struct Measured {
    unsigned long long operations = 0;
    std::vector<Round> rounds;
};

std::optional<Measured> measure(standin::StandInHost& host, int rounds) {
    auto click = [&] { host.click(u"ExcelKanvelion1_TAG1"); };

    // The first run, recorded, also warms both sides up; a replay whose calls fail, or a
    // later run that makes other calls than the recorded one, would compare unlike things.
    com::InvokeRecorder recorder;
    const unsigned long long operations = timed(click).second;
    recorder.stop();
    if (operations != recorder.calls() || recorder.replay() != 0) {
        std::fprintf(stderr, "StandInComBench: the recorded run cannot be replayed as it was\n");
        return std::nullopt;
    }

    // The two sides alternate which goes first, so that neither always meets a warmer or
    // a busier machine; the median of the rounds' ratios is the result.
    Measured measured{operations, {}};
    for (int round = 0; round < rounds; ++round) {
        std::pair<double, unsigned long long> dll, bare;
        if (round % 2 == 0) {
            dll = timed(click);
            bare = timed([&] { recorder.replay(); });
        } else {
            bare = timed([&] { recorder.replay(); });
            dll = timed(click);
        }
        if (dll.second != operations || bare.second != operations) {
            std::fprintf(stderr,
                         "StandInComBench: round %d made %llu and %llu host operations, "
                         "the recorded run %llu\n",
                         round + 1, dll.second, bare.second, operations);
            return std::nullopt;
        }
        measured.rounds.push_back({dll.first, bare.first});
    }
    return measured;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
    if (rows < 2 || rounds < 1) {
        std::fprintf(stderr, "usage: StandInComBench.exe [ROWS >= 2 [ROUNDS >= 1]]\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;

    std::FILE* discarded = std::fopen("NUL", "wb");
    standin::Transcript transcript(discarded);
    standin::ScenarioUser user(transcript);  // nothing queued: a question would end the run
    com::WindowObserver observer(user);
    standin::StandInHost host(transcript);
    for (int32_t row = 1; row <= rows; ++row) {
        std::string text = "r";  // in two steps, which GCC's -Wrestrict does not misread
        text += std::to_string(row);
        host.putCell({row, 1, row, 1}, CellValue::text(std::u16string(text.begin(), text.end())));
    }
    host.selectArea({1, 1, standin::maxRows, 1}, {1, 1});

    com::ComAddinDriver driver(observer);
    driver.connect(host);
    const std::optional<Measured> measured = measure(host, rounds);
    driver.disconnect(0);
    if (!measured) return 2;

    std::vector<double> ratios, throughDll, bare;
    const unsigned long long operations = measured->operations;
    for (const Round& round : measured->rounds) {
        ratios.push_back(round.ratio());
        throughDll.push_back(round.throughDll);
        bare.push_back(round.bare);
    }
    const double ratio = median(ratios);
    const double perOperation = 1e6 / static_cast<double>(operations);
    std::printf("duplicate search over %d rows through KanvelionV1.DLL\n", rows);
    std::printf("host operations      %llu, replayed bare each round\n", operations);
    std::printf("rounds               %d, sides alternating; medians\n", rounds);
    std::printf("through the DLL      %.2f ms per run, %.1f us per operation\n",
                median(throughDll) * 1e3, median(throughDll) * perOperation);
    std::printf("bare Invoke calls    %.2f ms per run, %.1f us per operation\n", median(bare) * 1e3,
                median(bare) * perOperation);
    std::printf("ratio                %.2f (rounds %.2f to %.2f; limit %.1f): %s\n", ratio,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratioLimit,
                ratio <= ratioLimit ? "within" : "over");

    std::fclose(discarded);
    CoUninitialize();
    return ratio <= ratioLimit ? 0 : 1;
}
