// StandInComHost.exe [--calls] FILE: plays a scenario against the stand-in workbook with
// the real KanvelionV1.DLL, created through COM as the host creates it, and prints the
// same transcript as the native runner. The DLL must be registered (scripts/scenario-com
// does that).
//
// Exit status: that of the scenario player (0 played, 1 unreadable, 2 malformed,
// 3 unanswered); 4 the add-in made a call the stand-in host does not expect; 5 the add-in
// server could not unload after the run.

#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <memory>

#include "host/com/ComAddinDriver.h"
#include "host/com/UnexpectedCall.h"
#include "host/com/WindowObserver.h"

namespace {

constexpr int notUnloadableStatus = 5;

}  // namespace

int main(int argc, char** argv) {
    using namespace kanvelion;
    // The transcript is UTF-8 with "\n" line ends, byte for byte the native runner's.
    _setmode(_fileno(stdout), _O_BINARY);

    // The add-in's threading model is Apartment: it runs on this thread, as on the host's
    // user-interface thread.
    const HRESULT initialized = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(initialized)) com::failUnexpected("CoInitializeEx failed");

    std::unique_ptr<com::WindowObserver> observer;
    int status = standin::scenarioMain(
        argc, argv,
        [&observer](standin::ScenarioUser& user) -> std::unique_ptr<standin::AddinDriver> {
            observer = std::make_unique<com::WindowObserver>(user);
            return std::make_unique<com::ComAddinDriver>(*observer);
        });
    observer.reset();  // the scenario's user is gone with the run

    if (status == 0 && !com::addinServerUnloadable()) status = notUnloadableStatus;
    CoUninitialize();
    return status;
}
