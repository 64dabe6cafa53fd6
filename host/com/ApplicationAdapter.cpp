// The host application as the add-in reaches it, every member by name.

#include <olectl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/com/EventConnectionPoint.h"
#include "host/com/ExcelWindow.h"
#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

namespace dispid = ids::application;

// Calls the sink's WorkbookBeforeClose(Wb, Cancel).
void deliverWorkbookBeforeClose(IDispatch* sink, const WorkbookRef& book) {
    ComPtr<IDispatch> closing = workbookAdapter(book);
    raiseObjectAndFlag(sink, ids::workbookBeforeClose, closing.get(), "WorkbookBeforeClose");
}

class ApplicationAdapter : public TableAdapter<ApplicationAdapter>, public EventSource {
public:
    explicit ApplicationAdapter(std::shared_ptr<standin::StandInApplication> application)
        : application_(std::move(application)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return DispatchAdapter::QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return DispatchAdapter::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return DispatchAdapter::Release(); }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
        failUnexpected("Application.EnumConnectionPoints");
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        if (!point) return E_POINTER;
        *point = nullptr;
        if (iid != ids::diidAppEvents) return CONNECT_E_NOCONNECTION;
        *point = makeConnectionPoint(*this, ids::diidAppEvents).detach();
        return S_OK;
    }
    // Subscribes an AppEvents sink to the stand-in's WorkbookBeforeClose.
    DWORD advise(ComPtr<IDispatch> sink) override {
        auto handler = [sink = std::move(sink)](const WorkbookRef& book) {
            deliverWorkbookBeforeClose(sink.get(), book);
        };
        subscriptions_[++lastCookie_] =
            application_->subscribeWorkbookBeforeClose(std::move(handler));
        return lastCookie_;
    }
    bool unadvise(DWORD cookie) override { return subscriptions_.erase(cookie) == 1; }

    static const MemberTable<ApplicationAdapter>& table() {
        static const MemberTable<ApplicationAdapter> members{
            {{L"Selection", dispid::selection, Access::Get, {}}, &ApplicationAdapter::selection},
            {{L"ActiveCell", dispid::activeCell, Access::Get, {}}, &ApplicationAdapter::activeCell},
            {{L"ActiveSheet", dispid::activeSheet, Access::Get, {}},
             &ApplicationAdapter::activeSheet},
            {{L"ScreenUpdating", dispid::screenUpdating, Access::Put, {}},
             &ApplicationAdapter::putScreenUpdating},
            {{L"Cursor", dispid::cursor, Access::Put, {}}, &ApplicationAdapter::putCursor},
            {{L"StatusBar", dispid::statusBar, Access::Put, {}}, &ApplicationAdapter::putStatusBar},
            {{L"Calculation", dispid::calculation, Access::Get, {}},
             &ApplicationAdapter::calculation},
            {{L"Calculation", dispid::calculation, Access::Put, {}},
             &ApplicationAdapter::putCalculation},
            {{L"CommandBars", dispid::commandBars, Access::Get, {}},
             &ApplicationAdapter::commandBars},
            {{L"Workbooks", dispid::workbooks, Access::Get, {}}, &ApplicationAdapter::workbooks},
            {{L"ActiveWindow", dispid::activeWindow, Access::Get, {}},
             &ApplicationAdapter::activeWindow},
            {{L"Hwnd", dispid::hwnd, Access::Get, {}}, &ApplicationAdapter::hwnd},
            {{L"Version", dispid::version, Access::Get, {}}, &ApplicationAdapter::version},
            {{L"Union", dispid::unionRanges, Access::Method, unionParameters()},
             &ApplicationAdapter::unionOf},
        };
        return members;
    }

private:
    const char* className() const override { return "Application"; }
    void* otherInterface(REFIID iid) override {
        if (iid != IID_IConnectionPointContainer) return nullptr;
        AddRef();
        return static_cast<IConnectionPointContainer*>(this);
    }

    static std::vector<const wchar_t*> unionParameters() {
        static const std::array<std::wstring, xl::unionRanges> names = [] {
            std::array<std::wstring, xl::unionRanges> all;
            for (std::size_t i = 0; i < all.size(); ++i) all[i] = L"Arg" + std::to_wstring(i + 1);
            return all;
        }();
        std::vector<const wchar_t*> parameters;
        for (const std::wstring& name : names) parameters.push_back(name.c_str());
        return parameters;
    }
    // The ranges up to the first one left out.
    void unionOf(DispatchCall& call) {
        std::vector<RangeRef> ranges;
        for (std::size_t i = 0; i < xl::unionRanges && call.given(i); ++i)
            ranges.push_back(rangeArgument(call, i));
        call.returnObject(rangeAdapter(application_->unionOf(ranges)));
    }

    // Excel 2000 has no Hwnd yet. The window is the COM host's, so it makes no stand-in call.
    void hwnd(DispatchCall& call) {
        if (!application_->offersHwnd()) throw DispatchFault{DISP_E_MEMBERNOTFOUND};
        // A window handle's significant bits fit 32, as HandleToLong keeps them.
        call.returnInt32(static_cast<int32_t>(reinterpret_cast<intptr_t>(excelWindow())));
    }
    void version(DispatchCall& call) { call.returnText(application_->version()); }
    void selection(DispatchCall& call) {
        call.returnObject(hostObjectAdapter(application_->selectionObject()));
    }
    void activeCell(DispatchCall& call) {
        call.returnObject(rangeAdapter(application_->activeCell()));
    }
    void activeSheet(DispatchCall& call) {
        call.returnObject(hostObjectAdapter(application_->activeSheetObject()));
    }
    void putScreenUpdating(DispatchCall& call) { application_->putScreenUpdating(call.boolPut()); }
    void putCursor(DispatchCall& call) { application_->putCursor(call.int32Put()); }
    // A text shows in the bar; False hands it back to the host.
    void putStatusBar(DispatchCall& call) {
        if (call.putIsBoolean()) {
            if (call.boolPut()) failUnexpected("Application.StatusBar = True");
            application_->resetStatusBar();
        } else {
            application_->putStatusBar(call.textPut());
        }
    }
    void calculation(DispatchCall& call) { call.returnInt32(application_->calculation()); }
    void putCalculation(DispatchCall& call) { application_->putCalculation(call.int32Put()); }
    void commandBars(DispatchCall& call) {
        call.returnObject(commandBarsAdapter(application_->commandBars()));
    }
    void workbooks(DispatchCall& call) {
        call.returnObject(workbooksAdapter(application_->workbooks()));
    }
    void activeWindow(DispatchCall& call) {
        call.returnObject(windowAdapter(application_->activeWindow()));
    }

    std::shared_ptr<standin::StandInApplication> application_;
    std::map<DWORD, std::unique_ptr<Subscription>> subscriptions_;
    DWORD lastCookie_ = 0;
};

}  // namespace

ComPtr<IDispatch> applicationAdapter(std::shared_ptr<standin::StandInApplication> application) {
    return application ? makeAdapter<ApplicationAdapter>(std::move(application)) : nullptr;
}

}  // namespace kanvelion::com
