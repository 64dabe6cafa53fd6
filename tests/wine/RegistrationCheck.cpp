// Checks of the registered server under Wine, printed one per line as "ok - …" or
// "not ok - …"; the exit status is the number of failed checks.
//
//   registration_check typelib   the registered type library: names, identities, flags
//   registration_check create    the class through its ProgID, its interfaces, unloading
//   registration_check ribbon    its IRibbonExtensibility: the markup and the callbacks
//   registration_check markup    prints the markup GetCustomUI gives, as UTF-8

#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "Connection_idl.h"
#include "addin/RibbonTab.h"
#include "win/Bstr.h"
#include "win/ComPtr.h"

using kanvelion::RibbonTab;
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

ComPtr<IUnknown> createdAddin() {
    ComPtr<IUnknown> object;
    HRESULT created = CoCreateInstance(guidOf(0xA4A60B8D), nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IUnknown, object.putVoid());
    check(SUCCEEDED(created), "CoCreateInstance creates the class in process", created);
    return object;
}

void checkCreation() {
    CLSID classId{};
    HRESULT resolved = CLSIDFromProgID(L"KanvelionV1Project.KanvelionV1", &classId);
    check(SUCCEEDED(resolved) && classId == guidOf(0xA4A60B8D), "the ProgID names the class",
          resolved);

    ComPtr<IUnknown> object = createdAddin();
    if (!object) return;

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

    ComPtr<IClassFactory> factory;
    HRESULT got = CoGetClassObject(guidOf(0xA4A60B8D), CLSCTX_INPROC_SERVER, nullptr,
                                   IID_IClassFactory, factory.putVoid());
    check(SUCCEEDED(got) && factory, "CoGetClassObject gives the class factory", got);
    if (!factory || !canUnloadNow) return;
    // An unlock without a lock is ignored: it must not leave the server locked for good.
    check(factory->LockServer(FALSE) == S_OK, "LockServer(FALSE) without a lock succeeds");
    check(factory->LockServer(TRUE) == S_OK, "LockServer(TRUE) succeeds");
    factory.reset();
    check(canUnloadNow() == S_FALSE, "DllCanUnloadNow is S_FALSE while the server is locked");
    got = CoGetClassObject(guidOf(0xA4A60B8D), CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                           factory.putVoid());
    if (!factory) return;
    check(factory->LockServer(FALSE) == S_OK, "LockServer(FALSE) unlocks");
    check(factory->LockServer(FALSE) == S_OK, "a second LockServer(FALSE) succeeds too");
    factory.reset();
    check(canUnloadNow() == S_OK, "DllCanUnloadNow is S_OK after unbalanced unlocks");
}

// The control Office passes to a ribbon callback: answers Id, by name as DISPID 1, with
// the id it was given and counts the reads; anything else is refused. Made as no
// IRibbonControl, it is an object with an Id that does not answer that interface.
class FakeRibbonControl : public IDispatch {
public:
    explicit FakeRibbonControl(const wchar_t* id, bool ribbonControl = true)
        : id_(id), ribbonControl_(ribbonControl) {}
    int idReads = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch &&
            (iid != IID_IRibbonControl || !ribbonControl_)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        if (count != 1 || std::wcscmp(names[0], L"Id") != 0) return DISP_E_UNKNOWNNAME;
        ids[0] = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        if (member != 1 || !(flags & DISPATCH_PROPERTYGET) || parameters->cArgs != 0 || !result)
            return DISP_E_MEMBERNOTFOUND;
        ++idReads;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = SysAllocString(id_);
        return S_OK;
    }

private:
    const wchar_t* id_;
    bool ribbonControl_;
};

std::wstring markupFor(IRibbonExtensibility* ribbon, const wchar_t* ribbonId, HRESULT& result) {
    Bstr id(fromWide(std::wstring_view(ribbonId)));
    Bstr markup;
    result = ribbon->GetCustomUI(id.get(), markup.receive());
    return std::wstring(markup.get() ? markup.get() : L"", markup.length());
}

DISPID idOf(IDispatch* object, const wchar_t* name, HRESULT& result) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

