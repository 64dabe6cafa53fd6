// The DLL's entry point and its four exports.

#include "addin/win/ClassFactory.h"
#include "addin/win/Registration.h"
#include "addin/win/ServerModule.h"

#include <windows.h>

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

STDAPI DllCanUnloadNow() { return ServerModule::canUnload() ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() { return kanvelion::win::registerServer(); }

STDAPI DllUnregisterServer() { return kanvelion::win::unregisterServer(); }
