#pragma once

// The ribbon callbacks as every IDispatch of the add-in object answers them. Office looks
// a callback's name up through whichever IDispatch it holds (the one of the
// IRibbonExtensibility pointer, as it happens), so each interface's GetIDsOfNames and
// Invoke ask here first. The DISPIDs lie clear of every interface member's.

#include <windows.h>

#include <oaidl.h>

#include <optional>

#include "addin/KanvelionV1.h"

namespace kanvelion::win {

// The DISPID of a ribbon callback, by name as Office writes it (letter case ignored, as
// for any member name); nothing for other names.
std::optional<DISPID> ribbonCallbackId(const wchar_t* name);
bool isRibbonCallback(DISPID member);

// Runs the callback: DISPATCH_METHOD with one argument, the IRibbonControl.
HRESULT invokeRibbonCallback(KanvelionV1& addin, DISPID member, WORD flags, DISPPARAMS* parameters,
                             UINT* argumentError);

}  // namespace kanvelion::win