void checkRibbon() {
    ComPtr<IUnknown> object = createdAddin();
    if (!object) return;
    auto ribbon = object.query<IRibbonExtensibility>(IID_IRibbonExtensibility);
    check(static_cast<bool>(ribbon), "the object answers IRibbonExtensibility");
    if (!ribbon) return;
    check(ribbon.query<IUnknown>(IID_IUnknown).get() == object.get(),
          "IRibbonExtensibility has the object's identity");

    // Office may ask before OnConnection: this object has never been connected.
    HRESULT result = S_OK;
    const std::wstring markup = markupFor(ribbon.get(), L"Microsoft.Excel.Workbook", result);
    const std::u16string expected = RibbonTab::customUI(RibbonTab::workbookRibbonId);
    check(result == S_OK && fromWide(markup) == expected,
          "GetCustomUI gives the markup with its Japanese texts exactly, through the BSTR", result);
    for (const wchar_t* other : {L"Microsoft.Word.Document", L"microsoft.excel.workbook", L""}) {
        const std::wstring none = markupFor(ribbon.get(), other, result);
        check(result == S_OK && none.empty(),
              "GetCustomUI gives an empty markup for another ribbon", result);
    }

    // The callback's name resolves through every IDispatch the object hands out.
    struct Route {
        const char* what;
        IID iid;
    };
    const Route routes[] = {
        {"the callback name resolves through IDispatch", IID_IDispatch},
        {"the callback name resolves through _KanvelionV1", guidOf(0xA4A60B8C)},
        {"the callback name resolves through _IDTExtensibility2", IID__IDTExtensibility2},
        {"the callback name resolves through IRibbonExtensibility", IID_IRibbonExtensibility},
    };
    DISPID callback = DISPID_UNKNOWN;
    for (const Route& route : routes) {
        auto dispatch = object.query<IDispatch>(route.iid);
        const DISPID id = dispatch ? idOf(dispatch.get(), L"Ribbon_OnAction", result) : 0;
        check(dispatch && result == S_OK && (callback == DISPID_UNKNOWN || id == callback),
              route.what, result);
        callback = id;
    }
    idOf(ribbon.get(), L"ribbon_onaction", result);
    check(result == S_OK, "the callback name is found in any letter case", result);
    idOf(ribbon.get(), L"Ribbon_OnActionX", result);
    check(result == DISP_E_UNKNOWNNAME, "an unknown name is DISP_E_UNKNOWNNAME", result);

    auto extensibility = object.query<IDispatch>(IID__IDTExtensibility2);
    check(idOf(extensibility.get(), L"OnConnection", result) == 1 && result == S_OK,
          "the object's IDispatch still names OnConnection as DISPID 1", result);
    check(idOf(ribbon.get(), L"GetCustomUI", result) == 1 && result == S_OK,
          "IRibbonExtensibility's IDispatch names GetCustomUI as DISPID 1", result);
    VARIANT argument;
    VariantInit(&argument);
    V_VT(&argument) = VT_BSTR;
    V_BSTR(&argument) = SysAllocString(L"Microsoft.Excel.Workbook");
    DISPPARAMS one{&argument, nullptr, 1, 0};
    VARIANT answer;
    VariantInit(&answer);
    result = ribbon->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, &answer,
                            nullptr, nullptr);
    check(result == S_OK && V_VT(&answer) == VT_BSTR &&
              fromWide(V_BSTR(&answer), SysStringLen(V_BSTR(&answer))) == expected,
          "Invoke of DISPID 1 through IRibbonExtensibility gives the markup", result);
    VariantClear(&answer);
    VariantClear(&argument);

    // IDispatch's reserved riid must be IID_NULL here too.
    DISPPARAMS noArguments{nullptr, nullptr, 0, 0};
    check(ribbon->Invoke(1, IID_IDispatch, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments,
                         nullptr, nullptr, nullptr) == DISP_E_UNKNOWNINTERFACE,
          "IRibbonExtensibility's Invoke with an riid other than IID_NULL is refused");
    LPOLESTR getCustomUI[] = {const_cast<LPOLESTR>(L"GetCustomUI")};
    DISPID ignored = DISPID_UNKNOWN;
    check(ribbon->GetIDsOfNames(IID_IDispatch, getCustomUI, 1, LOCALE_USER_DEFAULT, &ignored) ==
              DISP_E_UNKNOWNINTERFACE,
          "IRibbonExtensibility's GetIDsOfNames with an riid other than IID_NULL is refused");

    // This instance was never connected: a click does nothing, not even read the control.
    FakeRibbonControl unknown(L"NoSuchControl");
    VARIANT control;
    VariantInit(&control);
    V_VT(&control) = VT_DISPATCH;
    V_DISPATCH(&control) = &unknown;
    DISPPARAMS withControl{&control, nullptr, 1, 0};
    result = ribbon->Invoke(callback, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &withControl,
                            nullptr, nullptr, nullptr);
    check(result == S_OK && unknown.idReads == 0,
          "the callback on an instance not connected does nothing", result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    result = ribbon->Invoke(callback, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                            nullptr, nullptr, nullptr);
    check(result == DISP_E_BADPARAMCOUNT, "the callback without its control is refused", result);
    FakeRibbonControl notAControl(L"KanvelionV1Help", false);
    V_DISPATCH(&control) = &notAControl;
    UINT wrongArgument = 99;
    result = ribbon->Invoke(callback, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &withControl,
                            nullptr, nullptr, &wrongArgument);
    check(result == DISP_E_TYPEMISMATCH && wrongArgument == 0 && notAControl.idReads == 0,
          "the callback with an object that is no IRibbonControl is refused", result);
}

// The markup exactly as GetCustomUI gives it, as UTF-8, for the schema check.
int printMarkup() {
    ComPtr<IUnknown> object;
    HRESULT created = CoCreateInstance(guidOf(0xA4A60B8D), nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IUnknown, object.putVoid());
    auto ribbon = SUCCEEDED(created) ? object.query<IRibbonExtensibility>(IID_IRibbonExtensibility)
                                     : ComPtr<IRibbonExtensibility>();
    if (!ribbon) return 1;
    HRESULT result = S_OK;
    const std::wstring markup = markupFor(ribbon.get(), L"Microsoft.Excel.Workbook", result);
    if (FAILED(result)) return 1;
    const int size = WideCharToMultiByte(CP_UTF8, 0, markup.data(), static_cast<int>(markup.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, markup.data(), static_cast<int>(markup.size()), utf8.data(),
                        size, nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "typelib" && mode != "create" && mode != "ribbon" && mode != "markup") {
        std::fprintf(stderr, "usage: registration_check typelib|create|ribbon|markup\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (mode == "typelib") {
        checkTypeLibrary();
    } else if (mode == "create") {
        checkCreation();
    } else if (mode == "ribbon") {
        checkRibbon();
    } else {
        failures = printMarkup();
    }
    CoUninitialize();
    return failures;
}
