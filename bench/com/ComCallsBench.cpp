// ComCallsBench.exe: host calls per selected cell of each tool clicked through the real
// KanvelionV1.DLL in the stand-in COM host, on the typical lists of the native call-count
// benchmark (bench/TypicalLists.h) at 1,000, 100,000 and 1,048,576 rows, over exactly the
// list and over whole columns, then the lists that once fell back at 100,000 rows. A call is one
// IDispatch::Invoke of the stand-in's objects, each of which is one host call natively. With
// the argument "undo": each list's run through Excel 16.0's ribbon, kept for 元に戻す, and the
// undo that follows, at 100,000 rows.

#include <objbase.h>

#include <cstdio>
#include <string>

#include "addin/Commands.h"
#include "bench/TypicalLists.h"
#include "host/com/ComAddinDriver.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/WindowObserver.h"
#include "host/standin/StandInHost.h"

namespace {

using namespace kanvelion;

// One click of the list's button on a fresh workbook: the Invoke calls it made.
unsigned long long callsOfOneClick(const standin::TypicalList& list, int32_t rows,
                                   bool wholeColumns, std::FILE* discarded) {
    standin::Transcript transcript(discarded);
    standin::ScenarioUser user(transcript);  // a question nobody queued ends the bench
    user.queueSplit({u" ", false, standin::SplitAction::Ending::Ok});
    com::WindowObserver observer(user);
    standin::StandInHost host(transcript);
    standin::putTypicalList(host, list, rows, wholeColumns);

    com::ComAddinDriver driver(observer);
    driver.connect(host);
    const unsigned long long before = com::DispatchAdapter::invocationCount();
    host.click(u"ExcelKanvelion1_TAG" + standin::decimalText(list.button));
    const unsigned long long calls = com::DispatchAdapter::invocationCount() - before;
    driver.disconnect(0);
    return calls;
}

// The list's tool clicked on Excel 16.0's ribbon, its run kept, then 元に戻す: the Invoke
// calls of the run and of the undo.
std::pair<unsigned long long, unsigned long long> callsOfRunAndUndo(
    const standin::TypicalList& list, int32_t rows, std::FILE* discarded) {
    standin::Transcript transcript(discarded);
    standin::ScenarioUser user(transcript);
    user.queueSplit({u" ", false, standin::SplitAction::Ending::Ok});
    com::WindowObserver observer(user);
    standin::StandInHost host(transcript);
    host.setVersion(u"16.0");
    standin::putTypicalList(host, list, rows, false);

    com::ComAddinDriver driver(observer);
    driver.connect(host);
    if (auto markup = driver.customUI(u"Microsoft.Excel.Workbook")) host.ribbon().load(*markup);
    driver.ribbonOnLoad(host.ribbon().onLoad(), host.ribbonUI());
    auto click = [&](std::u16string_view id) {
        const std::u16string control(id);
        const unsigned long long before = com::DispatchAdapter::invocationCount();
        driver.ribbonCallback(host.ribbon().find(control)->onAction, host.ribbonControl(control));
        return com::DispatchAdapter::invocationCount() - before;
    };
    const unsigned long long run =
        click(Commands::onBar().at(std::size_t(list.button - 1))->ribbonId);
    std::u16string_view undoId;
    for (const Command& command : Commands::all())
        if (command.place == CommandPlace::ribbonOnly) undoId = command.ribbonId;
    const unsigned long long undo = click(undoId);
    driver.disconnect(0);
    return {run, undo};
}

}  // namespace

int main(int argc, char** argv) {
    // An argument runs only the typical list of that tool ("removal"), with "former-cliffs"
    // only the lists that once fell back, with "undo" only the runs kept for undo.
    const std::string only = argc > 1 ? argv[1] : "";
    const bool formerCliffsOnly = only == "former-cliffs";
    const bool undoOnly = only == "undo";
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    std::FILE* discarded = std::fopen("NUL", "wb");
    if (undoOnly) {
        std::printf("| tool | rows | kept run | undo |\n|---|---:|---:|---:|\n");
        for (const standin::TypicalList* list : standin::typicalLists) {
            if (list == &standin::searchList) continue;  // a search keeps nothing to undo
            const int32_t rows = 100000;
            const auto [run, undo] = callsOfRunAndUndo(*list, rows, discarded);
            std::printf("| %s | %d | %llu | %llu |\n", list->tool, rows, run, undo);
            std::fflush(stdout);
        }
        std::fclose(discarded);
        CoUninitialize();
        return 0;
    }
    if (!formerCliffsOnly) {
        std::printf(
            "| tool | rows | exact: calls | exact: per cell | whole: calls | whole: per cell |\n");
        std::printf("|---|---:|---:|---:|---:|---:|\n");
        for (const standin::TypicalList* list : standin::typicalLists) {
            if (!only.empty() && only != list->tool) continue;
            for (const int32_t rows : {1000, 100000, standin::maxRows}) {
                const unsigned long long exact = callsOfOneClick(*list, rows, false, discarded);
                // At 1,048,576 rows the list is the whole columns.
                const unsigned long long whole =
                    rows == standin::maxRows ? exact
                                             : callsOfOneClick(*list, rows, true, discarded);
                const double cells = double(list->columns);
                std::printf("| %s | %d | %llu | %.5f | %llu | %.5f |\n", list->tool, rows, exact,
                            double(exact) / (cells * rows), whole,
                            double(whole) / (cells * standin::maxRows));
                std::fflush(stdout);
            }
        }
    }
    std::printf("\n| list | rows | calls | per cell |\n|---|---:|---:|---:|\n");
    for (const standin::TypicalList* list : standin::formerCliffLists) {
        if (!only.empty() && !formerCliffsOnly) break;
        const int32_t rows = 100000;
        const unsigned long long calls = callsOfOneClick(*list, rows, false, discarded);
        std::printf("| %s | %d | %llu | %.5f |\n", list->tool, rows, calls,
                    double(calls) / (double(list->columns) * rows));
        std::fflush(stdout);
    }
    std::fclose(discarded);
    CoUninitialize();
    return 0;
}
