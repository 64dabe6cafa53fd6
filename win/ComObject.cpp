#include "win/ComObject.h"

namespace kanvelion::win {

void ModuleCount::lockServer(bool lock) {
    if (lock) {
        ++serverLocks_;
        ++locks_;
        return;
    }
    long held = serverLocks_.load();
    while (held > 0 && !serverLocks_.compare_exchange_weak(held, held - 1)) {
    }
    if (held > 0) --locks_;
}

HRESULT queryFrom(std::span<const GivenInterface> interfaces, REFIID iid, void** object) noexcept {
    if (!object) return E_POINTER;
    for (const GivenInterface& given : interfaces) {
        if (given.iid != iid) continue;
        given.pointer->AddRef();
        *object = given.pointer;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

}  // namespace kanvelion::win
