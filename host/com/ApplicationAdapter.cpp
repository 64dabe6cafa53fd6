// The host application as the add-in reaches it, every member by name.

#include "host/com/HostAdapters.h"
#include "host/com/MemberTable.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

namespace dispid {
inline constexpr DISPID selection = 147;
inline constexpr DISPID activeCell = 305;
inline constexpr DISPID activeSheet = 307;
inline constexpr DISPID screenUpdating = 382;
inline constexpr DISPID statusBar = 386;  // _Application (COMTypelibraries, excel1)
inline constexpr DISPID cursor = 1161;
inline constexpr DISPID commandBars = 1439;
}  // namespace dispid

class ApplicationAdapter : public TableAdapter<ApplicationAdapter> {
public:
    explicit ApplicationAdapter(std::shared_ptr<standin::StandInApplication> application)
        : application_(std::move(application)) {}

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
            {{L"CommandBars", dispid::commandBars, Access::Get, {}},
             &ApplicationAdapter::commandBars},
        };
        return members;
    }

private:
    const char* className() const override { return "Application"; }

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
    void commandBars(DispatchCall& call) {
        call.returnObject(commandBarsAdapter(application_->commandBars()));
    }

    std::shared_ptr<standin::StandInApplication> application_;
};

}  // namespace

ComPtr<IDispatch> applicationAdapter(std::shared_ptr<standin::StandInApplication> application) {
    return application ? makeAdapter<ApplicationAdapter>(std::move(application)) : nullptr;
}

}  // namespace kanvelion::com
