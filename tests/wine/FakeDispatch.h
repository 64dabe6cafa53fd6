#pragma once

// A host object for the tests of the COM wrappers: it records every call made through
// IDispatch and answers with what the test gave it. A name it was not given, or a call
// when no answer is set, fails the test at once. It lives on the test's stack; its
// reference count is checked, never used to delete it.

#include <ocidl.h>
#include <olectl.h>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "addin/win/ComIds.h"
#include "tools/HostError.h"
#include "win/Bstr.h"
#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::win::testing {

// One Invoke as the fake saw it; arguments in rgvarg order (last written first).
struct RecordedCall {
    DISPID member;
    WORD flags;
    std::vector<Variant> arguments;
    std::vector<DISPID> namedIds;
    bool resultWanted;
    LCID locale;
};

// The connection point of a button (or of the events given): records Advise and Unadvise.
class FakeConnectionPoint : public IConnectionPoint {
public:
    IID events = diidCommandBarButtonEvents;
    ComPtr<IUnknown> sink;
    DWORD cookie = 0;
    std::vector<DWORD> unadvised;
    bool keepsSinkAfterUnadvise = false;  // as a host may while it delivers an event
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* newSink, DWORD* newCookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD oldCookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Delivers Click(Ctrl, CancelDefault) to the advised sink as the host does.
    HRESULT click();
    // Delivers an application event whose arguments are (Wb, Cancel), such as
    // WorkbookBeforeClose, as the host does.
    HRESULT bookEvent(DISPID member, IDispatch* book);

private:
    HRESULT objectAndFlag(DISPID member, IDispatch* object, const char* flag);
};

class FakeDispatch : public IDispatch, public IConnectionPointContainer {
public:
    using Answer =
        std::function<HRESULT(const RecordedCall&, VARIANT* result, EXCEPINFO* exception)>;

    std::map<std::wstring, DISPID> names;  // members and parameter names it knows
    std::vector<IID> interfaces;           // answered by QueryInterface beside IDispatch
    Answer answer;
    std::vector<RecordedCall> calls;
    int nameLookups = 0;
    std::vector<LCID> lookupLocales;
    FakeConnectionPoint* connectionPoint = nullptr;  // offered for the button events
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* requested, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT*) override;

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // Answers every call with this result (S_OK and the given value).
    void answerWith(const VARIANT& value);
    // Answers every call with DISP_E_EXCEPTION and the given EXCEPINFO contents.
    void failWith(WORD code, HRESULT scode, const wchar_t* description);
};

// The text of a recorded argument, for comparisons.
std::u16string textArgument(const Variant& argument);

// The number of the HostError that the call throws; 0 when it throws none.
int32_t errorNumberOf(auto call) {
    try {
        call();
    } catch (const HostError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace kanvelion::win::testing
