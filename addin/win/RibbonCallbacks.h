#pragma once

// The ribbon callbacks as every IDispatch of the add-in object answers them. Office looks
// a callback's name up through whichever IDispatch it holds (the one of the
// IRibbonExtensibility pointer, as it happens), so each interface's dispatch asks here
// first. The DISPIDs lie clear of every interface member's.

#include "addin/KanvelionV1.h"
#include "win/TypeInfoDispatch.h"

namespace kanvelion::win {

class RibbonCallbacks final : public DispatchExtension {
public:
    explicit RibbonCallbacks(KanvelionV1& addin) : addin_(addin) {}

    // By name as Office writes it (letter case ignored, as for any member name).
    std::optional<DISPID> memberId(const wchar_t* name) override;
    // DISPATCH_METHOD with one argument: the IRibbonControl (onAction, getEnabled, which
    // answers a VT_BOOL) or the IRibbonUI (onLoad); any other argument is refused.
    std::optional<HRESULT> invoke(DISPID member, WORD flags, DISPPARAMS* parameters,
                                  VARIANT* result, UINT* argumentError) override;

private:
    KanvelionV1& addin_;
};

}  // namespace kanvelion::win
