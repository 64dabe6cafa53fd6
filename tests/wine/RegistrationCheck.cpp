// Checks of the registered server under Wine, printed one per line as "ok - …" or
// "not ok - …"; the exit status is the number of failed checks.
//
//   registration_check typelib   the registered type library: names, identities, flags
//   registration_check create    the class through its ProgID, its interfaces, unloading

#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "Connection_idl.h"
#include "win/ComPtr.h"

using namespace kanvelion::win;

namespace {

int failures = 0;

void check(bool passed, const char* what, HRESULT detail = S_OK) {
    if (passed) {
        std::printf("ok - %s\n", what);
    } else {
        ++failures;
        std::printf("not ok - %s (0x%08lX)\n", what, static_cast<unsigned long>(detail));
    }
}

// This server's identities as they must be registered, written out here so that a changed
// identity in the IDL shows.
constexpr GUID guidOf(unsigned long first) {
    return {first, 0x1C7E, 0x11D5, {0x8C, 0x85, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
}

std::wstring nameOf(ITypeInfo* info) {
    BSTR name = nullptr;
    if (FAILED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr))) return {};
    std::wstring result(name ? name : L"");
    SysFreeString(name);
    return result;
}

// One type's kind, name, flags, and for a coclass its implemented interfaces in order.
struct ExpectedType {
    const char* what;
    GUID guid;
    TYPEKIND kind;
    const wchar_t* name;
    WORD flagsSet;
    WORD flagsClear;
    GUID interfaces[1];
    int interfaceCount;
};

void checkType(ITypeLib* library, const ExpectedType& expected) {
    ComPtr<ITypeInfo> info;
    HRESULT found = library->GetTypeInfoOfGuid(expected.guid, info.put());
    std::string what = expected.what;
    check(SUCCEEDED(found), (what + " is in the library").c_str(), found);
    if (FAILED(found)) return;
    check(nameOf(info.get()) == expected.name, (what + " has its name").c_str());
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes))) return;
    check(attributes->typekind == expected.kind, (what + " has its kind").c_str(),
          attributes->typekind);
    check((attributes->wTypeFlags & expected.flagsSet) == expected.flagsSet &&
              (attributes->wTypeFlags & expected.flagsClear) == 0,
          (what + " has its flags").c_str(), attributes->wTypeFlags);
    check(attributes->cImplTypes == expected.interfaceCount || expected.kind != TKIND_COCLASS,
          (what + " implements its interfaces").c_str(), attributes->cImplTypes);
    for (int i = 0; i < expected.interfaceCount && i < attributes->cImplTypes; ++i) {
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> implemented;
        TYPEATTR* implementedAttributes = nullptr;
        INT implementedFlags = 0;
        bool matches = SUCCEEDED(info->GetRefTypeOfImplType(i, &reference)) &&
                       SUCCEEDED(info->GetRefTypeInfo(reference, implemented.put())) &&
                       SUCCEEDED(info->GetImplTypeFlags(i, &implementedFlags)) &&
                       SUCCEEDED(implemented->GetTypeAttr(&implementedAttributes)) &&
                       implementedAttributes->guid == expected.interfaces[i] &&
                       ((implementedFlags & IMPLTYPEFLAG_FDEFAULT) != 0) == (i == 0);
        if (implementedAttributes) implemented->ReleaseTypeAttr(implementedAttributes);
        check(matches,
              (what + " interface " + std::to_string(i) + (i == 0 ? " (default)" : "")).c_str());
    }
    info->ReleaseTypeAttr(attributes);
}

void checkTypeLibrary() {
    ComPtr<ITypeLib> library;
    HRESULT loaded = LoadRegTypeLib(guidOf(0xA4A60B8A), 1, 0, 0, library.put());
    check(SUCCEEDED(loaded), "the type library 1.0 is registered and loads", loaded);
    if (FAILED(loaded)) return;
    BSTR name = nullptr;
    library->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    check(name && std::wcscmp(name, L"KanvelionV1Project") == 0,
          "the library is named KanvelionV1Project");
    SysFreeString(name);
    TLIBATTR* attributes = nullptr;
    if (SUCCEEDED(library->GetLibAttr(&attributes))) {
        check(attributes->guid == guidOf(0xA4A60B8A) && attributes->wMajorVerNum == 1 &&
                  attributes->wMinorVerNum == 0 && attributes->lcid == 0,
              "the library has its identity, version 1.0 and language 0");
        library->ReleaseTLibAttr(attributes);
    }
    const ExpectedType types[] = {
        {"coclass KanvelionV1",
         guidOf(0xA4A60B8D),
         TKIND_COCLASS,
         L"KanvelionV1",
         TYPEFLAG_FCANCREATE,
         0,
         {guidOf(0xA4A60B8C)},
         1},
        {"interface _KanvelionV1",
         guidOf(0xA4A60B8C),
         TKIND_DISPATCH,
         L"_KanvelionV1",
         TYPEFLAG_FDUAL,
         0,
         {},
         0},
        {"coclass UserForm1",
         guidOf(0xA4A60B8F),
         TKIND_COCLASS,
         L"UserForm1",
         0,
         TYPEFLAG_FCANCREATE,
         {guidOf(0xA4A60B8E)},
         1},
        {"interface _UserForm1",
         guidOf(0xA4A60B8E),
         TKIND_DISPATCH,
         L"_UserForm1",
         TYPEFLAG_FDUAL,
         0,
         {},
         0},
        {"coclass UserFormh",
         guidOf(0xA4A60B91),
         TKIND_COCLASS,
         L"UserFormh",
         0,
         TYPEFLAG_FCANCREATE,
         {guidOf(0xA4A60B90)},
         1},
        {"interface _UserFormh",
         guidOf(0xA4A60B90),
         TKIND_DISPATCH,
         L"_UserFormh",
         TYPEFLAG_FDUAL,
         0,
         {},
         0},
    };
    for (const ExpectedType& type : types) checkType(library.get(), type);
    ComPtr<ITypeInfo> hostInterface;
    check(FAILED(library->GetTypeInfoOfGuid(IID__IDTExtensibility2, hostInterface.put())),
          "the host's connection interface stays out of the registered library");
}

