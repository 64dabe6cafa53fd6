#include "host/com/DispatchAdapter.h"

#include <new>

#include "host/com/HostIds.h"
#include "host/com/InvokeRecorder.h"
#include "host/com/UnexpectedCall.h"
#include "tools/HostError.h"
#include "win/Bstr.h"

namespace kanvelion::com {

namespace {

long liveAdapters = 0;
unsigned long long invocations = 0;
LCID lastLocaleSeen = 0;

bool sameName(const wchar_t* left, const wchar_t* right) {
    return CompareStringOrdinal(left, -1, right, -1, TRUE) == CSTR_EQUAL;
}

// Whether an Invoke with `flags` reaches a member of `access`. The runtime calls a
// property get, and a method with a result, with DISPATCH_METHOD | DISPATCH_PROPERTYGET.
bool reaches(WORD flags, Access access) {
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    switch (access) {
        case Access::Get:
            return !put && (flags & DISPATCH_PROPERTYGET);
        case Access::Method:
            return !put && (flags & DISPATCH_METHOD);
        case Access::Put:
            return (flags & DISPATCH_PROPERTYPUT) != 0;
    }
    return false;
}

// The HRESULT the host raises for an error number: numbers 1..65535 live in the control
// facility, anything else already is an HRESULT.
HRESULT resultOfErrorNumber(int32_t number) {
    if (number >= 1 && number <= 0xFFFF) return static_cast<HRESULT>(0x800A0000 | number);
    return static_cast<HRESULT>(number);
}

}  // namespace

DispatchAdapter::DispatchAdapter() {
    ++liveAdapters;
}
DispatchAdapter::~DispatchAdapter() {
    --liveAdapters;
}

long DispatchAdapter::liveCount() {
    return liveAdapters;
}

unsigned long long DispatchAdapter::invocationCount() {
    return invocations;
}

LCID DispatchAdapter::lastLocale() {
    return lastLocaleSeen;
}

void DispatchAdapter::checkLocale(LCID locale, const char* call) const {
    lastLocaleSeen = locale;
    if (locale != ids::clientLocale)
        failUnexpected(std::string(className()) + "." + call + " with locale " +
                       std::to_string(locale) + "; Excel's clients pass " +
                       std::to_string(ids::clientLocale));
}

HRESULT DispatchAdapter::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_StandInAdapter) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
    } else {
        *object = otherInterface(iid);
    }
    return *object ? S_OK : E_NOINTERFACE;
}

void* DispatchAdapter::otherInterface(REFIID) {
    return nullptr;
}

ULONG DispatchAdapter::AddRef() {
    return ++references_;
}

ULONG DispatchAdapter::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchAdapter::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DispatchAdapter::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT DispatchAdapter::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                       DISPID* ids) {
    checkLocale(locale, "GetIDsOfNames");
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    const MemberInfo* found = nullptr;
    for (const MemberInfo& member : members())
        if (sameName(member.name, names[0])) {
            found = &member;
            break;
        }
    if (!found) failUnexpected(std::string(className()) + " has no member " + nameText(names[0]));
    ids[0] = found->id;
    HRESULT result = S_OK;
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (size_t position = 0; position < found->parameters.size(); ++position)
            if (sameName(found->parameters[position], names[i])) ids[i] = parameterId(position);
        if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT DispatchAdapter::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    ++invocations;
    checkLocale(locale, "Invoke");
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!params) failUnexpected(std::string(className()) + " invoked without DISPPARAMS");
    InvokeRecorder::note(this, id, flags, *params, result != nullptr);
    const std::vector<MemberInfo>& table = members();
    size_t index = table.size();
    bool known = false;
    for (size_t i = 0; i < table.size() && index == table.size(); ++i) {
        if (table[i].id != id) continue;
        known = true;
        if (reaches(flags, table[i].access)) index = i;
    }
    if (!known) failUnexpected(std::string(className()) + " has no DISPID " + std::to_string(id));
    if (index == table.size())
        failUnexpected(std::string(className()) + " DISPID " + std::to_string(id) +
                       " invoked with flags " + hexText(flags));
    const MemberInfo& member = table[index];
    if (result) VariantInit(result);
    try {
        DispatchCall call(className(), member, *params, result);
        invokeMember(index, call);
        return S_OK;
    } catch (const DispatchFault& fault) {
        if (argumentError) *argumentError = fault.argumentIndex;
        return fault.result;
    } catch (const HostError& error) {
        const HRESULT scode = resultOfErrorNumber(error.number());
        if (!exception) return scode;
        *exception = EXCEPINFO{};
        exception->scode = scode;
        exception->bstrDescription = win::Bstr(error.description()).release();
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& failure) {
        failUnexpected(std::string(className()) + "." + nameText(member.name) +
                       ": the stand-in host failed: " + failure.what());
    } catch (...) {
        failUnexpected(std::string(className()) + "." + nameText(member.name) +
                       ": the stand-in host failed");
    }
}

DispatchAdapter* adapterBehind(IDispatch* object, UINT argumentIndex) {
    if (!object) return nullptr;
    ComPtr<IDispatch> self;
    if (FAILED(object->QueryInterface(IID_StandInAdapter, self.putVoid())))
        throw DispatchFault{DISP_E_TYPEMISMATCH, argumentIndex};
    return static_cast<DispatchAdapter*>(self.get());
}

}  // namespace kanvelion::com
