#include "addin/win/ServerModule.h"

#include <vector>

#include "Connection_idl.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

std::wstring ServerModule::path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            GetModuleFileNameW(module_, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) throw hostErrorFrom(HRESULT_FROM_WIN32(GetLastError()));
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

ComPtr<ITypeInfo> ServerModule::hostTypeInfo(REFIID iid) {
    ComPtr<ITypeLib> library;
    throwIfFailed(LoadTypeLibEx((path() + L"\\2").c_str(), REGKIND_NONE, library.put()));
    ComPtr<ITypeInfo> info;
    throwIfFailed(library->GetTypeInfoOfGuid(iid, info.put()));
    return info;
}

WindowsUserInterface& ServerModule::userInterface() {
    static WindowsUserInterface shown;
    return shown;
}

PublicProc& ServerModule::publicProc() {
    static PublicProc module(userInterface());
    return module;
}

}  // namespace kanvelion::win
