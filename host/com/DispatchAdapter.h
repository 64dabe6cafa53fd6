#pragma once

// The base of every stand-in object exposed through IDispatch: reference counting,
// QueryInterface, GetIDsOfNames and Invoke from a per-class member table, and the one
// mapping of failures to HRESULTs. Each member handler makes exactly one call of the
// stand-in object, so the stand-in's call log reads the same as in a native run.

#include <oaidl.h>

#include <string>
#include <vector>

#include "host/com/DispatchCall.h"
#include "host/com/MemberInfo.h"
#include "win/ComPtr.h"

namespace kanvelion::com {

using win::ComPtr;

// {7A3C2E51-4F0B-4C1D-9E8A-6B5D3F2A1C04}: answered by every adapter with itself, so that
// an object the add-in passes back (Find's After) can be recognised.
inline constexpr IID IID_StandInAdapter = {
    0x7a3c2e51, 0x4f0b, 0x4c1d, {0x9e, 0x8a, 0x6b, 0x5d, 0x3f, 0x2a, 0x1c, 0x04}};

class DispatchAdapter : public IDispatch {
public:
    DispatchAdapter(const DispatchAdapter&) = delete;
    DispatchAdapter& operator=(const DispatchAdapter&) = delete;

    // Adapters alive in this process, to tell whether the add-in let go of everything.
    static long liveCount();
    // Invoke calls answered so far by all adapters: the host operations made.
    static unsigned long long invocationCount();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

protected:
    DispatchAdapter();
    virtual ~DispatchAdapter();

    // The object's name in messages about unexpected calls ("Range", "CommandBar").
    virtual const char* className() const = 0;
    virtual const std::vector<MemberInfo>& members() const = 0;
    // Runs the member at `index` of members().
    virtual void invokeMember(size_t index, DispatchCall& call) = 0;
    // Interfaces beyond IUnknown and IDispatch; gives an AddRef'd pointer or nullptr.
    virtual void* otherInterface(REFIID iid);

private:
    ULONG references_ = 1;
};

// Creates an adapter with its first reference owned by the returned ComPtr.
template <class Adapter, class... Args>
ComPtr<IDispatch> makeAdapter(Args&&... args) {
    return ComPtr<IDispatch>::adopt(new Adapter(std::forward<Args>(args)...));
}

// The adapter behind an object the add-in passed back as argument `argumentIndex`:
// nullptr for Nothing; a DispatchFault (type mismatch) when it is not one of ours. The
// caller's argument keeps it alive.
DispatchAdapter* adapterBehind(IDispatch* object, UINT argumentIndex);

}  // namespace kanvelion::com
