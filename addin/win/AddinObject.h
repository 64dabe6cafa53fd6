#pragma once

// The COM class KanvelionV1: the object the host creates through the ProgID and connects
// through _IDTExtensibility2. It hands the host's objects to the portable add-in.

#include <array>

#include "Connection_idl.h"
#include "KanvelionV1_idl.h"
#include "addin/KanvelionV1.h"
#include "addin/win/RibbonCallbacks.h"
#include "addin/win/RibbonExtensibility.h"
#include "addin/win/ServerModule.h"
#include "win/ComObject.h"
#include "win/TypeInfoDispatch.h"

namespace kanvelion::win {

// The default interface has no members, so the object's IDispatch answers for the members
// of _IDTExtensibility2, from the embedded type library, and for the ribbon callbacks.
class AddinObject final
    : public ComObject<AddinObject, DispatchedBy<_IDTExtensibility2, _KanvelionV1>> {
public:
    // The class factory's create function.
    static HRESULT create(REFIID iid, void** object);

    // IUnknown, IDispatch and the default interface are one pointer; the ribbon's
    // interface is a part of the object with an IDispatch of its own.
    std::array<GivenInterface, 5> interfaces() {
        _KanvelionV1* primary = this;
        return {{{IID_IUnknown, primary},
                 {IID_IDispatch, primary},
                 {IID__KanvelionV1, primary},
                 {IID__IDTExtensibility2, static_cast<_IDTExtensibility2*>(this)},
                 {IID_IRibbonExtensibility, &ribbon_}}};
    }

    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, ext_ConnectMode connectMode,
                                           IDispatch* addInInst, SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode removeMode,
                                              SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

private:
    friend class ComObject<AddinObject, DispatchedBy<_IDTExtensibility2, _KanvelionV1>>;
    AddinObject()
        : ComObject([] { return ServerModule::hostTypeInfo(IID__IDTExtensibility2); }, &callbacks_),
          addin_(ServerModule::publicProc(), ServerModule::userInterface()) {}
    ~AddinObject() = default;

    KanvelionV1 addin_;
    RibbonCallbacks callbacks_{addin_};
    RibbonExtensibility ribbon_{*static_cast<_KanvelionV1*>(this), callbacks_};
};

}  // namespace kanvelion::win