using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();

void checkCreation() {
    CLSID classId{};
    HRESULT resolved = CLSIDFromProgID(L"KanvelionV1Project.KanvelionV1", &classId);
    check(SUCCEEDED(resolved) && classId == guidOf(0xA4A60B8D), "the ProgID names the class",
          resolved);

    ComPtr<IUnknown> object;
    HRESULT created = CoCreateInstance(guidOf(0xA4A60B8D), nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IUnknown, object.putVoid());
    check(SUCCEEDED(created), "CoCreateInstance creates the class in process", created);
    if (FAILED(created)) return;

    HMODULE server = GetModuleHandleW(L"KanvelionV1.DLL");
    auto canUnloadNow = server ? reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(
                                     GetProcAddress(server, "DllCanUnloadNow")))
                               : nullptr;
    check(canUnloadNow != nullptr, "the loaded server exports DllCanUnloadNow");

    auto extensibility = object.query<_IDTExtensibility2>(IID__IDTExtensibility2);
    check(static_cast<bool>(extensibility), "the object answers _IDTExtensibility2");
    check(static_cast<bool>(object.query<IDispatch>(guidOf(0xA4A60B8C))),
          "the object answers _KanvelionV1");
    check(!object.query<IUnknown>(IID_IPersist),
          "the object refuses an interface it does not have");
    if (extensibility) {
        check(extensibility->OnStartupComplete(nullptr) == S_OK &&
                  extensibility->OnAddInsUpdate(nullptr) == S_OK &&
                  extensibility->OnBeginShutdown(nullptr) == S_OK,
              "the notifications without work answer S_OK through the vtable");
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"OnBeginShutdown")};
        DISPID id = DISPID_UNKNOWN;
        HRESULT named = extensibility->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        check(SUCCEEDED(named) && id == 5, "IDispatch names OnBeginShutdown as DISPID 5", named);

        SAFEARRAY* custom = SafeArrayCreateVector(VT_VARIANT, 0, 0);
        VARIANT argument;
        VariantInit(&argument);
        V_VT(&argument) = VT_ARRAY | VT_VARIANT | VT_BYREF;
        V_ARRAYREF(&argument) = &custom;
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        HRESULT invoked = extensibility->Invoke(4, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                &parameters, nullptr, nullptr, nullptr);
        check(invoked == S_OK, "IDispatch::Invoke reaches OnStartupComplete", invoked);
        // IDispatch's reserved riid must be IID_NULL.
        HRESULT otherIid =
            extensibility->Invoke(4, IID_IDispatch, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                  &parameters, nullptr, nullptr, nullptr);
        check(otherIid == DISP_E_UNKNOWNINTERFACE,
              "Invoke with an riid other than IID_NULL is DISP_E_UNKNOWNINTERFACE", otherIid);
        HRESULT otherNames =
            extensibility->GetIDsOfNames(IID_IDispatch, names, 1, LOCALE_USER_DEFAULT, &id);
        check(otherNames == DISP_E_UNKNOWNINTERFACE,
              "GetIDsOfNames with an riid other than IID_NULL is DISP_E_UNKNOWNINTERFACE",
              otherNames);
        SafeArrayDestroy(custom);
    }
    if (canUnloadNow)
        check(canUnloadNow() == S_FALSE, "DllCanUnloadNow is S_FALSE while an object lives");
    extensibility.reset();
    object.reset();
    if (canUnloadNow)
        check(canUnloadNow() == S_OK, "DllCanUnloadNow is S_OK once all are released");
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "typelib" && mode != "create") {
        std::fprintf(stderr, "usage: registration_check typelib|create\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (mode == "typelib") {
        checkTypeLibrary();
    } else {
        checkCreation();
    }
    CoUninitialize();
    return failures;
}
