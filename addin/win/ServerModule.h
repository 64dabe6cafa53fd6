#pragma once

// What the whole server shares: its module, its type library, what the add-in shows the
// user, and the one module state of the tools. The count of live objects and locks that
// decides DllCanUnloadNow is ModuleCount's (win/ComObject.h).

#include <windows.h>

#include <oaidl.h>

#include <string>

#include "addin/win/WindowsUserInterface.h"
#include "tools/PublicProc.h"
#include "win/ComPtr.h"

namespace kanvelion::win {

class ServerModule {
public:
    static void attach(HMODULE module) { module_ = module; }
    static HMODULE module() { return module_; }
    static std::wstring path();  // the DLL's full path

    // The type information of a host interface (_IDTExtensibility2, the ribbon's), from
    // the embedded type library 2, which is loaded but never registered.
    static ComPtr<ITypeInfo> hostTypeInfo(REFIID iid);

    // What the add-in shows the user, and the tools' module state, shared by every add-in
    // instance of this process.
    static WindowsUserInterface& userInterface();
    static PublicProc& publicProc();

private:
    static inline HMODULE module_ = nullptr;
};

}  // namespace kanvelion::win
