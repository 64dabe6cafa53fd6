// StandInComBench.exe [ROWS]: the duplicate search over the whole column A, whose first ROWS
// rows (100,000 by default) hold distinct texts, run by the real KanvelionV1.DLL through the
// stand-in COM host, against
// as many bare IDispatch::Invoke calls of the same members on the same stand-in objects.
// Reports the host operations made, the time per operation both ways, and their ratio:
// what the add-in's own work adds to each host call.

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "addin/win/ComIds.h"
#include "host/com/ComAddinDriver.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/HostAdapters.h"
#include "host/com/WindowObserver.h"
#include "host/standin/StandInHost.h"

namespace {

using namespace kanvelion;
using Clock = std::chrono::steady_clock;

constexpr double ratioLimit = 1.3;
// Each side runs this often; the fastest run counts, the others absorb the machine's noise.
constexpr int runs = 3;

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
        object_->Invoke(member_, IID_NULL, LOCALE_USER_DEFAULT,
                        DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        return com::ComPtr<IDispatch>::adopt(result.vt == VT_DISPATCH ? result.pdispVal : nullptr);
    }

    static void value(IDispatch* cell) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        cell->Invoke(win::dispid::value, IID_NULL, LOCALE_USER_DEFAULT,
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

}  // namespace

int main(int argc, char** argv) {
    const int32_t rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (rows < 2) {
        std::fprintf(stderr, "usage: StandInComBench.exe [ROWS >= 2]\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;

    std::FILE* discarded = std::fopen("NUL", "wb");
    standin::Transcript transcript(discarded);
    standin::ScenarioUser user(transcript);  // nothing queued: a question would end the run
    com::WindowObserver observer(user);
    standin::StandInHost host(transcript);
    for (int32_t row = 1; row <= rows; ++row) {
        const std::string text = "r" + std::to_string(row);
        host.putCell({row, 1, row, 1}, CellValue::text(std::u16string(text.begin(), text.end())));
    }
    host.selectArea({1, 1, standin::maxRows, 1}, {1, 1});

    unsigned long long operations = 0;
    Clock::duration throughDll{};
    {
        com::ComAddinDriver driver(observer);
        driver.connect(host);
        throughDll = Clock::duration::max();
        for (int run = 0; run < runs; ++run) {
            const unsigned long long before = com::DispatchAdapter::invocationCount();
            const Clock::time_point start = Clock::now();
            host.click(u"ExcelKanvelion1_TAG1");
            throughDll = std::min(throughDll, Clock::now() - start);
            operations = com::DispatchAdapter::invocationCount() - before;
        }
        driver.disconnect(0);
    }

    // The search's loop makes Offset and Value calls in pairs on the active cell: the bare
    // run makes as many of the same.
    com::ComPtr<IDispatch> anchor = com::rangeAdapter(host.standInApplication()->activeCell());
    BareCall offset(anchor.get(), win::dispid::offset);
    Clock::duration bare = Clock::duration::max();
    unsigned long long bareOperations = 0;
    for (int run = 0; run < runs; ++run) {
        const unsigned long long bareStart = com::DispatchAdapter::invocationCount();
        const Clock::time_point start = Clock::now();
        for (int32_t i = 0; com::DispatchAdapter::invocationCount() - bareStart < operations;
             i = (i + 1) % (rows - 1))
            BareCall::value(offset.object(i, 0).get());
        bare = std::min(bare, Clock::now() - start);
        bareOperations = com::DispatchAdapter::invocationCount() - bareStart;
    }

    const double perOperation = seconds(throughDll) / static_cast<double>(operations);
    const double perBare = seconds(bare) / static_cast<double>(bareOperations);
    const double ratio = perOperation / perBare;
    std::printf("duplicate search over column A:A with %d used rows through KanvelionV1.DLL\n",
                rows);
    std::printf("host operations      %llu (%.2f per row)\n", operations,
                static_cast<double>(operations) / rows);
    std::printf("fastest of %d runs each\n", runs);
    std::printf("through the DLL      %.3f s, %.0f ns per operation\n", seconds(throughDll),
                perOperation * 1e9);
    std::printf("bare Invoke calls    %.3f s, %.0f ns per operation (%llu calls)\n", seconds(bare),
                perBare * 1e9, bareOperations);
    std::printf("ratio                %.2f (limit %.1f): %s\n", ratio, ratioLimit,
                ratio < ratioLimit ? "within" : "over");

    anchor.reset();
    std::fclose(discarded);
    CoUninitialize();
    return 0;
}
