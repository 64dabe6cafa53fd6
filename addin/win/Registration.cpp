#include "addin/win/Registration.h"

#include <oleauto.h>

#include <string>
#include <utility>
#include <vector>

#include "KanvelionV1_idl.h"
#include "addin/win/ServerModule.h"
#include "win/Bstr.h"
#include "win/ComFailure.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

namespace {

const std::wstring progId = L"KanvelionV1Project.KanvelionV1";
const std::wstring classesKey = L"Software\\Classes\\";
const std::wstring addInKey = L"Software\\Microsoft\\Office\\Excel\\Addins\\" + progId;

struct RegistryValue {
    HKEY root;
    std::wstring key;
    std::wstring name;  // empty: the key's default value
    DWORD type;         // REG_SZ or REG_DWORD
    std::wstring text;
    DWORD number = 0;
};

std::wstring guidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

std::wstring classKey() {
    return classesKey + L"CLSID\\" + guidText(CLSID_KanvelionV1);
}

HKEY classesRoot(RegistrationScope scope) {
    return scope == RegistrationScope::machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Everything registerServer writes besides the type library.
std::vector<RegistryValue> registrationValues(RegistrationScope scope,
                                              const std::wstring& serverPath) {
    const HKEY classes = classesRoot(scope);
    const std::wstring clsid = classKey();
    return {
        {classes, clsid, L"", REG_SZ, progId},
        {classes, clsid + L"\\InprocServer32", L"", REG_SZ, serverPath},
        {classes, clsid + L"\\InprocServer32", L"ThreadingModel", REG_SZ, L"Apartment"},
        {classes, clsid + L"\\ProgID", L"", REG_SZ, progId},
        {classes, clsid + L"\\TypeLib", L"", REG_SZ, guidText(LIBID_KanvelionV1Project)},
        {classes, classesKey + progId, L"", REG_SZ, progId},
        {classes, classesKey + progId + L"\\CLSID", L"", REG_SZ, guidText(CLSID_KanvelionV1)},
        {HKEY_CURRENT_USER, addInKey, L"FriendlyName", REG_SZ, L"KanvelionV1"},
        {HKEY_CURRENT_USER, addInKey, L"Description", REG_SZ, L"abc123pagelabel"},
        {HKEY_CURRENT_USER, addInKey, L"LoadBehavior", REG_DWORD, L"", 16},
        {HKEY_CURRENT_USER, addInKey, L"CommandLineSafe", REG_DWORD, L"", 0},
    };
}

// The keys that belong to this server alone, removed with everything below them.
std::vector<std::pair<HKEY, std::wstring>> ownKeys(RegistrationScope scope) {
    return {
        {classesRoot(scope), classKey()},
        {classesRoot(scope), classesKey + progId},
        {HKEY_CURRENT_USER, addInKey},
    };
}

class RegistryKey {
public:
    RegistryKey(HKEY root, const std::wstring& path) {
        LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                         &key_, nullptr);
        if (status != ERROR_SUCCESS) throw hostErrorFrom(HRESULT_FROM_WIN32(status));
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() { RegCloseKey(key_); }

    void set(const RegistryValue& value) {
        const BYTE* data = nullptr;
        DWORD size = 0;
        if (value.type == REG_DWORD) {
            data = reinterpret_cast<const BYTE*>(&value.number);
            size = sizeof value.number;
        } else {
            data = reinterpret_cast<const BYTE*>(value.text.c_str());
            size = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
        }
        const wchar_t* name = value.name.empty() ? nullptr : value.name.c_str();
        LSTATUS status = RegSetValueExW(key_, name, 0, value.type, data, size);
        if (status != ERROR_SUCCESS) throw hostErrorFrom(HRESULT_FROM_WIN32(status));
    }

private:
    HKEY key_ = nullptr;
};

// The per-user type library calls, found at run time: not every SDK's oleauto.h declares them.
template <typename Function>
Function oleAutomationEntry(const char* name) {
    HMODULE library = GetModuleHandleW(L"oleaut32.dll");  // loaded already: this DLL imports it
    FARPROC entry = library ? GetProcAddress(library, name) : nullptr;
    if (!entry) throw hostErrorFrom(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND));
    return reinterpret_cast<Function>(reinterpret_cast<void*>(entry));
}

HRESULT registerTypeLibrary(RegistrationScope scope, ITypeLib* library, const std::wstring& path) {
    wchar_t* const file = const_cast<wchar_t*>(path.c_str());
    if (scope == RegistrationScope::machine) return RegisterTypeLib(library, file, nullptr);
    using RegisterForUser = HRESULT(WINAPI*)(ITypeLib*, OLECHAR*, OLECHAR*);
    return oleAutomationEntry<RegisterForUser>("RegisterTypeLibForUser")(library, file, nullptr);
}

SYSKIND systemKind() {
    return sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
}

// The embedded type library's version, as its IDL gives it.
struct LibraryVersion {
    WORD major;
    WORD minor;
};

LibraryVersion embeddedLibraryVersion() {
    ComPtr<ITypeLib> library;
    throwIfFailed(LoadTypeLibEx(ServerModule::path().c_str(), REGKIND_NONE, library.put()));
    TLIBATTR* attributes = nullptr;
    throwIfFailed(library->GetLibAttr(&attributes));
    const LibraryVersion version{attributes->wMajorVerNum, attributes->wMinorVerNum};
    library->ReleaseTLibAttr(attributes);
    return version;
}

// Unregistering twice is no failure: the second time there is no type library to remove.
bool typeLibraryRegistered(LibraryVersion version) {
    Bstr path;
    return SUCCEEDED(QueryPathOfRegTypeLib(LIBID_KanvelionV1Project, version.major, version.minor,
                                           LANG_NEUTRAL, path.receive()));
}

HRESULT unregisterTypeLibrary(RegistrationScope scope, LibraryVersion version) {
    if (scope == RegistrationScope::machine) {
        return UnRegisterTypeLib(LIBID_KanvelionV1Project, version.major, version.minor,
                                 LANG_NEUTRAL, systemKind());
    }
    using UnregisterForUser = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
    return oleAutomationEntry<UnregisterForUser>("UnRegisterTypeLibForUser")(
        LIBID_KanvelionV1Project, version.major, version.minor, LANG_NEUTRAL, systemKind());
}

}  // namespace

HRESULT registerServer(RegistrationScope scope) {
    const HRESULT outcome = comEntry([&] {
        const std::wstring path = ServerModule::path();
        ComPtr<ITypeLib> library;
        throwIfFailed(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put()));
        throwIfFailed(registerTypeLibrary(scope, library.get(), path));
        for (const RegistryValue& value : registrationValues(scope, path)) {
            RegistryKey(value.root, value.key).set(value);
        }
        return S_OK;
    });
    // A registration that failed part way leaves nothing behind.
    if (FAILED(outcome)) unregisterServer(scope);
    return outcome;
}

HRESULT unregisterServer(RegistrationScope scope) {
    return comEntry([&] {
        HRESULT outcome = S_OK;
        for (const auto& [root, key] : ownKeys(scope)) {
            LSTATUS status = RegDeleteTreeW(root, key.c_str());
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
                outcome = HRESULT_FROM_WIN32(status);
        }
        const LibraryVersion version = embeddedLibraryVersion();
        if (typeLibraryRegistered(version)) {
            HRESULT typeLibrary = unregisterTypeLibrary(scope, version);
            if (FAILED(typeLibrary) && SUCCEEDED(outcome)) outcome = typeLibrary;
        }
        return outcome;
    });
}

}  // namespace kanvelion::win
