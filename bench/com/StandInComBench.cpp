// StandInComBench.exe [ROWS [ROUNDS]]: the duplicate search over the whole column A, whose
// first ROWS rows (100,000 by default) hold distinct texts, run by the real KanvelionV1.DLL
// through the stand-in COM host, against as many bare IDispatch::Invoke calls of the same
// members on the same stand-in objects, for ROUNDS rounds (9 by default). Reports the host
// operations made, the time per operation both ways, and the median ratio: what the add-in's
// own work adds to each host call. Exits 1 when that ratio is over the limit.

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/com/ComAddinDriver.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/WindowObserver.h"
#include "host/standin/StandInHost.h"

namespace {

using namespace kanvelion;
using Clock = std::chrono::steady_clock;

constexpr double ratioLimit = 1.3;

// One Invoke with up to two positional int arguments, its result cleared.
class BareCall {
public:
    BareCall(IDispatch* object, DISPID member) : object_(object), member_(member) {}

    com::ComPtr<IDispatch> object(int32_t first, int32_t second) {
        VARIANT arguments[2];
        VariantInit(&arguments[0]);
        arguments[0].vt = VT_I4;
        arguments[0].lVal = second;  // reversed: the last argument first
        VariantInit(&arguments[1]);
        arguments[1].vt = VT_I4;
        arguments[1].lVal = first;
        DISPPARAMS params{arguments, nullptr, 2, 0};
        VARIANT result;
        VariantInit(&result);
        object_->Invoke(member_, IID_NULL, com::ids::clientLocale,
                        DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        return com::ComPtr<IDispatch>::adopt(result.vt == VT_DISPATCH ? result.pdispVal : nullptr);
    }

    static void value(IDispatch* cell) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        cell->Invoke(com::ids::range::value, IID_NULL, com::ids::clientLocale,
                     DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &result, nullptr, nullptr);
        VariantClear(&result);
    }

private:
    IDispatch* object_;
    DISPID member_;
};

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// One round's two measurements: the search through the DLL and as many bare calls.
struct Round {
    double perOperation = 0;
    double perBare = 0;
    double ratio() const { return perOperation / perBare; }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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
    // The search's loop makes Offset and Value calls on the active cell: the bare side
    // makes as many of the same, on the same stand-in objects.
    com::ComPtr<IDispatch> anchor = com::rangeAdapter(host.standInApplication()->activeCell());
    BareCall offset(anchor.get(), com::ids::range::offset);

    auto throughDll = [&] {
        const unsigned long long before = com::DispatchAdapter::invocationCount();
        const Clock::time_point start = Clock::now();
        host.click(u"ExcelKanvelion1_TAG1");
        const double elapsed = seconds(Clock::now() - start);
        return std::pair{elapsed, com::DispatchAdapter::invocationCount() - before};
    };
    auto bareCalls = [&](unsigned long long operations) {
        const unsigned long long before = com::DispatchAdapter::invocationCount();
        const Clock::time_point start = Clock::now();
        for (int32_t i = 0; com::DispatchAdapter::invocationCount() - before < operations;
             i = (i + 1) % (rows - 1))
            BareCall::value(offset.object(i, 0).get());
        const double elapsed = seconds(Clock::now() - start);
        return std::pair{elapsed, com::DispatchAdapter::invocationCount() - before};
    };

    // The two sides alternate which goes first, so that neither always meets a warmer or
    // a busier machine; the median of the rounds' ratios is the result.
    unsigned long long operations = throughDll().second;  // also warms both sides up
    std::vector<Round> measured;
    for (int round = 0; round < rounds; ++round) {
        std::pair<double, unsigned long long> dll, bare;
        if (round % 2 == 0) {
            dll = throughDll();
            bare = bareCalls(dll.second);
        } else {
            bare = bareCalls(operations);
            dll = throughDll();
        }
        operations = dll.second;
        measured.push_back({dll.first / static_cast<double>(dll.second),
                            bare.first / static_cast<double>(bare.second)});
    }
    driver.disconnect(0);

    std::vector<double> ratios, perOperation, perBare;
    for (const Round& round : measured) {
        ratios.push_back(round.ratio());
        perOperation.push_back(round.perOperation);
        perBare.push_back(round.perBare);
    }
    const double ratio = median(ratios);
    std::printf("duplicate search over %d rows through KanvelionV1.DLL\n", rows);
    std::printf("host operations      %llu (%.2f per row)\n", operations,
                static_cast<double>(operations) / rows);
    std::printf("rounds               %d, sides alternating; medians\n", rounds);
    std::printf("through the DLL      %.0f ns per operation\n", median(perOperation) * 1e9);
    std::printf("bare Invoke calls    %.0f ns per operation\n", median(perBare) * 1e9);
    std::printf("ratio                %.2f (rounds %.2f to %.2f; limit %.1f): %s\n", ratio,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratioLimit,
                ratio <= ratioLimit ? "within" : "over");

    anchor.reset();
    std::fclose(discarded);
    CoUninitialize();
    return ratio <= ratioLimit ? 0 : 1;
}
