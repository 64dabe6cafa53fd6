#include "tests/wine/FakeDispatch.h"

#include <memory>

namespace kanvelion::win::testing {

HRESULT FakeConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT FakeConnectionPoint::GetConnectionInterface(IID* iid) {
    *iid = events;
    return S_OK;
}

HRESULT FakeConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer**) {
    ADD_FAILURE() << "unexpected call GetConnectionPointContainer";
    return E_NOTIMPL;
}

HRESULT FakeConnectionPoint::Advise(IUnknown* newSink, DWORD* newCookie) {
    if (sink) ADD_FAILURE() << "a second Advise on one button";
    // A host keeps the sink's event interface, not the IUnknown it was given.
    IUnknown* events = nullptr;
    if (FAILED(newSink->QueryInterface(this->events, reinterpret_cast<void**>(&events)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    sink = ComPtr<IUnknown>::adopt(events);
    *newCookie = cookie = 0x4B31;
    return S_OK;
}

HRESULT FakeConnectionPoint::Unadvise(DWORD oldCookie) {
    unadvised.push_back(oldCookie);
    if (oldCookie != cookie) return CONNECT_E_NOCONNECTION;
    if (!keepsSinkAfterUnadvise) sink.reset();
    return S_OK;
}

// Both events take an object and then a flag by reference that the sink must leave alone.
HRESULT FakeConnectionPoint::objectAndFlag(DISPID member, IDispatch* object, const char* flag) {
    auto receiver = sink.query<IDispatch>(IID_IDispatch);
    if (!receiver) return E_POINTER;
    VARIANT_BOOL flagValue = VARIANT_FALSE;
    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    V_VT(&arguments[0]) = VT_BOOL | VT_BYREF;
    V_BOOLREF(&arguments[0]) = &flagValue;
    V_VT(&arguments[1]) = VT_DISPATCH;
    V_DISPATCH(&arguments[1]) = object;
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    const HRESULT result = receiver->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                            &parameters, nullptr, nullptr, nullptr);
    if (flagValue != VARIANT_FALSE) ADD_FAILURE() << "the sink changed " << flag;
    return result;
}

HRESULT FakeConnectionPoint::bookEvent(DISPID member, IDispatch* book) {
    return objectAndFlag(member, book, "Cancel");
}

HRESULT FakeConnectionPoint::click() {
    return objectAndFlag(dispid::click, nullptr, "CancelDefault");
}

HRESULT FakeDispatch::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
    } else if (iid == IID_IConnectionPointContainer && connectionPoint) {
        *object = static_cast<IConnectionPointContainer*>(this);
    } else {
        bool answered = false;
        for (const IID& known : interfaces) answered = answered || known == iid;
        // Only IDispatch matters to the wrappers; the typed interface is checked, not used.
        *object = answered ? static_cast<IDispatch*>(this) : nullptr;
        if (!answered) return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT FakeDispatch::GetIDsOfNames(REFIID, LPOLESTR* requested, UINT count, LCID locale,
                                    DISPID* ids) {
    ++nameLookups;
    lookupLocales.push_back(locale);
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        auto found = names.find(requested[i]);
        if (found == names.end()) {
            ADD_FAILURE() << "unexpected name looked up";
            ids[i] = DISPID_UNKNOWN;
            result = DISP_E_UNKNOWNNAME;
        } else {
            ids[i] = found->second;
        }
    }
    return result;
}

HRESULT FakeDispatch::Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
                             VARIANT* result, EXCEPINFO* exception, UINT*) {
    RecordedCall call{member, flags, {}, {}, result != nullptr, locale};
    for (UINT i = 0; i < parameters->cArgs; ++i)
        call.arguments.push_back(Variant::copyOf(parameters->rgvarg[i]));
    for (UINT i = 0; i < parameters->cNamedArgs; ++i)
        call.namedIds.push_back(parameters->rgdispidNamedArgs[i]);
    calls.push_back(std::move(call));
    if (!answer) {
        ADD_FAILURE() << "unexpected call of DISPID " << member;
        return DISP_E_MEMBERNOTFOUND;
    }
    return answer(calls.back(), result, exception);
}

HRESULT FakeDispatch::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!connectionPoint || iid != connectionPoint->events) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *point = connectionPoint;
    connectionPoint->AddRef();
    return S_OK;
}

void FakeDispatch::answerWith(const VARIANT& value) {
    auto kept = std::make_shared<Variant>(Variant::copyOf(value));
    answer = [kept](const RecordedCall&, VARIANT* result, EXCEPINFO*) {
        return result ? VariantCopy(result, &kept->get()) : S_OK;
    };
}

void FakeDispatch::failWith(WORD code, HRESULT scode, const wchar_t* description) {
    std::wstring text = description ? description : L"";
    answer = [code, scode, text](const RecordedCall&, VARIANT*, EXCEPINFO* exception) {
        exception->wCode = code;
        exception->scode = code ? 0 : scode;
        exception->bstrDescription = text.empty() ? nullptr : SysAllocString(text.c_str());
        return DISP_E_EXCEPTION;
    };
}

std::u16string textArgument(const Variant& argument) {
    if (argument.type() != VT_BSTR) return u"(not a text)";
    BSTR text = V_BSTR(&argument.get());
    return fromWide(text, SysStringLen(text));
}

}  // namespace kanvelion::win::testing
