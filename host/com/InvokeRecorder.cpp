#include "host/com/InvokeRecorder.h"

#include "host/com/HostIds.h"
#include "host/com/UnexpectedCall.h"
#include "win/ComFailure.h"

namespace kanvelion::com {

namespace {

InvokeRecorder* recording = nullptr;

}  // namespace

InvokeRecorder::InvokeRecorder() {
    if (recording) failUnexpected("a second InvokeRecorder while one records");
    recording = this;
}

InvokeRecorder::~InvokeRecorder() {
    stop();
}

void InvokeRecorder::stop() {
    if (recording == this) recording = nullptr;
}

void InvokeRecorder::note(IDispatch* object, DISPID member, WORD flags, const DISPPARAMS& params,
                          bool wantsResult) {
    if (!recording) return;
    try {
        Call call{win::ComPtr<IDispatch>(object), member, flags, {}, {}, wantsResult};
        for (UINT i = 0; i < params.cArgs; ++i)
            call.arguments.push_back(win::Variant::copyOf(params.rgvarg[i]));
        call.named.assign(params.rgdispidNamedArgs, params.rgdispidNamedArgs + params.cNamedArgs);
        recording->calls_.push_back(std::move(call));
    } catch (...) {
        // A run recorded with a call missing would be replayed short: no figure at all.
        failUnexpected("the Invoke recorder could not keep a call");
    }
}

std::size_t InvokeRecorder::replay() {
    stop();
    std::size_t failed = 0;
    std::vector<VARIANT> arguments;
    for (Call& call : calls_) {
        // Shallow copies, as a caller passes them: the recorded copies stay untouched.
        arguments.clear();
        for (const win::Variant& argument : call.arguments) arguments.push_back(argument.get());
        DISPPARAMS params{arguments.empty() ? nullptr : arguments.data(),
                          call.named.empty() ? nullptr : call.named.data(),
                          static_cast<UINT>(arguments.size()),
                          static_cast<UINT>(call.named.size())};
        win::Variant result;
        win::ExceptionInfo exception;
        UINT argumentError = 0;
        if (FAILED(call.object->Invoke(call.member, IID_NULL, ids::clientLocale, call.flags,
                                       &params, call.wantsResult ? result.receive() : nullptr,
                                       exception.get(), &argumentError)))
            ++failed;
    }
    return failed;
}

}  // namespace kanvelion::com
