#pragma once

// The receiver of a source dispinterface's events, as a connection point calls it: an
// IDispatch without type information whose Invoke hands each event by its DISPID to
// Self::onEvent(DISPID, DISPPARAMS*), which answers the HRESULT. Self names the
// dispinterface it receives as `static constexpr const IID& events`.

#include <oaidl.h>

#include <array>

#include "win/ComObject.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

template <class Self>
class EventSink : public ComObject<Self, IDispatch> {
public:
    std::array<GivenInterface, 3> interfaces() {
        return {{{IID_IUnknown, this}, {IID_IDispatch, this}, {Self::events, this}}};
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return comEntry([&] {
            if (!count) return E_POINTER;
            *count = 0;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        return comEntry([&] {
            if (info) *info = nullptr;
            return DISP_E_BADINDEX;
        });
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID,
                                            DISPID* ids) override {
        return comEntry([&] {
            for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        });
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters,
                                     VARIANT*, EXCEPINFO*, UINT*) override {
        // The event may end the sink's own subscription; the sink lives until it returns.
        ComPtr<IDispatch> self(this);
        return comEntry([&] { return static_cast<Self*>(this)->onEvent(member, parameters); });
    }

protected:
    EventSink() = default;
    ~EventSink() = default;
};

}  // namespace kanvelion::win
