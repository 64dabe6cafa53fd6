#pragma once

// The stand-in host's objects exposed through IDispatch, with the names and DISPIDs of
// the real host's. Each factory gives Nothing (an empty reference) for nullptr.

#include <oaidl.h>

#include <cstddef>

#include "host/com/DispatchCall.h"
#include "host/standin/StandInApplication.h"
#include "tools/HostOperations.h"
#include "win/ComPtr.h"

namespace kanvelion::com {

using win::ComPtr;

// The application with the stand-in's unconverted ActiveSheet and Selection, so that the
// add-in does the conversion through QueryInterface as against the real host.
ComPtr<IDispatch> applicationAdapter(std::shared_ptr<standin::StandInApplication> application);
// Nothing, a worksheet, a chart or a range, as the host gives ActiveSheet and Selection.
ComPtr<IDispatch> hostObjectAdapter(const standin::HostObject& object);
ComPtr<IDispatch> rangeAdapter(RangeRef range);
// The range a call's argument at `position` holds: one of these adapters, or Nothing.
RangeRef rangeArgument(const DispatchCall& call, std::size_t position);
ComPtr<IDispatch> bordersAdapter(BordersRef borders);
ComPtr<IDispatch> borderAdapter(BorderRef border);
ComPtr<IDispatch> worksheetAdapter(WorksheetRef sheet);
ComPtr<IDispatch> workbooksAdapter(WorkbooksRef books);
ComPtr<IDispatch> workbookAdapter(WorkbookRef book);
ComPtr<IDispatch> sheetsAdapter(SheetsRef sheets);
ComPtr<IDispatch> windowAdapter(WindowRef window);
ComPtr<IDispatch> commandBarsAdapter(CommandBarsRef bars);
ComPtr<IDispatch> commandBarAdapter(CommandBarRef bar);
ComPtr<IDispatch> controlsAdapter(CommandBarControlsRef controls);
ComPtr<IDispatch> buttonAdapter(CommandBarButtonRef button);
ComPtr<IDispatch> addInAdapter(AddInInstanceRef addIn);
ComPtr<IDispatch> ribbonControlAdapter(RibbonControlRef control);
ComPtr<IDispatch> ribbonUIAdapter(RibbonUIRef ribbon);

}  // namespace kanvelion::com
