// The DLL's entry point and its exports.

#include <windows.h>

#include "addin/win/ClassFactory.h"
#include "addin/win/Registration.h"
#include "addin/win/ServerModule.h"
#include "win/ComObject.h"

using kanvelion::win::RegistrationScope;
using kanvelion::win::ServerModule;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ServerModule::attach(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    return kanvelion::win::ClassFactory::forClass(classId, iid, object);
}

STDAPI DllCanUnloadNow() {
    return kanvelion::win::ModuleCount::none() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return kanvelion::win::registerServer(RegistrationScope::machine);
}

STDAPI DllUnregisterServer() {
    return kanvelion::win::unregisterServer(RegistrationScope::machine);
}

// regsvr32 /n /i:user installs for the current user alone, /u /n /i:user removes that again;
// no other command line is known.
STDAPI DllInstall(BOOL install, LPCWSTR commandLine) {
    if (commandLine == nullptr ||
        CompareStringOrdinal(commandLine, -1, L"user", -1, TRUE) != CSTR_EQUAL) {
        return E_INVALIDARG;
    }
    return install ? kanvelion::win::registerServer(RegistrationScope::user)
                   : kanvelion::win::unregisterServer(RegistrationScope::user);
}
