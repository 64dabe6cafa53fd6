#pragma once

// The Invoke calls the stand-in's adapters answer while a recorder is on, kept so that a
// benchmark can make exactly those calls again, bare: each call's object, member, flags
// and arguments. Holding a reference to every object and a copy of every argument keeps
// the objects made during the recorded run (a range passed back as Find's After) alive.

#include <oaidl.h>

#include <cstddef>
#include <vector>

#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::com {

class InvokeRecorder {
public:
    // Records from now until stop() or its end; one recorder at a time.
    InvokeRecorder();
    InvokeRecorder(const InvokeRecorder&) = delete;
    InvokeRecorder& operator=(const InvokeRecorder&) = delete;
    ~InvokeRecorder();

    // Called by every adapter's Invoke before it answers; does nothing unless one records.
    static void note(IDispatch* object, DISPID member, WORD flags, const DISPPARAMS& params,
                     bool wantsResult);

    void stop();
    std::size_t calls() const { return calls_.size(); }
    // Stops recording, then makes every recorded call again in order, on the same objects
    // with the same arguments and a result slot where the recorded call had one; results
    // and exception information are cleared. Gives how many of the calls failed.
    std::size_t replay();

private:
    struct Call {
        win::ComPtr<IDispatch> object;
        DISPID member;
        WORD flags;
        std::vector<win::Variant> arguments;  // as in rgvarg: the last argument first
        std::vector<DISPID> named;            // rgdispidNamedArgs
        bool wantsResult;
    };

    std::vector<Call> calls_;
};

}  // namespace kanvelion::com
