#pragma once

// The add-in object's IRibbonExtensibility, a part of AddinObject with its own IDispatch:
// through that IDispatch DISPID 1 is GetCustomUI, while through the object's other
// IDispatch it is OnConnection. Identity and reference count are the owner's.

#include "Connection_idl.h"
#include "addin/KanvelionV1.h"

namespace kanvelion::win {

class RibbonExtensibility final : public IRibbonExtensibility {
public:
    RibbonExtensibility(IUnknown& owner, KanvelionV1& addin) : owner_(owner), addin_(addin) {}
    RibbonExtensibility(const RibbonExtensibility&) = delete;
    RibbonExtensibility& operator=(const RibbonExtensibility&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return owner_.QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    // The markup of the ribbon tab for Excel's workbook ribbon; an empty string for any
    // other ribbon. It does not depend on the connection: Office may ask before it.
    HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR ribbonId, BSTR* ribbonXml) override;

private:
    IUnknown& owner_;
    KanvelionV1& addin_;
};

}  // namespace kanvelion::win
