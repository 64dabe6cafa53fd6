#include "addin/win/ComApplication.h"

#include <vector>

#include "addin/win/BookClosingSink.h"
#include "addin/win/ComCommandBars.h"
#include "addin/win/ComIds.h"
#include "addin/win/ComRange.h"
#include "addin/win/ComWorkbooks.h"
#include "tools/HostError.h"
#include "win/CellVariant.h"

namespace kanvelion::win {

namespace {

// An object assigned to a variable of a typed interface: Nothing stays Nothing; an
// object that does not answer that interface is a type mismatch.
ComPtr<IDispatch> convertedTo(ComPtr<IDispatch> object, const IID& interfaceId) {
    if (object && !object.query<IUnknown>(interfaceId)) runtime_error::throwTypeMismatch();
    return object;
}

// A queue can be looked into only at its head: every keyboard message is taken out, the first
// Esc press kept back, and the others posted again in their order, to the windows they were
// meant for.
bool takeQueuedEscape() {
    std::vector<MSG> keys;
    bool escape = false;
    MSG key;
    while (PeekMessageW(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (!escape && key.message == WM_KEYDOWN && key.wParam == VK_ESCAPE)
            escape = true;
        else
            keys.push_back(key);
    }
    for (const MSG& kept : keys) {
        if (kept.hwnd)
            PostMessageW(kept.hwnd, kept.message, kept.wParam, kept.lParam);
        else
            PostThreadMessageW(GetCurrentThreadId(), kept.message, kept.wParam, kept.lParam);
    }
    return escape;
}

}  // namespace

WorksheetRef ComApplication::activeSheet() {
    ComPtr<IDispatch> sheet = convertedTo(objectOf(getNamed(L"ActiveSheet")), iidWorksheet);
    if (!sheet) return nullptr;
    return std::make_shared<ComWorksheet>(std::move(sheet));
}

RangeRef ComApplication::activeCell() {
    return rangeOf(objectOf(getNamed(L"ActiveCell")));
}

RangeRef ComApplication::selection() {
    return rangeOf(convertedTo(objectOf(getNamed(L"Selection")), iidRange));
}

void ComApplication::putCursor(int32_t cursor) {
    putNamed(L"Cursor", Variant::int32(cursor));
}

void ComApplication::putScreenUpdating(bool on) {
    putNamed(L"ScreenUpdating", Variant::boolean(on));
}

void ComApplication::putStatusBar(const std::u16string& text) {
    putNamed(L"StatusBar", Variant::text(text));
}

void ComApplication::resetStatusBar() {
    putNamed(L"StatusBar", Variant::boolean(false));
}

int32_t ComApplication::calculation() {
    return int32Of(getProperty(object(), dispid::applicationCalculation));
}

void ComApplication::putCalculation(int32_t calculation) {
    putProperty(object(), dispid::applicationCalculation, Variant::int32(calculation));
}

RangeRef ComApplication::unionOf(const std::vector<RangeRef>& ranges) {
    std::vector<Variant> arguments;
    for (const RangeRef& range : ranges) arguments.push_back(rangeArgument(range));
    return rangeOf(objectOf(getPropertyWith(object(), dispid::applicationUnion, arguments)));
}

// A key pressed while the add-in runs waits in the queue of the host's user-interface
// thread, which is this one. An Esc anywhere among the queued key presses counts, and so does
// one held down; the other keys stay for the host.
bool ComApplication::escapePressed() {
    MSG key;
    if (PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) {
        if (key.wParam == VK_ESCAPE) {
            PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
            return true;
        }
        if (takeQueuedEscape()) return true;
    }
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

CommandBarsRef ComApplication::commandBars() {
    ComPtr<IDispatch> bars = objectOf(getNamed(L"CommandBars"));
    if (!bars) return nullptr;
    return std::make_shared<ComCommandBars>(std::move(bars));
}

WorkbooksRef ComApplication::workbooks() {
    ComPtr<IDispatch> books = objectOf(getNamed(L"Workbooks"));
    if (!books) return nullptr;
    return std::make_shared<ComWorkbooks>(std::move(books));
}

WindowRef ComApplication::activeWindow() {
    ComPtr<IDispatch> window = objectOf(getNamed(L"ActiveWindow"));
    if (!window) return nullptr;
    return std::make_shared<ComWindow>(std::move(window));
}

std::u16string ComApplication::version() {
    return textOf(getProperty(object(), dispid::applicationVersion));
}

std::unique_ptr<Subscription> ComApplication::subscribeWorkbookBeforeClose(
    std::function<void(const WorkbookRef&)> handler) {
    return BookClosingSink::subscribe(object(), std::move(handler));
}

HWND ComApplication::mainWindow() {
    try {
        const int32_t handle = int32Of(getProperty(object(), dispid::applicationHwnd));
        // A window handle's significant bits fit 32; widened as LongToHandle does.
        return reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
    } catch (const HostError&) {
        return nullptr;
    }
}

std::u16string ComWorksheet::name() {
    return textOf(getNamed(L"Name"));
}

WorkbookRef ComWorksheet::parent() {
    return workbookOf(objectOf(getNamed(L"Parent")));
}

RangeRef ComWorksheet::cells() {
    return rangeOf(objectOf(getNamed(L"Cells")));
}

RangeRef ComWorksheet::rows() {
    return rangeOf(objectOf(getNamed(L"Rows")));
}

RangeRef ComWorksheet::columns() {
    return rangeOf(objectOf(getNamed(L"Columns")));
}

RangeRef ComWorksheet::usedRange() {
    return rangeOf(objectOf(getNamed(L"UsedRange")));
}

RangeRef ComWorksheet::range(const std::u16string& address) {
    return rangeOf(objectOf(getNamed(L"Range", {Variant::text(address)})));
}

std::u16string ComAddInInstance::progId() {
    return textOf(getNamed(L"ProgId"));
}

std::u16string ComRibbonControl::id() {
    return textOf(getNamed(L"Id"));
}

void ComRibbonUI::invalidateControl(const std::u16string& id) {
    callMethod(object(), memberId(L"InvalidateControl"), {Variant::text(id)});
}

}  // namespace kanvelion::win
