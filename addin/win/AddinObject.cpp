#include "addin/win/AddinObject.h"

#include <new>

#include "addin/win/ComApplication.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

HRESULT AddinObject::create(REFIID iid, void** object) {
    return comEntry([&] {
        if (!object) return E_POINTER;
        *object = nullptr;
        ComPtr<_KanvelionV1> created = ComPtr<_KanvelionV1>::adopt(new AddinObject());
        return created->QueryInterface(iid, object);
    });
}

HRESULT AddinObject::OnConnection(IDispatch* application, ext_ConnectMode, IDispatch* addInInst,
                                  SAFEARRAY**) {
    return comEntry([&] {
        ApplicationRef host;
        if (application) {
            auto connected = std::make_shared<ComApplication>(ComPtr<IDispatch>(application));
            // The dialogs' owner, so that the host takes no click while one is open.
            ServerModule::userInterface().setHostWindow(connected->mainWindow());
            host = std::move(connected);
        }
        AddInInstanceRef instance;
        if (addInInst) instance = std::make_shared<ComAddInInstance>(ComPtr<IDispatch>(addInInst));
        addin_.AddinInstance_OnConnection(std::move(host), instance);
        return S_OK;
    });
}

HRESULT AddinObject::OnDisconnection(ext_DisconnectMode removeMode, SAFEARRAY**) {
    return comEntry([&] {
        addin_.AddinInstance_OnDisconnection(removeMode);
        ServerModule::userInterface().setHostWindow(nullptr);
        return S_OK;
    });
}

HRESULT AddinObject::OnAddInsUpdate(SAFEARRAY**) {
    return comEntry([] { return S_OK; });
}

HRESULT AddinObject::OnStartupComplete(SAFEARRAY**) {
    return comEntry([] { return S_OK; });
}

HRESULT AddinObject::OnBeginShutdown(SAFEARRAY**) {
    return comEntry([] { return S_OK; });
}

}  // namespace kanvelion::win
